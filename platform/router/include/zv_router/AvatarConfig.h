#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace zv_router {
namespace avatar_helper {

// What an avatar view needs to draw the signed-in user's picture at one size.
struct AvatarConfig
{
    QString imagePath;   // empty: draw initials of displayName
    QString displayName;
    int32_t size = 0;    // the size value the caller asked for
};

} // namespace avatar_helper
} // namespace zv_router

Q_DECLARE_METATYPE(zv_router::avatar_helper::AvatarConfig)
