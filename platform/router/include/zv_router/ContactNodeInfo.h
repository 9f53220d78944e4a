#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace zv_router {
namespace contact {

// One node (department, group or person) of the contact plugin's cache.
struct ContactNodeInfo
{
    QString id;
    QString name;
    QString parentId;
    int32_t contactType = 0;
};

} // namespace contact
} // namespace zv_router

Q_DECLARE_METATYPE(zv_router::contact::ContactNodeInfo)
