/*
 * Fixed-size gaps for box layouts, each keeping a name and its unscaled size. AddTo turns a name
 * such as "pH24Space" into a size, scales it through HighDpiMgr and appends the item. Find looks
 * an item up by name within one layout.
 */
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

const QHash<QString, int>& zvSpacerItem::SpacingTable()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("pV4Space"), 4},   {QStringLiteral("pV8Space"), 8},   {QStringLiteral("pV12Space"), 12},
        {QStringLiteral("pV16Space"), 16}, {QStringLiteral("pV20Space"), 20}, {QStringLiteral("pV24Space"), 24},
        {QStringLiteral("pV28Space"), 28}, {QStringLiteral("pV32Space"), 32}, {QStringLiteral("pV40Space"), 40},
        {QStringLiteral("pH4Space"), 4},   {QStringLiteral("pH8Space"), 8},   {QStringLiteral("pH12Space"), 12},
        {QStringLiteral("pH16Space"), 16}, {QStringLiteral("pH20Space"), 20}, {QStringLiteral("pH24Space"), 24},
        {QStringLiteral("pH32Space"), 32}, {QStringLiteral("pH40Space"), 40},
    };
    return table;
}

int zvSpacerItem::SizeFromName(const QString& name)
{
    // Listed names come from the table; other names of the same pattern are parsed.
    const auto it = SpacingTable().constFind(name);
    if (it != SpacingTable().constEnd())
        return it.value();
    static const QRegularExpression pattern(QStringLiteral("^p[VH](\\d+)Space$"));
    const QRegularExpressionMatch match = pattern.match(name);
    // "pH28Space" is not listed but matches, giving 28; "Gap" or "pV8" give -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

zvSpacerItem* zvSpacerItem::AddTo(QBoxLayout* layout, Qt::Orientation orientation, int px, const QString& name)
{
    if (!layout)
        return nullptr;
    // A non-negative px is used as given; the name then only labels the item.
    if (px < 0)
        px = SizeFromName(name);
    if (px < 0) {
        ZV_LOG(4, "zvSpacerItem", "Spacing name[{}] holds no size, 0 used.", name);
        px = 0;
    }
    // addItem gives the item to the layout, which then owns and deletes it.
    auto* item = new zvSpacerItem(orientation, px, name);
    layout->addItem(item);
    return item;
}

zvSpacerItem* zvSpacerItem::Find(const QBoxLayout* layout, const QString& name)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        // The dynamic_cast skips widgets and other item types.
        auto* item = dynamic_cast<zvSpacerItem*>(layout->itemAt(i));
        if (item && item->Name() == name)
            return item;
    }
    return nullptr;
}
