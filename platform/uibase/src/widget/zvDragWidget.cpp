/*
 * A styled widget that drags its top-level window while the left button is held. It uses a
 * WindowDragMove, which either hands the drag over to the window system or moves the window
 * itself. SignalDragFinished is emitted when the drag is handed over or when the button is
 * released.
 */
#include "ui_base/widget/zvDragWidget.h"

#include <QMouseEvent>

zvDragWidget::zvDragWidget(QWidget* parent, const QString& name) : QWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setAttribute(Qt::WA_StyledBackground, true);
}

void zvDragWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget* top = window();
    // A window that fills the screen stays where it is.
    if (m_bEnabled && event->button() == Qt::LeftButton && top && !top->isMaximized() && !top->isFullScreen()) {
        m_drag.Press(top, event->globalPos());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void zvDragWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag.IsActive() && (event->buttons() & Qt::LeftButton)) {
        // Once the drag is handed over, the window system moves the window and this object's drag
        // is no longer active, so the finish is signalled here.
        if (m_drag.Move(event->globalPos()) == WindowDragMove::Step::HandedOver)
            emit SignalDragFinished();
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void zvDragWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The check on IsActive keeps a release after a hand-over from emitting SignalDragFinished a
    // second time.
    if (m_drag.IsActive() && event->button() == Qt::LeftButton) {
        m_drag.Release();
        emit SignalDragFinished();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
