#pragma once

#include "NoticeHub.h"
#include "account_service.grpc.pb.h"

#include <QString>

#include <memory>
#include <mutex>

namespace corvane::accountd {

class ClientDirectory;

// Writes one client's notice stream with gRPC's callback API: "Ready" first, then each notice the hub
// queues, one write at a time, until the stream closes or the client goes. It holds no thread while it
// waits, so that a server holds many streams cheaply. When gRPC is done with it, it closes the client's
// stream in the hub, tells `clients` (may be null; the server's shutdown waits for this) and deletes itself.
class NoticeWriter final : public grpc::ServerWriteReactor<corvane::account::v1::Notice>
{
public:
    NoticeWriter(std::shared_ptr<NoticeHub> hub, const QString& clientId, std::shared_ptr<NoticeHub::Stream> stream,
                 ClientDirectory* clients);

    void OnWriteDone(bool ok) override;
    void OnCancel() override;
    void OnDone() override;

private:
    // Outlives the writer for a wakeup that comes while it is being done with. Recursive: gRPC may run a
    // reaction (OnWriteDone) inline from StartWrite, on the thread that holds it.
    struct Guard
    {
        std::recursive_mutex mutex;
        NoticeWriter* writer = nullptr; // null once done
    };

    // Under the guard's mutex: starts the next write, or ends the stream once it is closed and drained.
    void Pump();
    void End(const grpc::Status& status);

    const std::shared_ptr<NoticeHub> m_pHub;
    const QString m_strClientId;
    std::shared_ptr<NoticeHub::Stream> m_pStream;
    ClientDirectory* const m_pClients;
    std::shared_ptr<Guard> m_pGuard;
    corvane::account::v1::Notice m_current;
    bool m_bWriting = false;
    bool m_bEnded = false;
    grpc::Status m_endStatus;
};

} // namespace corvane::accountd
