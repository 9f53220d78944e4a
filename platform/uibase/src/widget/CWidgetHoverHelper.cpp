/*
 * Reports hover changes of the widget it is parented to: CheckHoverState, called by the user,
 * emits 1 or 0 only when "visible and under the mouse" flips.
 */
#include "ui_base/widget/CWidgetHoverHelper.h"

CWidgetHoverHelper::CWidgetHoverHelper(QWidget* widget) : QObject(widget), m_pWidget(widget) {}

void CWidgetHoverHelper::CheckHoverState()
{
    const bool bHover = m_pWidget && m_pWidget->isVisible() && m_pWidget->underMouse();
    if (bHover == m_bHover)
        return;
    m_bHover = bHover;
    emit SignalHoverStateChange(bHover ? 1 : 0);
}
