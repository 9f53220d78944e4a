#pragma once

#include <QPoint>
#include <QWidget>

// Area that moves its top-level window when dragged with the left button. Presses that land on an
// interactive child (button, edit ...) never reach it, so only the free space drags.
class zvDragWidget : public QWidget
{
    Q_OBJECT
public:
    explicit zvDragWidget(QWidget* parent = nullptr, const QString& name = QString());

    void SetDragEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsDragEnabled() const { return m_bEnabled; }
    bool IsDragging() const { return m_bDragging; }

signals:
    void SignalDragFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_offset;
    bool m_bEnabled = true;
    bool m_bDragging = false;
};
