/*
 * A stacked layout with zero margins and a chosen stacking mode; SetCurrentPage switches only to a
 * widget already in the layout.
 */
#include "ui_base/layout/zvStackedLayout.h"

#include <QWidget>

zvStackedLayout::zvStackedLayout(QWidget* parent, const QString& name)
    : zvStackedLayout(parent, QStackedLayout::StackOne, name)
{
}

zvStackedLayout::zvStackedLayout(QWidget* parent, QStackedLayout::StackingMode mode, const QString& name)
    : QStackedLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setStackingMode(mode);
    if (!name.isEmpty())
        setObjectName(name);
}

bool zvStackedLayout::SetCurrentPage(QWidget* page)
{
    // A null page or one not in this layout returns false and leaves the current page as it was.
    if (!page || indexOf(page) < 0)
        return false;
    setCurrentWidget(page);
    return true;
}
