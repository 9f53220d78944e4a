#include "login/AccountLoginHelper.h"

#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ShowTipInfo.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

using namespace vorn::grand_account;
namespace scan = vorn::login_scan_controller;

namespace {

const char kTag[] = "AccountLoginHelper";

constexpr int32_t kSuccess = 900200;
constexpr int32_t kPasswordWrong = 901000;
constexpr int32_t kPasswordWrongLocked = 901009;
constexpr int32_t kLoginCancelled = 902018;
constexpr int32_t kLoginIgnored = 901055;
constexpr int32_t kKickOfflineSilent = 902109;
constexpr int32_t kAccountUnavailableTip = 131078;
constexpr int32_t kVerifyCodeTypeChanged = 901057;

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Secrets keep their place in a log line but never their value.
QString Masked(const QString& secret)
{
    return secret.isEmpty() ? QString() : QStringLiteral("******");
}

int32_t SdkAccountTypeOf(int loginType)
{
    switch (loginType) {
    case AccountLoginHelper::EmailPassword:
        return ACCOUNT_TYPE_EMAIL_PASSWORD;
    case AccountLoginHelper::SmsCode:
        return ACCOUNT_TYPE_SMS_CODE;
    case AccountLoginHelper::Sso:
        return ACCOUNT_TYPE_SSO;
    default:
        return ACCOUNT_TYPE_MOBILE_PASSWORD;
    }
}

// A toast carrying its own text (tip code 0).
void ShowTextToast(const QString& text)
{
    _ShowTipInfo tip;
    tip.nTipCode = 0;
    tip.bShow = true;
    tip.nDurationMs = 0;
    tip.nTipType = 2;
    tip.strText = text;
    ShowToastTip(tip);
}

} // namespace

void AccountLoginHelper::InitModule()
{
    auto account = GrandAccountObserverWerr::SingleInstance();
    auto scanner = scan::LoginScanControllerObserverWerr::SingleInstance();
    connect(account.get(), &GrandAccountObserverWerr::SignalOnSelectingEnterprise, this,
            &AccountLoginHelper::OnNeedSelecteEnterprise);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnLoggedIn, this,
            &AccountLoginHelper::OnGrandAccountLoggedIn);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnLoggedOut, this,
            &AccountLoginHelper::OnGrandAccountLoggedOut);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnKickedOffline, this,
            &AccountLoginHelper::OnKickedOffline);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnLoginFailedByOperationFrequent, this,
            &AccountLoginHelper::OnLoginFailedByOperationFrequent);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnReLoginFailed, this,
            &AccountLoginHelper::OnReloginFailed);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnNeedTwoFactorAuth, this,
            &AccountLoginHelper::OnNeedTwoFactorAuth);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnPasswordNeedSet, this,
            &AccountLoginHelper::OnNeedSetPasswordByTwoFactors);
    connect(scanner.get(), &scan::LoginScanControllerObserverWerr::SignalOnScanStatusChange2, this,
            &AccountLoginHelper::SlotScanStatusChanged2);
}

// --- login and logout ---------------------------------------------------------------------------------------

template <class Record>
Record* AccountLoginHelper::FindContextRecord(QList<Record>& list)
{
    for (Record& record : list) {
        if (FromUtf8(record.username) == m_loginContext.userName
            && FromUtf8(record.dispatcherHost) == m_loginContext.dispatcherHost)
            return &record;
    }
    return nullptr;
}

bool AccountLoginHelper::Login(const QString& strUserName, const QString& strPassword, int type,
                               const QString& strTokenAlgorithm, const QString& strThirdPartyDomain, bool byRecord)
{
    if (m_stateCurrent != None) {
        ZV_LOG(4, kTag, "{} ignore login, current state:{}", "AccountLoginHelper::Login", m_stateCurrent);
        return false;
    }
    if (Account::GetInstance()->CheckLoginBlocked()) {
        ZV_LOG(8, kTag, "CheckUnloginMeetingOrNoAgreement no login");
        return false;
    }

    m_loginContext.tokenAlgorithm = strTokenAlgorithm;
    m_loginContext.thirdPartyDomain = strThirdPartyDomain;
    m_loginContext.userName = strUserName;
    m_loginContext.password = strPassword;
    m_loginContext.accountType = type;

    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_oem"), false))
        AgreePrivacyPolicyHelper::GetInstance()->SetAgreePrivacyPolicy(true);
    Account::GetInstance()->EnsureActionPool();

    UserLogon();
    m_bLoginByUser = true;

    if (type == EnterpriseAccount) {
        ZV_LOG(8, kTag, "LoginThirdParty:strUserName[{}], byRecord:{}", strUserName, byRecord);
        LoginThirdPartyParams params;
        params.username = Utf8(m_loginContext.userName);
        params.password = Utf8(m_loginContext.password);
        params.partyId = m_thirdPartyInfo.partyId;
        params.authUrl = m_thirdPartyInfo.authUrl;
        params.verifyCode = std::string();
        params.thirdPartyDomain = Utf8(m_loginContext.thirdPartyDomain);
        params.forceLogin = false;

        bool bFound = false;
        ThirdPartyAccountHistoryParam record;
        if (byRecord) {
            if (const ThirdPartyAccountHistoryParam* found = FindContextRecord(m_listThirdPartyHistory)) {
                record = *found;
                bFound = !found->username.empty();
            }
            if (bFound)
                ZV_LOG(8, kTag, "login domain by record");
            else
                ZV_LOG(8, kTag, "login domain by record,but find no history");
        }
        if (bFound) {
            StartSdkCall(this, &AccountLoginHelper::OnLoginThirdPartyFinished,
                         [record](auto done) { LoginThirdPartyByHistory(record, done); });
        } else {
            StartSdkCall(this, &AccountLoginHelper::OnLoginThirdPartyFinished,
                         [params](auto done) { LoginThirdParty(params, done); });
        }
    } else {
        const int32_t sdkType = SdkAccountTypeOf(type);
        ZV_LOG(8, kTag, "Login:strUserName[{}],type[{}], byRecord:{}", strUserName, sdkType, byRecord);
        LoginParams params;
        params.username = Utf8(m_loginContext.userName);
        params.password = Utf8(m_loginContext.password);
        params.tokenAlgorithm = Utf8(m_loginContext.tokenAlgorithm);
        params.thirdPartyDomain = sdkType == ACCOUNT_TYPE_SSO ? Utf8(m_loginContext.thirdPartyDomain) : std::string();
        params.accountType = sdkType;
        params.isPasswordEncrypted = false;
        params.forceLogin = false;

        bool bFound = false;
        AccountHistoryParam record;
        if (byRecord) {
            if (const AccountHistoryParam* found = FindContextRecord(m_listCommonHistory)) {
                record = *found;
                bFound = !found->username.empty();
            }
            if (bFound)
                ZV_LOG(8, kTag, "login by record");
            else
                ZV_LOG(8, kTag, "login  by record,but find no history");
        }
        if (bFound) {
            StartSdkCall(this, &AccountLoginHelper::OnGrandAccountLoginFinished,
                         [record](auto done) { LoginByHistory(record, done); });
        } else {
            StartSdkCall(this, &AccountLoginHelper::OnGrandAccountLoginFinished,
                         [params](auto done) { vorn::grand_account::Login(params, done); });
        }
    }

    AccountWindowMgr::GetInstance()->ShowLoginProgress(QStringLiteral("AccountLoginHelper::Login"));
    return true;
}

bool AccountLoginHelper::LoginAgain()
{
    const LoginContext context = m_loginContext;
    return Login(context.userName, context.password, context.accountType, context.tokenAlgorithm,
                 context.thirdPartyDomain, false);
}

void AccountLoginHelper::OnGrandAccountLoginFinished(int32_t biz, std::string message)
{
    if (biz == kSuccess) {
        ZV_LOG(8, kTag, "grand_account Login call successed.");
        return;
    }
    ZV_LOG(8, kTag, "grand_account Login failed[{} {}]!", biz, message);
    if (biz == kLoginCancelled) {
        ResetStateToNone();
        return;
    }
    if (biz == kLoginIgnored)
        return;
    ResetStateToNone();
    ClearHistoryPassword(biz);
    CloseQRCode();
    emit SignalLoginFailed(biz);
}

void AccountLoginHelper::OnLoginThirdPartyFinished(int32_t nCode, std::string message)
{
    if (nCode == kSuccess) {
        ZV_LOG(8, kTag, "LoginThirdParty successd.");
        return;
    }
    ZV_LOG(4, kTag, "LoginThirdParty failed[{} {}]!", nCode, message);
    ResetStateToNone();
    ClearHistoryPassword(nCode);
    emit SignalLoginFailed(nCode);
}

void AccountLoginHelper::UserLogon()
{
    ZV_LOG(8, kTag, "User logon,old m_stateCurrent[{}].", m_stateCurrent);
    m_stateCurrent = Logon;
}

void AccountLoginHelper::ResetStateToNone()
{
    ZV_LOG(8, kTag, "User none,old m_stateCurrent[{}].", m_stateCurrent);
    m_stateCurrent = None;
}

void AccountLoginHelper::ClearHistoryPassword(int32_t nCode)
{
    if (nCode != kPasswordWrong && nCode != kPasswordWrongLocked)
        return;
    ZV_LOG(8, kTag, "login fail,clear password,usename:{},diapatcher host:{}:code:{}", m_loginContext.userName,
           m_loginContext.dispatcherHost, nCode);

    auto clear = [](auto* record) {
        if (!record)
            return;
        ZV_LOG(8, kTag, "clear record password,username:{},dispatcherhost:{}", record->username,
               record->dispatcherHost);
        record->password.clear();
        record->tokenAlgorithm.clear();
    };
    if (m_loginContext.accountType != EnterpriseAccount)
        clear(FindContextRecord(m_listCommonHistory));
    else
        clear(FindContextRecord(m_listThirdPartyHistory));
    emit SignalHistoryChange();
}

void AccountLoginHelper::OnGrandAccountLoggedIn()
{
    ZV_LOG(8, kTag, "AccountLoginHelper::OnGrandAccountLoggedIn");
    const int32_t oldState = m_stateCurrent;
    ZV_LOG(8, kTag, "User logged,old m_stateCurrent[{}].", oldState);
    m_bScanConfirmed = false;
    m_loginUserInfos = LoginUserInfos();
    m_stateCurrent = Logged;

    CloseQRCode();

    AccountAbilityHelper* ability = AccountAbilityHelper::GetInstance();
    ability->UpdateCurrentLoginInfo();
    ability->UpdatePartyPackageConfig();

    // The SDK's silent relogin keeps the user's schedule service and working directory.
    if (oldState != Logged) {
        Account* account = Account::GetInstance();
        account->ClearResource();
        account->EnsureActionPool();
        account->ApplyScheduleAccount();
        account->MakeWorkingDir();
    }

    FetchAccountListInBackground();

    emit Account::GetInstance()->signalServiceOwershipChanged();
    if (oldState == Logged)
        emit SignalReloginSuccessed();
    else
        emit SignalLoginSuccessed();

    const LoginUserInfo current = ability->GetCurLoginUserInfo();
    if (current.isFirstLogin && !current.isNameSet) {
        ZV_LOG(8, kTag, "New user show change name dialog");
        AccountWindowMgr::GetInstance()->ShowSetUserNameDialog();
    }

    AccountUrlHelper::GetInstance()->JoinPendingMeeting();
    UpdateAccountHistorys();
}

void AccountLoginHelper::UserNone()
{
    const int32_t oldState = m_stateCurrent;
    ZV_LOG(8, kTag, "User none,old m_stateCurrent[{}].", oldState);
    m_stateCurrent = None;

    UITaskAction_ClearTask(false, false);
    CloseQRCode();

    m_bScanConfirmed = false;
    m_loginUserInfos = LoginUserInfos();
    m_lastLoginType = LAST_LOGIN_NONE;

    LoginContext context;
    context.dispatcherHost = m_loginContext.dispatcherHost;
    context.proxyHost = m_loginContext.proxyHost;
    context.proxyPort = m_loginContext.proxyPort;
    m_loginContext = context;

    AccountUrlHelper::GetInstance()->ClearPendingUrl();
    m_accountList.clear();

    AccountAbilityHelper::GetInstance()->ResetCachedAccountData();
    Account::GetInstance()->ResetForLogout();

    SetAutoLogin(false);

    if (oldState == Logged)
        emit SignalLogoutDone();
}

void AccountLoginHelper::OnGrandAccountLoggedOut()
{
    ZV_LOG(8, kTag, "AccountLoginHelper::OnGrandAccountLoggedOut");
    UserNone();
    UpdateAccountHistorys();
}

void AccountLoginHelper::Logout()
{
    ZV_LOG(8, kTag, "Logout,old m_stateCurrent[{}].", m_stateCurrent);
    switch (m_stateCurrent) {
    case Logged:
        StartSdkCall(this, &AccountLoginHelper::OnLogoutFinished,
                     [](auto done) { vorn::grand_account::Logout(done); });
        break;
    case Logon:
        CancelLogin();
        UserNone();
        break;
    default:
        UserNone();
        CancelLogin();
        UserNone();
        break;
    }
}

void AccountLoginHelper::CancelLogin()
{
    ZV_LOG(8, kTag, "CancelLogin");
    StartSdkCall(this, &AccountLoginHelper::OnCancelLoginFinished,
                 [](auto done) { vorn::grand_account::CancelLogin(done); });
}

void AccountLoginHelper::OnLogoutFinished(int32_t nCode, std::string message)
{
    ZV_LOG(8, kTag, "Logout done[{} {}].", nCode, message);
}

void AccountLoginHelper::OnCancelLoginFinished(int32_t nCode, std::string message)
{
    ZV_LOG(8, kTag, "CancelLogin done[{} {}].", nCode, message);
}

void AccountLoginHelper::OnKickedOffline(int bizCode, std::string desc, std::string message)
{
    ZV_LOG(8, kTag, "{}:bizcode[{}].", "AccountLoginHelper::OnKickedOffline", bizCode);
    ClearHistoryPassword(bizCode);
    if (bizCode != kKickOfflineSilent)
        m_nPendingKickOfflineCode = bizCode;
}

void AccountLoginHelper::ShowPendingKickOffline()
{
    if (m_nPendingKickOfflineCode != kSuccess) {
        const int32_t code = m_nPendingKickOfflineCode;
        m_nPendingKickOfflineCode = kSuccess;
        AccountWindowMgr::GetInstance()->ShowForceLogoutDialog(code);
    }
    AgreePrivacyPolicyHelper::GetInstance()->ShowAgreeDialogIfNeeded(true);
}

void AccountLoginHelper::OnReloginFailed(int32_t bizCode, std::string message)
{
    ZV_LOG(8, kTag, "{}:[{} {}].", "AccountLoginHelper::OnReloginFailed", bizCode, message);
    const QString text = ConvertToTip(bizCode);
    if (text.isEmpty())
        return;
    _ShowTipInfo tip;
    tip.nTipCode = bizCode;
    tip.bShow = true;
    tip.nDurationMs = 0;
    tip.nTipType = 0;
    tip.strText = text;
    ShowToastTip(tip);
}

void AccountLoginHelper::OnLoginFailedByOperationFrequent(OperationFrequentInfo info)
{
    ZV_LOG(8, kTag, "Login failed by o peration frequent info update: lockTime[{}],timeUnit[{}].", info.lockTime,
           info.timeUnit);
    m_operationFrequentInfo = info;
}

QString AccountLoginHelper::GetLockTimeText() const
{
    int32_t unit = m_operationFrequentInfo.timeUnit;
    if (unit != TIME_UNIT_SECOND && unit != TIME_UNIT_MINUTE && unit != TIME_UNIT_HOUR)
        unit = TIME_UNIT_MINUTE;
    return QString::number(m_operationFrequentInfo.lockTime) + GetTimeUnitTranslate(unit);
}

QString AccountLoginHelper::GetTimeUnitTranslate(int32_t timeUnit)
{
    switch (timeUnit) {
    case TIME_UNIT_SECOND:
        //: Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.
        return zvTranslateMgr::Tr(ZV_TRKEY("account", "seconds"));
    case TIME_UNIT_HOUR:
        //: Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.
        return zvTranslateMgr::Tr(ZV_TRKEY("account", "hours"));
    default:
        //: Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.
        return zvTranslateMgr::Tr(ZV_TRKEY("account", "minutes"));
    }
}

// --- enterprise selection -----------------------------------------------------------------------------------

void AccountLoginHelper::OnNeedSelecteEnterprise(LoginUserInfos infos)
{
    ZV_LOG(8, kTag, "OnNeedSelecteEnterprise:infos.accountInfos.size[{}].", infos.accountInfos.size());
    if (infos.accountInfos.empty()) {
        ZV_LOG(8, kTag, "Login failed[{}],infos is empty!", "AccountLoginHelper::OnNeedSelecteEnterprise");
        emit SignalLoginFailed(0);
        return;
    }
    m_accountList = QList<LoginUserInfo>(infos.accountInfos.begin(), infos.accountInfos.end());

    // Embedded in another application the choice cannot be shown: take the first usable identity.
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_sdk_imbed"), false)) {
        const QList<LoginUserInfo> available = GetAvailableAccounts();
        if (available.isEmpty()) {
            Logout();
            _ShowTipInfo tip;
            tip.nTipCode = kAccountUnavailableTip;
            tip.bShow = true;
            tip.nDurationMs = 0;
            tip.nTipType = 2;
            ShowToastTip(tip);
            ZV_LOG(4, kTag, "{}: account unavaliable!", "AccountLoginHelper::OnNeedSelecteEnterprise");
        } else {
            SetEnterprise(available.first(), false);
        }
    }
    emit SignalNeedSelecteEnterprise();
}

QList<LoginUserInfo> AccountLoginHelper::GetAvailableAccounts() const
{
    QList<LoginUserInfo> available;
    for (const LoginUserInfo& info : m_accountList) {
        if (info.status == 1)
            available.append(info);
    }
    return available;
}

void AccountLoginHelper::SetEnterprise(const LoginUserInfo& info, bool recordId)
{
    ZV_LOG(8, kTag, "SetEnterprise:accountId[{}].", info.accountId);
    if (m_bScanConfirmed) {
        StartLoginByLoginUserInfos(m_loginUserInfos, info.accountId, recordId);
        return;
    }
    const std::string accountId = info.accountId;
    StartSdkCall(this, &AccountLoginHelper::OnSetEnterpriseFinished,
                 [accountId, recordId](auto done) { vorn::grand_account::SetEnterprise(accountId, recordId, done); });
}

void AccountLoginHelper::OnSetEnterpriseFinished(int32_t nCode, std::string message)
{
    if (nCode == kSuccess) {
        ZV_LOG(8, kTag, "SetEnterprise successd!");
        return;
    }
    ZV_LOG(8, kTag, "OnSetEnterpriseFinished,code:{},msg:{}", nCode, message);
    if (nCode == kLoginCancelled || nCode == kLoginIgnored)
        return;
    Logout();
    emit SignalLoginFailed(nCode);
    emit SignalReturnLoginPage(false);
}

// --- dispatcher host and proxy ------------------------------------------------------------------------------

void AccountLoginHelper::SetAccountType(int type)
{
    ZV_LOG(8, kTag, "SetAccountType: {}.", type);
    m_loginContext.accountType = type;
}

void AccountLoginHelper::SetUserName(const QString& strUserName)
{
    ZV_LOG(8, kTag, "SetUserName: {}.", strUserName);
    m_loginContext.userName = strUserName;
}

void AccountLoginHelper::SetPassword(const QString& strPassword)
{
    m_loginContext.password = strPassword;
}

void AccountLoginHelper::SetTokenAlgorithm(const QString& strTokenAlgorithm)
{
    // The token algorithm may carry a saved account's stored credential.
    ZV_LOG(8, kTag, "SetTokenAlgorithm: {}.", Masked(strTokenAlgorithm));
    m_loginContext.tokenAlgorithm = strTokenAlgorithm;
}

void AccountLoginHelper::SetThirdPartyDomain(const QString& strThirdPartyDomain)
{
    ZV_LOG(8, kTag, "SetThirdPartyDomain: {}.", strThirdPartyDomain);
    m_loginContext.thirdPartyDomain = strThirdPartyDomain;
}

void AccountLoginHelper::SetProxyHost(const QString& strProxyHost)
{
    ZV_LOG(8, kTag, "SetProxyHost: {}.", strProxyHost);
    m_loginContext.proxyHost = strProxyHost;
    SetProxyServer(Utf8(strProxyHost));
}

void AccountLoginHelper::SetProxyPort(unsigned short nProxyPort)
{
    ZV_LOG(8, kTag, "SetProxyPort: {}.", nProxyPort);
    m_loginContext.proxyPort = nProxyPort;
    vorn::grand_account::SetProxyPort(static_cast<int32_t>(nProxyPort));
}

void AccountLoginHelper::SetDispatcherHost(const QString& host)
{
    if (m_stateCurrent != None)
        return;
    const QUrl url = ToDispatcherUrl(host);
    ZV_LOG(8, kTag, "SetDispatcherHost: {}.", host);
    m_loginContext.dispatcherHost = url.toString();
    CloseQRCode();
    vorn::grand_account::SetDispatcherHost(Utf8(m_loginContext.dispatcherHost));
    emit SignalDispatcherHostChanged();
}

QUrl AccountLoginHelper::ToDispatcherUrl(const QString& host)
{
    QUrl url = QUrl::fromUserInput(host);
    if (host.indexOf(QLatin1String("://")) <= 0) {
        QString scheme = PublicEnv::Instance()->GetString(QStringLiteral("general.service_cloud_scheme"));
        if (scheme.isEmpty())
            scheme = QStringLiteral("https");
        url.setScheme(scheme);
    }
    return url;
}

QString AccountLoginHelper::GetDispatcherHost()
{
    const vorn::Response<std::string> response = vorn::grand_account::GetDispatcherHost();
    if (response.code != kSuccess) {
        ZV_LOG(4, kTag, "Get dispatch host failed, bizCode:{}, message:{}", response.code, response.message);
        return QString();
    }
    const QString host = FromUtf8(response.data);
    if (host == QLatin1String("https:"))
        return QString();
    return host;
}

// --- enterprise information ---------------------------------------------------------------------------------

void AccountLoginHelper::RequestThirdPartyInfo(const QString& strEnterpriseNum)
{
    ZV_LOG(8, kTag, "RequestThirdPartyInfo:strEnterpriseNum[{}], strThirdPartyDomain[{}].", strEnterpriseNum,
           m_loginContext.thirdPartyDomain);
    m_bQueryingThirdPartyInfo = true;
    std::string enterpriseNumber;
    std::string domain;
    if (PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) != 0)
        enterpriseNumber = Utf8(strEnterpriseNum);
    else
        domain = Utf8(m_loginContext.thirdPartyDomain);
    StartSdkCall(this, &AccountLoginHelper::OnQueryThirdPartyAuthInfoFinished,
                 [enterpriseNumber, domain](auto done) { QueryThirdPartyAuthInfoV3(enterpriseNumber, domain, done); });
}

void AccountLoginHelper::RequestThirdPartyInfoByMailSuffix(const QString& strMail)
{
    m_bQueryingThirdPartyInfo = true;
    const std::string mail = Utf8(strMail);
    StartSdkCall(this, &AccountLoginHelper::OnQueryThirdPartyAuthInfoFinished,
                 [mail](auto done) { QueryThirdPartyAuthInfoByMailSuffix(mail, done); });
}

void AccountLoginHelper::OnQueryThirdPartyAuthInfoFinished(int32_t nCode, std::string message, ThirdPartyInfo info)
{
    m_bQueryingThirdPartyInfo = false;
    if (nCode == kSuccess) {
        m_thirdPartyInfo = info;
        ZV_LOG(8, kTag, "QueryThirdPartyAuthInfo successd.");
    } else {
        ZV_LOG(4, kTag, "QueryThirdPartyAuthInfo failed[{} {}]!", nCode, message);
    }
    emit SignalQueryThirdPartyAuthInfoFinished(nCode);
}

// --- identities ---------------------------------------------------------------------------------------------

LoginUserInfos AccountLoginHelper::UpdateLoginUserInfos()
{
    return ReadLoginUserInfos();
}

LoginUserInfos AccountLoginHelper::ReadLoginUserInfos()
{
    ZV_LOG(8, kTag, "UpdateLoginUserInfos.");
    const vorn::Response<LoginUserInfos> response = GetLoginUserInfos();
    if (response.code != kSuccess) {
        ZV_LOG(4, kTag, "GetLoginUserInfos failed[{}]!", response.code);
        return LoginUserInfos();
    }
    if (response.data.accountInfos.empty())
        ZV_LOG(8, kTag, "GetLoginUserInfos failed,response.data.accountInfos is empty!");
    return response.data;
}

void AccountLoginHelper::FetchAccountListInBackground()
{
    QPointer<AccountLoginHelper> guard(this);
    CWerrCallRetBase::TaskPool()->start(QRunnable::create([guard]() {
        const LoginUserInfos infos = ReadLoginUserInfos();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, infos]() {
                if (guard)
                    guard->UpdateAccountList(infos);
            },
            Qt::QueuedConnection);
    }));
}

void AccountLoginHelper::UpdateAccountList(LoginUserInfos infos)
{
    m_accountList = QList<LoginUserInfo>(infos.accountInfos.begin(), infos.accountInfos.end());
}

// --- second factor ------------------------------------------------------------------------------------------

void AccountLoginHelper::OnNeedTwoFactorAuth(std::vector<AuthFactor> factors)
{
    ZV_LOG(8, kTag, "OnNeedTwoFactorAuth: factors.size[{}].", factors.size());
    if (factors.empty()) {
        ZV_LOG(8, kTag, "Login failed,factors is empty!");
        emit SignalLoginFailed(0);
        return;
    }
    m_vecAuthFactors = factors;
    if (m_stateCurrent == Logged)
        OnGrandAccountLoggedOut();
    emit SignalNeedVerify();
}

void AccountLoginHelper::OnNeedSetPasswordByTwoFactors()
{
    if (m_stateCurrent == Logged) {
        CancelLogin();
        emit SignalLogoutDone();
        UpdateAccountHistorys();
        emit SignalReturnLoginPage(false);
        AccountWindowMgr::GetInstance()->ShowNeedSetPasswordDialog(true, false, true);
        return;
    }
    ResetStateToNone();
    AccountWindowMgr::GetInstance()->ShowNeedSetPasswordDialog(true, true, false);
}

// --- verification codes, second factor, new password ------------------------------------------------------

void AccountLoginHelper::SendMobileVerifyCode(const QString& strCountryCode, const QString& strPhoneNumber,
                                              const QString& strMachineData, int type)
{
    ZV_LOG(8, kTag, "SendMobileVerifyCode,{},{}", strCountryCode, strPhoneNumber);
    SmsBusinessType business = SMS_BUSINESS_LOGIN;
    if (type == 1)
        business = SMS_BUSINESS_SET_PASSWORD;
    else if (type == 2)
        business = SMS_BUSINESS_BIND_MOBILE;
    const std::string countryCode = Utf8(strCountryCode);
    const std::string phone = Utf8(strPhoneNumber);
    const std::string machineData = Utf8(strMachineData);
    StartSdkCall(this, &AccountLoginHelper::OnSendVerifyCodeWithMachineFinished,
                 [countryCode, phone, business, machineData](auto done) {
                     vorn::grand_account::SendMobileVerifyCode(countryCode, phone, business, machineData, done);
                 });
}

void AccountLoginHelper::SendTwoFactorVerifyCodeByHumanMachineVerify(int factorType, const QString& strMachineData)
{
    ZV_LOG(8, kTag, "SendTwoFactorVerifyCodeByHumanMachineVerify,{}", factorType);
    const FactorType type = static_cast<FactorType>(factorType);
    const std::string machineData = Utf8(strMachineData);
    StartSdkCall(this, &AccountLoginHelper::OnSendVerifyCodeWithMachineFinished, [type, machineData](auto done) {
        vorn::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify(type, machineData, done);
    });
}

void AccountLoginHelper::CheckTwoFactorVerifyCode2(int type, const QString& code)
{
    ZV_LOG(8, kTag, "Try to CheckTwoFactorVerifyCode2, type: {}, code: {}", type, Masked(code));
    const FactorType factorType = static_cast<FactorType>(type);
    const std::string text = Utf8(code);
    StartSdkCall(this, &AccountLoginHelper::OnCheckTwoFactorVerifyCodeFinished, [factorType, text](auto done) {
        vorn::grand_account::CheckTwoFactorVerifyCode2(factorType, text, done);
    });
}

void AccountLoginHelper::VerifyMobileCode(const QString& strCountryCode, const QString& strPhone,
                                          const QString& strCode)
{
    ZV_LOG(8, kTag, "VerifyMobileCode,{},{},{}", strCountryCode, strPhone, Masked(strCode));
    const std::string countryCode = Utf8(strCountryCode);
    const std::string phone = Utf8(strPhone);
    const std::string code = Utf8(strCode);
    StartSdkCall(this, &AccountLoginHelper::OnVerifyMobileCodeToSetPasswordFinished,
                 [countryCode, phone, code](auto done) {
                     CheckMobileVerifyCode(countryCode, phone, SMS_BUSINESS_SET_PASSWORD, code, done);
                 });
}

void AccountLoginHelper::SetNewPassword(const QString& strAccount, const QString& strPassword)
{
    ZV_LOG(8, kTag, "SetNewPassword,{},{}", strAccount, Masked(strPassword));
    const std::string account = Utf8(strAccount);
    const std::string password = Utf8(strPassword);
    const std::string credential = Utf8(m_strVerifyCredential);
    // The credential is good for one password change; it is not kept once handed over.
    m_strVerifyCredential.clear();
    StartSdkCall(this, &AccountLoginHelper::OnSetNewPasswordFinished, [account, password, credential](auto done) {
        vorn::grand_account::SetNewPassword(account, password, credential, PASSWORD_CHECK_SMS_CREDENTIAL, done);
    });
}

void AccountLoginHelper::CheckBindAccountCode(const QString& strPhone, const QString& strRegionCode,
                                              const QString& strVerifyCode)
{
    ZV_LOG(8, kTag, "Try to CheckBindAccountCode,strPhone{},strRegionCode:{},strVerifyCode:{}", strPhone,
           strRegionCode, Masked(strVerifyCode));
    const std::string phone = Utf8(strPhone);
    const std::string regionCode = Utf8(strRegionCode);
    const std::string verifyCode = Utf8(strVerifyCode);
    StartSdkCall(this, &AccountLoginHelper::OnBindWechatMobileFinished, [phone, regionCode, verifyCode](auto done) {
        scan::BindWeChatMobile(phone, regionCode, verifyCode,
                               [done](int32_t nCode, std::string message, LoginUserInfos infos) {
                                   ZV_LOG(8, kTag, "BindWeChatMobile,nCode:{},strMessage:{},info size:{}", nCode,
                                          message, infos.accountInfos.size());
                                   done(nCode, std::move(message), std::move(infos));
                               });
    });
}

void AccountLoginHelper::OnSendVerifyCodeWithMachineFinished(int32_t nCode, std::string message, int32_t nRes)
{
    ZV_LOG(8, kTag, "SendVerifyCodeWithMachineFinished code:{},msg:{},res:{}", nCode, message, nRes);
    // The robot check decides from nRes whether to ask again, so it always comes first.
    emit SignalSendMachineVerifyCode(nRes);
    if (nCode != kSuccess)
        emit SignalSendVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnSendVerifyCodeFinished(int32_t nCode, std::string message)
{
    if (nCode == kSuccess) {
        ZV_LOG(8, kTag, "SendMobileLoginVerifyCode successed.");
        emit SignalSendVerifyCodeSuccessed();
        return;
    }
    ZV_LOG(4, kTag, "SendMobileLoginVerifyCode failed[{} {}]!", nCode, message);
    emit SignalSendVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnSendTwoFactorVerifyCodeFinished(int32_t nCode, std::string message, std::string dst)
{
    if (nCode == kSuccess) {
        ZV_LOG(8, kTag, "SendTwoFactorVerifyCodee successed.");
        return;
    }
    ZV_LOG(4, kTag, "SendTwoFactorVerifyCodee failed[{} {}]!", nCode, message);
    if (nCode == kVerifyCodeTypeChanged)
        emit SignalVerifyCodeTypeChanged(kVerifyCodeTypeChanged);
    else
        emit SignalSendTwoFactorVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnCheckTwoFactorVerifyCodeFinished(int32_t nCode, std::string message)
{
    if (nCode == kSuccess) {
        ZV_LOG(8, kTag, "CheckTwoFactorVerifyCode successed.");
        return;
    }
    ZV_LOG(4, kTag, "CheckTwoFactorVerifyCode failed[{} {}]!", nCode, message);
    if (nCode == kVerifyCodeTypeChanged)
        emit SignalVerifyCodeTypeChanged(kVerifyCodeTypeChanged);
    else
        emit SignalCheckTwoFactorVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnVerifyMobileCodeToSetPasswordFinished(int32_t nCode, std::string message,
                                                                 std::string credential)
{
    if (nCode == kSuccess) {
        m_strVerifyCredential = FromUtf8(credential);
        emit SignalChangePasswordVerifyPassed();
        return;
    }
    AccountWindowMgr::GetInstance()->CloseProcessDialog(
        QStringLiteral("AccountLoginHelper::OnVerifyMobileCodeToSetPasswordFinished"));
    QString text = ConvertToTip(nCode);
    if (text.isEmpty()) {
        text = zvTranslateMgr::Tr(ZV_TRKEY("ui_business_unit", "Verification code error"));
        if (nCode > 0)
            text += QStringLiteral("(%1)").arg(nCode, 0, 10, QLatin1Char(' '));
    }
    ShowTextToast(text);
}

void AccountLoginHelper::OnSetNewPasswordFinished(int32_t nCode, std::string message)
{
    if (nCode == kSuccess) {
        ShowTextToast(zvTranslateMgr::Tr(ZV_TRKEY("account", "set password success")));
        emit SignalReturnLoginPage(true);
        return;
    }
    ShowToastTip(nCode, 0);
    emit SignalReturnLoginPage(false);
}

void AccountLoginHelper::OnBindWechatMobileFinished(int32_t nCode, std::string message, LoginUserInfos stData)
{
    if (nCode == kSuccess)
        WechatLoginByLoginUserInfos(stData);
    else
        ShowToastTip(nCode, 0);
}

// --- QR code ------------------------------------------------------------------------------------------------

bool AccountLoginHelper::RefreshLoginUrl()
{
    if (m_stateCurrent == Logged)
        return false;
    switch (m_nScanState) {
    case scan::SCAN_STATUS_CLOSED:
        scan::OpenWeChatLoginUrl();
        AccountWindowMgr::GetInstance()->ShowProcessDialog(
            QStringLiteral("ScanLoginHelper::SlotScanStatusChanged,Preparing"), QString());
        break;
    case scan::SCAN_STATUS_SERVER_ERROR:
    case scan::SCAN_STATUS_READY:
    case scan::SCAN_STATUS_EXPIRED:
        scan::RefreshLoginUrl(scan::SCAN_TYPE_WECHAT);
        ZV_LOG(8, kTag, "RefreshLoginUrl");
        break;
    default:
        break;
    }
    return true;
}


void AccountLoginHelper::CloseQRCode()
{
    ZV_LOG(8, kTag, "AccountLoginHelper::CloseQRCode");
    m_nScanState = scan::SCAN_STATUS_CLOSED;
    scan::CloseLoginUrl(scan::SCAN_TYPE_WECHAT);
}

void AccountLoginHelper::SlotScanStatusChanged2(scan::ScanType type, scan::ScanStatus status, int32_t nCode,
                                                std::string message)
{
    ZV_LOG(8, kTag, "type:{},last status:{},new status:{} bizcode: {} message: {}", type, m_nScanState, status,
           nCode, message);
    m_nScanState = status;
    if (type != scan::SCAN_TYPE_WECHAT)
        return;

    if (nCode != kSuccess) {
        QString text = ConvertToTip(nCode);
        if (text.isEmpty())
            text = FromUtf8(message);
        if (text.isEmpty() && nCode > 0)
            text = QStringLiteral("(%1)").arg(nCode);
        ShowTextToast(text);
        emit SignalAccountLoginError();
        return;
    }

    switch (status) {
    case scan::SCAN_STATUS_CLOSED:
    case scan::SCAN_STATUS_EXPIRED:
        AccountWindowMgr::GetInstance()->CloseProcessDialog(
            QStringLiteral("AccountLoginHelper::SlotScanStatusChanged,Closed or Expired"));
        emit SignalScannedExpired();
        break;
    case scan::SCAN_STATUS_SERVER_ERROR:
        emit SignalScannedServerError();
        break;
    case scan::SCAN_STATUS_READY:
        FetchLoginUrl();
        break;
    case scan::SCAN_STATUS_SCANNED:
        emit SignalScanned();
        break;
    case scan::SCAN_STATUS_CONFIRMED:
        OnScanConfirmed();
        break;
    default:
        break;
    }
}

void AccountLoginHelper::FetchLoginUrl()
{
    QPointer<AccountLoginHelper> guard(this);
    CWerrCallRetBase::TaskPool()->start(QRunnable::create([guard]() {
        const vorn::Response<scan::LoginUriEx> response = scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT);
        const QString url = FromUtf8(response.data.url);
        // The URL carries the one-time ticket that the phone confirms.
        ZV_LOG(8, kTag, "GetLoginUrl:data:{}", AccountUrlHelper::MaskedUrlText(QUrl(url)));
        if (url.trimmed().isEmpty()) {
            ZV_LOG(4, kTag, "GetLoginUrl gave no url[{} {}], the QR code stays as it is.", response.code,
                   response.message);
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, url]() {
                if (guard)
                    emit guard->SignalCodeParpared(url);
            },
            Qt::QueuedConnection);
    }));
}

void AccountLoginHelper::OnScanConfirmed()
{
    if (Account::GetInstance()->CheckLoginBlocked()) {
        ZV_LOG(8, kTag, "CheckUnloginMeetingOrNoAgreement no login");
        CloseQRCode();
        return;
    }
    const vorn::Response<LoginUserInfos> response = scan::GetWeChatLoginConfirmedInfo();
    ZV_LOG(8, kTag, "GetAccountLoginConfirmedInfo,code:{},name:{},accountinfo size:{}", response.code,
           response.data.name, response.data.accountInfos.size());
    if (response.code == kSuccess)
        WechatLoginByLoginUserInfos(response.data);
}

void AccountLoginHelper::WechatLoginByLoginUserInfos(LoginUserInfos infos)
{
    if (infos.accountInfos.empty()) {
        emit SignalNeedBindAccount();
        return;
    }
    if (infos.accountInfos.size() == 1) {
        AccountWindowMgr::GetInstance()->ShowLoginProgress(
            QStringLiteral("ScanLoginHelper::SlotScanStatusChanged,Confirmed"));
        StartLoginByLoginUserInfos(infos, infos.accountInfos.front().accountId, false);
        return;
    }
    m_bScanConfirmed = true;
    m_loginUserInfos = infos;
    OnNeedSelecteEnterprise(infos);
}

void AccountLoginHelper::StartLoginByLoginUserInfos(const LoginUserInfos& infos, const std::string& accountId,
                                                    bool recordId)
{
    StartSdkCall(this, &AccountLoginHelper::OnLoginByLoginUserInfosFinished,
                 [infos, accountId, recordId](auto done) {
                     LoginByLoginUserInfos(infos, accountId, recordId,
                                           [done](int32_t nCode, std::string message) {
                                               ZV_LOG(8, kTag, "WechatLoginByLoginUserInfos,code:{},msg:{}", nCode,
                                                      message);
                                               done(nCode, std::move(message));
                                           });
                 });
}

void AccountLoginHelper::OnLoginByLoginUserInfosFinished(int32_t nCode, std::string message)
{
    SlotScanLoginFinish(nCode);
}

void AccountLoginHelper::SlotScanLoginFinish(int nCode)
{
    if (nCode == kSuccess || nCode == kLoginIgnored)
        return;
    ResetStateToNone();
    emit SignalLoginFailed(nCode);
}

// --- single sign-on and nonce -------------------------------------------------------------------------------

void AccountLoginHelper::SsoLogin(const ThirdPartyInfo& info, const QString& thirdPartyDomain)
{
    ZV_LOG(8, kTag, "{}: thirdPartyDomain[{}]", "AccountLoginHelper::SsoLogin", thirdPartyDomain);
    const vorn::Response<std::string> response = GetSsoUrl(info, Utf8(thirdPartyDomain));
    if (response.code != kSuccess) {
        ZV_LOG(4, kTag, "OpenSSOUrl failed[{} {}]!", response.code, response.message);
        return;
    }
    UITaskAction_Common_OpenUrl(QStringLiteral("AccountLoginHelper::SsoLogin"), QUrl(FromUtf8(response.data)), false,
                                true);
}

void AccountLoginHelper::QuerySsoAuthInfo(const std::vector<Node>& nodes, const QString& thirdPartyDomain)
{
    SetThirdPartyDomain(thirdPartyDomain);
    StartSdkCall(this, &AccountLoginHelper::OnQuerySsoAuthInfoFinished,
                 [nodes](auto done) { QuerySsoAuthInfoV4(nodes, done); });
}

void AccountLoginHelper::OnQuerySsoAuthInfoFinished(int32_t nCode, std::string message, SsoAuthInfo info)
{
    if (nCode != kSuccess) {
        ZV_LOG(4, kTag, "QuerySsoAuthInfo failed[{} {}]!", nCode, message);
        emit SignalLoginFailed(nCode);
        return;
    }
    ZV_LOG(8, kTag, "QuerySsoAuthInfo successed");
    SetAutoLogin(true);
    Login(FromUtf8(info.username), FromUtf8(info.credential), Sso, FromUtf8(info.tokenAlgorithm),
          m_loginContext.thirdPartyDomain, false);
}

void AccountLoginHelper::LoginByNonceId(const QString& nonceId)
{
    const std::string nonce = Utf8(nonceId);
    StartSdkCall(this, &AccountLoginHelper::OnNonceIdLoginFinished,
                 [nonce](auto done) { vorn::grand_account::LoginByNonceId(nonce, done); });
}

void AccountLoginHelper::OnNonceIdLoginFinished(int32_t biz, std::string message)
{
    if (biz == kSuccess) {
        ZV_LOG(8, kTag, "nonceid Login call successed.");
        return;
    }
    ZV_LOG(8, kTag, "nonceid Login failed[{} {}]!", biz, message);
    ResetStateToNone();
    emit SignalLoginFailed(biz);
    AccountUrlHelper::GetInstance()->ClearPendingUrl();
}

// --- history and auto-login ---------------------------------------------------------------------------------

void AccountLoginHelper::IncreaseLoadAccountHistoryDataFlag()
{
    ++m_nLoadHistoryFlag;
    ZV_LOG(8, kTag, "IncreaseLoadAccountHistoryDataFlag: flag[{}].", m_nLoadHistoryFlag);
}

void AccountLoginHelper::DecreaseLoadAccountHistoryDataFlag()
{
    --m_nLoadHistoryFlag;
    ZV_LOG(8, kTag, "DecreaseLoadAccountHistoryDataFlag: flag[{}].", m_nLoadHistoryFlag);
    CheckLoadAccountHistoryDataDone();
}

void AccountLoginHelper::InitAccountHistorys()
{
    ZV_LOG(8, kTag, "InitAccountHistorys.");
    // Held until every request below has been started, so an early answer cannot conclude the load.
    IncreaseLoadAccountHistoryDataFlag();
    CheckAutoLogin();
    CheckLogoutLastRuntime();
    UpdateAccountHistorys();
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::CheckAutoLogin()
{
    ZV_LOG(8, kTag, "CheckAutoLogin.");
    IncreaseLoadAccountHistoryDataFlag();
    StartSdkCall(this, &AccountLoginHelper::OnCheckAutoLoginFinished, [](auto done) { GetAutoLogin(done); });
}

void AccountLoginHelper::CheckLogoutLastRuntime()
{
    ZV_LOG(8, kTag, "CheckLogoutLastRuntime.");
    IncreaseLoadAccountHistoryDataFlag();
    StartSdkCall(this, &AccountLoginHelper::OnCheckLogoutLastRuntimeFinished,
                 [](auto done) { GetLogoutFlag(done); });
}

void AccountLoginHelper::UpdateAccountHistorys()
{
    ZV_LOG(8, kTag, "GetAccountHistoryByType.");
    IncreaseLoadAccountHistoryDataFlag();
    StartSdkCall(this, &AccountLoginHelper::OnGetCommonAccountHistoryFinished, [](auto done) {
        GetAccountHistoryByType({ACCOUNT_TYPE_MOBILE_PASSWORD, ACCOUNT_TYPE_EMAIL_PASSWORD, ACCOUNT_TYPE_SMS_CODE,
                                 ACCOUNT_TYPE_SSO},
                                done);
    });
    ZV_LOG(8, kTag, "GetThirdPartyAccountHistory.");
    IncreaseLoadAccountHistoryDataFlag();
    StartSdkCall(this, &AccountLoginHelper::OnGetThirdPartyAccountHistoryFinished,
                 [](auto done) { GetThirdPartyAccountHistory(done); });
}

void AccountLoginHelper::OnCheckAutoLoginFinished(int32_t nCode, std::string message, bool bEnabled)
{
    if (nCode == kSuccess) {
        m_bAutoLogin = bEnabled;
        ZV_LOG(8, kTag, "OnCheckAutoLoginFinished m_bAutoLogin: {}.", m_bAutoLogin);
    } else {
        ZV_LOG(4, kTag, "GetAutoLogin failed[{} {}]!", nCode, message);
    }
    emit SignalAutoLoginStateChanged();
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::OnCheckLogoutLastRuntimeFinished(int32_t nCode, std::string message, LastLoginType type)
{
    if (nCode == kSuccess) {
        m_lastLoginType = type;
        ZV_LOG(8, kTag, "OnCheckLogoutLastRuntimeFinished m_lastLoginType: {}.", m_lastLoginType);
    } else {
        ZV_LOG(4, kTag, "CheckLogoutLastRuntime failed[{} {}]!", nCode, message);
    }
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::OnGetCommonAccountHistoryFinished(int32_t nCode, std::string message,
                                                           std::vector<AccountHistoryParam> data)
{
    if (nCode != kSuccess) {
        ZV_LOG(4, kTag, "GetAccountHistoryByType failed[{} {}]!", nCode, message);
        DecreaseLoadAccountHistoryDataFlag();
        return;
    }
    ZV_LOG(8, kTag, "OnGetCommonAccountHistoryFinished size: {}.", data.size());
    PrintCommonHistorysLog(data);

    const bool bTestVersion = IsTestVersion();
    PublicEnv* env = PublicEnv::Instance();
    const QString needChangeHost = env->GetString(QStringLiteral("account.need_change_dispatcher_host"));
    const QString afterChangeHost = env->GetString(QStringLiteral("account.after_change_dispatcher_host"));

    m_listCommonHistory.clear();
    QList<AccountHistoryParam> toDelete;
    for (AccountHistoryParam record : data) {
        const QString host = FromUtf8(record.dispatcherHost);
        // A test build drops accounts of the retired server from the SDK's store.
        if (bTestVersion && host == afterChangeHost) {
            toDelete.append(record);
            continue;
        }
        if (record.accountType == ACCOUNT_TYPE_SMS_CODE)
            record.tokenAlgorithm.clear();
        if (!bTestVersion && !needChangeHost.isEmpty() && !afterChangeHost.isEmpty() && host == needChangeHost)
            record.dispatcherHost = Utf8(afterChangeHost);
        m_listCommonHistory.append(record);
    }
    DelAccountHistory(toDelete);
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::OnGetThirdPartyAccountHistoryFinished(int32_t nCode, std::string message,
                                                               std::vector<ThirdPartyAccountHistoryParam> data)
{
    if (nCode != kSuccess) {
        ZV_LOG(4, kTag, "GetThirdPartyAccountHistory failed[{} {}]!", nCode, message);
        DecreaseLoadAccountHistoryDataFlag();
        return;
    }
    ZV_LOG(8, kTag, "OnGetThirdPartyAccountHistoryFinished size: {}.", data.size());
    PrintThirdPartyistorysLog(data);

    const bool bTestVersion = IsTestVersion();
    PublicEnv* env = PublicEnv::Instance();
    const QString needChangeHost = env->GetString(QStringLiteral("account.need_change_dispatcher_host"));
    const QString afterChangeHost = env->GetString(QStringLiteral("account.after_change_dispatcher_host"));

    if (bTestVersion && !data.empty() && FromUtf8(data.front().dispatcherHost) == afterChangeHost) {
        ClearAllThirdPartyAccountHistory();
        DecreaseLoadAccountHistoryDataFlag();
        return;
    }
    m_listThirdPartyHistory.clear();
    for (ThirdPartyAccountHistoryParam record : data) {
        if (!bTestVersion && FromUtf8(record.dispatcherHost) == needChangeHost)
            record.dispatcherHost = Utf8(afterChangeHost);
        m_listThirdPartyHistory.append(record);
    }
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::CheckLoadAccountHistoryDataDone()
{
    ZV_LOG(8, kTag, "CheckLoadAccountHistoryDataDone: flag[{}].", m_nLoadHistoryFlag);
    if (m_nLoadHistoryFlag != 0)
        return;

    if (m_stateCurrent == None) {
        emit SignalLoadHistorysDone();
        const QString host = GetDispatcherHost();
        if (host.isEmpty()) {
            const bool bZms = PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) != 0;
            SetDispatcherHost(bZms ? mod_ZMSHost() : mod_CloudHost());
        } else {
            m_loginContext.dispatcherHost = QUrl(host).toString();
        }
    }

    if (AutoLogin())
        return;

    const bool bQueryingServiceFeature = AccountAbilityHelper::GetInstance()->IsQueryingServiceFeature();
    ZV_LOG(8, kTag, "{}: check data done[{},{},{},{}]", "AccountLoginHelper::CheckLoadAccountHistoryDataDone",
           m_stateCurrent == None, m_nLoadHistoryFlag == 0, m_bQueryingThirdPartyInfo, bQueryingServiceFeature);
    if (m_stateCurrent == None && m_nLoadHistoryFlag == 0 && !m_bQueryingThirdPartyInfo && !bQueryingServiceFeature)
        emit Account::GetInstance()->signalAccountEventDone();
}

bool AccountLoginHelper::NeedAutoLogin() const
{
    return m_bAutoLogin && !m_bLoginByUser;
}

bool AccountLoginHelper::AutoLogin()
{
    if (!NeedAutoLogin() || m_stateCurrent != None || GetLastLoginType() == LAST_LOGIN_NONE
        || AgreePrivacyPolicyHelper::GetInstance()->NeedShowAgreeDialog())
        return false;

    ZV_LOG(8, kTag, "start CheckAndDoAutoLogin");
    UserLogon();
    m_bLoginByUser = true;
    StartSdkCall(this, &AccountLoginHelper::OnCheckAndDoAutoLoginFinished,
                 [](auto done) { CheckAndDoAutoLogin(done); });
    AccountWindowMgr::GetInstance()->ShowLoginProgress(QStringLiteral("AccountLoginHelper::AutoLogin"));
    return true;
}

void AccountLoginHelper::OnCheckAndDoAutoLoginFinished(int32_t nCode, std::string message, bool bStarted)
{
    ZV_LOG(8, kTag, "auto Login finish[{} {}]!", nCode, bStarted);
    if (nCode == kLoginIgnored || nCode == kLoginCancelled)
        return;
    // Success without a started login means the SDK found nothing to sign in with.
    if (nCode != kSuccess || !bStarted) {
        ResetStateToNone();
        emit SignalLoginFailed(nCode);
    }
    AgreePrivacyPolicyHelper::GetInstance()->ShowAgreeDialogIfNeeded(true);
}

int32_t AccountLoginHelper::GetLastLoginType() const
{
    if (m_lastLoginType != LAST_LOGIN_NONE)
        return m_lastLoginType;
    const int64_t commonTime = m_listCommonHistory.isEmpty() ? -1 : m_listCommonHistory.first().lastLoginTime;
    const int64_t thirdPartyTime =
        m_listThirdPartyHistory.isEmpty() ? -1 : m_listThirdPartyHistory.first().lastLoginTime;
    if (commonTime == -1 && thirdPartyTime == -1)
        return LAST_LOGIN_NONE;
    return commonTime > thirdPartyTime ? LAST_LOGIN_COMMON : LAST_LOGIN_THIRD_PARTY;
}

void AccountLoginHelper::SetAutoLogin(bool b)
{
    ZV_LOG(8, kTag, "SetAutoLogin: {}.", b);
    StartSdkCall(this, &AccountLoginHelper::OnSetAutoLoginFinished,
                 [b](auto done) { vorn::grand_account::SetAutoLogin(b, done); });
    const vorn::Response<vorn::EmptyData> response = SetPasswordRecord(true);
    if (response.code != kSuccess)
        ZV_LOG(4, kTag, "SetRememberPassword failed,error code[{}] [{}]!", response.code, response.message);
    m_bAutoLogin = b;
    emit SignalAutoLoginStateChanged();
}

void AccountLoginHelper::OnSetAutoLoginFinished(int32_t nCode, std::string message)
{
    if (nCode != kSuccess)
        ZV_LOG(4, kTag, "SetAutoLogin failed,nCode[{} {}]!", nCode, message);
}

void AccountLoginHelper::SetLoginByUser()
{
    m_bLoginByUser = true;
}

void AccountLoginHelper::DelAccountHistory(const QList<AccountHistoryParam>& list)
{
    ZV_LOG(8, kTag, "DelAccountHistory.");
    for (const AccountHistoryParam& record : list) {
        StartSdkCall(this, &AccountLoginHelper::OnDelAccountHistoryFinished,
                     [record](auto done) { vorn::grand_account::DelAccountHistory(record, done); });
        for (int i = 0; i < m_listCommonHistory.size(); ++i) {
            const AccountHistoryParam& item = m_listCommonHistory.at(i);
            if (item.lastLoginTime == record.lastLoginTime && item.username == record.username
                && item.dispatcherHost == record.dispatcherHost) {
                m_listCommonHistory.removeAt(i);
                break;
            }
        }
    }
}

void AccountLoginHelper::OnDelAccountHistoryFinished(int32_t nCode, std::string message)
{
    if (nCode == kSuccess)
        ZV_LOG(8, kTag, "DelAccountHistory successed.");
    else
        ZV_LOG(4, kTag, "DelAccountHistory failed[{} {}]!", nCode, message);
}

void AccountLoginHelper::ClearAllThirdPartyAccountHistory()
{
    ZV_LOG(8, kTag, "ClearAllThirdPartyAccountHistory.");
    StartSdkCall(this, &AccountLoginHelper::OnClearAllThirdPartyAccountHistoryFinished,
                 [](auto done) { vorn::grand_account::ClearAllThirdPartyAccountHistory(done); });
}

void AccountLoginHelper::OnClearAllThirdPartyAccountHistoryFinished(int32_t nCode, std::string message)
{
    ZV_LOG(8, kTag, "ClearAllThirdPartyAccountHistory done[{} {}].", nCode, message);
}

QList<AccountHistoryParam> AccountLoginHelper::GetSsoAccountHistorys() const
{
    QList<AccountHistoryParam> records;
    for (const AccountHistoryParam& record : m_listCommonHistory) {
        if (record.accountType == ACCOUNT_TYPE_SSO)
            records.append(record);
    }
    return records;
}

void AccountLoginHelper::PrintCommonHistorysLog(const std::vector<AccountHistoryParam>& records) const
{
    ZV_LOG(8, kTag, "{} begin", "AccountLoginHelper::PrintCommonHistorysLog");
    for (const AccountHistoryParam& record : records) {
        ZV_LOG(8, kTag,
               "username[{}], accountId[{}], thirdPartyDomain[{}], accountType[{}], remember[{}], dispatcherHost[{}], "
               "proxyHost[{}], proxyPort[{}]",
               record.username, record.accountId, record.thirdPartyDomain, record.accountType, record.remember,
               record.dispatcherHost, record.proxyHost, record.proxyPort);
    }
    ZV_LOG(8, kTag, "{} end", "AccountLoginHelper::PrintCommonHistorysLog");
}

void AccountLoginHelper::PrintThirdPartyistorysLog(const std::vector<ThirdPartyAccountHistoryParam>& records) const
{
    ZV_LOG(8, kTag, "{} begin", "AccountLoginHelper::PrintThirdPartyistorysLog");
    for (const ThirdPartyAccountHistoryParam& record : records) {
        ZV_LOG(8, kTag,
               "username[{}], partyId[{}], authUrl[{}], domain[{}], enterpriseNumber[{}], dispatcherHost[{}], "
               "proxyHost[{}], proxyPort[{}]",
               record.username, record.partyId, record.authUrl, record.domain, record.enterpriseNumber,
               record.dispatcherHost, record.proxyHost, record.proxyPort);
    }
    ZV_LOG(8, kTag, "{} end", "AccountLoginHelper::PrintThirdPartyistorysLog");
}
