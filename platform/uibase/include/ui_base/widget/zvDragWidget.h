#pragma once

#include "ui_base/window/WindowDragMove.h"

#include <QWidget>

// Area that moves its top-level window when dragged with the left button (WindowDragMove). Presses that land
// on an interactive child (button, edit ...) never reach it, so only the free space drags. Once the window
// system has taken a drag over, SignalDragFinished comes at once: the release then goes to the window system.
class zvDragWidget : public QWidget
{
    Q_OBJECT
public:
    explicit zvDragWidget(QWidget* parent = nullptr, const QString& name = QString());

    void SetDragEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsDragEnabled() const { return m_bEnabled; }
    bool IsDragging() const { return m_drag.IsActive(); }

signals:
    void SignalDragFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WindowDragMove m_drag;
    bool m_bEnabled = true;
};
