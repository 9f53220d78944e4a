#pragma once

#include "NoticeHub.h"
#include "RequestLimiter.h"
#include "account_service.grpc.pb.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace vorn {
class Backend;
namespace grand_account {
class GrandAccountObserverWerr;
}
namespace login_scan_controller {
class LoginScanControllerObserverWerr;
}
namespace local {
class SharedAccountState;
}
} // namespace vorn

namespace corvane::accountd {

class ClientDirectory;

// Serves the account service over gRPC with TLS: the SDK's operations as calls, its observer signals as each
// client's notice stream.
//
// corvane-accountd gives every client a service of its own (ClientDirectory). A client names itself on every
// call and stream with two metadata entries, "corvane-client-id" (a UUID) and "corvane-client-secret" (32
// random bytes as hex), which the shared state admits: a new id is registered with the hash of its secret, a
// known id must bring the same secret. Anything else is UNAUTHENTICATED, with a log line naming the id only.
class AccountServer final : public corvane::account::v1::AccountService::WithCallbackMethod_Notices<
                                 corvane::account::v1::AccountService::Service>
{
public:
    struct Settings
    {
        QString listenAddress;      // "127.0.0.1:0" picks a free port
        QString certificateFile;    // PEM
        QString keyFile;            // PEM
        RequestLimiter::Limits limits;
    };

    // One service per client, admitted by `shared`.
    AccountServer(std::shared_ptr<ClientDirectory> clients, std::shared_ptr<vorn::local::SharedAccountState> shared);
    // One backend for every caller, unchecked, its notices on every stream: for tests that serve a stand-in.
    explicit AccountServer(std::shared_ptr<vorn::Backend> backend);
    ~AccountServer() override;

    // Starts listening; false with the reason in `error` (a file that can not be read, an address in use).
    bool Start(const Settings& settings, QString* error);
    // The port listened on, once started.
    int Port() const { return m_nPort; }
    // Refuses new calls, waits up to `graceMs` for those in flight to be answered, ends the streams.
    void Shutdown(int graceMs);

    grpc::Status Call(grpc::ServerContext* context, const corvane::account::v1::OperationCall* request,
                      corvane::account::v1::OperationAnswer* answer) override;
    // With gRPC's callback API: a waiting stream holds no thread.
    grpc::ServerWriteReactor<corvane::account::v1::Notice>* Notices(
        grpc::CallbackServerContext* context, const corvane::account::v1::NoticeRequest* request) override;

private:
    // Each observer signal of the bridges becomes a notice on the streams of `clientId`.
    static std::vector<QMetaObject::Connection> Route(vorn::grand_account::GrandAccountObserverWerr* account,
                                                      vorn::login_scan_controller::LoginScanControllerObserverWerr* scan,
                                                      const std::shared_ptr<NoticeHub>& hub,
                                                      const QString& clientId);
    // The client a call or stream comes from, admitted; a refusal otherwise.
    grpc::Status Admit(grpc::ServerContextBase* context, QString* clientId);

    std::shared_ptr<vorn::Backend> m_pBackend;
    std::shared_ptr<ClientDirectory> m_pClients;
    std::shared_ptr<vorn::local::SharedAccountState> m_pShared;
    std::mutex m_admittedMutex;
    QHash<QString, QString> m_admitted;     // client id to the hash of its secret, once the shared state took it
    std::unique_ptr<grpc::Server> m_pServer;
    // Shared with the routes from the clients' bridges, which may outlive the server by a notice.
    std::shared_ptr<NoticeHub> m_pHub = std::make_shared<NoticeHub>();
    NoticeHub& m_hub = *m_pHub;
    std::unique_ptr<RequestLimiter> m_pLimiter;
    std::vector<QMetaObject::Connection> m_connections;
    std::atomic<bool> m_bStopping{false};
    int m_nPort = 0;
};

} // namespace corvane::accountd
