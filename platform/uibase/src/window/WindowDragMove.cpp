/*
 * Drives one window drag. Press records the window and the pointer's offset from the window frame.
 * Move waits until the pointer has travelled the drag distance, then tries a system move once; if
 * that is refused, it moves the window itself for the rest of the drag. Release ends the drag.
 */
#include "ui_base/window/WindowDragMove.h"

#include "ui_base/window/SystemWindowMove.h"

#include <QApplication>

void WindowDragMove::Press(QWidget* window, const QPoint& globalPos)
{
    // Any widget may be passed in; its top-level window is the one that moves.
    m_pWindow = window ? window->window() : nullptr;
    m_bActive = m_pWindow != nullptr;
    m_bManual = false;
    m_pressPos = globalPos;
    if (m_pWindow)
        m_offset = globalPos - m_pWindow->frameGeometry().topLeft();
}

WindowDragMove::Step WindowDragMove::Move(const QPoint& globalPos)
{
    if (!m_bActive || !m_pWindow) {
        m_bActive = false;
        return Step::Ignored;
    }
    if (!m_bManual) {
        // Small jitters below the start distance neither move the window nor try a system move.
        if ((globalPos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return Step::Waiting;
        if (SystemWindowMove::StartMove(m_pWindow)) {
            m_bActive = false;
            // After a hand-over the drag is inactive, so later moves return Ignored.
            return Step::HandedOver;
        }
        // The system move is tried only once per drag; after a refusal every later move is done by
        // hand.
        m_bManual = true;
    }
    m_pWindow->move(globalPos - m_offset);
    return Step::Moved;
}

void WindowDragMove::Release()
{
    m_bActive = false;
    m_bManual = false;
}
