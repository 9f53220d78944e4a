/*
 * Chooses the window that others should treat as the top one. A provider set by the program wins;
 * otherwise the active window is used if it qualifies, and otherwise the first qualifying
 * top-level window. Windows marked as floating do not qualify, nor do popups, tooltips, splash
 * screens or the desktop.
 */
#include "ui_base/window/TopWindowProvider.h"

#include <QApplication>

namespace {

// Name of the dynamic property that marks a window as floating.
const char* const kFloatingProperty = "zvFloatingWindow";

TopWindowProvider::Provider& CurrentProvider()
{
    static TopWindowProvider::Provider provider;
    return provider;
}

bool IsCandidate(const QWidget* w)
{
    if (!w || !w->isWindow() || !w->isVisible() || TopWindowProvider::IsFloating(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

} // namespace

void TopWindowProvider::Set(Provider provider)
{
    CurrentProvider() = std::move(provider);
}

QWidget* TopWindowProvider::Get()
{
    // An empty function counts as no provider, so setting one brings back the default choice.
    if (CurrentProvider())
        return CurrentProvider()();
    return DefaultTopWindow();
}

QWidget* TopWindowProvider::DefaultTopWindow()
{
    // Without a QApplication there are no widgets to choose from.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* active = QApplication::activeWindow();
    if (IsCandidate(active))
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (IsCandidate(w))
            return w;
    }
    return nullptr;
}

void TopWindowProvider::MarkAsFloating(QWidget* window)
{
    // The mark is a property on the window, so it goes away together with the window.
    if (window)
        window->setProperty(kFloatingProperty, true);
}

bool TopWindowProvider::IsFloating(const QWidget* window)
{
    return window && window->property(kFloatingProperty).toBool();
}

void SetTopWindowProvider(std::function<QWidget*()> provider)
{
    TopWindowProvider::Set(std::move(provider));
}

QWidget* GetTopWindow()
{
    return TopWindowProvider::Get();
}
