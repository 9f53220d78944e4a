#pragma once

#include "NoticeHub.h"
#include "account_service.grpc.pb.h"

#include <memory>
#include <mutex>

namespace corvane::accountd {

// Writes one client's notice stream with gRPC's callback API: "Ready" first, then each notice the hub
// queues, one write at a time, until the stream closes or the client goes. It holds no thread while it
// waits, so that a server holds many streams cheaply. Deletes itself when gRPC is done with it.
class NoticeWriter final : public grpc::ServerWriteReactor<corvane::account::v1::Notice>
{
public:
    NoticeWriter(NoticeHub* hub, std::shared_ptr<NoticeHub::Stream> stream);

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

    NoticeHub* m_pHub;
    std::shared_ptr<NoticeHub::Stream> m_pStream;
    std::shared_ptr<Guard> m_pGuard;
    corvane::account::v1::Notice m_current;
    bool m_bWriting = false;
    bool m_bEnded = false;
    grpc::Status m_endStatus;
};

} // namespace corvane::accountd
