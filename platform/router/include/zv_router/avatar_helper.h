#pragma once

#include "zv_router/AvatarConfig.h"
#include "zv_router/ZvRouterGlobal.h"

#include <cstdint>

// The host's avatar service.
namespace zv_router {
namespace avatar_helper {

// Opens the window where the user replaces the avatar.
ZVROUTER_EXPORT void ModShowUserReplaceAvatarMngWindow();
// The signed-in user's avatar for an avatar view of the given size value.
ZVROUTER_EXPORT AvatarConfig GetUserAvatarConfig(int32_t size);

} // namespace avatar_helper
} // namespace zv_router
