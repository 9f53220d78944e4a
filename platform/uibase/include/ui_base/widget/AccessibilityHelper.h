#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

// Makes every page, dialog and pop usable with a screen reader and with the keyboard alone, without code of
// its own in each widget. Installed on the widget application (QApplication) as it starts, however many plain
// application objects came before it (those are passed over, no widget lives there; a log line names them).
// What it does:
// - Names: interactive widgets without a text of their own get an accessible name from what the user sees:
//   an icon-only button its (translated) tool tip or the texts of its child labels, a line edit or combo box
//   its placeholder or tool tip. Names follow tool tip and language changes; names set explicitly with
//   setAccessibleName() are left alone. The description stays Qt's own (the tool tip), except for an edit
//   that shows text of its own beside what is typed (a domain suffix): that text describes it. A window
//   without a title is named after the title label it shows.
// - Roles: SetRole() tells what a control does where its class says otherwise (RoleAccessible); frameless
//   windows of plain widget classes read as windows or dialogs.
// - Tab stops: buttons and combo boxes built without keyboard focus (so that a click leaves the focus in the
//   form) take Qt::TabFocus, so Tab still reaches them. Widgets with the property "zvNoTabStop" set stay out
//   (title-bar buttons, arrows inside an edit that the Down key replaces).
// - Tab order: when a window or page is shown, Tab visits its visible controls in reading order: at every level
//   of the widget tree, rows top to bottom and left to right within a row, each panel's controls together.
//   A compound widget that hands its focus to a child (an edit with a list) is ordered as one stop.
//   A widget with the property "zvKeepTabOrder" keeps the order its code sets.
class AccessibilityHelper : public QObject
{
    Q_OBJECT
public:
    static AccessibilityHelper* Instance();
    // Installs the application-wide filter on the current widget application (idempotent; done automatically
    // whenever an application object is made).
    static void Install();

    // What the widget is to a screen reader where its class says otherwise (a push button that is a page tab or
    // opens a list). Set before the widget is first shown.
    static void SetRole(QWidget* widget, QAccessible::Role role);
    // Names the widget and its interactive children now.
    static void ApplyNames(QWidget* root);
    // The name the helper gives the widget; empty when Qt already finds one (button text, buddy label).
    static QString DerivedName(const QWidget* widget);
    // Sets the Tab order of the visible focusable controls under `root` to their reading order.
    static void SortTabOrder(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AccessibilityHelper() = default;
    static void ApplyName(QWidget* widget);
    void Schedule(QWidget* widget, bool bOrder);
    void Flush();

    QVector<QPointer<QWidget>> m_pendingNames;
    QVector<QPointer<QWidget>> m_pendingOrder;
    bool m_bFlushQueued = false;
};
