#pragma once

#include "zv_router/ZvRouterGlobal.h"

class QWidget;

// The host's main window.
namespace zv_router {
namespace main_pannel {

// Null until the host sets it, and again once that window is destroyed.
ZVROUTER_EXPORT QWidget* GetMainWindowWidget();
ZVROUTER_EXPORT void SetMainWindowWidget(QWidget* pWidget);

} // namespace main_pannel
} // namespace zv_router
