#pragma once

#include "vorn/common_info.h"

#include <QString>

#include <vector>

namespace vorn {
namespace local {

// Plausible service abilities for the signed-in identity, as a small cloud tenant would have them.
class LocalAbilityAnswers
{
public:
    struct Subject
    {
        QString accountId;
        QString partyId;            // empty: personal account
        QString partyName;
        int serviceKind = 0;        // 1: licensed personal account
        int freeMinutes = 40;       // meeting minutes of a free account; -1 unlimited
        qint64 nowMs = 0;
    };

    static std::vector<common_info::ServiceTicketInfo> ServiceTickets(const Subject& subject);
    static common_info::FreeConferenceAbilityInfo FreeConferenceAbility(const Subject& subject);
    static common_info::PartyInviteInfo PartyInvite(const Subject& subject);
    static common_info::PersonalConferenceConfig PersonalConferenceConfig(const Subject& subject);
    static common_info::ServiceTicketAvailableList AvailableTickets(const Subject& subject,
                                                                   const std::vector<int32_t>& categories);
    static common_info::EnterpriseConferenceConfig EnterpriseConferenceConfig(const Subject& subject);
    static common_info::ServiceFeature ServiceFeature(const Subject& subject);
    static std::vector<common_info::InterpretationLanguages> InterpretationLanguages();
    static common_info::SchedulerMetaInfo MetaInfo();
    static common_info::PartyPackageConfig PartyPackageConfig(const Subject& subject);
};

} // namespace local
} // namespace vorn
