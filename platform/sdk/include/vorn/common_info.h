/*
 * Declares the signed-in account's service-ability queries and the records they answer with, each
 * registered as a Qt meta-type so that the backend can carry it in a QVariant. Every query except
 * QueryServiceTicketAvailable takes only its completion. That completion receives the code, the
 * message and the record, and the record is meaningful only when the code is kSuccessCode.
 */
#pragma once

// Service abilities of the signed-in account. All queries are callback operations named
// "common_info::<Name>"; conventions as in vorn/grand_account.h.

#include "vorn/Response.h"
#include "vorn/VornSdkGlobal.h"

#include <QMetaType>

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {
namespace common_info {

// Package categories of QueryServiceTicketAvailable.
enum ServicePackageCategory : int32_t {
    // These are the values for the categories argument of QueryServiceTicketAvailable. The
    // answered ServiceTicketAvailable::category holds them as a plain int32_t, so a value outside
    // this enum still arrives unchanged.
    PACKAGE_CATEGORY_LARGE_MEETING = 7,
    PACKAGE_CATEGORY_WEBINAR = 8,
    PACKAGE_CATEGORY_RECORDING = 16,
};

// A paid service plan of a personal account.
struct ServiceTicketInfo
{
    std::string ticketId;
    std::string name;
    bool isLargeMeeting = false;
    // Carried as text while the webinar capacities are integers, so parse it before comparing it
    // with them.
    std::string largeMeetingCapacity;     // decimal text
    bool isWebinar = false;
    int32_t webinarCapacity = 0;
    int32_t webinarInteractiveCapacity = 0;
    // Milliseconds, so divide by 1000 before comparing with the seconds of
    // login_scan_controller::LoginUriEx::expireTime.
    int64_t expireTime = 0;               // milliseconds since 1970
};

// What a free personal account may do; -1 means unlimited (or not known yet).
struct FreeConferenceAbilityInfo
{
    // Both fields default to -1, so a record that was never filled reads as unlimited rather than
    // as zero.
    int32_t maxParticipants = -1;
    int32_t maxMinutes = -1;
};

struct PartyInviteInfo
{
    std::string partyId;
    std::string partyName;
    std::string inviteUrl;
    std::string inviteCode;
    int64_t expireTime = 0;
};

struct PersonalConferenceConfig
{
    bool enableWaitingRoom = false;
    bool enableCloudRecord = false;
    bool muteOnEntry = false;
    // Defaults to zero here, whereas EnterpriseConferenceConfig::maxConfTime defaults to -1.
    int32_t maxConfTime = 0;              // minutes
    int32_t maxParticipants = 0;
};

// One service package that the account may use.
struct ServiceTicketAvailable
{
    int32_t category = 0;                 // ServicePackageCategory
    std::string packageId;
    std::string name;
    int32_t capacity = 0;
    int32_t remainingCount = 0;
    int64_t expireTime = 0;               // milliseconds since 1970
};

struct ServiceTicketAvailableList
{
    // This wrapper is the payload of QueryServiceTicketAvailable. Only the wrapper and its element
    // type are declared as meta-types below, not std::vector<ServiceTicketAvailable> itself.
    std::vector<ServiceTicketAvailable> tickets;
};

// Four 32-bit words; the reset value is 0, 0, 0, -1.
struct EnterpriseConferenceConfig
{
    // Kept as int32_t rather than bool as in PersonalConferenceConfig; only maxConfTime has a
    // non-zero reset value.
    int32_t enableEnterpriseThirdParty = 0;
    int32_t enableCloudRecord = 0;
    int32_t enableLiveStream = 0;
    int32_t maxConfTime = -1;             // minutes; -1 unlimited
};

struct ServiceFeature
{
    int32_t tenantServiceFeatureMode = 0;
    std::string tenantId;
};

struct InterpretationLanguages
{
    std::string code;
    std::string name;
    std::string englishName;
};

struct SchedulerMetaInfo
{
    std::string videoCustomerServiceAccount;
    std::string serviceHotline;
    std::string helpCenterUrl;
};

struct PartyPackageConfig
{
    int32_t maxConfTime = 0;
    int32_t maxConfPort = 0;
    int32_t maxConfConcurrent = 0;
    int32_t maxVideoSendOnCount = 0;
    int32_t maxWebinarPort = 0;
    std::string packageName;
};

// "common_info::QueryServiceTicket"() -> std::vector<ServiceTicketInfo>
VORNSDK_EXPORT void QueryServiceTicket(PayloadCallback<std::vector<ServiceTicketInfo>> done);
// "common_info::QueryFreeConferenceAbility"() -> FreeConferenceAbilityInfo
VORNSDK_EXPORT void QueryFreeConferenceAbility(PayloadCallback<FreeConferenceAbilityInfo> done);
// "common_info::QueryPartyInviteInfo"() -> PartyInviteInfo
VORNSDK_EXPORT void QueryPartyInviteInfo(PayloadCallback<PartyInviteInfo> done);
// "common_info::QueryPersonalConferenceConfig"() -> PersonalConferenceConfig
VORNSDK_EXPORT void QueryPersonalConferenceConfig(PayloadCallback<PersonalConferenceConfig> done);
// "common_info::QueryServiceTicketAvailable"(std::vector<int32_t> categories) -> ServiceTicketAvailableList
VORNSDK_EXPORT void QueryServiceTicketAvailable(std::vector<int32_t> categories,
                                                PayloadCallback<ServiceTicketAvailableList> done);
// "common_info::QueryEnterpriseConferenceConfig"() -> EnterpriseConferenceConfig
VORNSDK_EXPORT void QueryEnterpriseConferenceConfig(PayloadCallback<EnterpriseConferenceConfig> done);
// "common_info::QueryServiceFeature"() -> ServiceFeature
VORNSDK_EXPORT void QueryServiceFeature(PayloadCallback<ServiceFeature> done);
// "common_info::QueryInterpretationLanguages"() -> std::vector<InterpretationLanguages>
VORNSDK_EXPORT void QueryInterpretationLanguages(PayloadCallback<std::vector<InterpretationLanguages>> done);
// "common_info::QueryMetaInfo"() -> SchedulerMetaInfo
VORNSDK_EXPORT void QueryMetaInfo(PayloadCallback<SchedulerMetaInfo> done);
// "common_info::QueryPartyPackageConfig"() -> PartyPackageConfig
VORNSDK_EXPORT void QueryPartyPackageConfig(PayloadCallback<PartyPackageConfig> done);

} // namespace common_info
} // namespace vorn

// QVariant can hold only declared types, so each payload record is declared, along with each
// std::vector that a query answers directly. Without these declarations the backend could not pass
// these payloads.
Q_DECLARE_METATYPE(vorn::common_info::ServiceTicketInfo)
Q_DECLARE_METATYPE(vorn::common_info::FreeConferenceAbilityInfo)
Q_DECLARE_METATYPE(vorn::common_info::PartyInviteInfo)
Q_DECLARE_METATYPE(vorn::common_info::PersonalConferenceConfig)
Q_DECLARE_METATYPE(vorn::common_info::ServiceTicketAvailable)
Q_DECLARE_METATYPE(vorn::common_info::ServiceTicketAvailableList)
Q_DECLARE_METATYPE(vorn::common_info::EnterpriseConferenceConfig)
Q_DECLARE_METATYPE(vorn::common_info::ServiceFeature)
Q_DECLARE_METATYPE(vorn::common_info::InterpretationLanguages)
Q_DECLARE_METATYPE(vorn::common_info::SchedulerMetaInfo)
Q_DECLARE_METATYPE(vorn::common_info::PartyPackageConfig)
Q_DECLARE_METATYPE(std::vector<vorn::common_info::ServiceTicketInfo>)
Q_DECLARE_METATYPE(std::vector<vorn::common_info::InterpretationLanguages>)
