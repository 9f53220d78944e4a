/*
 * A factory for accessibility interfaces that gives a widget the role stored in its
 * "zvAccessibleRole" property, and gives top-level windows of plain QWidget or QFrame classes a
 * Dialog or Window role. The interface also takes a button's name from its text, reports tab and
 * drop-down states from the checked state, and offers the button's click as an action.
 */
#include "ui_base/widget/RoleAccessible.h"

#include <QAbstractButton>
#include <QDialog>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kRoleProperty = "zvAccessibleRole";

// The first Qt class in the widget's ancestry: "QWidget" or "QFrame" get Qt's generic interface, which reads
// a window as a filler.
bool IsPlainWidgetClass(const QObject* object)
{
    for (const QMetaObject* mo = object->metaObject(); mo; mo = mo->superClass()) {
        const QLatin1String name(mo->className());
        if (name == QLatin1String("QWidget") || name == QLatin1String("QFrame"))
            return true;
        // A name of "Q" followed by an upper-case letter is taken as a Qt class; the first such
        // ancestor decides, so a QDialog subclass stops here with false.
        if (name.startsWith(QLatin1Char('Q')) && name.size() > 1 && QChar(name.at(1)).isUpper())
            return false;
    }
    return false;
}

} // namespace

RoleAccessible::RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
{ }

QAccessibleInterface* RoleAccessible::Create(const QString& className, QObject* object)
{
    // Answers only for the object's most derived class name, so an ancestor's class name asked
    // about the same object gets nullptr.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // An unset property reads as 0, which means no role was chosen.
    const int role = widget->property(kRoleProperty).toInt();
    if (role > 0)
        return new RoleAccessible(widget, QAccessible::Role(role));
    if (widget->isWindow() && widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup
        && IsPlainWidgetClass(widget)) {
        // Any window with a parent widget counts as a dialog, as do modal windows.
        const bool bDialog = widget->windowType() == Qt::Dialog || widget->isModal() || widget->parentWidget();
        return new RoleAccessible(widget, bDialog ? QAccessible::Dialog : QAccessible::Window);
    }
    return nullptr;
}

QString RoleAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
            text = button->text().remove(QLatin1Char('&'));
    }
    return text;
}

QAccessible::State RoleAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const auto* button = qobject_cast<const QAbstractButton*>(widget());
    if (!button)
        return state;
    if (role() == QAccessible::PageTab) {
        state.selectable = true;
        // A tab counts as selected when checked or when its "selected" property is true.
        state.selected = button->isChecked() || button->property("selected").toBool();
    } else if (role() == QAccessible::ButtonDropDown || role() == QAccessible::ButtonMenu) {
        state.hasPopup = true;
        state.expandable = true;
        state.expanded = button->isChecked();
    }
    return state;
}

QStringList RoleAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (qobject_cast<const QAbstractButton*>(widget()) && widget()->isEnabled())
        names.prepend(role() == QAccessible::ButtonDropDown ? showMenuAction() : pressAction());
    return names;
}

void RoleAccessible::doAction(const QString& actionName)
{
    auto* button = qobject_cast<QAbstractButton*>(widget());
    if (button && button->isEnabled() && (actionName == pressAction() || actionName == showMenuAction())) {
        button->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
