#pragma once

#include "RemoteSessionKeeper.h"
#include "account_service.grpc.pb.h"

#include <grpcpp/security/credentials.h>

#include "DeviceCredential.h"

#include "vorn/Backend.h"
#include "vorn/RemoteService.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace vorn {

class RemoteSignOnPage;

// The SDK's backend seam over the network (see vorn/RemoteService.h). Thread-safe; the notice stream runs
// on a thread of its own and raises the observer bridges' signals from there, as the other backends do
// from theirs.
//
// The settings that say how this client reaches the service stay with the client and are not sent: the
// dispatcher host (answered as the service's address; another one is refused, the service being chosen at
// start) and the proxy (host, port, type, user and password), through which the connection is made with
// HTTP CONNECT. A changed proxy makes a new connection for the calls from then on.
//
// Single sign-on: the service answers GetSsoUrl of a remote client with the sign-on page's fields, and the
// page is served here, on this machine's loopback address where the browser can reach it (RemoteSignOnPage).
class RemoteBackend final : public Backend
{
public:
    // Null, with the reason in `error`, for settings that can not work.
    static std::unique_ptr<RemoteBackend> Create(const RemoteServiceSettings& settings, QString* error);
    ~RemoteBackend() override;

    void Invoke(const QString& op, const QVariantList& args, Completion done) override;
    SdkAnswer InvokeNow(const QString& op, const QVariantList& args) override;

private:
    // One channel to the service, as the proxy settings were when it was made. Calls keep theirs alive.
    struct Connection
    {
        QString address;
        QString route;              // "" or " through the proxy host:port", for messages
        QString refusal;            // set: the settings can not work, every call answers this
        std::shared_ptr<grpc::Channel> channel;
        std::unique_ptr<corvane::account::v1::AccountService::Stub> stub;
    };

    struct Proxy
    {
        QString host;
        int port = 0;
        int type = 0;               // 0 none, 1 HTTP, 2 SOCKS5, as the SDK's SetProxyAuth takes it
        QString user;
        QString password;
    };

    // What a call's completion may still need once the backend is gone.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool bStopping = false;
        bool bRetry = false;        // the stream may try again at once: a call got through, the route changed
        // Calls in flight, cancelled and waited for when the backend goes; what their completions held (the
        // connection, the call's context, which holds the channel too), let go here rather than on gRPC's own
        // thread, where the last one would take the channel along.
        std::set<grpc::ClientContext*> calls;
        std::vector<std::shared_ptr<void>> retired;
    };

    RemoteBackend(const RemoteServiceSettings& settings, const grpc::SslCredentialsOptions& tls,
                  const DeviceCredential& credential);
    // Names this client on a call or stream.
    void Identify(grpc::ClientContext* context) const;
    // Under m_pShared->mutex.
    void Reconnect();
    // The current connection; lets go of those the finished calls handed back.
    std::shared_ptr<Connection> Current() const;
    // Answers the settings kept on this side; nothing for the operations the service answers.
    std::optional<SdkAnswer> AnswerHere(const QString& op, const QVariantList& args);
    // One call answered on this thread, within the call's deadline.
    SdkAnswer CallNow(const QString& op, const QVariantList& args, bool immediate);
    void RunNotices();
    // The notice's signal once it was raised, or empty when it could not be.
    QString RaiseNotice(const corvane::account::v1::Notice& notice) const;
    bool Raise(const QString& signal, const QVariantList& args) const;
    void MakeRaisers(const RemoteServiceSettings& settings);
    // The SDK's answer for a call the transport failed.
    static SdkAnswer Unreachable(const Connection& connection, const QString& op, const grpc::Status& status);

    const QString m_strAddress;
    const int m_nCallTimeoutMs;
    const grpc::SslCredentialsOptions m_tls;
    const DeviceCredential m_credential;
    QHash<QString, std::function<void(const QVariantList&)>> m_raisers;    // by notice name
    std::shared_ptr<Shared> m_pShared;
    // Held by the calls of single sign-on too, which may complete after the backend went.
    std::shared_ptr<RemoteSignOnPage> m_pSignOnPage;
    Proxy m_proxy;                                              // under m_pShared->mutex
    std::shared_ptr<Connection> m_pConnection;                  // under m_pShared->mutex
    std::shared_ptr<grpc::ClientContext> m_pStreamContext;     // under m_pShared->mutex
    RemoteSessionKeeper m_keeper;                               // on the notice thread
    std::thread m_noticeThread;
};

} // namespace vorn
