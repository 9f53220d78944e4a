/*
 * Caches account abilities fetched from the SDK after each login: enterprise and personal
 * conference configs, service tickets or the free-conference ability, interpretation languages,
 * the party package and the tenant feature mode. Queries run through StartSdkCall or CWerrCallRet,
 * and their On...Finished callbacks store results and emit signals that AccountImpl relays to the
 * router. A login success starts the batch, logout clears the conference configs and the
 * third-party flag, and a repeating timer refreshes the service number unless the build ships its
 * own. Two SDK notice codes force a logout or a party package refresh.
 */
#include "services/AccountAbilityHelper.h"

#include "login/AccountLoginHelper.h"

#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/toast/ToastTip.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"

#include <QMetaType>
#include <QTimer>

namespace {

const char kTag[] = "AccountAbilityHelper";

// 30 minutes in milliseconds: 30 × 60 × 1000 = 1800000.
constexpr int kMetaInfoIntervalMs = 30 * 60 * 1000;
// The server changed the signed-in identity; the session no longer matches it.
constexpr int32_t kLoginUserInfoOutdated = 901013;
// SDK notice code that triggers a party package refresh.
constexpr int32_t kPartyPackageChanged = 901123;

const QString kOemServiceNumKey = QStringLiteral("general.video_service_num");
const QString kServiceNumberKey = QStringLiteral("general.service_cloud_service_number");

bool Succeeded(int32_t nCode)
{
    return nCode == vorn::kSuccessCode;
}

} // namespace

void AccountAbilityHelper::InitModule()
{
    ZV_LOG(8, kTag, "{}", "AccountAbilityHelper::InitModule");

    // Registered under the spellings used by the queued replies, before any query below starts.
    qRegisterMetaType<std::vector<vorn::common_info::ServiceTicketInfo>>(
        "std::vector<vorn::common_info::ServiceTicketInfo>");
    qRegisterMetaType<vorn::common_info::FreeConferenceAbilityInfo>("vorn::common_info::FreeConferenceAbilityInfo");
    qRegisterMetaType<vorn::common_info::PartyInviteInfo>("vorn::common_info::PartyInviteInfo");
    qRegisterMetaType<vorn::common_info::PersonalConferenceConfig>("vorn::common_info::PersonalConferenceConfig");
    qRegisterMetaType<vorn::common_info::ServiceTicketAvailableList>("vorn::common_info::ServiceTicketAvailableList");
    qRegisterMetaType<vorn::common_info::EnterpriseConferenceConfig>("vorn::common_info::EnterpriseConferenceConfig");
    qRegisterMetaType<vorn::common_info::ServiceFeature>("vorn::common_info::ServiceFeature");
    qRegisterMetaType<std::vector<vorn::common_info::InterpretationLanguages>>(
        "std::vector<vorn::common_info::InterpretationLanguages>");
    qRegisterMetaType<vorn::common_info::SchedulerMetaInfo>("vorn::common_info::SchedulerMetaInfo");

    auto observer = vorn::grand_account::GrandAccountObserverWerr::SingleInstance();
    // Each SDK user-info notice refreshes the cached login info.
    connect(observer.get(), &vorn::grand_account::GrandAccountObserverWerr::SignalOnUserInfo, this,
            &AccountAbilityHelper::UpdateCurrentLoginInfo, Qt::UniqueConnection);
    connect(observer.get(), &vorn::grand_account::GrandAccountObserverWerr::SignalOnLoginUserInfoChange, this,
            &AccountAbilityHelper::SlotOnLoginUserInfoChange, Qt::UniqueConnection);

    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // A second InitModule (the plugin loaded again) must not handle every notice twice.
    connect(engine, &AccountLoginHelper::SignalLoginSuccessed, this, &AccountAbilityHelper::OnLoginSuccessed,
            Qt::UniqueConnection);
    connect(engine, &AccountLoginHelper::SignalReloginSuccessed, this, &AccountAbilityHelper::OnLoginSuccessed,
            Qt::UniqueConnection);
    connect(engine, &AccountLoginHelper::SignalLogoutDone, this, &AccountAbilityHelper::OnLogoutDone,
            Qt::UniqueConnection);
    // A dispatcher change re-queries the meta info at once instead of waiting for the timer.
    connect(engine, &AccountLoginHelper::SignalDispatcherHostChanged, this, &AccountAbilityHelper::QueryMetaInfo,
            Qt::UniqueConnection);

    // The timer is created once. A repeated InitModule reuses it together with its single timeout
    // connection.
    if (!m_pMetaInfoTimer) {
        m_pMetaInfoTimer = new QTimer(this);
        m_pMetaInfoTimer->setSingleShot(false);
        m_pMetaInfoTimer->setInterval(kMetaInfoIntervalMs);
        connect(m_pMetaInfoTimer, &QTimer::timeout, this, &AccountAbilityHelper::QueryMetaInfo);
    }

    // An OEM build ships its own service number; the server's must not replace it.
    const QString strOemServiceNum = PublicEnv::Instance()->GetString(kOemServiceNumKey);
    if (!strOemServiceNum.isEmpty()) {
        ZV_LOG(8, kTag, "No need to query meta info because of oem data: strOemServiceNum[{}]", strOemServiceNum);
        PublicEnv::Instance()->SetValue(kServiceNumberKey, strOemServiceNum);
        // The flag stays false from now on, so QueryMetaInfo returns early on timer ticks and
        // dispatcher changes too.
        m_bNeedQueryMetaInfo = false;
    }

    // Queries once now and then every 30 minutes, since the timer repeats.
    if (m_bNeedQueryMetaInfo) {
        QueryMetaInfo();
        m_pMetaInfoTimer->start();
    }
}

void AccountAbilityHelper::UninitModule()
{
    ZV_LOG(8, kTag, "{}", "AccountAbilityHelper::UninitModule");
    // Only the timer stops. Connections and cached data are kept.
    if (m_pMetaInfoTimer)
        m_pMetaInfoTimer->stop();
}

void AccountAbilityHelper::UpdateServiceTicket()
{
    ZV_LOG(8, kTag, "UpdateServiceTicket.");
    // StartSdkCall pairs the reply slot with a lambda that starts the SDK query and passes done
    // through as its completion callback.
    StartSdkCall(this, &AccountAbilityHelper::OnQueryServiceTicketFinished,
                 [](auto done) { vorn::common_info::QueryServiceTicket(done); });
}

void AccountAbilityHelper::UpdateFreeConfAbility()
{
    ZV_LOG(8, kTag, "UpdateFreeConfAbility.");
    StartSdkCall(this, &AccountAbilityHelper::OnQueryFreeConferenceAbilityFinished,
                 [](auto done) { vorn::common_info::QueryFreeConferenceAbility(done); });
}

void AccountAbilityHelper::QueryPartyInviteInfo()
{
    ZV_LOG(8, kTag, "QueryPartyInviteInfo.");
    StartSdkCall(this, &AccountAbilityHelper::OnQueryPartyInviteInfoFinished,
                 [](auto done) { vorn::common_info::QueryPartyInviteInfo(done); });
}

void AccountAbilityHelper::UpdateAccountConfConfigInfo()
{
    ZV_LOG(8, kTag, "UpdateAccountConfConfigInfo.");
    // A batch is in flight while either flag is set, so repeated calls during that time do
    // nothing. Both flags are set before either query starts, so EmitIfConfConfigInfoDone waits
    // for both replies.
    if (m_accountConfConfigInfo.bPersonalConfigPending || m_accountConfConfigInfo.bServiceTicketAvailablePending) {
        ZV_LOG(8, kTag, "m_accountConfConfigInfo is waiting update.");
        return;
    }
    m_accountConfConfigInfo.bPersonalConfigPending = true;
    m_accountConfConfigInfo.bServiceTicketAvailablePending = true;
    StartSdkCall(this, &AccountAbilityHelper::OnQueryPersonalConferenceConfigFinished,
                 [](auto done) { vorn::common_info::QueryPersonalConferenceConfig(done); });
    StartSdkCall(this, &AccountAbilityHelper::OnQueryServiceTicketAvailableFinished, [](auto done) {
        // One call covers three package categories: large meeting, webinar and recording.
        vorn::common_info::QueryServiceTicketAvailable({vorn::common_info::PACKAGE_CATEGORY_LARGE_MEETING,
                                                        vorn::common_info::PACKAGE_CATEGORY_WEBINAR,
                                                        vorn::common_info::PACKAGE_CATEGORY_RECORDING},
                                                       done);
    });
}

void AccountAbilityHelper::QueryEnterpriseConferenceConfig()
{
    ZV_LOG(8, kTag, "QueryEnterpriseConferenceConfig.");
    StartSdkCall(this, &AccountAbilityHelper::OnQueryEnterpriseConferenceConfigFinished,
                 [](auto done) { vorn::common_info::QueryEnterpriseConferenceConfig(done); });
}

void AccountAbilityHelper::GetServiceFeature()
{
    ZV_LOG(8, kTag, "GetServiceFeature.");
    // Cleared by OnQueryServiceFeatureFinished on success and on failure alike.
    m_bQueryingServiceFeature = true;
    StartSdkCall(this, &AccountAbilityHelper::OnQueryServiceFeatureFinished,
                 [](auto done) { vorn::common_info::QueryServiceFeature(done); });
}

void AccountAbilityHelper::QueryInterpretationLanguages()
{
    ZV_LOG(8, kTag, "{}", "AccountAbilityHelper::QueryInterpretationLanguages");
    StartSdkCall(this, &AccountAbilityHelper::OnQueryInterpretationLanguagesFinished,
                 [](auto done) { vorn::common_info::QueryInterpretationLanguages(done); });
}

void AccountAbilityHelper::QueryMetaInfo()
{
    if (!m_bNeedQueryMetaInfo) {
        ZV_LOG(4, kTag, "No need Query meta info!");
        return;
    }
    ZV_LOG(8, kTag, "Query meta info begin.");
    StartSdkCall(this, &AccountAbilityHelper::OnQueryMetaInfoFinished,
                 [](auto done) { vorn::common_info::QueryMetaInfo(done); });
}

void AccountAbilityHelper::UpdatePartyPackageConfig()
{
    using vorn::common_info::PartyPackageConfig;
    // The callback holds a QPointer, so a reply arriving after this helper is destroyed is dropped
    // instead of touching freed memory.
    QPointer<AccountAbilityHelper> guard(this);
    auto* call = new CWerrCallRet<PartyPackageConfig>(this, [guard](int32_t, std::string, PartyPackageConfig config) {
        if (guard)
            guard->OnSavePartyPackageConfig(config);
    });
    call->SetCallFunction([](CWerrCallRet<PartyPackageConfig>::Done done) {
        vorn::common_info::QueryPartyPackageConfig(
            [done](int32_t nCode, std::string message, PartyPackageConfig config) {
                ZV_LOG(8, kTag,
                       "code:{},msg:{},maxConfTime:{},maxConfPort:{},maxConfConcurrent{},maxVideoSendOnCount:{}",
                       nCode, message, config.maxConfTime, config.maxConfPort, config.maxConfConcurrent,
                       config.maxVideoSendOnCount);
                // Forwards the reply unchanged after its limits are logged.
                done(nCode, std::move(message), std::move(config));
            });
    });
    call->EnableForceDeleteLaterWhenTaskFinish(true);
    call->StartTouchData();
}

void AccountAbilityHelper::UpdateCurrentLoginInfo()
{
    ZV_LOG(8, kTag, "UpdateCurrentLoginInfo.");
    // A synchronous SDK read. On failure the cached login stays as it was and no signal is
    // emitted.
    vorn::Response<vorn::grand_account::CurrentLoginInfo> response = vorn::grand_account::GetCurrentLoginInfo();
    if (!Succeeded(response.code)) {
        ZV_LOG(4, kTag, "GetCurrentLoginInfo failed[{}]!", response.code);
        return;
    }
    // Moved into the cache, after which signalAccountInfoChanged tells listeners to read it again.
    m_currentLoginInfo = std::move(response.data);
    emit signalAccountInfoChanged();
}

bool AccountAbilityHelper::GetAdditionalInfoFlag() const
{
    const vorn::Response<vorn::grand_account::AdditionalInfo> response = vorn::grand_account::GetAdditionalInfo();
    if (!Succeeded(response.code)) {
        ZV_LOG(4, kTag, "GetAdditionalInfo failed[{} {}]!", response.code, response.message);
        return false;
    }
    return response.data.additionalFlag;
}

// A failed read counts as not restricted, so on this check alone Account's enterprise resource
// menu stays enabled.
bool AccountAbilityHelper::IsEnterpriseResourceRestricted() const
{
    const vorn::Response<vorn::grand_account::AdditionalInfo> response = vorn::grand_account::GetAdditionalInfo();
    if (!Succeeded(response.code)) {
        ZV_LOG(4, kTag, "GetAdditionalInfo failed[{} {}]!", response.code, response.message);
        return false;
    }
    return response.data.enterpriseResourceRestricted;
}

// Only the party package and the login info are reset. OnLogoutDone clears the conference configs.
void AccountAbilityHelper::ResetCachedAccountData()
{
    m_partyPackageConfig = vorn::common_info::PartyPackageConfig();
    m_currentLoginInfo = vorn::grand_account::LoginUserInfo();
}

void AccountAbilityHelper::OnQueryServiceTicketFinished(int32_t nCode, std::string message,
                                                        std::vector<vorn::common_info::ServiceTicketInfo> tickets)
{
    if (!Succeeded(nCode)) {
        ZV_LOG(8, kTag, "QueryServiceTicket failed[{} {}]!", nCode, message);
        return;
    }
    // On success the list is replaced, not merged. On failure the previous list stays.
    m_listServiceTicket.clear();
    for (auto& ticket : tickets)
        m_listServiceTicket.append(std::move(ticket));
    emit signalServiceTicketChanged();
}

void AccountAbilityHelper::OnQueryFreeConferenceAbilityFinished(int32_t nCode, std::string message,
                                                                vorn::common_info::FreeConferenceAbilityInfo ability)
{
    if (!Succeeded(nCode)) {
        ZV_LOG(8, kTag, "QueryFreeConferenceAbility failed[{} {}]!", nCode, message);
        return;
    }
    m_freeConferenceAbility = ability;
    emit signalFreeConferenceAbilityChanged();
}

void AccountAbilityHelper::OnQueryPartyInviteInfoFinished(int32_t nCode, std::string message,
                                                          vorn::common_info::PartyInviteInfo info)
{
    if (!Succeeded(nCode)) {
        ZV_LOG(8, kTag, "QueryPartyInviteInfo failed[{} {}]!", nCode, message);
        return;
    }
    // Nothing is cached. The info travels only with the signal, which AccountImpl relays. A
    // failure emits nothing.
    emit signalQueryPartyInviteInfoFinished(info);
}

void AccountAbilityHelper::OnQueryPersonalConferenceConfigFinished(int32_t nCode, std::string message,
                                                                   vorn::common_info::PersonalConferenceConfig config)
{
    // The pending flag is cleared on failure too. Otherwise the batch would never count as done,
    // and UpdateAccountConfConfigInfo would refuse every later call. The received flag is set only
    // on success.
    m_accountConfConfigInfo.bPersonalConfigPending = false;
    if (Succeeded(nCode)) {
        m_accountConfConfigInfo.personalConferenceConfig = config;
        m_accountConfConfigInfo.bPersonalConfigReceived = true;
    } else {
        ZV_LOG(4, kTag, "QueryPersonalConferenceConfig failed[{} {}]!", nCode, message);
    }
    EmitIfConfConfigInfoDone();
}

void AccountAbilityHelper::OnQueryServiceTicketAvailableFinished(int32_t nCode, std::string message,
                                                                 vorn::common_info::ServiceTicketAvailableList list)
{
    m_accountConfConfigInfo.bServiceTicketAvailablePending = false;
    if (Succeeded(nCode)) {
        // Only the tickets of the reply are kept.
        m_accountConfConfigInfo.vecServiceTicketAvailable = std::move(list.tickets);
        m_accountConfConfigInfo.bServiceTicketAvailableReceived = true;
    } else {
        ZV_LOG(4, kTag, "QueryServiceTicketAvailable failed[{} {}]!", nCode, message);
    }
    EmitIfConfConfigInfoDone();
}

void AccountAbilityHelper::EmitIfConfConfigInfoDone()
{
    // Emits once both replies are in, whichever arrives last, and also when one or both failed. If
    // the personal config arrives first, the ticket flag is still pending and nothing is emitted.
    if (!m_accountConfConfigInfo.bPersonalConfigPending && !m_accountConfConfigInfo.bServiceTicketAvailablePending)
        emit signalConfConfigInfoUpdateFinished();
}

void AccountAbilityHelper::OnQueryEnterpriseConferenceConfigFinished(
    int32_t nCode, std::string message, vorn::common_info::EnterpriseConferenceConfig config)
{
    if (!Succeeded(nCode)) {
        ZV_LOG(4, kTag, "QueryEnterpriseConferenceConfig failed[{} {}]!", nCode, message);
        return;
    }
    ZV_LOG(8, kTag, "QueryEnterpriseConferenceConfig successed,enableEnterpriseThirdParty[{}]",
           config.enableEnterpriseThirdParty);
    // Any non-zero value counts as enabled.
    m_bEnableEnterpriseThirdParty = config.enableEnterpriseThirdParty != 0;
    m_enterpriseConferenceConfig = config;
}

void AccountAbilityHelper::OnQueryServiceFeatureFinished(int32_t nCode, std::string message,
                                                         vorn::common_info::ServiceFeature feature)
{
    // On failure the mode keeps its previous value and the error code is shown as a toast. The
    // finish signal is emitted in both cases, so listeners learn that the query ended.
    m_bQueryingServiceFeature = false;
    if (Succeeded(nCode)) {
        ZV_LOG(8, kTag, "QueryServiceFeature successed,tenantServiceFeatureMode[{}]!",
               feature.tenantServiceFeatureMode);
        m_nTenantServiceFeatureMode = feature.tenantServiceFeatureMode;
    } else {
        ZV_LOG(4, kTag, "QueryServiceFeature failed[{} {}]!", nCode, message);
        // The SDK's failure code itself is passed as the message code.
        ShowToastTip(nCode, 0);
    }
    emit signalQueryTenantModeFinished();
}

void AccountAbilityHelper::OnQueryInterpretationLanguagesFinished(
    int32_t nCode, std::string message, std::vector<vorn::common_info::InterpretationLanguages> languages)
{
    ZV_LOG(8, kTag, "{}: ret[{} {}] data size[{}]", "AccountAbilityHelper::OnQueryInterpretationLanguagesFinished",
           nCode, message, languages.size());
    // Replaced on failure too, so that no language stays on offer that the server no longer confirms.
    m_vecInterpretationLanguages = std::move(languages);
}

void AccountAbilityHelper::OnQueryMetaInfoFinished(int32_t nCode, std::string message,
                                                   vorn::common_info::SchedulerMetaInfo info)
{
    ZV_LOG(8, kTag, "Query meta info end:nCode[{}],message[{}],videoCustomerServiceAccount[{}].", nCode, message,
           info.videoCustomerServiceAccount);
    if (!Succeeded(nCode)) {
        ZV_LOG(4, kTag, "Query meta info failde[{} {}]!", nCode, message);
        return;
    }
    // Overwrites the service number setting with the server's value. A failed query leaves the
    // previous value in place.
    PublicEnv::Instance()->SetValue(kServiceNumberKey, QString::fromStdString(info.videoCustomerServiceAccount));
}

void AccountAbilityHelper::OnLoginSuccessed()
{
    // Every account gets the enterprise config and the conference config batch, then personal
    // accounts get their plan query, then languages. The plan choice uses the login info
    // UpdateCurrentLoginInfo last stored.
    QueryEnterpriseConferenceConfig();
    UpdateAccountConfConfigInfo();
    // Only personal accounts have their own plan; licensed ones hold tickets, free ones an ability.
    if (m_currentLoginInfo.enterpriseType == 0) {
        // serviceKind 1 fetches tickets, and any other value fetches the free-conference ability.
        if (m_currentLoginInfo.serviceKind == 1)
            UpdateServiceTicket();
        else
            UpdateFreeConfAbility();
    }
    QueryInterpretationLanguages();
}

void AccountAbilityHelper::OnLogoutDone()
{
    m_accountConfConfigInfo = AccountConfConfigInfo();
    m_bEnableEnterpriseThirdParty = false;
    // Reset to fixed values rather than value-initialised, so the fourth field becomes -1 instead
    // of 0.
    m_enterpriseConferenceConfig = vorn::common_info::EnterpriseConferenceConfig{0, 0, 0, -1};
}

void AccountAbilityHelper::OnSavePartyPackageConfig(vorn::common_info::PartyPackageConfig config)
{
    m_partyPackageConfig = std::move(config);
}

void AccountAbilityHelper::SlotOnLoginUserInfoChange(int32_t nCode)
{
    switch (nCode) {
    case kLoginUserInfoOutdated: {
        // The logout starts before the toast is shown.
        AccountLoginHelper::GetInstance()->Logout();
        ShowToastTip(
            //: Toast after the server changed the signed-in identity and the client signed out.
            zvTranslateMgr::Tr(ZV_TRKEY("account", "Account information has been updated, please log in again")));
        break;
    }
    case kPartyPackageChanged:
        UpdatePartyPackageConfig();
        break;
    // Any other code is ignored.
    default:
        break;
    }
}
