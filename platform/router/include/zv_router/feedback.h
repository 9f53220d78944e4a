#pragma once

#include "zv_router/ZvRouterGlobal.h"

namespace zv_router {
namespace feedback {

ZVROUTER_EXPORT void ShowFeedbackDialog();

} // namespace feedback
} // namespace zv_router
