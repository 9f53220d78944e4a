#include "ui_base/layout/zvSpacerItem.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/window/HighDpiMgr.h"

#include <QBoxLayout>
#include <QRegularExpression>

zvSpacerItem::zvSpacerItem(Qt::Orientation orientation, int px, const QString& name)
    : QSpacerItem(orientation == Qt::Horizontal ? HighDpiMgr::Scaled(px) : 0,
                  orientation == Qt::Vertical ? HighDpiMgr::Scaled(px) : 0,
                  orientation == Qt::Horizontal ? QSizePolicy::Fixed : QSizePolicy::Minimum,
                  orientation == Qt::Vertical ? QSizePolicy::Fixed : QSizePolicy::Minimum)
    , m_strName(name)
    , m_orientation(orientation)
    , m_nNominal(px)
{
}

int zvSpacerItem::SizeFromName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^p[VH](\\d+)Space$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

zvSpacerItem* zvSpacerItem::AddTo(QBoxLayout* layout, Qt::Orientation orientation, int px, const QString& name)
{
    if (!layout)
        return nullptr;
    if (px < 0)
        px = SizeFromName(name);
    if (px < 0) {
        ZV_LOG(4, "zvSpacerItem", "Spacing name[{}] holds no size, 0 used.", name);
        px = 0;
    }
    auto* item = new zvSpacerItem(orientation, px, name);
    layout->addItem(item);
    return item;
}

zvSpacerItem* zvSpacerItem::Find(const QBoxLayout* layout, const QString& name)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        auto* item = dynamic_cast<zvSpacerItem*>(layout->itemAt(i));
        if (item && item->Name() == name)
            return item;
    }
    return nullptr;
}
