#pragma once

#include <QMetaType>
#include <QString>

namespace zv_router {
namespace ztms {

// The broadcast text the upgrade service publishes for the home window's banner.
struct StaticTextMessage
{
    QString id;
    QString displayMode; // "ONCE": not shown again once the user closed it
    QString textCn;
    QString urlCn;
    QString textOther; // every language but Simplified Chinese
    QString urlOther;
};

} // namespace ztms
} // namespace zv_router

Q_DECLARE_METATYPE(zv_router::ztms::StaticTextMessage)
