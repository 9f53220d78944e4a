#pragma once

#include "zv_router/PersonalVmrInfo.h"
#include "zv_router/ScheduleNotifier.h"
#include "zv_router/ZvRouterGlobal.h"

// Defined by the host library; the router only passes the pointer on.
class ActionPool;

// The schedule plugin.
namespace zv_router {
namespace schedule {

ZVROUTER_EXPORT ScheduleNotifier* getNotifier();

// The worker pool the schedule plugin runs its requests on; the caller keeps ownership.
ZVROUTER_EXPORT void SetActionPool(ActionPool* pActionPool);
ZVROUTER_EXPORT void SetAccountByUser(bool bPersonal);
ZVROUTER_EXPORT void SetAccountHasParty(bool bHasParty);
// Re-reads the personal room; signalOnUpdatePersonVmr follows.
ZVROUTER_EXPORT void ResetPersonVmr();
ZVROUTER_EXPORT void ClearScheduleDataQueueTask();
ZVROUTER_EXPORT void UnInit();
ZVROUTER_EXPORT PersonalVmrInfo GetPersonalVmr();

} // namespace schedule
} // namespace zv_router
