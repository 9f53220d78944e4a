/*
 * Forwards each common information query to detail::CallFor with its op id, its packed arguments
 * and a callback typed for its payload. None of these functions does any work of its own.
 */
#include "vorn/common_info.h"
#include "vorn/Operations.h"

#include "ApiCall.h"

namespace vorn {
namespace common_info {

using detail::CallFor;
using detail::Pack;

// Queries without parameters pass an empty {} list.
void QueryServiceTicket(PayloadCallback<std::vector<ServiceTicketInfo>> done)
{
    CallFor(vorn::op::common_info::QueryServiceTicket, {}, std::move(done));
}

void QueryFreeConferenceAbility(PayloadCallback<FreeConferenceAbilityInfo> done)
{
    CallFor(vorn::op::common_info::QueryFreeConferenceAbility, {}, std::move(done));
}

void QueryPartyInviteInfo(PayloadCallback<PartyInviteInfo> done)
{
    CallFor(vorn::op::common_info::QueryPartyInviteInfo, {}, std::move(done));
}

void QueryPersonalConferenceConfig(PayloadCallback<PersonalConferenceConfig> done)
{
    CallFor(vorn::op::common_info::QueryPersonalConferenceConfig, {}, std::move(done));
}

void QueryServiceTicketAvailable(std::vector<int32_t> categories, PayloadCallback<ServiceTicketAvailableList> done)
{
    // The categories go in as a single argument, a std::vector<int32_t>, which MetaTypes registers
    // under that name.
    CallFor(vorn::op::common_info::QueryServiceTicketAvailable, Pack(categories), std::move(done));
}

void QueryEnterpriseConferenceConfig(PayloadCallback<EnterpriseConferenceConfig> done)
{
    CallFor(vorn::op::common_info::QueryEnterpriseConferenceConfig, {}, std::move(done));
}

void QueryServiceFeature(PayloadCallback<ServiceFeature> done)
{
    CallFor(vorn::op::common_info::QueryServiceFeature, {}, std::move(done));
}

void QueryInterpretationLanguages(PayloadCallback<std::vector<InterpretationLanguages>> done)
{
    CallFor(vorn::op::common_info::QueryInterpretationLanguages, {}, std::move(done));
}

// The payload type SchedulerMetaInfo is among the common_info types registered in MetaTypes.
void QueryMetaInfo(PayloadCallback<SchedulerMetaInfo> done)
{
    CallFor(vorn::op::common_info::QueryMetaInfo, {}, std::move(done));
}

void QueryPartyPackageConfig(PayloadCallback<PartyPackageConfig> done)
{
    CallFor(vorn::op::common_info::QueryPartyPackageConfig, {}, std::move(done));
}

} // namespace common_info
} // namespace vorn
