#include "zv_router/schedule.h"

#include "StandInAnswer.h"
#include "zv_router/account.h"

#include "ui_base/log/LogWrapperManager.h"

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
    const QString name = kService + QStringLiteral(".GetPersonalVmr");
    const QVariant value = StandIns::Instance().Invoke(kService, QStringLiteral("GetPersonalVmr"));
    if (StandIns::Instance().Code(name) != kRouterOk) {
        ZV_LOG(4, "schedule", "GetPersonalVmr failed[{}]!", StandIns::Instance().Code(name));
        return PersonalVmrInfo();
    }
    if (value.isValid())
        return StandIns::As<PersonalVmrInfo>(value, name);
    // The room the schedule service keeps for the signed-in user: derived from the cloud account number.
    // Enterprise members of a party have none.
    PersonalVmrInfo room;
    const auto info = account::CurrentAccount();
    if (!account::isLogged() || info.account.empty() || (info.enterpriseType != 0 && info.partyFlag == 1))
        return room;
    room.isEmpty = false;
    room.meetingId = QStringLiteral("800") + QString::fromStdString(info.account);
    room.number = room.meetingId;
    return room;
}

} // namespace schedule
} // namespace zv_router
