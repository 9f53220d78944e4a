#pragma once

#include "zv_router/Result.h"
#include "zv_router/ZvRouterGlobal.h"

// Calls (one-to-one and multi-party talks) of the client.
namespace zv_router {
namespace talk_hub {

ZVROUTER_EXPORT Result<bool> IsInTalking();

} // namespace talk_hub
} // namespace zv_router
