#pragma once

#include "zv_router/Result.h"
#include "zv_router/StaticTextMessage.h"
#include "zv_router/ZtmsNotifier.h"
#include "zv_router/ZvRouterGlobal.h"

#include <cstdint>

// The upgrade and broadcast service.
namespace zv_router {
namespace ztms {

// Upgrade states answered by GetState().
enum UpgradeState
{
    UpgradeStateNone = 0,
    UpgradeStateNewVersion = 1,
};

ZVROUTER_EXPORT ZtmsNotifier* getNotifier();

ZVROUTER_EXPORT Result<int32_t> GetState();
// The current broadcast message; an empty id means there is none.
ZVROUTER_EXPORT StaticTextMessage GetStaticTextMessageList();
// Whether the current message is inside its publication period.
ZVROUTER_EXPORT bool IsTextInTime();

} // namespace ztms
} // namespace zv_router
