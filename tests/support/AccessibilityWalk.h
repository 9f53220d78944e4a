#pragma once

// Walks a window the way a screen reader does (QAccessible) and the way a keyboard user does (Tab).

#include "LayoutCheck.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QRegularExpression>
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

inline void CollectKeyTexts(QAccessibleInterface* iface, QStringList* out, int depth = 0)
{
    static const QRegularExpression key(QStringLiteral("^(account|common|ui_base|ui_business_unit|zv_router|client)\\.\\S"));
    if (!iface || depth > 64)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible || state.offscreen)
        return;
    for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description}) {
        const QString text = iface->text(t);
        if (key.match(text).hasMatch())
            *out << Describe(iface) + QStringLiteral(": ") + text;
    }
    for (int i = 0; i < iface->childCount(); ++i)
        CollectKeyTexts(iface->child(i), out, depth + 1);
}

// Names and descriptions (tool tips) under `window` that a screen reader would read out as translation keys.
inline QStringList KeyTexts(QWidget* window)
{
    QStringList out;
    CollectKeyTexts(QAccessible::queryAccessibleInterface(window), &out);
    return out;
}

// Accessible name of a widget as a screen reader reads it.
inline QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The widgets the Tab key visits from `start` until it comes back (or leaves `window`), in order. A widget
// that keeps the focus while Tab moves inside it (the links of a text) counts once.
inline QList<QWidget*> TabChain(QWidget* window, QWidget* start, int limit = 64)
{
    QList<QWidget*> chain;
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget* current = QApplication::focusWidget();
    for (int i = 0; i < limit && current; ++i) {
        if (!window->isAncestorOf(current))
            break;
        if (chain.isEmpty() || chain.last() != current) {
            if (chain.contains(current))
                break;
            chain << current;
        }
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

// The first shown control under `root` that Tab stops at, in the widget tree's order.
inline QWidget* FirstTabStop(QWidget* root)
{
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

// Where Tab through `root` goes against what the eye reads: each stop lies below the one before it, or on the
// same row to its right, and the chain may wrap around once. Empty when Tab follows the screen; a message
// when it goes back, or when Tab does not move from the first control on.
inline QString TabOrderFault(QWidget* root)
{
    QWidget* first = FirstTabStop(root);
    if (!first)
        return QStringLiteral("no control takes the focus under %1").arg(WidgetPath(root));
    const auto at = [root](const QWidget* w) {
        return QStringLiteral("%1 at %2,%3")
            .arg(WidgetPath(w))
            .arg(w->mapTo(root, QPoint(0, 0)).x())
            .arg(w->mapTo(root, QPoint(0, 0)).y());
    };
    const QList<QWidget*> chain = TabChain(root, first);
    if (chain.size() < 2 && FirstTabStop(root) != nullptr) {
        int stops = 0;
        for (QWidget* w : root->findChildren<QWidget*>())
            stops += w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
        if (stops > 1)
            return QStringLiteral("Tab does not move on from %1").arg(at(first));
    }
    int wraps = 0;
    for (int i = 1; i < chain.size(); ++i) {
        const QRect a(chain.at(i - 1)->mapTo(root, QPoint(0, 0)), chain.at(i - 1)->size());
        const QRect b(chain.at(i)->mapTo(root, QPoint(0, 0)), chain.at(i)->size());
        const bool sameRow = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top()) >= qMin(a.height(), b.height()) / 2;
        const bool forward = sameRow ? b.left() >= a.left() : b.center().y() > a.center().y();
        if (!forward && ++wraps > 1)
            return QStringLiteral("Tab goes back from %1 to %2").arg(at(chain.at(i - 1)), at(chain.at(i)));
    }
    return QString();
}

} // namespace testsupport
