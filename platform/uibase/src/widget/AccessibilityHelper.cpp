#include "ui_base/widget/AccessibilityHelper.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace {

// Marks names this class wrote, so that it may rewrite them and never touches names set by hand.
const char* const kAutoNameProperty = "zvAutoAccessibleName";
const char* const kNoTabStopProperty = "zvNoTabStop";
const char* const kKeepTabOrderProperty = "zvKeepTabOrder";

QString PlainText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text.simplified();
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText().simplified();
}

// A label that names the widget (QLabel::setBuddy) is what Qt reads already.
bool HasBuddyLabel(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(labels.cbegin(), labels.cend(),
                       [widget](const QLabel* label) { return label->buddy() == widget && !label->text().isEmpty(); });
}

bool IsInteractive(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget);
}

QString ChildLabelTexts(const QWidget* widget)
{
    QStringList texts;
    const QList<QLabel*> labels = widget->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        const QString text = PlainText(label->text());
        if (!text.isEmpty() && !label->isHidden())
            texts << text;
    }
    return texts.join(QLatin1Char(' '));
}

void AddTabStop(QWidget* widget)
{
    if (widget->focusPolicy() != Qt::NoFocus || widget->property(kNoTabStopProperty).toBool())
        return;
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget))
        widget->setFocusPolicy(Qt::TabFocus);
}

bool KeepsOwnOrder(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kKeepTabOrderProperty).toBool())
            return true;
        if (w == root)
            break;
    }
    return false;
}

} // namespace

AccessibilityHelper* AccessibilityHelper::Instance()
{
    static AccessibilityHelper* instance = new AccessibilityHelper();
    return instance;
}

void AccessibilityHelper::Install()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(Instance());
}

// Every program that links the UI base gets it, tests included.
static void InstallAccessibilityHelper()
{
    AccessibilityHelper::Install();
}
Q_COREAPP_STARTUP_FUNCTION(InstallAccessibilityHelper)

QString AccessibilityHelper::DerivedName(const QWidget* widget)
{
    const QString toolTip = PlainText(widget->toolTip());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (!button->text().isEmpty())
            return {};
        const QString labels = ChildLabelTexts(button);
        return labels.isEmpty() ? toolTip : labels;
    }
    if (HasBuddyLabel(widget))
        return {};
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        // The line edit of a combo box is named like the combo box.
        const auto* combo = qobject_cast<const QComboBox*>(widget->parentWidget());
        if (combo && combo->lineEdit() == edit)
            return DerivedName(combo);
        const QString placeholder = PlainText(edit->placeholderText());
        return placeholder.isEmpty() ? toolTip : placeholder;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        const QString placeholder =
            PlainText(combo->lineEdit() ? combo->lineEdit()->placeholderText() : combo->placeholderText());
        return placeholder.isEmpty() ? toolTip : placeholder;
    }
    return toolTip;
}

void AccessibilityHelper::ApplyName(QWidget* widget)
{
    if (!IsInteractive(widget))
        return;
    const bool bAuto = widget->property(kAutoNameProperty).toBool();
    if (!widget->accessibleName().isEmpty() && !bAuto)
        return;
    const QString name = DerivedName(widget);
    if (name == widget->accessibleName())
        return;
    widget->setAccessibleName(name);
    widget->setProperty(kAutoNameProperty, !name.isEmpty());
}

void AccessibilityHelper::ApplyNames(QWidget* root)
{
    if (!root)
        return;
    ApplyName(root);
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* child : children)
        ApplyName(child);
}

void AccessibilityHelper::SortTabOrder(QWidget* root)
{
    if (!root || !root->isVisible() || KeepsOwnOrder(root, root->window()))
        return;
    struct Stop
    {
        QWidget* widget;
        QRect rect;
    };
    QVector<Stop> stops;
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->window() != root->window() || !child->isVisible() || !(child->focusPolicy() & Qt::TabFocus)
            || child->focusProxy() || KeepsOwnOrder(child, root))
            continue;
        stops.append({child, QRect(child->mapTo(root, QPoint(0, 0)), child->size())});
    }
    if (stops.size() < 2)
        return;
    // Rows first (a control joins the current row when at least half of it lies within the row's height),
    // then left to right within a row.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.rect.center().y() < b.rect.center().y(); });
    QVector<QVector<Stop>> rows;
    int rowTop = 0;
    int rowBottom = -1;
    for (const Stop& stop : qAsConst(stops)) {
        const int overlap = qMin(rowBottom, stop.rect.bottom()) - qMax(rowTop, stop.rect.top());
        if (rows.isEmpty() || overlap * 2 < stop.rect.height()) {
            rows.append(QVector<Stop>());
            rowTop = stop.rect.top();
            rowBottom = stop.rect.bottom();
        } else {
            rowTop = qMin(rowTop, stop.rect.top());
            rowBottom = qMax(rowBottom, stop.rect.bottom());
        }
        rows.last().append(stop);
    }
    stops.clear();
    for (QVector<Stop>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const Stop& a, const Stop& b) { return a.rect.left() < b.rect.left(); });
        stops += row;
    }
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1).widget, stops.at(i).widget);
}

bool AccessibilityHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::Polish:
        AddTabStop(static_cast<QWidget*>(watched));
        break;
    case QEvent::Show:
        Schedule(static_cast<QWidget*>(watched), true);
        break;
    case QEvent::ToolTipChange:
    case QEvent::LanguageChange:
        // Widgets retranslate in their own handlers, which run after this filter.
        Schedule(static_cast<QWidget*>(watched), false);
        break;
    default:
        break;
    }
    return false;
}

void AccessibilityHelper::Schedule(QWidget* widget, bool bOrder)
{
    m_pendingNames.append(widget);
    if (bOrder && !m_pendingOrder.contains(widget->window()))
        m_pendingOrder.append(widget->window());
    if (m_bFlushQueued)
        return;
    m_bFlushQueued = true;
    QMetaObject::invokeMethod(this, [this]() { Flush(); }, Qt::QueuedConnection);
}

void AccessibilityHelper::Flush()
{
    m_bFlushQueued = false;
    const QVector<QPointer<QWidget>> names = std::move(m_pendingNames);
    const QVector<QPointer<QWidget>> windows = std::move(m_pendingOrder);
    m_pendingNames.clear();
    m_pendingOrder.clear();
    for (const QPointer<QWidget>& widget : names) {
        if (!widget)
            continue;
        ApplyName(widget);
        // A button made of an icon and a label is named after the label.
        if (qobject_cast<QLabel*>(widget.data()) && widget->parentWidget())
            ApplyName(widget->parentWidget());
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            SortTabOrder(window);
    }
}
