/*
 * Records avatar requests under the "avatar_helper" service and answers the avatar configuration
 * in its converted form.
 */
#include "zv_router/avatar_helper.h"

#include "StandInAnswer.h"

#include <QCoreApplication>

namespace zv_router {
namespace avatar_helper {

namespace {
const QString kService = QStringLiteral("avatar_helper");
} // namespace

void ModShowUserReplaceAvatarMngWindow()
{
    detail::Notify(kService, QStringLiteral("ModShowUserReplaceAvatarMngWindow"), {},
                   QCoreApplication::translate("zv_router", "The window to replace your avatar would open here."));
}

AvatarConfig GetUserAvatarConfig(int32_t size)
{
    AvatarConfig config = detail::Answer<AvatarConfig>(kService, QStringLiteral("GetUserAvatarConfig"), {size});
    // The requested size always overrides the answered one; for example, GetUserAvatarConfig(64)
    // returns size 64 whatever else the answer holds.
    config.size = size;
    return config;
}

} // namespace avatar_helper
} // namespace zv_router
