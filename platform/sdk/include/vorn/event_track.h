#pragma once

// Values of the SDK's usage-statistics attributes.
namespace vorn {
namespace event_track {

// "JoinMeetingClick_serviceType": where a join started.
enum class BuriedPointAttributesValue : int
{
    loginJoinMeeting = 0,
    notLoginJoinMeeting = 1,
};

} // namespace event_track
} // namespace vorn
