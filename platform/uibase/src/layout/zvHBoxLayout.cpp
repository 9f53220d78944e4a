/*
 * A horizontal box layout with no margins and no spacing, with helpers that add named zvSpacerItem
 * gaps and find them again by name; zvVBoxLayout has the same helpers.
 */
#include "ui_base/layout/zvHBoxLayout.h"

#include "ui_base/layout/zvSpacerItem.h"

zvHBoxLayout::zvHBoxLayout(QWidget* parent, const QString& name) : QHBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    if (!name.isEmpty())
        setObjectName(name);
}

zvSpacerItem* zvHBoxLayout::AddVSpecing(int px, const QString& name)
{
    // An unnamed gap is named after its size, e.g. 24 becomes "pV24Space".
    return zvSpacerItem::AddTo(this, Qt::Vertical, px, name.isEmpty() ? QStringLiteral("pV%1Space").arg(px) : name);
}

zvSpacerItem* zvHBoxLayout::AddHSpecing(int px, const QString& name)
{
    return zvSpacerItem::AddTo(this, Qt::Horizontal, px, name.isEmpty() ? QStringLiteral("pH%1Space").arg(px) : name);
}

zvSpacerItem* zvHBoxLayout::AddVSpecing(const QString& name)
{
    // Passing -1 makes AddTo read the size from the name, e.g. "pV16Space" gives 16.
    return zvSpacerItem::AddTo(this, Qt::Vertical, -1, name);
}

zvSpacerItem* zvHBoxLayout::AddHSpecing(const QString& name)
{
    return zvSpacerItem::AddTo(this, Qt::Horizontal, -1, name);
}

zvSpacerItem* zvHBoxLayout::FindSpecing(const QString& name) const
{
    // Looks only at this layout's own items; the first item with that name is returned.
    return zvSpacerItem::Find(this, name);
}
