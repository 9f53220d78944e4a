#include "LocalAbilityAnswers.h"

namespace vorn {
namespace local {

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

std::string S(const QString& text)
{
    return text.toStdString();
}

bool IsEnterprise(const LocalAbilityAnswers::Subject& subject)
{
    return !subject.partyId.isEmpty();
}

} // namespace

std::vector<common_info::ServiceTicketInfo> LocalAbilityAnswers::ServiceTickets(const Subject& subject)
{
    std::vector<common_info::ServiceTicketInfo> tickets;
    if (IsEnterprise(subject) || subject.serviceKind != 1)
        return tickets;
    common_info::ServiceTicketInfo large;
    large.ticketId = S(QStringLiteral("ticket-") + subject.accountId + QStringLiteral("-large"));
    large.name = "Large Meeting 500";
    large.isLargeMeeting = true;
    large.largeMeetingCapacity = "500";
    large.expireTime = subject.nowMs + 180 * kDayMs;
    tickets.push_back(large);
    common_info::ServiceTicketInfo webinar;
    webinar.ticketId = S(QStringLiteral("ticket-") + subject.accountId + QStringLiteral("-webinar"));
    webinar.name = "Webinar 1000";
    webinar.isWebinar = true;
    webinar.webinarCapacity = 1000;
    webinar.webinarInteractiveCapacity = 100;
    webinar.expireTime = subject.nowMs + 90 * kDayMs;
    tickets.push_back(webinar);
    return tickets;
}

common_info::FreeConferenceAbilityInfo LocalAbilityAnswers::FreeConferenceAbility(const Subject& subject)
{
    common_info::FreeConferenceAbilityInfo info;
    if (subject.serviceKind == 1 || IsEnterprise(subject))
        return info;
    info.maxParticipants = 100;
    info.maxMinutes = subject.freeMinutes;
    return info;
}

common_info::PartyInviteInfo LocalAbilityAnswers::PartyInvite(const Subject& subject)
{
    common_info::PartyInviteInfo info;
    info.partyId = S(subject.partyId);
    info.partyName = S(subject.partyName);
    const QString code = subject.partyId.right(6).toUpper();
    info.inviteCode = S(code);
    info.inviteUrl = S(QStringLiteral("https://account.corvane.local/invite/") + subject.partyId);
    info.expireTime = subject.nowMs + 7 * kDayMs;
    return info;
}

common_info::PersonalConferenceConfig LocalAbilityAnswers::PersonalConferenceConfig(const Subject& subject)
{
    common_info::PersonalConferenceConfig config;
    const bool paid = IsEnterprise(subject) || subject.serviceKind == 1;
    config.enableWaitingRoom = true;
    config.enableCloudRecord = paid;
    config.muteOnEntry = false;
    config.maxConfTime = paid ? 1440 : 40;
    config.maxParticipants = paid ? 300 : 100;
    return config;
}

common_info::ServiceTicketAvailableList LocalAbilityAnswers::AvailableTickets(const Subject& subject,
                                                                               const std::vector<int32_t>& categories)
{
    common_info::ServiceTicketAvailableList list;
    if (!IsEnterprise(subject) && subject.serviceKind != 1)
        return list;
    for (int32_t category : categories) {
        common_info::ServiceTicketAvailable ticket;
        ticket.category = category;
        ticket.packageId = S(QStringLiteral("pkg-%1-%2").arg(subject.accountId).arg(category));
        switch (category) {
        case common_info::PACKAGE_CATEGORY_LARGE_MEETING:
            ticket.name = "Large Meeting";
            ticket.capacity = 500;
            break;
        case common_info::PACKAGE_CATEGORY_WEBINAR:
            ticket.name = "Webinar";
            ticket.capacity = 1000;
            break;
        case common_info::PACKAGE_CATEGORY_RECORDING:
            ticket.name = "Cloud Recording";
            ticket.capacity = 100; // GB
            break;
        default:
            ticket.name = "Service Package";
            ticket.capacity = 50;
            break;
        }
        ticket.remainingCount = 3;
        ticket.expireTime = subject.nowMs + 120 * kDayMs;
        list.tickets.push_back(ticket);
    }
    return list;
}

common_info::EnterpriseConferenceConfig LocalAbilityAnswers::EnterpriseConferenceConfig(const Subject& subject)
{
    common_info::EnterpriseConferenceConfig config;
    if (!IsEnterprise(subject))
        return config;
    config.enableEnterpriseThirdParty = 1;
    config.enableCloudRecord = 1;
    config.enableLiveStream = 1;
    config.maxConfTime = -1;
    return config;
}

common_info::ServiceFeature LocalAbilityAnswers::ServiceFeature(const Subject& subject)
{
    common_info::ServiceFeature feature;
    feature.tenantServiceFeatureMode = IsEnterprise(subject) ? 1 : 0;
    feature.tenantId = S(IsEnterprise(subject) ? subject.partyId : subject.accountId);
    return feature;
}

std::vector<common_info::InterpretationLanguages> LocalAbilityAnswers::InterpretationLanguages()
{
    return {
        {"zh", "中文", "Chinese"},
        {"en", "English", "English"},
        {"ja", "日本語", "Japanese"},
        {"fr", "Français", "French"},
        {"es", "Español", "Spanish"},
        {"de", "Deutsch", "German"},
    };
}

common_info::SchedulerMetaInfo LocalAbilityAnswers::MetaInfo()
{
    common_info::SchedulerMetaInfo info;
    info.videoCustomerServiceAccount = "9000000";
    info.serviceHotline = "400-000-0000";
    info.helpCenterUrl = "https://help.corvane.local/";
    return info;
}

common_info::PartyPackageConfig LocalAbilityAnswers::PartyPackageConfig(const Subject& subject)
{
    common_info::PartyPackageConfig config;
    if (!IsEnterprise(subject))
        return config;
    config.maxConfTime = 1440;
    config.maxConfPort = 300;
    config.maxConfConcurrent = 10;
    config.maxVideoSendOnCount = 25;
    config.maxWebinarPort = 1000;
    config.packageName = "Enterprise Standard";
    return config;
}

} // namespace local
} // namespace vorn
