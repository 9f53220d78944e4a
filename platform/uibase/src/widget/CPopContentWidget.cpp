/*
 * Base frame for pop-up content that reports its size-hint height through setSuggestHeight and
 * SignalContentHeightChange; RefreshContent does nothing here.
 */
#include "ui_base/widget/CPopContentWidget.h"

CPopContentWidget::CPopContentWidget(QWidget* parent, int nPopType, const QString& name)
    : QFrame(parent), m_nPopType(nPopType)
{
    if (!name.isEmpty())
        setObjectName(name);
    setAttribute(Qt::WA_StyledBackground, true);
}

void CPopContentWidget::UpdateHeight()
{
    const int height = sizeHint().height();
    setSuggestHeight(height);
    emit SignalContentHeightChange(height);
}

void CPopContentWidget::RefreshContent() {}
