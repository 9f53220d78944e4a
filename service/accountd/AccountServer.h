#pragma once

#include "NoticeHub.h"
#include "account_service.grpc.pb.h"

#include <QMetaObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace vorn {
class Backend;
}

namespace corvane::accountd {

// Serves one account service (any vorn::Backend, the service core in corvane-accountd) over gRPC with TLS:
// the SDK's operations as calls, its observer signals as each client's notice stream.
class AccountServer final : public corvane::account::v1::AccountService::WithCallbackMethod_Notices<
                                 corvane::account::v1::AccountService::Service>
{
public:
    struct Settings
    {
        QString listenAddress;      // "127.0.0.1:0" picks a free port
        QString certificateFile;    // PEM
        QString keyFile;            // PEM
    };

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
    // Each observer signal of the SDK becomes a notice on every stream.
    void ConnectObservers();

    std::shared_ptr<vorn::Backend> m_pBackend;
    std::unique_ptr<grpc::Server> m_pServer;
    NoticeHub m_hub;
    std::vector<QMetaObject::Connection> m_connections;
    std::atomic<bool> m_bStopping{false};
    int m_nPort = 0;
};

} // namespace corvane::accountd
