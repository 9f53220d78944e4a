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
// State lives in "<dataFolder>/local_account_service.sqlite" (a damaged store is renamed to
// "<name>.bad-<timestamp>" and a fresh one started). Saved histories are sealed with the
// installation key "<dataFolder>/.keys/sdk.key"; remembered sign-ins hold a device token the service
// issued, never the typed password, and the store keeps only a SHA-256 hash of each token.

#include "vorn/Backend.h"
#include "vorn/VornSdkGlobal.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QThread;

namespace vorn {

namespace local {
class LocalServiceCore;
}

class VORNSDK_EXPORT LocalAccountService : public Backend
{
public:
    // Receives each SMS code the service "sends": the masked number ("+86 138****0000") and the
    // code. Called on the service's thread.
    using CodeSink = std::function<void(const QString& maskedTarget, const QString& code)>;

    static constexpr int kDefaultAnswerDelayMs = 300;

    // Opens (or creates) the store in `dataFolder` and reads the demo accounts; bad files are
    // logged and replaced or skipped, never fatal. Needs a QCoreApplication (the service thread
    // runs an event loop); returns once the service is ready.
    LocalAccountService(const QString& dataFolder, const QString& demoAccountsPath);
    // Stops the thread; answers still waiting for their delay are dropped.
    ~LocalAccountService() override;

    LocalAccountService(const LocalAccountService&) = delete;
    LocalAccountService& operator=(const LocalAccountService&) = delete;

    // Delay of callback answers, for requests made from now on.
    void SetAnswerDelay(int ms);
    int AnswerDelay() const;

    // Replaces where SMS codes go; the default prints "SMS code for <number>: <code>" to stdout.
    // An empty sink restores the default.
    void SetCodeSink(CodeSink sink);

    QString DataFolder() const { return m_strDataFolder; }
    QString StorePath() const;

    // Developer controls. Each runs on the service's thread and returns when done; the notices it
    // raises arrive later on the GUI thread.
    // Ends the session and raises SignalOnKickedOffline(code, ...) then SignalOnLoggedOut; nothing
    // when nobody is signed in.
    void KickOffline(int32_t code);
    // Publishes a new policy version, withdraws the agreement, raises SignalOnPrivacyPolicyChanged.
    void ChangePrivacyPolicy();
    // Raises SignalOnReLoginFailed(code, ...); the session stays.
    void FailRelogin(int32_t code);
    // Changes the signed-in user's display name and raises SignalOnUserInfo, then
    // SignalOnLoginUserInfoChange(code, ...); nothing when nobody is signed in.
    void ChangeUserInfo(int32_t code = kSuccessCode);

    void Invoke(const QString& op, const QVariantList& args, Completion done) override;
    SdkAnswer InvokeNow(const QString& op, const QVariantList& args) override;

private:
    void RunOnService(const std::function<void()>& task);

    QString m_strDataFolder;
    std::unique_ptr<QThread> m_pThread;
    local::LocalServiceCore* m_pCore = nullptr;
    std::atomic<int> m_nAnswerDelayMs{kDefaultAnswerDelayMs};
};

} // namespace vorn
