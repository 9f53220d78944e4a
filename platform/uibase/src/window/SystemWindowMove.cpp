/*
 * Asks the window system to move a widget's top-level window, as a title-bar drag would, through a
 * starter that can be replaced. A refusal is logged only the first time, until ResetRefusalLog
 * clears the flag.
 */
#include "ui_base/window/SystemWindowMove.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

struct State
{
    SystemWindowMove::Starter starter;
    bool bRefusalLogged = false;
};

State& S()
{
    static State state;
    return state;
}

} // namespace

bool SystemWindowMove::StartMove(QWidget* widget)
{
    QWidget* top = widget ? widget->window() : nullptr;
    QWindow* handle = top ? top->windowHandle() : nullptr;
    // A window that has never been shown has no native handle, so it cannot be moved this way.
    if (!handle)
        return false;
    // A starter that has been set replaces QWindow::startSystemMove.
    const bool started = S().starter ? S().starter(handle) : handle->startSystemMove();
    if (!started && !S().bRefusalLogged) {
        S().bRefusalLogged = true;
        ZV_LOG(4, "SystemWindowMove", "The window system refused to move the window on platform[{}]; the client "
               "moves it itself.", QGuiApplication::platformName());
    }
    return started;
}

void SystemWindowMove::SetStarter(Starter starter)
{
    // Passing an empty starter brings back startSystemMove.
    S().starter = std::move(starter);
}

void SystemWindowMove::ResetRefusalLog()
{
    S().bRefusalLogged = false;
}
