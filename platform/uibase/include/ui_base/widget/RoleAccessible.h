#pragma once

#include <QAccessibleWidget>

// What a screen reader hears for a widget whose Qt class says something else: a push button that is one tab
// of a pair or opens a list, a plain frame shown as a window of its own. Chosen by AccessibilityHelper::SetRole
// or, for frameless windows, by the widget being a window.
class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role);

    // The accessibility factory of the UI base (installed by AccessibilityHelper).
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
