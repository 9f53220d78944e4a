/*
 * Registers with Qt's meta-type system the SDK value types, enums and vectors that travel in
 * queued calls and QVariant payloads. It also registers converters between std::string and QString
 * in both directions. RegisterMetaTypes runs the whole registration once per process through
 * std::call_once. Any constructor or thread may therefore call it first, and repeated calls cost
 * only the flag check.
 */
#include "vorn/MetaTypes.h"

#include "vorn/Response.h"
#include "vorn/common_info.h"
#include "vorn/grand_account.h"
#include "vorn/login_scan_controller.h"

#include <QMetaType>
#include <QString>

#include <mutex>

namespace vorn {

namespace {

void RegisterAll()
{
    // These four are also registered under their spelled-out names, so signatures and queued calls
    // written with those typedef names resolve to the same meta types.
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<std::vector<int32_t>>("std::vector<int32_t>");
    qRegisterMetaType<EmptyData>();
    // Each converter is checked first because Qt refuses a second converter for the same pair of
    // types. Together the pair lets a QVariant holding one string type be read as the other.
    if (!QMetaType::hasRegisteredConverterFunction<std::string, QString>())
        QMetaType::registerConverter<std::string, QString>(
            [](const std::string& text) { return QString::fromStdString(text); });
    if (!QMetaType::hasRegisteredConverterFunction<QString, std::string>())
        QMetaType::registerConverter<QString, std::string>([](const QString& text) { return text.toStdString(); });

    {
        using namespace grand_account;
        qRegisterMetaType<AccountType>();
        qRegisterMetaType<LastLoginType>();
        qRegisterMetaType<TimeUnit>();
        qRegisterMetaType<FactorType>();
        qRegisterMetaType<FactorBindType>();
        qRegisterMetaType<SmsBusinessType>();
        qRegisterMetaType<PasswordCheckType>();
        qRegisterMetaType<GroupInfo>();
        qRegisterMetaType<LoginUserInfo>();
        qRegisterMetaType<LoginUserInfos>();
        qRegisterMetaType<OperationFrequentInfo>();
        qRegisterMetaType<ThirdPartyInfo>();
        qRegisterMetaType<LoginParams>();
        qRegisterMetaType<LoginThirdPartyParams>();
        qRegisterMetaType<AccountHistoryParam>();
        qRegisterMetaType<ThirdPartyAccountHistoryParam>();
        qRegisterMetaType<AuthFactor>();
        qRegisterMetaType<SsoAuthInfo>();
        qRegisterMetaType<Node>();
        qRegisterMetaType<PrivacyPolicyText>();
        qRegisterMetaType<AdditionalInfo>();
        // A vector of a type is a distinct meta type from its element, so each container carried
        // as a payload is registered on its own.
        qRegisterMetaType<std::vector<GroupInfo>>();
        qRegisterMetaType<std::vector<LoginUserInfo>>();
        qRegisterMetaType<std::vector<AccountHistoryParam>>();
        qRegisterMetaType<std::vector<ThirdPartyAccountHistoryParam>>();
        qRegisterMetaType<std::vector<AuthFactor>>();
        qRegisterMetaType<std::vector<Node>>();
    }
    {
        using namespace login_scan_controller;
        qRegisterMetaType<ScanType>();
        qRegisterMetaType<ScanStatus>();
        qRegisterMetaType<LoginUriEx>();
    }
    {
        using namespace common_info;
        qRegisterMetaType<ServiceTicketInfo>();
        qRegisterMetaType<FreeConferenceAbilityInfo>();
        qRegisterMetaType<PartyInviteInfo>();
        qRegisterMetaType<PersonalConferenceConfig>();
        qRegisterMetaType<ServiceTicketAvailable>();
        qRegisterMetaType<ServiceTicketAvailableList>();
        qRegisterMetaType<EnterpriseConferenceConfig>();
        qRegisterMetaType<ServiceFeature>();
        qRegisterMetaType<InterpretationLanguages>();
        qRegisterMetaType<SchedulerMetaInfo>();
        qRegisterMetaType<PartyPackageConfig>();
        qRegisterMetaType<std::vector<ServiceTicketInfo>>();
        qRegisterMetaType<std::vector<ServiceTicketAvailable>>();
        qRegisterMetaType<std::vector<InterpretationLanguages>>();
    }
}

} // namespace

void RegisterMetaTypes()
{
    // A function-local once_flag: concurrent first callers wait until RegisterAll has finished
    // before they return.
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

} // namespace vorn
