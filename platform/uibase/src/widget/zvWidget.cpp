/*
 * A plain widget that paints its style-sheet background and takes an optional object name.
 */
#include "ui_base/widget/zvWidget.h"

zvWidget::zvWidget(QWidget* parent, const QString& name) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    if (!name.isEmpty())
        setObjectName(name);
}
