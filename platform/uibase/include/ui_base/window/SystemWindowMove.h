#pragma once

#include <functional>

class QWidget;
class QWindow;

// Moves frameless windows through the window system. A window that places itself works on X11 only: Wayland
// lets no window move itself, but every compositor (and every X11 window manager with _NET_WM_MOVERESIZE)
// moves a window on request while the pointer button is held. Callers move the window themselves only when
// the request is refused; the first refusal is logged once per process.
class SystemWindowMove
{
public:
    // Starts an interactive move of `widget`'s window. False when the window system refused it (or the
    // window has no native window yet): the caller then moves the window itself.
    static bool StartMove(QWidget* widget);

    // Tests replace the window system's answer; an empty function restores it.
    using Starter = std::function<bool(QWindow* window)>;
    static void SetStarter(Starter starter);
    // Lets the next refusal be logged again.
    static void ResetRefusalLog();
};
