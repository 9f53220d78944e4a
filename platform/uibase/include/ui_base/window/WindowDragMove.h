#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

// One drag of a frameless window by a title bar or drag area. A press alone stays a click; once the pointer
// has gone the start-drag distance, the window system is asked to move the window (SystemWindowMove), and
// the drag is then its own (the release goes to it). Where it refuses, the window follows the pointer here
// until the release.
class WindowDragMove
{
public:
    enum class Step { Ignored, Waiting, HandedOver, Moved };

    void Press(QWidget* window, const QPoint& globalPos);
    // For a movement with the left button held: what became of it.
    Step Move(const QPoint& globalPos);
    void Release();
    bool IsActive() const { return m_bActive; }

private:
    QPointer<QWidget> m_pWindow;
    QPoint m_pressPos;
    QPoint m_offset;
    bool m_bActive = false;
    bool m_bManual = false;
};
