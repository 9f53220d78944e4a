/*
 * Drives signing in and out against the account SDK. InitModule routes the SDK observers' notices
 * to slots. Login stores the context and starts an SDK login call, and the answer slots and notice
 * slots turn results into state changes and signals. Shared state is m_stateCurrent (None, Logon,
 * Logged), the attempt number m_nLoginAttempt and the m_bLoginCancelled flag. Every way an attempt
 * ends goes through EndAttempt, which bumps the number so that answers of older calls are dropped.
 * A login counts as done only when OnGrandAccountLoggedIn arrives, and a cancelled login whose
 * notice still arrives is logged out again.
 */
#include "login/AccountLoginHelper.h"
#include "login/AccountLoginHelperCommon.h"

#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"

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
using namespace login_helper;
namespace scan = vorn::login_scan_controller;

// Qt::UniqueConnection keeps a repeated InitModule from connecting a slot twice, so each SDK
// notice reaches its slot once; the logged-in notice that finishes every login arrives only
// through these connections.
void AccountLoginHelper::InitModule()
{
    auto account = GrandAccountObserverWerr::SingleInstance();
    auto scanner = scan::LoginScanControllerObserverWerr::SingleInstance();
    connect(account.get(), &GrandAccountObserverWerr::SignalOnSelectingEnterprise, this,
            &AccountLoginHelper::OnNeedSelecteEnterprise, Qt::UniqueConnection);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnLoggedIn, this,
            &AccountLoginHelper::OnGrandAccountLoggedIn, Qt::UniqueConnection);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnLoggedOut, this,
            &AccountLoginHelper::OnGrandAccountLoggedOut, Qt::UniqueConnection);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnKickedOffline, this,
            &AccountLoginHelper::OnKickedOffline, Qt::UniqueConnection);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnLoginFailedByOperationFrequent, this,
            &AccountLoginHelper::OnLoginFailedByOperationFrequent, Qt::UniqueConnection);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnReLoginFailed, this,
            &AccountLoginHelper::OnReloginFailed, Qt::UniqueConnection);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnNeedTwoFactorAuth, this,
            &AccountLoginHelper::OnNeedTwoFactorAuth, Qt::UniqueConnection);
    connect(account.get(), &GrandAccountObserverWerr::SignalOnPasswordNeedSet, this,
            &AccountLoginHelper::OnNeedSetPasswordByTwoFactors, Qt::UniqueConnection);
    connect(scanner.get(), &scan::LoginScanControllerObserverWerr::SignalOnScanStatusChange2, this,
            &AccountLoginHelper::SlotScanStatusChanged2, Qt::UniqueConnection);
}

// --- login and logout ---------------------------------------------------------------------------------------

template <class Record>
Record* AccountLoginHelper::FindContextRecord(QList<Record>& list)
{
    // A record matches only when both its user name and its dispatcher host, converted from UTF-8,
    // equal the context's; the first match wins. The returned pointer points into the list, so it
    // holds only while the list is unchanged.
    for (Record& record : list) {
        if (FromUtf8(record.username) == m_loginContext.userName
            && FromUtf8(record.dispatcherHost) == m_loginContext.dispatcherHost)
            return &record;
    }
    return nullptr;
}

bool AccountLoginHelper::Login(const QString& strUserName, const QString& strPassword, LoginType type,
                               const QString& strTokenAlgorithm, const QString& strThirdPartyDomain, bool byRecord)
{
    // Logon and Logged both refuse. A nonce, scan or sign-on login that runs while the state is
    // None does not block; UserLogon below ends its attempt and takes over.
    if (m_stateCurrent != None) {
        ZV_LOG(4, kTag, "{} ignore login, current state:{}", "AccountLoginHelper::Login", m_stateCurrent);
        return false;
    }
    if (Account::GetInstance()->CheckLoginBlocked()) {
        ZV_LOG(8, kTag, "CheckUnloginMeetingOrNoAgreement no login");
        return false;
    }

    // Written before the call starts so that LoginAgain and ClearHistoryPassword later see these
    // values; the dispatcher host and proxy fields keep what they had.
    m_loginContext.tokenAlgorithm = strTokenAlgorithm;
    m_loginContext.thirdPartyDomain = strThirdPartyDomain;
    m_loginContext.userName = strUserName;
    m_loginContext.password = strPassword;
    m_loginContext.loginType = type;

    // With the general.enable_oem setting on, the privacy policy is marked as agreed before any
    // login call goes out.
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_oem"), false))
        AgreePrivacyPolicyHelper::GetInstance()->SetAgreePrivacyPolicy(true);
    Account::GetInstance()->EnsureActionPool();

    // UserLogon bumps the attempt number before the SDK call starts, so the call below belongs to
    // the new attempt and answers of the one before are dropped.
    UserLogon();

    if (type == EnterpriseAccount) {
        ZV_LOG(8, kTag, "LoginThirdParty:strUserName[{}], byRecord:{}", strUserName, byRecord);
        LoginThirdPartyParams params;
        params.username = Utf8(m_loginContext.userName);
        params.password = Utf8(m_loginContext.password);
        // Party id and auth URL are those of the enterprise-information query that answered last.
        params.partyId = m_thirdPartyInfo.partyId;
        params.authUrl = m_thirdPartyInfo.authUrl;
        params.verifyCode = std::string();
        params.thirdPartyDomain = Utf8(m_loginContext.thirdPartyDomain);
        params.forceLogin = false;

        bool bFound = false;
        ThirdPartyAccountHistoryParam record;
        // A saved record is used only when byRecord is set and a match with a non-empty username
        // exists. For example, with byRecord true and no match, bFound stays false and the plain
        // call goes out with the typed password.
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
            // The lambdas capture record and params by value, so the deferred call does not depend
            // on locals of this function.
            StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::LoginThirdPartyByHistory),
                            &AccountLoginHelper::OnLoginThirdPartyFinished,
                            [record](auto done) { LoginThirdPartyByHistory(record, done); });
        } else {
            StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::LoginThirdParty),
                            &AccountLoginHelper::OnLoginThirdPartyFinished,
                            [params](auto done) { LoginThirdParty(params, done); });
        }
    } else {
        // The third-party domain is sent only when the SDK type is SSO; for every other type an
        // empty string goes out.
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
            StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::LoginByHistory),
                            &AccountLoginHelper::OnGrandAccountLoginFinished,
                            [record](auto done) { LoginByHistory(record, done); });
        } else {
            StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::Login),
                            &AccountLoginHelper::OnGrandAccountLoginFinished,
                            [params](auto done) { vorn::grand_account::Login(params, done); });
        }
    }

    // True means only that a call started; success or failure follows as signals.
    ShowAttemptProgress("AccountLoginHelper::Login");
    return true;
}

bool AccountLoginHelper::LoginAgain()
{
    // Works on a copy so that the references Login receives are not members of the context that
    // Login overwrites. With byRecord false, the stored password is sent rather than a saved
    // record.
    const LoginContext context = m_loginContext;
    return Login(context.userName, context.password, static_cast<LoginType>(context.loginType), context.tokenAlgorithm,
                 context.thirdPartyDomain, false);
}

// Success only logs, because the state moves to Logged through the logged-in notice.
void AccountLoginHelper::OnGrandAccountLoginFinished(int32_t biz, std::string message)
{
    if (biz == vorn::kSuccessCode) {
        ZV_LOG(8, kTag, "grand_account Login call successed.");
        return;
    }
    ZV_LOG(8, kTag, "grand_account Login failed[{} {}]!", biz, message);
    // A cancelled login returns to None without any failure signal, and an ignored one changes
    // nothing. Every other code is a failure: the state resets, the password is cleared on a
    // wrong-password code, the QR code closes and one SignalLoginFailed goes out.
    if (biz == kLoginCancelled) {
        ResetStateToNone();
        return;
    }
    if (biz == kLoginIgnored)
        return;
    ResetStateToNone();
    // Told as failed, it must not stand should the service finish it later.
    if (MayStillFinish(biz))
        m_bLoginCancelled = true;
    ClearHistoryPassword(biz);
    CloseQRCode();
    emit SignalLoginFailed(biz);
}

// Handled like OnGrandAccountLoginFinished, except that every non-success code fails (there is no
// cancelled or ignored case) and the QR code is left open.
void AccountLoginHelper::OnLoginThirdPartyFinished(int32_t nCode, std::string message)
{
    if (nCode == vorn::kSuccessCode) {
        ZV_LOG(8, kTag, "LoginThirdParty successd.");
        return;
    }
    ZV_LOG(4, kTag, "LoginThirdParty failed[{} {}]!", nCode, message);
    ResetStateToNone();
    if (MayStillFinish(nCode))
        m_bLoginCancelled = true;
    ClearHistoryPassword(nCode);
    emit SignalLoginFailed(nCode);
}

void AccountLoginHelper::UserLogon()
{
    ZV_LOG(8, kTag, "User logon,old m_stateCurrent[{}].", m_stateCurrent);
    // The new attempt's progress takes over the window.
    EndAttempt("AccountLoginHelper::UserLogon", false);
    // Clearing m_bLoginCancelled here makes any logged-in notice from now on count as this
    // attempt's.
    m_stateCurrent = Logon;
    m_bLoginCancelled = false;
    m_bLoginByUser = true;
}

void AccountLoginHelper::BeginAttemptInNone()
{
    EndAttempt("AccountLoginHelper::BeginAttemptInNone", false);
    m_bLoginCancelled = false;
    // The state stays None, and this flag is what makes IsLoginRunning true so that Logout and
    // CancelAttempt cancel the attempt.
    m_bLoginRunningInNone = true;
    // A running scan, sign-on or nonce login is the user's: auto-login must not take its place.
    m_bLoginByUser = true;
}

void AccountLoginHelper::EnsureAttemptInNone()
{
    // Leaves Logon, Logged and an attempt already running in None untouched.
    if (m_stateCurrent == None && !m_bLoginRunningInNone)
        BeginAttemptInNone();
}

void AccountLoginHelper::EndAttempt(const char* why, bool bCloseProgress)
{
    // The increment is what drops late answers. For example, a call started at attempt 5 carries
    // 5; a cancel makes the number 6, and IsCurrentAttempt then rejects the answer carrying 5.
    ++m_nLoginAttempt;
    m_bLoginRunningInNone = false;
    m_bScanConfirmed = false;
    m_loginUserInfos = LoginUserInfos();
    m_bEnterpriseChosen = false;
    // Without closing, m_bQrProgress and the window stay for the attempt that follows.
    if (!bCloseProgress)
        return;
    m_bQrProgress = false;
    emit SignalCloseProgress(QString::fromLatin1(why));
}

void AccountLoginHelper::ShowAttemptProgress(const char* caller, bool bSigningIn)
{
    // Set only for the window shown while a QR code is prepared (bSigningIn false), so that only
    // CloseQrProgress closes that one.
    m_bQrProgress = !bSigningIn;
    emit SignalShowProgress(QString::fromLatin1(caller), bSigningIn);
}

void AccountLoginHelper::ResetStateToNone()
{
    ZV_LOG(8, kTag, "User none,old m_stateCurrent[{}].", m_stateCurrent);
    m_stateCurrent = None;
    EndAttempt("AccountLoginHelper::ResetStateToNone");
}

void AccountLoginHelper::CancelAttempt()
{
    ZV_LOG(8, kTag, "CancelAttempt, state[{}] running[{}].", m_stateCurrent, IsLoginRunning());
    // A running login is cancelled through Logout. In None only the attempt ends, closing its
    // progress. A signed-in user is left alone.
    if (IsLoginRunning())
        Logout();
    else if (m_stateCurrent == None)
        EndAttempt("AccountLoginHelper::CancelAttempt");
}

bool AccountLoginHelper::IsCurrentAttempt(quint64 attempt, const char* what) const
{
    if (attempt == m_nLoginAttempt)
        return true;
    ZV_LOG(4, kTag, "Dropped the late answer of {}: its login attempt is over.", what);
    return false;
}

void AccountLoginHelper::FailAttempt(int32_t nCode)
{
    // Only in Logon is the SDK login cancelled and flagged, so that its late logged-in notice is
    // logged out. In every state the attempt ends and exactly one SignalLoginFailed goes out.
    if (m_stateCurrent == Logon) {
        CancelLogin();
        m_bLoginCancelled = true;
        ZV_LOG(8, kTag, "User none,old m_stateCurrent[{}].", m_stateCurrent);
        m_stateCurrent = None;
    }
    EndAttempt("AccountLoginHelper::FailAttempt");
    emit SignalLoginFailed(nCode);
}

void AccountLoginHelper::ClearHistoryPassword(int32_t nCode)
{
    // Only the two wrong-password codes clear anything.
    if (nCode != kPasswordWrong && nCode != kPasswordWrongLocked)
        return;
    ZV_LOG(8, kTag, "login fail,clear password,usename:{},diapatcher host:{}:code:{}", m_loginContext.userName,
           MaskedAddress(m_loginContext.dispatcherHost), nCode);

    // Clears both password and token algorithm of the matching record so that a history login
    // cannot reuse them; a null pointer (no match) is skipped, yet SignalHistoryChange is still
    // emitted.
    auto clear = [](auto* record) {
        if (!record)
            return;
        ZV_LOG(8, kTag, "clear record password,username:{},dispatcherhost:{}", record->username,
               MaskedAddress(FromUtf8(record->dispatcherHost)));
        record->password.clear();
        record->tokenAlgorithm.clear();
    };
    // Enterprise logins keep their records in the third-party list; every other type uses the
    // common list.
    if (m_loginContext.loginType != EnterpriseAccount)
        clear(FindContextRecord(m_listCommonHistory));
    else
        clear(FindContextRecord(m_listThirdPartyHistory));
    emit SignalHistoryChange();
}

void AccountLoginHelper::OnGrandAccountLoggedIn()
{
    ZV_LOG(8, kTag, "AccountLoginHelper::OnGrandAccountLoggedIn");
    if (m_stateCurrent == None && m_bLoginCancelled) {
        // The SDK finished a login the user (or a policy change) had cancelled: it must not stand.
        // Kept until a new attempt begins: every login cancelled since may still finish.
        ZV_LOG(4, kTag, "Logged-in notice of a cancelled login, logging out.");
        StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::Logout), &AccountLoginHelper::OnLogoutFinished,
                        [](auto done) { vorn::grand_account::Logout(done); });
        return;
    }
    // Any notice other than that of a cancelled login is accepted and clears both the cancel flag
    // and the announced-logout flag.
    m_bLoginCancelled = false;
    m_bLogoutAnnounced = false;
    const int32_t oldState = m_stateCurrent;
    ZV_LOG(8, kTag, "User logged,old m_stateCurrent[{}].", oldState);
    // The attempt is over, signed in: what it still has on its way is dropped. The session's own calls belong
    // to the number that follows, until logout. The home window's end closes the signing-in window; a silent
    // relogin keeps the session's calls.
    if (oldState != Logged)
        EndAttempt("AccountLoginHelper::OnGrandAccountLoggedIn", false);
    // When the state was not yet Logged, EndAttempt already cleared these; for a silent relogin
    // they are cleared here.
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
    // A silent relogin (already Logged) gets its own signal, so listeners can tell it from a fresh
    // login.
    if (oldState == Logged)
        emit SignalReloginSuccessed();
    else
        emit SignalLoginSuccessed();

    // Reads the info refreshed by UpdateCurrentLoginInfo above; a first login without a name set
    // asks for one.
    const LoginUserInfo current = ability->GetCurLoginUserInfo();
    if (current.isFirstLogin && !current.isNameSet) {
        ZV_LOG(8, kTag, "New user show change name dialog");
        emit SignalAskUserName();
    }

    AccountUrlHelper::GetInstance()->JoinPendingMeeting();
    UpdateAccountHistorys();
}

void AccountLoginHelper::UserNone()
{
    const int32_t oldState = m_stateCurrent;
    ZV_LOG(8, kTag, "User none,old m_stateCurrent[{}].", oldState);
    m_stateCurrent = None;
    EndAttempt("AccountLoginHelper::UserNone");

    UITaskAction_ClearTask(false, false);
    CloseQRCode();

    m_lastLoginType = LAST_LOGIN_NONE;

    // A default context replaces the old one, keeping only server and proxy settings, so the user
    // name, password, type, domain and token algorithm are gone.
    LoginContext context;
    context.dispatcherHost = m_loginContext.dispatcherHost;
    context.proxyHost = m_loginContext.proxyHost;
    context.proxyPort = m_loginContext.proxyPort;
    m_loginContext = context;

    AccountUrlHelper::GetInstance()->ClearPendingUrl();
    m_accountList.clear();

    AccountAbilityHelper::GetInstance()->ResetCachedAccountData();
    Account::GetInstance()->ResetForLogout();

    // Every return to None through this path turns auto-login off.
    SetAutoLogin(false);

    const bool bAnnounced = m_bLogoutAnnounced;
    m_bLogoutAnnounced = false;
    // For example, a password demand while signed in sends SignalLogoutDone early and sets
    // m_bLogoutAnnounced. When the SDK's logged-out notice then reaches here with oldState Logged,
    // no second signal goes out.
    if (oldState == Logged && !bAnnounced)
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
    // In Logged, the SDK is only asked to log out, and the state follows its logged-out notice. In
    // Logon, the cancel flag makes a logged-in notice that still arrives log out again.
    switch (m_stateCurrent) {
    case Logged:
        StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::Logout), &AccountLoginHelper::OnLogoutFinished,
                        [](auto done) { vorn::grand_account::Logout(done); });
        break;
    case Logon:
        CancelLogin();
        m_bLoginCancelled = true;
        UserNone();
        break;
    default: {
        // Read before UserNone, whose EndAttempt clears m_bLoginRunningInNone.
        const bool bRunning = m_bLoginRunningInNone;
        UserNone();
        CancelLogin();
        UserNone();
        // A nonce, scan or sign-on login the SDK may still finish: its logged-in notice must not stand.
        if (bRunning)
            m_bLoginCancelled = true;
        break;
    }
    }
}

void AccountLoginHelper::CancelLogin()
{
    ZV_LOG(8, kTag, "CancelLogin");
    // The sign-on page is withdrawn first, so its ticket no longer signs in once the SDK login is
    // cancelled.
    EndSsoAttempt();
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::CancelLogin), &AccountLoginHelper::OnCancelLoginFinished,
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
    // A silent kick holds no notice. Any other code is held for ShowPendingKickOffline, and a
    // later kick replaces the earlier code.
    if (bizCode != kKickOfflineSilent)
        m_nPendingKickOfflineCode = bizCode;
}

void AccountLoginHelper::ShowPendingKickOffline()
{
    // The code is reset before the signal, so a second call shows nothing; the privacy-policy
    // check runs on every call.
    if (m_nPendingKickOfflineCode != vorn::kSuccessCode) {
        const int32_t code = m_nPendingKickOfflineCode;
        m_nPendingKickOfflineCode = vorn::kSuccessCode;
        emit SignalShowForceLogout(code);
    }
    AgreePrivacyPolicyHelper::GetInstance()->ShowAgreeDialogIfNeeded(true);
}

void AccountLoginHelper::OnReloginFailed(int32_t bizCode, std::string message)
{
    ZV_LOG(8, kTag, "{}:[{} {}].", "AccountLoginHelper::OnReloginFailed", bizCode, message);
    // Codes that ConvertToTip maps to no text show no toast.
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
    // Kept for GetLockTimeText, replacing the previous notice's values.
    m_operationFrequentInfo = info;
}

QString AccountLoginHelper::GetLockTimeText() const
{
    int32_t unit = m_operationFrequentInfo.timeUnit;
    // An unknown unit counts as minutes. For example, lockTime 5 with the hour unit gives "5"
    // followed by the translated "hours".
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
    // Minutes and any other unit fall through to this case.
    default:
        //: Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.
        return zvTranslateMgr::Tr(ZV_TRKEY("account", "minutes"));
    }
}
