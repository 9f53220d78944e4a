/*
 * Implements the account interface other plugins reach through the router. Each method forwards to
 * one of the plugin's module singletons, or reads the SDK directly, and the proxy setters add
 * range checks. ConnectSignals relays the modules' signals as the interface's own, so it needs
 * those modules to exist, since GetInstance returns null before they are created. Engine() and
 * Ability() only shorten the singleton lookups.
 */
#include "plugin/AccountImpl.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "vorn/grand_account.h"

namespace {
constexpr char kTag[] = "AccountImpl";

AccountLoginHelper* Engine()
{
    return AccountLoginHelper::GetInstance();
}

AccountAbilityHelper* Ability()
{
    return AccountAbilityHelper::GetInstance();
}
} // namespace

// The parent only sets Qt ownership. No connection is made until ConnectSignals runs.
AccountImpl::AccountImpl(QObject* parent) : zv_router::account::AccountInterface(parent) {}

void AccountImpl::ConnectSignals()
{
    using Iface = zv_router::account::AccountInterface;
    AccountLoginHelper* engine = Engine();
    // These are signal-to-signal connections: each emission by the engine is re-emitted by the
    // interface with the same arguments and no filtering.
    connect(engine, &AccountLoginHelper::SignalLoginFailed, this, &Iface::signalLoginFailed);
    connect(engine, &AccountLoginHelper::SignalSwitchAccount, this, &Iface::signalSwitchAccount);
    connect(engine, &AccountLoginHelper::SignalLoginSuccessed, this, &Iface::signalLoginSuccessed);
    connect(engine, &AccountLoginHelper::SignalReloginSuccessed, this, &Iface::signalReloginSuccessed);
    connect(engine, &AccountLoginHelper::SignalLogoutDone, this, &Iface::signalLogoutDone);
    connect(engine, &AccountLoginHelper::SignalDispatcherHostChanged, this, &Iface::signalDispatcherHostChanged);
    connect(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished, this,
            &Iface::signalQueryThirdPartyAuthInfoFinished);
    // signalKeepAliveStateChanged reaches here both from the SDK keep-alive notice and from
    // Account::ResetForLogout.
    Account* account = Account::GetInstance();
    connect(account, &Account::signalAccountEventDone, this, &Iface::signalAccountEventDone);
    connect(account, &Account::signalKeepAliveStateChanged, this, &Iface::signalKeepAliveStateChanged);
    connect(account, &Account::signalAccountAdditionalInfoChanged, this, &Iface::signalAccountAdditionalInfoChanged);
    connect(account, &Account::signalServiceOwershipChanged, this, &Iface::signalServiceOwershipChanged);
    // Party invite replies, conference config batches and tenant mode results from the ability
    // helper arrive here. Each is emitted even when its query failed, except the party invite
    // reply.
    AccountAbilityHelper* ability = Ability();
    connect(ability, &AccountAbilityHelper::signalQueryPartyInviteInfoFinished, this,
            &Iface::signalQueryPartyInviteInfoFinished);
    connect(ability, &AccountAbilityHelper::signalConfConfigInfoUpdateFinished, this,
            &Iface::signalConfConfigInfoUpdateFinished);
    connect(ability, &AccountAbilityHelper::signalQueryTenantModeFinished, this, &Iface::signalQueryTenantModeFinished);
    connect(AgreePrivacyPolicyHelper::GetInstance(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged,
            this, &Iface::signalAgreePrivacyPolicySettingChanged);
}

QWidget* AccountImpl::CreateHomeWindow()
{
    return AccountWindowMgr::GetInstance()->CreateHomeWindow();
}

void AccountImpl::HandleSchemeUrl(const QUrl& url, const QStringList& actions)
{
    // The URL and the action list go unchanged to AccountUrlHelper.
    AccountUrlHelper::GetInstance()->HandleSchemeUrl(url, actions);
}

bool AccountImpl::IsLogged() const
{
    return Engine()->IsLogged();
}

void AccountImpl::Logout()
{
    Engine()->Logout();
}

// Takes its argument and ignores it.
void AccountImpl::Reserved(int32_t) {}

vorn::grand_account::LoginUserInfo AccountImpl::GetLoginUserInfo() const
{
    return Ability()->GetCurLoginUserInfo();
}

vorn::common_info::PartyPackageConfig AccountImpl::GetPartyPackageConfig() const
{
    return Ability()->GetPartyPackageConfig();
}

std::vector<vorn::common_info::InterpretationLanguages> AccountImpl::GetInterpretationLanguages() const
{
    return Ability()->GetInterpretationLanguages();
}

bool AccountImpl::IsEnterpriseResourceMenuEnabled() const
{
    // Applies the same rule as Account's switch; nothing is added here.
    return Account::GetInstance()->IsEnterpriseResourceMenuEnabled();
}

bool AccountImpl::IsEnterpriseResourceInfoEnabled() const
{
    return Account::GetInstance()->IsEnterpriseResourceInfoEnabled();
}

zv_router::account::LoginParamsInfo AccountImpl::GetLoginParams() const
{
    return Engine()->GetLoginParams();
}

bool AccountImpl::HasAgreedPrivacyPolicy() const
{
    return AgreePrivacyPolicyHelper::GetInstance()->HasAgreePrivacyPolicy();
}

bool AccountImpl::GetAdditionalInfoFlag() const
{
    // Reads the SDK synchronously on every call. Any non-success code is logged and reads as
    // false.
    const auto response = vorn::grand_account::GetAdditionalInfo();
    if (response.code != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "GetAdditionalInfo failed[{} {}]!", response.code, response.message);
        return false;
    }
    return response.data.additionalFlag;
}

void AccountImpl::SetDispatcherHost(const QString& strHost)
{
    Engine()->SetDispatcherHost(strHost);
}

bool AccountImpl::IsInviteColleaguesEnabled() const
{
    // Requires a login, partyFlag 1, no enterprise third party and the config switch, which
    // defaults to true. Because of short-circuiting, the login info is read only when logged in.
    return Engine()->IsLogged() && Ability()->GetCurLoginUserInfo().partyFlag == 1
        && !Ability()->IsEnableEnterpriseThirdParty()
        && PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_contact_page_invite_colleagues"), true);
}

void AccountImpl::QueryPartyInviteInfo()
{
    Ability()->QueryPartyInviteInfo();
}

int32_t AccountImpl::GetLoginState() const
{
    return Engine()->GetLoginState();
}

QString AccountImpl::GetAccountToken() const
{
    // The token is read from the SDK on each call and not cached. A failure gives an empty string.
    const auto response = vorn::grand_account::GetCurrentLoginInfo();
    if (response.code != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "GetAccountToken failed[{}]!", response.code);
        return {};
    }
    // The SDK's std::string is taken as UTF-8.
    return QString::fromStdString(response.data.token);
}

zv_router::account::CountryCallingCodes AccountImpl::GetCountryCallingCodes() const
{
    return CountryCallingCodeHelper::GetInstance()->GetCountryCallingCodes();
}

void AccountImpl::SetProxyHost(const QString& strHost)
{
    Engine()->SetProxyHost(strHost);
}

void AccountImpl::SetProxyPort(int32_t nPort)
{
    // 0xFFFF is the largest value an unsigned short holds, so the cast cannot wrap. -1 and 65536
    // are logged and dropped, while 8080 passes as it is.
    if (nPort < 0 || nPort > 0xFFFF) {
        ZV_LOG(4, kTag, "SetProxyPort: port[{}] out of range, ignored.", nPort);
        return;
    }
    Engine()->SetProxyPort(static_cast<unsigned short>(nPort));
}

void AccountImpl::SetProxyAuth(int32_t nType, const QString& strUser, const QString& strPassword)
{
    // Only types 0, 1 and 2 reach the engine. Any other value is logged and the engine is not
    // called.
    if (nType < 0 || nType > 2) {
        ZV_LOG(4, kTag, "SetProxyAuth: type[{}] unknown, ignored.", nType);
        return;
    }
    Engine()->SetProxyAuth(nType, strUser, strPassword);
}

bool AccountImpl::CheckPrivacyPolicyBlocked()
{
    return Account::GetInstance()->CheckPrivacyPolicyBlocked();
}

std::vector<vorn::grand_account::LoginUserInfo> AccountImpl::GetLoginUserInfoList() const
{
    // The engine's QList is copied into a std::vector in the same order. An empty list gives an
    // empty vector.
    const QList<vorn::grand_account::LoginUserInfo> list = Engine()->GetAccountList();
    return std::vector<vorn::grand_account::LoginUserInfo>(list.begin(), list.end());
}

QWidget* AccountImpl::CreateEnterpriseSelectionPopWidget(QWidget* parent)
{
    return AccountWindowMgr::GetInstance()->CreateEnterpriseSelectionPopWidget(parent);
}

void AccountImpl::ShowPendingNotices()
{
    // The only pending notice shown here is the kick-offline one.
    Engine()->ShowPendingKickOffline();
}

vorn::grand_account::LoginUserInfos AccountImpl::UpdateLoginUserInfos()
{
    return Engine()->UpdateLoginUserInfos();
}

void AccountImpl::SetLoginUserInfos(vorn::grand_account::LoginUserInfos infos)
{
    // The infos go to the engine's account list update.
    Engine()->UpdateAccountList(infos);
}

int32_t AccountImpl::GetTenantServiceFeatureMode() const
{
    return Ability()->GetTenantServiceFeatureMode();
}

void AccountImpl::SetAgreePrivacyPolicy(bool bAgree)
{
    AgreePrivacyPolicyHelper::GetInstance()->SetAgreePrivacyPolicy(bAgree);
}

void AccountImpl::GetServiceFeature()
{
    Ability()->GetServiceFeature();
}

void AccountImpl::SetThirdPartyDomain(const QString& strDomain)
{
    Engine()->SetThirdPartyDomain(strDomain);
}

void AccountImpl::SetUserName(const QString& strUserName)
{
    Engine()->SetUserName(strUserName);
}

void AccountImpl::SetPassword(const QString& strPassword)
{
    Engine()->SetPassword(strPassword);
}

void AccountImpl::SetTokenAlgorithm(const QString& strTokenAlgorithm)
{
    Engine()->SetTokenAlgorithm(strTokenAlgorithm);
}

void AccountImpl::SetAccountType(int32_t nAccountType)
{
    Engine()->SetAccountType(static_cast<AccountLoginHelper::LoginType>(nAccountType));
}

bool AccountImpl::Login()
{
    // The interface's Login runs the engine's LoginAgain and returns its result.
    return Engine()->LoginAgain();
}

void AccountImpl::RequestThirdPartyInfo(const QString& strEnterpriseNum)
{
    Engine()->RequestThirdPartyInfo(strEnterpriseNum);
}

void AccountImpl::SetAutoLogin(bool bAutoLogin)
{
    Engine()->SetAutoLogin(bAutoLogin);
}

vorn::common_info::EnterpriseConferenceConfig AccountImpl::GetEnterpriseConferenceConfig() const
{
    return Ability()->GetEnterpriseConferenceConfig();
}
