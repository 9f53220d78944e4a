#pragma once

#include "vorn/Backend.h"
#include "vorn/grand_account.h"

#include <QString>
#include <QVariantList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace vorn {

// Keeps this client's session across a restart of the service, which forgets its sessions: the SDK's
// silent relogin. When the client signs in it notes the session's token and the saved record (with its
// device token) that sign-in left; when the notice stream comes back and the service no longer knows the
// session, it signs in again with that record, and the service's logged-in notice tells the engine (a
// relogin). When that is refused, or no record with a device token is there, the client hears a relogin
// failure and is signed out, rather than stay signed in to a session that is gone. A sign-in the service
// finished while the stream was away (its logged-in notice lost with it) is told to the client once the
// stream is back. The work runs on a thread of its own, in the order the notices came, so that a slow
// service never holds the notices up.
class RemoteSessionKeeper
{
public:
    // Makes one call to the service and answers it (an immediate operation or one with a completion).
    using CallFn = std::function<SdkAnswer(const QString& op, const QVariantList& args, bool immediate)>;
    // Raises an observer notice on this client, as if the service had sent it.
    using RaiseFn = std::function<void(const QString& signal, const QVariantList& args)>;

    RemoteSessionKeeper(CallFn call, RaiseFn raise);
    ~RemoteSessionKeeper();

    // Every notice the stream brought, after it was raised.
    void OnNotice(const QString& signal);
    // The stream is connected again after it was lost.
    void OnReconnected();
    // Takes no more work and waits for the work in hand; the owner cancels the calls it is making first.
    void Stop();

private:
    enum class Task
    {
        Remember,
        Forget,
        Resume
    };

    struct Resume
    {
        std::string sessionToken;
        std::string accountId;
        bool thirdParty = false;
        grand_account::AccountHistoryParam common;
        grand_account::ThirdPartyAccountHistoryParam enterprise;
        bool hasCredential = false;
    };

    void Queue(Task task);
    void Run();
    // On the keeper's thread.
    void Remember();
    void ResumeSession();
    void Fail(int32_t code, const std::string& message);

    CallFn m_call;
    RaiseFn m_raise;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks; // under m_mutex
    bool m_bStopping = false; // under m_mutex
    std::optional<Resume> m_resume; // the keeper's thread only; set while this client is signed in
    std::thread m_worker;
};

} // namespace vorn
