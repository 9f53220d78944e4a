#pragma once

// Walks a window the way a screen reader does (QAccessible) and the way a keyboard user does (Tab).

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace testsupport {

inline bool IsInteractiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

inline QString Describe(QAccessibleInterface* iface)
{
    QObject* object = iface->object();
    QString path;
    for (QObject* o = object; o; o = o->parent())
        path.prepend(QLatin1Char('/') + (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                                   : o->objectName()));
    return QStringLiteral("%1 (role %2)").arg(path).arg(int(iface->role()));
}

inline void CollectNameless(QAccessibleInterface* iface, QStringList* out, int depth = 0)
{
    if (!iface || depth > 64)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible || state.offscreen)
        return;
    if (depth > 0 && IsInteractiveRole(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
        *out << Describe(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        CollectNameless(iface->child(i), out, depth + 1);
}

// Every shown interactive control under `window` that a screen reader would announce without a name.
inline QStringList NamelessControls(QWidget* window)
{
    QStringList out;
    CollectNameless(QAccessible::queryAccessibleInterface(window), &out);
    return out;
}

// Accessible name of a widget as a screen reader reads it.
inline QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The widgets the Tab key visits from `start` until it comes back (or leaves `window`), in order.
inline QList<QWidget*> TabChain(QWidget* window, QWidget* start, int limit = 64)
{
    QList<QWidget*> chain;
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget* current = QApplication::focusWidget();
    for (int i = 0; i < limit && current; ++i) {
        if (chain.contains(current) || !window->isAncestorOf(current))
            break;
        chain << current;
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
    }
    return chain;
}

// The visible widget with this object name, anywhere.
inline QWidget* VisibleNamed(const QString& objectName)
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Presses Tab until `target` has the focus; false when it is never reached.
inline bool TabTo(QWidget* target, int limit = 64)
{
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == target || (focus && target->focusProxy() == focus))
            return true;
        if (!focus)
            return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}

} // namespace testsupport
