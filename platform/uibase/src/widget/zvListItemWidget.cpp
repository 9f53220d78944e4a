/*
 * A styled list row that copies its selected and hover state into dynamic properties and
 * repolishes itself when they change, so style-sheet rules keyed on those properties take effect.
 * A left-button release inside the row emits SignalClicked.
 */
#include "ui_base/widget/zvListItemWidget.h"

#include <QMouseEvent>
#include <QStyle>

zvListItemWidget::zvListItemWidget(QWidget* parent, const QString& name, int nItemType, bool bHoverable)
    : QFrame(parent), m_nItemType(nItemType), m_bHoverable(bHoverable)
{
    if (!name.isEmpty())
        setObjectName(name);
    setAttribute(Qt::WA_StyledBackground, true);
    // The hover attribute is needed for the enter and leave events below.
    setAttribute(Qt::WA_Hover, bHoverable);
}

void zvListItemWidget::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    SetStyleProperty("selected", bSelected);
}

void zvListItemWidget::enterEvent(QEvent* event)
{
    if (m_bHoverable)
        SetStyleProperty("hover", true);
    QFrame::enterEvent(event);
}

void zvListItemWidget::leaveEvent(QEvent* event)
{
    if (m_bHoverable)
        SetStyleProperty("hover", false);
    QFrame::leaveEvent(event);
}

void zvListItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A release after the pointer has been dragged outside the row is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit SignalClicked();
    QFrame::mouseReleaseEvent(event);
}

void zvListItemWidget::SetStyleProperty(const char* name, bool value)
{
    // An unchanged value skips the costly unpolish and polish. A property never set is always
    // written.
    if (property(name).isValid() && property(name).toBool() == value)
        return;
    setProperty(name, value);
    // Style sheets do not re-read dynamic properties on their own; unpolishing and then polishing
    // makes them apply again.
    style()->unpolish(this);
    style()->polish(this);
}
