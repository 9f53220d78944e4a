#pragma once

#include "DemoAccountDirectory.h"
#include "LocalAbilityAnswers.h"
#include "LocalAccountStore.h"
#include "LocalHistoryVault.h"
#include "LocalLoginGuard.h"
#include "LocalScanSession.h"
#include "LocalSecretBox.h"
#include "LocalVerifyCodes.h"
#include "SharedAccountState.h"

#include "vorn/Backend.h"
#include "vorn/grand_account.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <memory>

class QThread;
class QTimer;

namespace vorn {
namespace grand_account {
class GrandAccountObserverWerr;
}
namespace login_scan_controller {
class LoginScanControllerObserverWerr;
}

namespace local {

class LocalSignOnPage;

// The account service itself. Lives on the service's own thread; every member is touched only
// there. Requests arrive as queued calls, answers leave through the completions, notices through
// the observer bridges' signals (which reach the GUI thread queued, after the answer that caused
// them when both come from one request).
class LocalServiceCore : public QObject
{
    Q_OBJECT

public:
    LocalServiceCore(const QString& dataFolder, const QString& demoAccountsPath);
    ~LocalServiceCore() override;

    void Start();
    void Shutdown();
    // An operation whose answer the store alone gives, the same before and after any request: the profile,
    // which the service writes and no request changes.
    static bool AnsweredFromStoreAlone(const QString& op);
    // Answers such an operation, opening the store first when Start has not run yet; the rest of the start
    // still waits for Start.
    SdkAnswer AnswerFromStore(const QString& op, const QVariantList& args);
    // The answer a new store gives to such an operation, for when the store is late.
    static SdkAnswer DefaultProfileAnswer(const QString& op, const QVariantList& args);
    // Writes a new store and its key to disk now rather than once the service is idle.
    void FinishSetup();
    // Blocks until the work on the installation key (reading it, moving it to the keychain) is done and
    // answers what waited for the key.
    void WaitForKey();
    // Told once, on the service's thread, when the saved accounts can not be opened in this run (their
    // key is away); at once when that is known already.
    void SetSavedAccountsAwaySink(std::function<void()> sink);

    // A setting the client sends at every start, with arguments the service takes: answered as success
    // without the store, so a service that has not started can answer it at once and store it once it runs.
    static bool TakenWithoutStore(const QString& op, const QVariantList& args);

    // Answers after `delayMs` (at once when 0 or less, still from the event loop).
    void Enqueue(const QString& op, const QVariantList& args, Completion done, int delayMs);
    SdkAnswer AnswerNow(const QString& op, const QVariantList& args);

    void SetCodeSink(LocalVerifyCodes::Sink sink);

    // What this service shares with other clients (and instances): before Start. Without one the core keeps
    // it in its own store and memory (LocalSharedState).
    void SetSharedState(std::shared_ptr<SharedAccountState> shared);
    // The device this service answers for, as the shared state's device list names it; before Start.
    void SetClientId(const QString& clientId) { m_strClientId = clientId; }
    // The key verification codes are kept under (LocalVerifyCodes::SetKey); before Start.
    void SetCodeKey(const QByteArray& key) { m_codes.SetKey(key); }
    // Where notices go instead of the SDK's bridges (a server gives each client its own); before Start.
    void SetObservers(std::shared_ptr<grand_account::GrandAccountObserverWerr> account,
                      std::shared_ptr<login_scan_controller::LoginScanControllerObserverWerr> scan);
    // True when closing the service now loses nothing: no session or sign-in in progress, no code, scan or
    // sign-on page open, no answer or saved sign-in waiting.
    bool IsIdle() const;

    void KickOffline(int32_t code);
    void ChangePrivacyPolicy();
    void FailRelogin(int32_t code, bool endSession);
    void ChangeUserInfo(int32_t code);
    void SetScanSchedule(const LocalScanSession::Schedule& schedule);
    void SetScanIdentities(int count);
    // Empty when no demo account can take nonce links.
    QString MakeNonceLink(const QString& number);
    // Replaces the wall clock (ms since the epoch) that tickets, codes and locks are timed by; empty restores it.
    void SetClock(std::function<qint64()> clock);

private:
    using User = DemoAccountDirectory::User;
    using Identity = DemoAccountDirectory::Identity;
    using Enterprise = DemoAccountDirectory::Enterprise;

    struct Reply
    {
        SdkAnswer answer;
        QList<std::function<void()>> after;     // notices that follow the answer
    };

    using Handler = Reply (LocalServiceCore::*)(const QString& op, const QVariantList& args);

    // How a sign-in came in; decides what history record it leaves behind.
    struct LoginContext
    {
        bool thirdParty = false;
        QString userName;
        int32_t accountType = grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD;
        QString thirdPartyDomain;
        QString partyId;
        QString recordedAccountId;
        bool rememberChoice = false;
    };

    struct Session
    {
        bool signedIn = false;
        QString userId;
        QString accountId;
        QString sessionToken;
        // The hash of the device token this sign-in left in the saved accounts; revoked when another device
        // signs this one out, so that the device can not sign itself back in with it.
        QString deviceTokenHash;
        LoginContext context;
    };

    struct PendingChoice
    {
        bool active = false;
        QString userId;
        QStringList accountIds;
        LoginContext context;
    };

    // A sign-in that passed its password and waits for the second factor.
    struct PendingSecondFactor
    {
        bool active = false;
        QString userId;
        LoginContext context;
    };

    // What a confirmed scan (or the binding after it) lets LoginByLoginUserInfos sign in with.
    // Without a user the scanned account is not bound to a mobile number yet.
    struct ScanGrant
    {
        QString loginTicket;
        QString userId;
        QStringList accountIds;
    };

    void RegisterHandlers();
    // The store and its defaults: the first part of Start, which a profile question may need sooner.
    void OpenStore();
    // Settings a client sends again at every start: losing them with a setup that never reached the disk
    // costs nothing.
    static bool ResentAtEveryStart(const QString& op);
    Reply Handle(const QString& op, const QVariantList& args);
    void WriteDefaults();
    // The profile a new store starts with; false for a key it does not have.
    static bool DefaultProfile(const QString& key, qint64* value);
    static Reply ProfileReply(bool found, qint64 value);
    // After a request while a new store's setup is pending: commits it when the request changed the store
    // (settings the client sends at every start excepted), else puts the commit off until the service is idle.
    void AfterRequestDuringSetup(const QString& op, qint64 changesBefore);
    void Deliver(const Reply& reply, const Completion& done);
    // Answers now, or once the key is read when the operation needs it.
    void Answer(const QString& op, const QVariantList& args, const Completion& done);
    static bool NeedsKey(const QString& op);
    // Runs `work` (which may block on the keychain) on a thread of its own, then `then` on the service's thread.
    void RunKeyWork(std::function<void()> work, std::function<void()> then);
    void FinishKeyWork();
    // Ends the key work in hand without waiting on a keychain that does not answer.
    void LeaveKeyWork();
    void OnKeyLoaded(const LocalSecretBox& loaded);
    void TellSavedAccountsAway();
    static Reply SavedAccountsAway();

    static Reply Ok(const QVariant& payload = QVariant());
    static Reply Fail(int32_t code, const char* message);
    static Reply SharedStateAway(const QString& op);
    // Uses up a verification code; the failure reply when it is missing, expired or wrong.
    std::optional<Reply> ConsumeCode(const QString& key, int purpose, const QString& code);

    // --- sign-in ---
    Reply CheckPassword(const User& user, const QString& password, const LoginContext& context);
    Reply PassFirstFactor(const User& user, const LoginContext& context);
    Reply StartSecondFactor(const User& user, const LoginContext& context);
    Reply LoginWithToken(const QString& userName, const QString& token, const LoginContext& context);
    Reply LoginWithSsoCredential(const QString& credential, const std::string& algorithm, LoginContext context);
    // The user a saved device token signs in, when it is valid for the record's user name.
    const User* TokenUser(const QString& userName, const QString& token, const LoginContext& context) const;
    Reply ContinueWithUser(const User& user, const LoginContext& context);
    Reply CompleteLogin(const User& user, const Identity& identity, const LoginContext& context);
    void SaveHistory(const User& user, const Identity& identity, const LoginContext& context);
    void RetireToken(const std::string& token, const std::string& keep = std::string());
    void EndSession();
    // Records this device as signed in to the user; the devices the user's policy signs out are told.
    void ClaimDevice(const User& user);
    void RaiseLockNotice(qint64 remainingMs);
    const User* RegisterByPhone(const QString& phoneKey);
    // Adds the accounts registered through the shared state that the directory does not know yet.
    void LoadRegisteredAccounts();
    // The directory's user, or one another client of the service registered since.
    const User* FindUserByLoginName(const QString& name);
    const User* UserOfRecord(const QString& userName, const LoginContext& context) const;
    static QString FactorDestination(const User& user, int factorType);
    static const DemoAccountDirectory::SecondFactor* FactorOf(const User& user, int factorType);
    static LoginContext ContextOf(const User& user);
    QString SsoAccountIdOf(const User& user, const QString& partyId) const;
    void OnScanStatus(login_scan_controller::ScanType type, login_scan_controller::ScanStatus status);
    void IssueScanGrant();
    grand_account::LoginUserInfos ScanInfos() const;
    // Makes the sign-on page on first use and has it listen; false when it can not be had.
    bool OpenSignOnPage();
    // Closes the sign-on page once no ticket it hands on is live.
    void UpdateSignOnPage();
    qint64 Now() const;

    grand_account::LoginUserInfo MakeInfo(const User& user, const Identity& identity) const;
    grand_account::LoginUserInfos MakeInfos(const User& user, const QList<Identity>& identities,
                                            const LoginContext& context) const;
    LocalAbilityAnswers::Subject CurrentSubject() const;
    const User* CurrentUser() const;
    const Identity* CurrentIdentity() const;
    QString ServerName() const;
    QString PolicyVersion() const;
    bool SanitizeToken(std::string* password, std::string* tokenAlgorithm, const QString& userName,
                       const LoginContext& context) const;

    // --- handlers: sign-in ---
    Reply OnLogin(const QString& op, const QVariantList& args);
    Reply OnLoginThirdParty(const QString& op, const QVariantList& args);
    Reply OnLoginByHistory(const QString& op, const QVariantList& args);
    Reply OnLoginThirdPartyByHistory(const QString& op, const QVariantList& args);
    Reply OnSetEnterprise(const QString& op, const QVariantList& args);
    Reply OnCancelLogin(const QString& op, const QVariantList& args);
    Reply OnLogout(const QString& op, const QVariantList& args);
    Reply OnLoginByLoginUserInfos(const QString& op, const QVariantList& args);
    Reply OnLoginByNonceId(const QString& op, const QVariantList& args);
    Reply OnDiscardNonceId(const QString& op, const QVariantList& args);
    // --- history and auto-login ---
    Reply OnGetAccountHistoryByType(const QString& op, const QVariantList& args);
    Reply OnGetThirdPartyAccountHistory(const QString& op, const QVariantList& args);
    Reply OnSetAccountHistory(const QString& op, const QVariantList& args);
    Reply OnSetThirdPartyAccountHistory(const QString& op, const QVariantList& args);
    Reply OnDelAccountHistory(const QString& op, const QVariantList& args);
    Reply OnClearAllThirdPartyAccountHistory(const QString& op, const QVariantList& args);
    Reply OnGetAutoLogin(const QString& op, const QVariantList& args);
    Reply OnSetAutoLogin(const QString& op, const QVariantList& args);
    Reply OnCheckAndDoAutoLogin(const QString& op, const QVariantList& args);
    Reply OnGetLogoutFlag(const QString& op, const QVariantList& args);
    // --- codes and passwords ---
    Reply OnSendMobileVerifyCode(const QString& op, const QVariantList& args);
    Reply OnCheckMobileVerifyCode(const QString& op, const QVariantList& args);
    Reply OnSendTwoFactorCode(const QString& op, const QVariantList& args);
    Reply OnCheckTwoFactorCode(const QString& op, const QVariantList& args);
    Reply OnSetNewPassword(const QString& op, const QVariantList& args);
    // --- enterprise sign-on ---
    Reply OnQueryThirdPartyAuthInfoV3(const QString& op, const QVariantList& args);
    Reply OnQueryThirdPartyAuthInfoByMailSuffix(const QString& op, const QVariantList& args);
    Reply OnGetSsoUrl(const QString& op, const QVariantList& args);
    Reply OnCancelSsoLogin(const QString& op, const QVariantList& args);
    // Spends every live sign-on ticket and closes the page: the attempt that had it is over.
    void RevokeSignOnTickets(const char* why);
    Reply OnQuerySsoAuthInfoV4(const QString& op, const QVariantList& args);
    // --- privacy policy ---
    Reply OnGetAgreePrivacyPolicy(const QString& op, const QVariantList& args);
    Reply OnSetAgreePrivacyPolicy(const QString& op, const QVariantList& args);
    Reply OnIsPrivacyPolicyNeedAlert(const QString& op, const QVariantList& args);
    Reply OnSetPrivacyPolicyClosed(const QString& op, const QVariantList& args);
    // --- signed-in identity ---
    Reply OnGetLoginUserInfos(const QString& op, const QVariantList& args);
    Reply OnGetCurrentLoginInfo(const QString& op, const QVariantList& args);
    Reply OnGetAdditionalInfo(const QString& op, const QVariantList& args);
    // --- settings ---
    Reply OnGetStringSetting(const QString& op, const QVariantList& args);
    Reply OnSetStringSetting(const QString& op, const QVariantList& args);
    Reply OnGetBoolSetting(const QString& op, const QVariantList& args);
    Reply OnSetBoolSetting(const QString& op, const QVariantList& args);
    Reply OnSetProxyPort(const QString& op, const QVariantList& args);
    Reply OnSetProxyAuth(const QString& op, const QVariantList& args);
    Reply OnGetIntProfile(const QString& op, const QVariantList& args);
    Reply OnSetCallBitRate(const QString& op, const QVariantList& args);
    // --- QR code ---
    Reply OnOpenLoginUrl(const QString& op, const QVariantList& args);
    Reply OnGetLoginUrl(const QString& op, const QVariantList& args);
    Reply OnCloseLoginUrl(const QString& op, const QVariantList& args);
    Reply OnGetWeChatLoginConfirmedInfo(const QString& op, const QVariantList& args);
    Reply OnBindWeChatMobile(const QString& op, const QVariantList& args);
    // --- abilities ---
    Reply OnAbility(const QString& op, const QVariantList& args);
    Reply OnQueryMetaInfo(const QString& op, const QVariantList& args);

    QString m_strDataFolder;
    QString m_strDemoAccountsPath;
    LocalSecretBox m_box;
    LocalAccountStore m_store;
    LocalHistoryVault m_vault;
    DemoAccountDirectory m_directory;
    LocalLoginGuard m_guard;
    LocalVerifyCodes m_codes;

    QHash<QString, Handler> m_handlers;
    // The key is read off this thread: until it is there, what needs it waits, in the order it came.
    bool m_bKeyPending = false;
    struct WaitingForKey
    {
        bool bRequest = false;      // an answer someone waits for, rather than a sign-in to save
        std::function<void()> task;
    };
    QList<WaitingForKey> m_waitingForKey;
    QThread* m_pKeyWorker = nullptr;
    std::function<void()> m_keyWorkDone;
    int m_nKeyWork = 0;
    std::function<void()> m_savedAccountsAwaySink;
    bool m_bSavedAccountsAwayTold = false;
    QSet<QTimer*> m_pendingAnswers;
    QTimer* m_pSetupCommit = nullptr;
    QElapsedTimer m_setupAge;
    LocalScanSession* m_pScan = nullptr;
    int m_nScanIdentities = 1;
    ScanGrant m_scanGrant;
    LocalSignOnPage* m_pSignOn = nullptr;
    QTimer* m_pSignOnWatch = nullptr;
    QHash<QString, qint64> m_liveSignOnTickets;          // expiry by hash of the ticket
    std::function<qint64()> m_clock;
    int32_t m_nProxyType = 0;       // the proxy's sign-in is held for this run only, never stored
    QString m_strProxyUser;

    Session m_session;
    PendingChoice m_choice;
    PendingSecondFactor m_secondFactor;
    int32_t m_lastRunType = grand_account::LAST_LOGIN_NONE;
    bool m_bStarted = false;
    bool m_bStoreOpen = false;

    std::shared_ptr<SharedAccountState> m_pShared;
    QString m_strClientId = QStringLiteral("local");

    std::shared_ptr<grand_account::GrandAccountObserverWerr> m_pAccountObserver;
    std::shared_ptr<login_scan_controller::LoginScanControllerObserverWerr> m_pScanObserver;
};

} // namespace local
} // namespace vorn
