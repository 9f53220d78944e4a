#pragma once

#include "host/CUILogicModuleBase.h"
#include "login/EngineSdkCall.h"
#include "plugin/ModuleSingleton.h"

#include "vorn/grand_account.h"
#include "vorn/login_scan_controller.h"
#include "zv_router/LoginParamsInfo.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <string>
#include <vector>

// The login engine: owns the login state, the login context, the saved-account lists and every exchange with
// the account SDK about signing in and out. Public operations run on the GUI thread and return at once; SDK
// answers arrive later in the On... slots (also on the GUI thread) and are reported through the signals below.
// A login is finished only by the SDK's logged-in notice, never by the answer of the login call itself.
//
// Attempts. Every SDK call is made on behalf of the attempt that is current when it starts (EngineSdkCall.h
// lists them), and its answer reaches its slot only while that attempt is still current. A new login begins a
// new attempt; Cancel, Back, logout, a failure and a policy change end it, all through EndAttempt, which also
// drops what the attempt kept (the scan result, the enterprise choice) and closes its progress window. The
// engine shows no window itself: it reports through the signals below and the window manager shows.
class AccountLoginHelper : public CUILogicModuleBase, public ModuleSingleton<AccountLoginHelper>
{
    Q_OBJECT
    friend class ModuleSingleton<AccountLoginHelper>;

public:
    enum LoginState : int32_t { None = 0, Logon = 1, Logged = 2 };
    enum LoginType : int32_t {
        PhonePassword = 1,
        EmailPassword = 2,
        SmsCode = 3,
        EnterpriseAccount = 4,
        Sso = 7,
    };

    using LoginContext = zv_router::account::LoginParamsInfo;

    void InitModule() override;

    // --- login and logout -------------------------------------------------------------------------------
    // False when a login is already running or done, or when the account module's guard blocks; then nothing
    // changes. Otherwise the context is stored, the state becomes Logon and the answer follows as signals.
    bool Login(const QString& strUserName, const QString& strPassword, LoginType type, const QString& strTokenAlgorithm,
               const QString& strThirdPartyDomain, bool byRecord);
    // Login with the context as it stands (not from history); answers whether it started.
    bool LoginAgain();
    // Logged: asks the SDK to log out (the state follows its notice). Logon or None: cancels at once.
    void Logout();
    // Back to None without any other effect (failure answers, a cancelled set-password demand).
    void ResetStateToNone();
    // The progress window's Cancel: a running login is cancelled as by Logout; otherwise the attempt in front
    // (a query, a code being prepared) ends and its answers are dropped. Nothing while signed in.
    void CancelAttempt();
    // Changes whenever an attempt begins or ends; answers carry the number of the attempt that asked.
    quint64 CurrentAttempt() const { return m_nLoginAttempt; }

    bool IsLogged() const { return m_stateCurrent == Logged; }
    bool IsNone() const { return m_stateCurrent == None; }
    bool IsLogon() const { return m_stateCurrent == Logon; }
    // Logon, or a nonce, scan or sign-on login, which run while the state stays None; Logout cancels either.
    bool IsLoginRunning() const { return m_stateCurrent == Logon || m_bLoginRunningInNone; }
    int32_t GetLoginState() const { return m_stateCurrent; }

    // --- login context ----------------------------------------------------------------------------------
    LoginContext GetLoginParams() const { return m_loginContext; }
    QString GetUserName() const { return m_loginContext.userName; }
    // The server of the login context, as a full URL text (not the SDK's own setting).
    QString GetLoginDispatcherHost() const { return m_loginContext.dispatcherHost; }
    int32_t GetAccountType() const { return m_loginContext.loginType; }
    QString GetThirdPartyDomain() const { return m_loginContext.thirdPartyDomain; }
    void SetAccountType(LoginType type);
    void SetUserName(const QString& strUserName);
    void SetPassword(const QString& strPassword);
    void SetTokenAlgorithm(const QString& strTokenAlgorithm);
    void SetThirdPartyDomain(const QString& strThirdPartyDomain);
    void SetProxyHost(const QString& strProxyHost);
    void SetProxyPort(unsigned short nProxyPort);
    // 0 none, 1 HTTP, 2 SOCKS5; the password goes to the SDK only, never to the log or the context.
    void SetProxyAuth(int32_t nType, const QString& strUser, const QString& strPassword);
    // Only while nobody is logged in or logging in. A host without scheme gets the configured one (https by
    // default). Emits SignalDispatcherHostChanged.
    void SetDispatcherHost(const QString& host);
    // The SDK's current server address; empty when the SDK has none or refuses.
    QString GetDispatcherHost();
    // The server address SetDispatcherHost would store for `host` (the configured scheme added when it names
    // none), so that others can compare addresses the way the engine will use them.
    static QUrl ToDispatcherUrl(const QString& host);

    // --- enterprise information -------------------------------------------------------------------------
    // Answered by SignalQueryThirdPartyAuthInfoFinished; GetThirdPartyInfo then holds the answer.
    void RequestThirdPartyInfo(const QString& strEnterpriseNum);
    void RequestThirdPartyInfoByMailSuffix(const QString& strMail);
    vorn::grand_account::ThirdPartyInfo GetThirdPartyInfo() const { return m_thirdPartyInfo; }
    bool IsQueryingThirdPartyInfo() const { return m_bQueryingThirdPartyInfo; }

    // --- identities of the signed-in user -----------------------------------------------------------------
    // Reads the SDK at once (blocking); empty on failure.
    vorn::grand_account::LoginUserInfos UpdateLoginUserInfos();
    void UpdateAccountList(vorn::grand_account::LoginUserInfos infos);
    QList<vorn::grand_account::LoginUserInfo> GetAccountList() const { return m_accountList; }
    QList<vorn::grand_account::LoginUserInfo> GetAvailableAccounts() const;
    // The enterprise identity to sign in with, after SignalNeedSelecteEnterprise. Answered by the SDK's
    // logged-in notice, or SignalLoginFailed.
    void SetEnterprise(const vorn::grand_account::LoginUserInfo& info, bool recordId);

    // --- notices held for later -------------------------------------------------------------------------
    // Shows the forced-logout notice held since the last kick-offline, once.
    void ShowPendingKickOffline();
    int32_t GetPendingKickOfflineCode() const { return m_nPendingKickOfflineCode; }
    // Lock time of the last operation-too-frequent notice, number and translated unit ("5 minutes").
    QString GetLockTimeText() const;

    // --- verification codes, second factor, new password -----------------------------------------------
    // `type` is the robot check's caller: 0 SMS login, 1 password setting, 2 WeChat binding. Answered by
    // SignalSendMachineVerifyCode and, on failure, SignalSendVerifyCodeFailed.
    void SendMobileVerifyCode(const QString& strCountryCode, const QString& strPhoneNumber,
                              const QString& strMachineData, int type);
    void SendTwoFactorVerifyCodeByHumanMachineVerify(int factorType, const QString& strMachineData);
    // Success continues through the SDK's notices; failure raises SignalVerifyCodeTypeChanged (901057) or
    // SignalCheckTwoFactorVerifyCodeFailed.
    void CheckTwoFactorVerifyCode2(int type, const QString& code);
    std::vector<vorn::grand_account::AuthFactor> GetAuthFactors() const { return m_vecAuthFactors; }
    // Answered by SignalChangePasswordVerifyPassed, or a toast on failure.
    void VerifyMobileCode(const QString& strCountryCode, const QString& strPhone, const QString& strCode);
    // Uses the credential of the last passed VerifyMobileCode; answered by SignalReturnLoginPage. The
    // credential is kept for a retry until a save succeeds or ForgetVerifyCredential is called.
    void SetNewPassword(const QString& strAccount, const QString& strPassword);
    // The set-password window closed: its credential is no longer needed.
    void ForgetVerifyCredential();
    // Binds the scanned WeChat identity to a mobile number and logs in with the result.
    void CheckBindAccountCode(const QString& strPhone, const QString& strRegionCode, const QString& strVerifyCode);

    // --- QR code, single sign-on, nonce -----------------------------------------------------------------
    // Opens or refreshes the WeChat QR code; false only while a user is logged in.
    bool RefreshLoginUrl();
    void CloseQRCode();
    int32_t GetScanState() const { return m_nScanState; }
    // Logs in with the identities of a confirmed scan: none asks for a binding, one logs in, several ask for
    // an enterprise choice.
    void WechatLoginByLoginUserInfos(vorn::grand_account::LoginUserInfos infos);
    // Opens the enterprise's sign-on page in the browser; the browser comes back through a scheme URL.
    void SsoLogin(const vorn::grand_account::ThirdPartyInfo& info, const QString& thirdPartyDomain);
    // The single sign-on attempt is over (Cancel, Back): the service withdraws its sign-on page, whose
    // ticket no longer signs in. A new SsoLogin withdraws the one before on its own.
    void EndSsoAttempt();
    // Fetches the sign-on result for the items of that URL and logs in with it (type Sso, auto-login on).
    void QuerySsoAuthInfo(const std::vector<vorn::grand_account::Node>& nodes, const QString& thirdPartyDomain);
    // The state is left alone (IsLoginRunning tells): the caller has shown the progress already.
    void LoginByNonceId(const QString& nonceId);

    // --- history and auto-login -------------------------------------------------------------------------
    // Start-up loading; SignalLoadHistorysDone (and possibly an auto-login) once every answer is in.
    void InitAccountHistorys();
    void UpdateAccountHistorys();
    void CheckAutoLogin();
    void CheckLogoutLastRuntime();
    void IncreaseLoadAccountHistoryDataFlag();
    void DecreaseLoadAccountHistoryDataFlag();
    void CheckLoadAccountHistoryDataDone();
    int32_t GetLoadAccountHistoryDataFlag() const { return m_nLoadHistoryFlag; }
    bool AutoLogin();
    bool NeedAutoLogin() const;
    int32_t GetLastLoginType() const;
    bool IsAutoLogin() const { return m_bAutoLogin; }
    void SetAutoLogin(bool b);
    void SetLoginByUser();
    bool IsLoginByUser() const { return m_bLoginByUser; }
    void DelAccountHistory(const QList<vorn::grand_account::AccountHistoryParam>& list);
    void ClearAllThirdPartyAccountHistory();
    QList<vorn::grand_account::AccountHistoryParam> GetCommonHistorys() const { return m_listCommonHistory; }
    QList<vorn::grand_account::ThirdPartyAccountHistoryParam> GetThirdPartyHistorys() const
    {
        return m_listThirdPartyHistory;
    }
    QList<vorn::grand_account::AccountHistoryParam> GetSsoAccountHistorys() const;
    void PrintCommonHistorysLog(const std::vector<vorn::grand_account::AccountHistoryParam>& records) const;
    void PrintThirdPartyistorysLog(const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& records) const;

signals:
    void SignalLoginFailed(int nCode);
    void SignalNeedSelecteEnterprise();
    void SignalSwitchAccount();
    void SignalLoginSuccessed();
    void SignalReloginSuccessed();
    void SignalLogoutDone();
    void SignalReloginFailed(int nCode);
    void SignalLoadHistorysDone();
    void SignalSendVerifyCodeSuccessed();
    void SignalSendVerifyCodeFailed(int nCode);
    void SignalQueryThirdPartyAuthInfoFinished(int nCode);
    void SignalKickOffline(int nCode);
    void SignalNeedVerify();
    void SignalVerifyCodeTypeChanged(int nCode);
    void SignalSendTwoFactorVerifyCodeFailed(int nCode);
    void SignalCheckTwoFactorVerifyCodeFailed(int nCode);
    void SignalHistoryChange();
    void SignalNonceIdSuccessThenJoining(QUrl url);
    void SignalDispatcherHostChanged();
    void SignalAutoLoginStateChanged();
    void SignalCodeParpared(QString stUrlData);
    void SignalScanned();
    void SignalScannedExpired();
    void SignalScannedServerError();
    void SignalAccountLoginError();
    void SignalNeedBindAccount();
    void SignalCSChanged();
    void SignalChangePasswordVerifyPassed();
    void SignalChangePasswordVerifyFailed(int nCode);
    void SignalReturnLoginPage(bool bClearEditor);
    void SignalSendMachineVerifyCode(int nRes);
    // What the window manager shows for the engine: the progress window of the current attempt (the signing-in
    // text, or none while a QR code is prepared), its end, and the prompts below.
    void SignalShowProgress(QString caller, bool bSigningIn);
    void SignalCloseProgress(QString caller);
    void SignalAskUserName();
    void SignalShowForceLogout(int nCode);
    void SignalNeedSetPassword(bool bEnterprise, bool bCancelLoginOnConfirm, bool bResetLoginOnCancel);

public slots:
    // SDK notices.
    void OnNeedSelecteEnterprise(vorn::grand_account::LoginUserInfos infos);
    void OnGrandAccountLoggedIn();
    void OnGrandAccountLoggedOut();
    void OnKickedOffline(int bizCode, std::string desc, std::string message);
    void OnLoginFailedByOperationFrequent(vorn::grand_account::OperationFrequentInfo info);
    void OnReloginFailed(int32_t bizCode, std::string message);
    void OnNeedTwoFactorAuth(std::vector<vorn::grand_account::AuthFactor> factors);
    void OnNeedSetPasswordByTwoFactors();
    void SlotScanStatusChanged2(vorn::login_scan_controller::ScanType type,
                                vorn::login_scan_controller::ScanStatus status, int32_t nCode, std::string message);

    // Answers of the asynchronous calls.
    void OnGrandAccountLoginFinished(int32_t biz, std::string message);
    void OnLoginThirdPartyFinished(int32_t nCode, std::string message);
    void OnQueryThirdPartyAuthInfoFinished(int32_t nCode, std::string message,
                                           vorn::grand_account::ThirdPartyInfo info);
    void OnGetCommonAccountHistoryFinished(int32_t nCode, std::string message,
                                           std::vector<vorn::grand_account::AccountHistoryParam> data);
    void OnGetThirdPartyAccountHistoryFinished(int32_t nCode, std::string message,
                                               std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam> data);
    void OnCheckAutoLoginFinished(int32_t nCode, std::string message, bool bEnabled);
    void OnCheckLogoutLastRuntimeFinished(int32_t nCode, std::string message,
                                          vorn::grand_account::LastLoginType type);
    void OnCheckAndDoAutoLoginFinished(int32_t nCode, std::string message, bool bStarted);
    void SlotScanLoginFinish(int nCode);
    void OnSetEnterpriseFinished(int32_t nCode, std::string message);
    void OnQuerySsoAuthInfoFinished(int32_t nCode, std::string message, vorn::grand_account::SsoAuthInfo info);
    void OnNonceIdLoginFinished(int32_t biz, std::string message);
    void OnSendVerifyCodeWithMachineFinished(int32_t nCode, std::string message, int32_t nRes);
    void OnSendVerifyCodeFinished(int32_t nCode, std::string message);
    void OnSendTwoFactorVerifyCodeFinished(int32_t nCode, std::string message, std::string dst);
    void OnCheckTwoFactorVerifyCodeFinished(int32_t nCode, std::string message);
    void OnVerifyMobileCodeToSetPasswordFinished(int32_t nCode, std::string message, std::string credential);
    void OnSetNewPasswordFinished(int32_t nCode, std::string message);
    void OnBindWechatMobileFinished(int32_t nCode, std::string message, vorn::grand_account::LoginUserInfos stData);

private:
    AccountLoginHelper() = default;

    // A new attempt begins (state Logon for the password-type logins, None for a nonce, scan or sign-on login):
    // the one before is over and its answers are dropped from now on.
    void UserLogon();
    void BeginAttemptInNone();
    // A scan or binding result signs in within the attempt running; with none running it begins one.
    void EnsureAttemptInNone();
    // The one place where an attempt ends, whichever way: later answers of its calls are dropped, what it kept
    // is forgotten and, unless a new attempt takes over the window, its progress window closes.
    void EndAttempt(const char* why, bool bCloseProgress = true);
    // The attempt in Logon ends as a failure: cancelled in the SDK, state None, progress closed, one
    // SignalLoginFailed.
    void FailAttempt(int32_t nCode);
    void ShowAttemptProgress(const char* caller, bool bSigningIn = true);
    // Starts a listed SDK call; its answer reaches `slot` only while the attempt that made it is current
    // (data calls always).
    template <typename... Payload, typename Call>
    void StartEngineCall(const engine_sdk_call::Entry& entry,
                         void (AccountLoginHelper::*slot)(int32_t, std::string, Payload...), Call&& call);
    bool IsCurrentAttempt(quint64 attempt, const char* what) const;
    template <typename Call> void StartThirdPartyInfoQuery(const engine_sdk_call::Entry& entry, Call&& call);
    // The logged-out handling.
    void UserNone();
    void CancelLogin();
    void ClearHistoryPassword(int32_t nCode);
    // First record of `list` saved for the context's user name and dispatcher host; null when none.
    template <class Record>
    Record* FindContextRecord(QList<Record>& list);
    void OnScanConfirmed();
    void StartLoginByLoginUserInfos(const vorn::grand_account::LoginUserInfos& infos, const std::string& accountId,
                                    bool recordId);
    void FetchLoginUrl();
    // Closes the progress window only when it is the one shown while the QR code was prepared.
    void CloseQrProgress(const char* caller);
    void FetchAccountListInBackground();
    // Touches no member, so the post-login fetch can run it on a worker.
    static vorn::grand_account::LoginUserInfos ReadLoginUserInfos();
    static QString GetTimeUnitTranslate(int32_t timeUnit);

    // Answers that are only logged.
    void OnLogoutFinished(int32_t nCode, std::string message);
    void OnCancelLoginFinished(int32_t nCode, std::string message);
    void OnSetAutoLoginFinished(int32_t nCode, std::string message);
    void OnDelAccountHistoryFinished(int32_t nCode, std::string message);
    void OnClearAllThirdPartyAccountHistoryFinished(int32_t nCode, std::string message);
    void OnLoginByLoginUserInfosFinished(int32_t nCode, std::string message);

    LoginContext m_loginContext;
    int32_t m_stateCurrent = None;
    vorn::grand_account::ThirdPartyInfo m_thirdPartyInfo;
    QList<vorn::grand_account::AccountHistoryParam> m_listCommonHistory;
    QList<vorn::grand_account::ThirdPartyAccountHistoryParam> m_listThirdPartyHistory;
    std::vector<vorn::grand_account::AuthFactor> m_vecAuthFactors;
    QList<vorn::grand_account::LoginUserInfo> m_accountList;
    bool m_bAutoLogin = false;
    bool m_bLoginByUser = false;
    int32_t m_lastLoginType = vorn::grand_account::LAST_LOGIN_NONE;
    int32_t m_nLoadHistoryFlag = 0;
    vorn::grand_account::OperationFrequentInfo m_operationFrequentInfo;
    bool m_bQueryingThirdPartyInfo = false;
    int32_t m_nScanState = 0;
    bool m_bScanConfirmed = false;
    int32_t m_nPendingKickOfflineCode = vorn::kSuccessCode;
    vorn::grand_account::LoginUserInfos m_loginUserInfos;
    QString m_strVerifyCredential;
    // Every login attempt and every cancel gets a new number; answers carry the number of their attempt.
    quint64 m_nLoginAttempt = 0;
    // Only the answer to the latest enterprise-information query counts.
    quint64 m_nThirdPartyInfoRequest = 0;
    // A login was cancelled in the SDK and no other started since: a late logged-in notice is its.
    bool m_bLoginCancelled = false;
    // A nonce, scan or sign-on login runs while the state is None.
    bool m_bLoginRunningInNone = false;
    // SignalLogoutDone went out ahead of the SDK's logged-out notice (a password demand while signed in).
    bool m_bLogoutAnnounced = false;
    // The enterprise of this attempt is chosen; a second choice waits for the answer to the first.
    bool m_bEnterpriseChosen = false;
    // The progress window up is the one shown while a QR code is prepared, not a login's.
    bool m_bQrProgress = false;
};
