#pragma once

#include "zv_router/MeetingNotifier.h"
#include "zv_router/Result.h"
#include "zv_router/ZvRouterGlobal.h"

#include <QString>
#include <QUrl>

#include <cstdint>

// The meeting plugin.
namespace zv_router {
namespace meeting {

enum PreMeetingPageType
{
    PreMeetingPageNone = 0,
    PreMeetingPageJoin = 1,
    PreMeetingPageSchedule = 2,
    PreMeetingPageShareScreen = 3,
};

// Meeting states answered by GetMeetingState(); anything but 0 means a meeting is under way.
enum MeetingState
{
    MeetingStateIdle = 0,
    MeetingStateJoining = 1,
    MeetingStateInMeeting = 2,
};

ZVROUTER_EXPORT MeetingNotifier* getNotifier();

ZVROUTER_EXPORT Result<bool> IsInMeeting();
ZVROUTER_EXPORT Result<bool> CheckIsInMultiTalk();
ZVROUTER_EXPORT Result<int32_t> GetMeetingState();

ZVROUTER_EXPORT void showPreMeetingDialog(PreMeetingPageType type);
// Hands a meeting link to the open join dialog; the meeting plugin reads the fields itself.
ZVROUTER_EXPORT void refreshPreMeetingDialog(const QUrl& url);
// Hands a meeting number to the open join dialog.
ZVROUTER_EXPORT void refreshPreMeetingDialog2(const QString& number);
ZVROUTER_EXPORT void JoinMeeting2(const QString& number, const QString& password);

} // namespace meeting
} // namespace zv_router
