#include "zv_router/schedule.h"

#include "StandInAnswer.h"

namespace zv_router {
namespace schedule {

namespace {
const QString kService = QStringLiteral("schedule");
} // namespace

Q_GLOBAL_STATIC(ScheduleNotifier, s_notifier)

ScheduleNotifier* getNotifier()
{
    return s_notifier();
}

void SetActionPool(ActionPool* pActionPool)
{
    // ActionPool is only declared here; the address is what the stand-in can keep.
    detail::Notify(kService, QStringLiteral("SetActionPool"), {QVariant::fromValue(static_cast<void*>(pActionPool))});
}

void SetAccountByUser(bool bPersonal)
{
    detail::Notify(kService, QStringLiteral("SetAccountByUser"), {bPersonal});
}

void SetAccountHasParty(bool bHasParty)
{
    detail::Notify(kService, QStringLiteral("SetAccountHasParty"), {bHasParty});
}

void ResetPersonVmr()
{
    detail::Notify(kService, QStringLiteral("ResetPersonVmr"));
    // The real plugin fetches the room and then announces it; the stand-in's room is at hand.
    emit getNotifier()->signalOnUpdatePersonVmr();
}

void ClearScheduleDataQueueTask()
{
    detail::Notify(kService, QStringLiteral("ClearScheduleDataQueueTask"));
}

void UnInit()
{
    detail::Notify(kService, QStringLiteral("UnInit"));
}

PersonalVmrInfo GetPersonalVmr()
{
    return detail::Answer<PersonalVmrInfo>(kService, QStringLiteral("GetPersonalVmr"));
}

} // namespace schedule
} // namespace zv_router
