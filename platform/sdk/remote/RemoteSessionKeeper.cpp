/*
 * Runs the session keeper's tasks on a worker thread of its own: notices and reconnections are
 * queued under m_mutex, and Run takes them one at a time in the order they came. Remember asks the
 * service for the current sign-in and picks the newest saved record from both histories. After a
 * reconnection, ResumeSession compares the service's current token with the remembered one. It
 * then does nothing, reports a sign-in that was missed, signs in again from the saved record, or
 * signs the client out. Every call goes through m_call and every notice through m_raise, and
 * m_resume is touched only on the worker thread.
 */
#include "RemoteSessionKeeper.h"

#include "vorn/Operations.h"
#include "vorn/RemoteService.h"

#include "ui_base/log/LogWrapperManager.h"

namespace vorn {

namespace ga = grand_account;
namespace names = op::grand_account;

namespace {

constexpr char kTag[] = "RemoteSessionKeeper";
// The service's answer to a saved sign-in it no longer takes.
constexpr int32_t kSavedSignInInvalidCode = 901009;

// A saved record can sign in again only when it carries both a password and a token algorithm;
// either one empty means no credential.
bool HasCredential(const std::string& password, const std::string& algorithm)
{
    return !password.empty() && !algorithm.empty();
}

// These codes mean the call got no answer, as opposed to a refusal. Such results leave the
// remembered session as it is, so a later reconnection can try again.
bool Unanswered(int32_t code)
{
    return code == kServiceUnreachableCode || code == kServiceTimeoutCode;
}

} // namespace

// The worker thread starts in the initializer list; m_worker is the last member declared, so the
// callbacks, mutex and queue it uses are already built.
RemoteSessionKeeper::RemoteSessionKeeper(CallFn call, RaiseFn raise)
    : m_call(std::move(call)),
      m_raise(std::move(raise)),
      m_worker([this] { Run(); })
{ }

RemoteSessionKeeper::~RemoteSessionKeeper()
{
    Stop();
}

// The join runs only while the thread is joinable, so the destructor's call after an explicit Stop
// does nothing more.
void RemoteSessionKeeper::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

// Only the LoggedIn and LoggedOut signals matter here; every other signal is ignored.
void RemoteSessionKeeper::OnNotice(const QString& signal)
{
    if (signal == QLatin1String("LoggedIn"))
        Queue(Task::Remember);
    else if (signal == QLatin1String("LoggedOut"))
        Queue(Task::Forget);
}

void RemoteSessionKeeper::OnReconnected()
{
    Queue(Task::Resume);
}

void RemoteSessionKeeper::Queue(Task task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(task);
    }
    m_wake.notify_all();
}

void RemoteSessionKeeper::Run()
{
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Stopping is checked before the queue, so tasks still queued when Stop is called are
            // dropped rather than run.
            m_wake.wait(lock, [this] { return m_bStopping || !m_tasks.empty(); });
            if (m_bStopping)
                return;
            task = m_tasks.front();
            m_tasks.pop_front();
        }
        switch (task) {
        case Task::Remember:
            Remember();
            break;
        case Task::Forget:
            // A sign-out drops what was remembered, so a later reconnection finds no session to
            // resume.
            m_resume.reset();
            break;
        case Task::Resume:
            ResumeSession();
            break;
        }
    }
}

void RemoteSessionKeeper::Remember()
{
    Resume resume;
    // This is asked as an immediate operation; a failed answer or an empty token leaves nothing to
    // resume.
    const SdkAnswer current = m_call(QLatin1String(names::GetCurrentLoginInfo), {}, true);
    const auto info = ValueOf<ga::CurrentLoginInfo>(current.payload, QLatin1String(names::GetCurrentLoginInfo));
    if (current.code != kSuccessCode || info.token.empty()) {
        // Signed out again already, or not heard: nothing to resume.
        m_resume.reset();
        return;
    }
    resume.sessionToken = info.token;
    resume.accountId = info.accountId;

    // The record this sign-in saved is the newest of all; it is taken only when it belongs to the session.
    const SdkAnswer common =
        m_call(QLatin1String(names::GetAccountHistoryByType), {QVariant::fromValue(std::vector<int32_t>())}, false);
    const SdkAnswer enterprise = m_call(QLatin1String(names::GetThirdPartyAccountHistory), {}, false);
    // The start value lies below any login time of zero or more, so the first such record is
    // taken. The comparison is strict, so on equal times the record seen first wins, a common one
    // over an enterprise one. For example, common records at 100 and 300 and an enterprise record
    // at 200 leave the common one at 300.
    int64_t newest = -1;
    for (const ga::AccountHistoryParam& record :
         ValueOf<std::vector<ga::AccountHistoryParam>>(common.payload, QLatin1String(names::GetAccountHistoryByType))) {
        if (record.lastLoginTime <= newest)
            continue;
        newest = record.lastLoginTime;
        resume.thirdParty = false;
        resume.common = record;
        // A common record matches the session when it names no account or names the session's own.
        resume.hasCredential = HasCredential(record.password, record.tokenAlgorithm)
            && (record.accountId.empty() || record.accountId == info.accountId);
    }
    for (const ga::ThirdPartyAccountHistoryParam& record : ValueOf<std::vector<ga::ThirdPartyAccountHistoryParam>>(
             enterprise.payload, QLatin1String(names::GetThirdPartyAccountHistory))) {
        if (record.lastLoginTime <= newest)
            continue;
        newest = record.lastLoginTime;
        resume.thirdParty = true;
        resume.enterprise = record;
        // An enterprise record matches when the session has no party id or has the same one.
        resume.hasCredential = HasCredential(record.password, record.tokenAlgorithm)
            && (info.partyId.empty() || record.partyId == info.partyId);
    }
    // A user of several enterprises comes back as the identity the session had, without being asked again.
    if (!resume.thirdParty && resume.common.accountId.empty())
        resume.common.accountId = info.accountId;
    ZV_LOG(8, kTag, "Signed in as {}; {}.", info.accountId,
           resume.hasCredential ? "a restart of the service is resumed with the saved sign-in"
                                : "no saved sign-in can resume the session after a restart of the service");
    m_resume = std::move(resume);
}

void RemoteSessionKeeper::ResumeSession()
{
    // This is copied first, because Remember below replaces m_resume.
    const std::optional<Resume> resume = m_resume;
    const SdkAnswer current = m_call(QLatin1String(names::GetCurrentLoginInfo), {}, true);
    if (Unanswered(current.code))
        return; // the next reconnection asks again
    const std::string token =
        ValueOf<ga::CurrentLoginInfo>(current.payload, QLatin1String(names::GetCurrentLoginInfo)).token;
    const bool signedIn = current.code == kSuccessCode && !token.empty();
    // The same token as before means the service kept the session, so nothing needs doing.
    if (signedIn && resume && token == resume->sessionToken) {
        ZV_LOG(8, kTag, "The account service still knows this client's session.");
        return;
    }
    if (signedIn) {
        // The service keeps a session per client (its device credential), so this one is this client's: a
        // sign-in finished while the stream was away, and its notice with it. The client hears it now.
        ZV_LOG(8, kTag, "The account service signed this client in while its notices were away.");
        m_raise(QStringLiteral("LoggedIn"), {});
        Remember();
        return;
    }
    // Nothing was remembered, so there is no session to resume or to report as lost.
    if (!resume)
        return;
    // The session is gone and no record can bring it back, so the client is signed out with the
    // saved-sign-in-invalid code.
    if (!resume->hasCredential) {
        Fail(kSavedSignInInvalidCode, "the service ended the session and no saved sign-in can resume it");
        return;
    }
    ZV_LOG(8, kTag, "The account service no longer knows this client's session; signing in again as {}.",
           resume->accountId);
    // The sign-in uses whichever history the remembered record came from.
    const SdkAnswer again = resume->thirdParty
        ? m_call(QLatin1String(names::LoginThirdPartyByHistory), {QVariant::fromValue(resume->enterprise)}, false)
        : m_call(QLatin1String(names::LoginByHistory), {QVariant::fromValue(resume->common)}, false);
    // Success: the service's logged-in notice follows on the stream and the session is remembered anew.
    if (again.code == kSuccessCode || Unanswered(again.code))
        return;
    // A refusal from the service is passed on with its own code and message.
    Fail(again.code, again.message);
}

// Forgets the session, then raises ReLoginFailed with the code and message, followed by LoggedOut,
// in that order.
void RemoteSessionKeeper::Fail(int32_t code, const std::string& message)
{
    m_resume.reset();
    ZV_LOG(4, kTag, "The session could not be resumed [{} {}]; signing out.", code, message);
    m_raise(QStringLiteral("ReLoginFailed"), {QVariant::fromValue(code), QVariant::fromValue(message)});
    m_raise(QStringLiteral("LoggedOut"), {});
}

} // namespace vorn
