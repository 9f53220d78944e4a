/*
 * A vertical box layout with no margins and no spacing, offering the same named-spacer helpers as
 * zvHBoxLayout.
 */
#include "ui_base/layout/zvVBoxLayout.h"

#include "ui_base/layout/zvSpacerItem.h"

zvVBoxLayout::zvVBoxLayout(QWidget* parent, const QString& name) : QVBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    if (!name.isEmpty())
        setObjectName(name);
}

zvSpacerItem* zvVBoxLayout::AddVSpecing(int px, const QString& name)
{
    // An unnamed gap gets its size as its name, e.g. 8 gives "pV8Space", so FindSpecing can find
    // it later.
    return zvSpacerItem::AddTo(this, Qt::Vertical, px, name.isEmpty() ? QStringLiteral("pV%1Space").arg(px) : name);
}

zvSpacerItem* zvVBoxLayout::AddHSpecing(int px, const QString& name)
{
    return zvSpacerItem::AddTo(this, Qt::Horizontal, px, name.isEmpty() ? QStringLiteral("pH%1Space").arg(px) : name);
}

zvSpacerItem* zvVBoxLayout::AddVSpecing(const QString& name)
{
    // Passes -1 so AddTo takes the size from the name; a name without a size gives a 0 gap and a
    // log line.
    return zvSpacerItem::AddTo(this, Qt::Vertical, -1, name);
}

zvSpacerItem* zvVBoxLayout::AddHSpecing(const QString& name)
{
    return zvSpacerItem::AddTo(this, Qt::Horizontal, -1, name);
}

zvSpacerItem* zvVBoxLayout::FindSpecing(const QString& name) const
{
    // Searches only this layout's own items, not nested layouts.
    return zvSpacerItem::Find(this, name);
}
