#pragma once

// The embedded account service: a Backend that stands in for the cloud inside the client process,
// so the client signs in on a machine without network.
//
// It runs on a thread of its own. Invoke returns at once and the completion is called from that
// thread after the answer delay; InvokeNow blocks the caller until the service has answered (it
// runs directly when called from the service's thread). Notices are raised through the observer
// bridges, which deliver them queued on the GUI thread, after the answer of the request that
// caused them.
//
// A service made held (Begin::Held) does nothing until Start(): no thread work, no store, no demo
// accounts, no key. Meanwhile Invoke and the settings (SetCodeSink, SetClock, SetScanSchedule,
// SetScanIdentities, SetSavedAccountsAwaySink) are kept in the order they came and handed over at the
// start, where the answers follow as usual. InvokeNow of a setting the client sends at every start
// (SetLanguage, SetDispatcherHost, sip_account::SetCallBitRate) with a value the service takes is
// answered at once and kept like the rest. profile::GetIntProfile is answered from the store alone,
// opened on the service's thread (at once without a store file); a store that takes longer than a
// moment to open gets a log line and the answer a new store gives. Whatever else must answer or act
// now (InvokeNow, WaitUntilReady and the developer controls) starts the service first, with a log
// line naming it, and is answered after what was kept before it.
//
// State lives in "<dataFolder>/local_account_service.sqlite" (a damaged store is renamed to
// "<name>.bad-<timestamp>" and a fresh one started). Saved histories are sealed with the
// installation key "<dataFolder>/.keys/sdk.key" (in the desktop's keychain once one has taken it);
// remembered sign-ins hold a device token the service issued, never the typed password, and the store
// keeps only a SHA-256 hash of each token, sign-on ticket and nonce. The key is read beside the service:
// history and auto-login requests are answered once it is there. When the key lives in a keychain that
// can not be reached, the saved accounts are unavailable for the run (history requests answer 901072,
// auto-login is off, sign-ins are not saved) and kept untouched for a later run.
//
// Besides passwords and SMS codes it answers:
// - two-factor accounts: their password sign-in raises SignalOnNeedTwoFactorAuth; the code (mobile
//   or e-mail factor) or second password then completes it; a factor type the account does not
//   have answers 901057;
// - accounts marked to set a password: an SMS sign-in raises SignalOnPasswordNeedSet instead of
//   signing in;
// - the QR-code scan, advanced by a schedule (SetScanSchedule) and confirming a demo account with
//   0, 1 or 2 identities (SetScanIdentities); 0 needs BindWeChatMobile with an SMS code;
// - single sign-on: GetSsoUrl hands out the sign-on page, served over HTTP on a random port of
//   127.0.0.1, with a one-time ticket (ten minutes, one use); the page links back with
//   "corvane://account.corvane.local/ssologin?ticket=..&account=..&domain=..", which the client's "corvane"
//   scheme handler (or the field of the signing-in window) brings back;
// - nonce links made by MakeNonceLink, each good for one LoginByNonceId within ten minutes.

#include "vorn/Backend.h"
#include "vorn/VornSdkGlobal.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace vorn {

namespace local {
class LocalServiceCore;
class SharedAccountState;
}
namespace grand_account {
class GrandAccountObserverWerr;
}
namespace login_scan_controller {
class LoginScanControllerObserverWerr;
}

class VORNSDK_EXPORT LocalAccountService : public Backend
{
public:
    // Receives each code the service "sends": the masked number ("+86 138****0000") or e-mail
    // address ("d***@corvane.local") and the code. Called on the service's thread.
    using CodeSink = std::function<void(const QString& maskedTarget, const QString& code)>;

    static constexpr int kDefaultAnswerDelayMs = 300;
    static constexpr int kDefaultScanScannedAfterMs = 5000;
    static constexpr int kDefaultScanConfirmedAfterMs = 5000;
    static constexpr int kDefaultScanExpireAfterMs = 120 * 1000;

    enum class Begin { Now, Held };

    // Opens (or creates) the store in `dataFolder` and reads the demo accounts; bad files are
    // logged and replaced or skipped, never fatal. Needs a QCoreApplication (the service thread
    // runs an event loop). Returns at once: the store opens on the service thread, ahead of every request.
    // Held, all of that waits for Start().
    LocalAccountService(const QString& dataFolder, const QString& demoAccountsPath, Begin begin = Begin::Now);
    // Stops the thread; answers still waiting for their delay are dropped, and so are the calls a service
    // that never started kept.
    ~LocalAccountService() override;
    // Lets a held service begin; nothing when it runs already. Any thread.
    void Start();
    bool IsHeld() const;
    // Blocks until the store is open, the installation key read and, when new, both written to disk
    // (requests wait on their own; this is for callers that read files).
    void WaitUntilReady();

    // Told once, on the service's thread, when the saved accounts can not be opened in this run because
    // their key lives in a keychain that does not give it; at once when that is known already.
    using NoticeSink = std::function<void()>;
    void SetSavedAccountsAwaySink(NoticeSink sink);

    LocalAccountService(const LocalAccountService&) = delete;
    LocalAccountService& operator=(const LocalAccountService&) = delete;

    // Delay of callback answers, for requests made from now on.
    void SetAnswerDelay(int ms);
    int AnswerDelay() const;

    // Replaces where codes go; the default prints "SMS code for <number>: <code>" (or "E-mail code
    // for <address>: <code>") to stdout. An empty sink restores the default.
    void SetCodeSink(CodeSink sink);

    // For a server that gives each client a service of its own, all three before Start() of a held service
    // (later they are refused with a log line): what the clients share (accounts, passwords, tokens, tickets,
    // codes, locks, devices signed in; by default this service's own store and memory), the client's id as
    // the shared device list names it, and the bridges this service's notices are raised on (by default the
    // SDK's single ones).
    void SetSharedState(std::shared_ptr<local::SharedAccountState> shared);
    void SetClientId(const QString& clientId);
    // The server's key that verification codes are kept under in the shared state, so that a row read from its
    // database does not give a code away; before Start(). Without one a code is kept as its plain hash.
    void SetCodeKey(const QByteArray& key);
    void SetObservers(std::shared_ptr<grand_account::GrandAccountObserverWerr> account,
                      std::shared_ptr<login_scan_controller::LoginScanControllerObserverWerr> scan);
    // True when closing the service loses nothing kept in memory: nobody signed in or signing in, no code,
    // scan or sign-on page open, no answer waiting. Runs on the service's thread.
    bool IsIdle();

    QString DataFolder() const { return m_strDataFolder; }
    QString StorePath() const;

    // Developer controls. Each runs on the service's thread and returns when done; the notices it
    // raises arrive later on the GUI thread.
    // Ends the session and raises SignalOnKickedOffline(code, ...) then SignalOnLoggedOut; nothing
    // when nobody is signed in.
    void KickOffline(int32_t code);
    // Publishes a new policy version, withdraws the agreement, raises SignalOnPrivacyPolicyChanged.
    void ChangePrivacyPolicy();
    // Raises SignalOnReLoginFailed(code, ...); the session stays unless `endSession`, which then ends
    // it with SignalOnLoggedOut (a silent sign-in that can not succeed any more).
    void FailRelogin(int32_t code, bool endSession = false);
    // Changes the signed-in user's display name and raises SignalOnUserInfo, then
    // SignalOnLoginUserInfoChange(code, ...); nothing when nobody is signed in.
    void ChangeUserInfo(int32_t code = kSuccessCode);
    // Timing of QR codes opened from now on, in ms, 0 for never: a code is scanned
    // `scannedAfterMs` after it is ready, confirmed `confirmedAfterMs` after the scan, and expires
    // `expireAfterMs` after it is ready unless confirmed first. Negative values count as 0.
    void SetScanSchedule(int scannedAfterMs, int confirmedAfterMs, int expireAfterMs);
    // How many identities a confirmed scan offers: 0 (not bound to a mobile yet), 1 or 2; others
    // are clamped. Read when a code is confirmed.
    void SetScanIdentities(int count);
    // "corvane://account.corvane.local/joinmeeting?nonceId=<nonce>&number=<number>" signing in the demo phone account;
    // empty when the demo accounts have none.
    QString MakeNonceLink(const QString& number);
    // Replaces the clock (ms since the epoch) that tickets, nonces, codes and locks are timed by; an empty
    // function restores the wall clock. For tests.
    void SetClock(std::function<qint64()> clock);

    void Invoke(const QString& op, const QVariantList& args, Completion done) override;
    SdkAnswer InvokeNow(const QString& op, const QVariantList& args) override;

private:
    // Runs `task` on the service's thread and waits for it; a held service is started for `why` first.
    void RunOnService(const char* why, const std::function<void()>& task);
    // Queues `task` for the service's thread, behind everything queued before; kept while held.
    void Post(std::function<void()> task);
    // Keeps `task` for the start and answers true while held; false (and nothing kept) once running.
    bool KeepWhileHeld(std::function<void()> task);
    // Starts a held service for a call that can not wait, with a log line naming it.
    void StartFor(const QString& why);
    // Lets a held service's thread run for a question the store alone answers, the kept calls still kept;
    // false once the service runs.
    bool WakeWhileHeld(const QString& why);
    // With m_mutex held.
    void StartLocked();
    // Runs `set` on the core before its thread starts; false (and a log line naming `what`) once it has.
    bool BeforeStart(const char* what, const std::function<void()>& set);

    QString m_strDataFolder;
    std::unique_ptr<QThread> m_pThread;
    local::LocalServiceCore* m_pCore = nullptr;
    std::atomic<int> m_nAnswerDelayMs{kDefaultAnswerDelayMs};
    mutable std::mutex m_mutex;
    bool m_bHeld = false;
    bool m_bThreadStarted = false;
    std::vector<std::function<void()>> m_held;
};

} // namespace vorn
