#include "ui_base/widget/AccessibilityHelper.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/RoleAccessible.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>


namespace {

const char kTag[] = "AccessibilityHelper";
// Marks names this class wrote, so that it may rewrite them and never touches names set by hand.
const char* const kAutoNameProperty = "zvAutoAccessibleName";
const char* const kAutoDescriptionProperty = "zvAutoAccessibleDescription";
const char* const kNoTabStopProperty = "zvNoTabStop";
const char* const kKeepTabOrderProperty = "zvKeepTabOrder";
const char* const kRoleProperty = "zvAccessibleRole";

QString PlainText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text.simplified();
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText().simplified();
}

// The text of a label that names the widget (QLabel::setBuddy).
QString BuddyText(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return {};
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QLabel* label : labels) {
        if (label->buddy() == widget && !label->text().isEmpty())
            return PlainText(label->text());
    }
    return {};
}

// A composite control (an edit with a list button, say) hands its focus to an inner edit; the edit is what a
// screen reader meets, and it speaks for the control.
QString OwnerName(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (w->focusProxy() != widget)
            continue;
        if (!w->accessibleName().isEmpty())
            return w->accessibleName();
        return PlainText(w->toolTip());
    }
    return {};
}

bool IsInteractive(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || (qobject_cast<const QTextEdit*>(widget) && widget->focusPolicy() != Qt::NoFocus)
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

// The title a window or pop shows: its first shown label with "Title" in its object name.
QString ShownTitle(const QWidget* root)
{
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->objectName().contains(QLatin1String("Title"), Qt::CaseInsensitive) && !label->isHidden()) {
            const QString title = PlainText(label->text());
            if (!title.isEmpty())
                return title;
        }
    }
    return {};
}

bool IsDialogLike(const QWidget* widget)
{
    return widget->isWindow() || widget->property(kRoleProperty).toInt() == QAccessible::Dialog;
}

// A window or pop without a title is named after the title it shows.
void NameWindow(QWidget* window)
{
    if (!window->windowTitle().isEmpty()
        || (!window->accessibleName().isEmpty() && !window->property(kAutoNameProperty).toBool()))
        return;
    const QString title = ShownTitle(window);
    if (title == window->accessibleName())
        return;
    window->setAccessibleName(title);
    window->setProperty(kAutoNameProperty, !title.isEmpty());
}

void AddTabStop(QWidget* widget)
{
    if (widget->focusPolicy() != Qt::NoFocus || widget->property(kNoTabStopProperty).toBool())
        return;
    // An edit with a list passes the policy on to its edit (its focus proxy): a calling-code box then takes Tab
    // and opens its list with the Down key.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)
        || qobject_cast<DropDownEditBase*>(widget))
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
    QCoreApplication* app = QCoreApplication::instance();
    // The application the filter sits on; it clears itself when that one goes.
    static QPointer<QCoreApplication> installedOn;
    // Plain application objects made before the one that runs the windows (main() parses its options on one).
    static QStringList passedOver;
    if (!app || installedOn == app)
        return;
    if (!qobject_cast<QApplication*>(app)) {
        // No widgets live there; installing here and stopping would leave the real one without names.
        passedOver << QString::fromLatin1(app->metaObject()->className());
        return;
    }
    installedOn = app;
    app->installEventFilter(Instance());
    // Logged once the event loop runs: at construction the log file is not open yet.
    const QString earlier = passedOver.join(QStringLiteral(", "));
    passedOver.clear();
    QTimer::singleShot(0, Instance(), [earlier]() {
        if (earlier.isEmpty())
            ZV_LOG(8, kTag, "Accessibility helper installed on the widget application.");
        else
            ZV_LOG(8, kTag,
                   "Accessibility helper installed on the widget application; the earlier application "
                   "objects without windows were passed over[{}].",
                   earlier);
    });
}

// Every program that links the UI base gets it, tests included.
static void InstallAccessibilityHelper()
{
    AccessibilityHelper::Install();
}
Q_COREAPP_STARTUP_FUNCTION(InstallAccessibilityHelper)

void AccessibilityHelper::SetRole(QWidget* widget, QAccessible::Role role)
{
    widget->setProperty(kRoleProperty, int(role));
}

QString AccessibilityHelper::DerivedName(const QWidget* widget)
{
    const QString toolTip = PlainText(widget->toolTip());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (!button->text().isEmpty())
            return {};
        const QString labels = ChildLabelTexts(button);
        if (!labels.isEmpty())
            return labels;
        const QString buddy = BuddyText(widget);
        return buddy.isEmpty() ? toolTip : buddy;
    }
    const QString buddy = BuddyText(widget);
    if (!buddy.isEmpty())
        return buddy;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        // The line edit of a combo box is named like the combo box.
        const auto* combo = qobject_cast<const QComboBox*>(widget->parentWidget());
        if (combo && combo->lineEdit() == edit)
            return DerivedName(combo);
        const QString placeholder = PlainText(edit->placeholderText());
        if (!placeholder.isEmpty())
            return placeholder;
        return toolTip.isEmpty() ? OwnerName(edit) : toolTip;
    }
    // A text to read (the privacy policy) is what its window is about.
    if (const auto* view = qobject_cast<const QTextEdit*>(widget)) {
        const QString placeholder = PlainText(view->placeholderText());
        if (!placeholder.isEmpty() || !toolTip.isEmpty())
            return placeholder.isEmpty() ? toolTip : placeholder;
        for (const QWidget* w = view->parentWidget(); w; w = w->parentWidget()) {
            if (!IsDialogLike(w))
                continue;
            const QString title = w->windowTitle().isEmpty() ? ShownTitle(w) : w->windowTitle();
            if (!title.isEmpty())
                return title;
        }
        return {};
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
    // Text shown inside an edit beside what is typed (a domain suffix) describes the field.
    if (qobject_cast<QLineEdit*>(widget)
        && (widget->accessibleDescription().isEmpty() || widget->property(kAutoDescriptionProperty).toBool())) {
        const QString inside = ChildLabelTexts(widget);
        if (inside != widget->accessibleDescription()) {
            widget->setAccessibleDescription(inside);
            widget->setProperty(kAutoDescriptionProperty, !inside.isEmpty());
        }
    }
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

namespace {

// Direct children of `parent` in reading order: rows top to bottom (a widget joins the current row when at
// least half of it lies within the row's height), left to right within a row.
QVector<QWidget*> InReadingOrder(QWidget* parent)
{
    QVector<QWidget*> kids;
    for (QObject* object : parent->children()) {
        auto* kid = qobject_cast<QWidget*>(object);
        if (kid && !kid->isWindow() && kid->isVisible())
            kids.append(kid);
    }
    std::stable_sort(kids.begin(), kids.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().center().y() < b->geometry().center().y(); });
    QVector<QVector<QWidget*>> rows;
    int rowTop = 0;
    int rowBottom = -1;
    for (QWidget* kid : qAsConst(kids)) {
        const QRect r = kid->geometry();
        const int overlap = qMin(rowBottom, r.bottom()) - qMax(rowTop, r.top());
        if (rows.isEmpty() || overlap * 2 < r.height()) {
            rows.append(QVector<QWidget*>());
            rowTop = r.top();
            rowBottom = r.bottom();
        } else {
            rowTop = qMin(rowTop, r.top());
            rowBottom = qMax(rowBottom, r.bottom());
        }
        rows.last().append(kid);
    }
    QVector<QWidget*> ordered;
    for (QVector<QWidget*>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        ordered += row;
    }
    return ordered;
}

QWidget* DeepestFocusProxy(const QWidget* widget)
{
    QWidget* proxy = widget->focusProxy();
    while (proxy && proxy->focusProxy())
        proxy = proxy->focusProxy();
    return proxy;
}

// Tab stops under `parent`, each container's content kept together, in reading order at every level.
// A compound widget (one that hands its focus to a child, such as an edit with a list) is the stop for
// that child: Qt's Tab walk meets the compound at its own place in the chain, so that is what gets ordered.
void CollectStops(QWidget* parent, QVector<QWidget*>* stops, const QWidget* skip = nullptr)
{
    for (QWidget* kid : InReadingOrder(parent)) {
        if (kid->property(kKeepTabOrderProperty).toBool())
            continue;
        QWidget* proxy = DeepestFocusProxy(kid);
        const bool bCompound = proxy && kid->isAncestorOf(proxy);
        const int at = stops->size();
        bool bStop = false;
        if (bCompound) {
            // setTabOrder() leaves widgets without a focus policy where they are; the compound takes its
            // child's (which a compound passes on to its child anyway).
            if (kid->focusPolicy() == Qt::NoFocus && proxy->focusPolicy() != Qt::NoFocus)
                kid->setFocusPolicy(proxy->focusPolicy());
            bStop = kid->focusPolicy() & Qt::TabFocus;
        } else {
            bStop = kid != skip && (kid->focusPolicy() & Qt::TabFocus) && !kid->focusProxy();
        }
        if (bStop)
            stops->append(kid);
        QVector<QWidget*> inner;
        CollectStops(kid, &inner, bCompound ? proxy : skip);
        // Controls set into the left end of a field (the calling-code box before the number) come before it.
        int before = 0;
        for (QWidget* w : qAsConst(inner)) {
            if (bStop && w->mapTo(kid, QPoint(0, 0)).x() + w->width() <= kid->width() / 2)
                stops->insert(at + before++, w);
            else
                stops->append(w);
        }
    }
}

} // namespace

void AccessibilityHelper::SortTabOrder(QWidget* root)
{
    if (!root || !root->isVisible() || KeepsOwnOrder(root, root->window()))
        return;
    QVector<QWidget*> stops;
    CollectStops(root, &stops);
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

bool AccessibilityHelper::eventFilter(QObject* watched, QEvent* event)
{
    // The event type first: it is cheap, most events are of no interest, and it keeps the filter away from
    // objects that are no widgets (the web engine's internal ones among them).
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::ToolTipChange
        && type != QEvent::LanguageChange)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::Polish) {
        // Installed after Qt's own factory (made when the application is), so that it is asked first.
        static const bool bFactory = (QAccessible::installFactory(&RoleAccessible::Create), true);
        Q_UNUSED(bFactory)
        AddTabStop(widget);
    } else // Widgets retranslate in their own handlers, which run after this filter.
        Schedule(widget, type == QEvent::Show);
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
    // Windows first: a text view inside is named after its window.
    for (const QPointer<QWidget>& widget : names) {
        if (widget && IsDialogLike(widget))
            NameWindow(widget);
    }
    for (const QPointer<QWidget>& widget : names) {
        if (!widget)
            continue;
        ApplyName(widget);
        if (widget->focusProxy())
            ApplyName(widget->focusProxy());
        // A button made of an icon and a label is named after the label.
        if (qobject_cast<QLabel*>(widget.data()) && widget->parentWidget())
            ApplyName(widget->parentWidget());
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            SortTabOrder(window);
    }
}
