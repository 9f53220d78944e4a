#pragma once

#include <QWidget>

#include <functional>

// Where modal pops, toasts and parented dialogs go: the host's top window. The host sets a provider; the
// default takes the active window, else the first visible top-level widget, leaving out the library's own
// floating windows (toasts, menus, stand-alone pops).
class TopWindowProvider
{
public:
    using Provider = std::function<QWidget*()>;

    // An empty provider restores the default.
    static void Set(Provider provider);
    static QWidget* Get();
    static QWidget* DefaultTopWindow();

    // Marks a window of this library so that the default provider never picks it.
    static void MarkAsFloating(QWidget* window);
    static bool IsFloating(const QWidget* window);
};

void SetTopWindowProvider(std::function<QWidget*()> provider);
QWidget* GetTopWindow();
