/*
 * Gives interactive widgets an accessible name when they have none, taking it from a button's
 * child labels, a placeholder text or the tool tip. An application-wide event filter, installed
 * when the core application is constructed, catches Show, ToolTipChange and LanguageChange events
 * and queues the widget. One queued Flush later names either a whole window tree or the single
 * widget. A dynamic property marks names written here, so later passes may replace them while
 * names set by hand stay untouched.
 */
#include "ui_base/widget/AccessibleNameFiller.h"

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

namespace {

// Marks names this class wrote, so that it may rewrite them and never touches names set by hand.
const char* const kAutoNameProperty = "zvAutoAccessibleName";

// Rich text goes through a QTextDocument so tags are dropped; in both branches runs of whitespace
// collapse, so " Save\n  file " becomes "Save file".
QString PlainText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text.simplified();
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText().simplified();
}

// A label elsewhere that names the widget (QLabel::setBuddy) is what Qt reads already.
bool HasBuddyLabel(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    // Only direct children of the parent are searched, so a buddy label sitting in another
    // container is not found here.
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QLabel* label : labels) {
        if (label->buddy() == widget && !label->text().isEmpty())
            return true;
    }
    return false;
}

// Only these control kinds are named; ApplyOne skips labels, frames and every other widget.
bool IsInteractive(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget);
}

QString ChildLabelTexts(const QWidget* widget)
{
    QStringList texts;
    // The search is recursive, so labels nested anywhere inside the button count; hidden ones and
    // those with empty text are dropped, and the rest are joined with single spaces in child
    // order.
    const QList<QLabel*> labels = widget->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        const QString text = PlainText(label->text());
        if (!text.isEmpty() && !label->isHidden())
            texts << text;
    }
    return texts.join(QLatin1Char(' '));
}

} // namespace

AccessibleNameFiller* AccessibleNameFiller::Instance()
{
    // Created once and never deleted; it has no parent and lives as long as the process.
    static AccessibleNameFiller* instance = new AccessibleNameFiller();
    return instance;
}

void AccessibleNameFiller::Install()
{
    static bool installed = false;
    // Repeated calls do nothing. Without an application object it returns before setting the flag,
    // so a later call can still install the filter.
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(Instance());
}

// Every program that links the UI base gets names, tests included.
static void InstallAccessibleNameFiller()
{
    AccessibleNameFiller::Install();
}
// The registered function runs when the QCoreApplication is constructed.
Q_COREAPP_STARTUP_FUNCTION(InstallAccessibleNameFiller)

QString AccessibleNameFiller::DerivedName(const QWidget* widget)
{
    // An empty result means Qt already has a name source: button text or a buddy label. A
    // text-less icon button with tool tip "Close" yields "Close"; if it holds a visible child
    // label "Send", it yields "Send" instead. The button case is checked before the buddy test, so
    // a buddy never counts for buttons.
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
        if (auto* combo = qobject_cast<const QComboBox*>(widget->parentWidget()); combo && combo->lineEdit() == edit)
            return DerivedName(combo);
        // The placeholder is preferred and the tool tip is the fallback.
        const QString placeholder = PlainText(edit->placeholderText());
        return placeholder.isEmpty() ? toolTip : placeholder;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        // An editable combo reads its line edit's placeholder, otherwise its own.
        QString placeholder = combo->lineEdit() ? combo->lineEdit()->placeholderText() : combo->placeholderText();
        placeholder = PlainText(placeholder);
        return placeholder.isEmpty() ? toolTip : placeholder;
    }
    return toolTip;
}

void AccessibleNameFiller::ApplyOne(QWidget* widget)
{
    if (!IsInteractive(widget))
        return;
    // True only after an earlier pass wrote a non-empty name.
    const bool bAuto = widget->property(kAutoNameProperty).toBool();
    // A name set by hand is never overwritten.
    if (!widget->accessibleName().isEmpty() && !bAuto)
        return;
    const QString name = DerivedName(widget);
    // Skips setting an identical name again.
    if (name == widget->accessibleName())
        return;
    widget->setAccessibleName(name);
    // An empty derived name clears the mark, so a name set by hand later counts as a hand-set
    // name.
    widget->setProperty(kAutoNameProperty, !name.isEmpty());
}

void AccessibleNameFiller::Apply(QWidget* root)
{
    if (!root)
        return;
    // The root first, then every descendant at any depth.
    ApplyOne(root);
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* child : children)
        ApplyOne(child);
}

bool AccessibleNameFiller::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ToolTipChange:
    case QEvent::LanguageChange:
        // Widgets retranslate in their own handlers, which run after this filter.
        if (watched->isWidgetType())
            Schedule(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    // Always false: the event still reaches its widget.
    return false;
}

void AccessibleNameFiller::Schedule(QWidget* widget)
{
    // The same widget may be queued twice; it is then simply named twice.
    m_pending.append(widget);
    if (m_bFlushQueued)
        return;
    m_bFlushQueued = true;
    // At most one Flush is pending. The queued call runs on a later event-loop pass, after the
    // widget's own handlers have retranslated it.
    QMetaObject::invokeMethod(this, [this]() { Flush(); }, Qt::QueuedConnection);
}

void AccessibleNameFiller::Flush()
{
    // The flag is cleared first, so widgets scheduled during this loop queue a fresh Flush.
    m_bFlushQueued = false;
    // The list is taken out before the loop, so Schedule calls made while naming append to an
    // empty list. QPointer turns deleted widgets into null, and those are skipped.
    const QVector<QPointer<QWidget>> pending = std::move(m_pending);
    m_pending.clear();
    for (const QPointer<QWidget>& widget : pending) {
        if (!widget)
            continue;
        // A shown window names its whole tree; a single change names the widget (and the button around a label).
        if (widget->isWindow())
            Apply(widget);
        else
            ApplyOne(widget);
        // A label's text can be its parent button's name through ChildLabelTexts, so the parent is
        // renamed as well.
        if (qobject_cast<QLabel*>(widget.data()) && widget->parentWidget())
            ApplyOne(widget->parentWidget());
    }
}
