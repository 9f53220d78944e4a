#pragma once

#include "zv_router/ZvRouterGlobal.h"

namespace zv_router {
namespace about {

ZVROUTER_EXPORT void ShowDialog();

} // namespace about
} // namespace zv_router
