/*
 * Filters the window's events and arms an optional single-shot fallback timer. Whichever comes
 * first, the first Paint or the timeout, sets m_bDone, removes the filter and leads to at most one
 * SignalFirstPaint.
 */
#include "FirstPaintWatcher.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaintWatcher::FirstPaintWatcher(QWidget* window, int fallbackMs, QObject* parent)
    : QObject(parent), m_pWindow(window)
{
    if (m_pWindow)
        m_pWindow->installEventFilter(this);
    if (fallbackMs > 0) {
        m_pFallback = new QTimer(this);
        m_pFallback->setSingleShot(true);
        connect(m_pFallback, &QTimer::timeout, this, [this]() { GiveUp(); });
        m_pFallback->start(fallbackMs);
    }
}

bool FirstPaintWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_pWindow && !m_bDone) {
        // Removed at once, so later paints no longer pass through this filter.
        watched->removeEventFilter(this);
        if (m_pFallback)
            m_pFallback->stop();
        m_bDone = true;
        // Queued: the paint goes to the screen first.
        QTimer::singleShot(0, this, [this]() { emit SignalFirstPaint(true); });
    }
    // Nothing is swallowed: the paint always reaches the window.
    return QObject::eventFilter(watched, event);
}

void FirstPaintWatcher::GiveUp()
{
    if (m_bDone)
        return;
    m_bDone = true;
    // m_pWindow is a QPointer, so a destroyed window reads as null and is skipped.
    if (m_pWindow)
        m_pWindow->removeEventFilter(this);
    emit SignalFirstPaint(false);
}
