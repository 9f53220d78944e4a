/*
 * Drives one gRPC server-write stream from a NoticeHub stream. The constructor starts the "Ready"
 * write, each finished write pumps the next queued notice, and a hub wakeup pumps when no write is
 * in flight. Every reaction takes the shared Guard's recursive mutex, and End holds Finish back
 * until a write in flight completes.
 */
#include "NoticeWriter.h"

#include "ClientDirectory.h"

namespace corvane::accountd {

NoticeWriter::NoticeWriter(std::shared_ptr<NoticeHub> hub, const QString& clientId,
                           std::shared_ptr<NoticeHub::Stream> stream, ClientDirectory* clients)
    : m_pHub(std::move(hub)),
      m_strClientId(clientId),
      m_pStream(std::move(stream)),
      m_pClients(clients),
      m_pGuard(std::make_shared<Guard>())
{
    m_pGuard->writer = this;
    std::lock_guard<std::recursive_mutex> lock(m_pGuard->mutex);
    m_current.set_signal("Ready");
    // Marked as writing before StartWrite, so that neither a wakeup nor an inline reaction can
    // start a second write.
    m_bWriting = true;
    StartWrite(&m_current);
    // The lambda holds the Guard rather than the writer, and acts only while guard->writer is set.
    m_pStream->SetWakeup([guard = m_pGuard]() {
        std::lock_guard<std::recursive_mutex> lock(guard->mutex);
        if (guard->writer)
            guard->writer->Pump();
    });
}

void NoticeWriter::OnWriteDone(bool ok)
{
    std::lock_guard<std::recursive_mutex> lock(m_pGuard->mutex);
    m_bWriting = false;
    if (m_bEnded) {
        // The end waited for this write.
        Finish(m_endStatus);
        return;
    }
    if (!ok) {
        // The client is gone.
        End(grpc::Status::OK);
        return;
    }
    Pump();
}

void NoticeWriter::OnCancel()
{
    std::lock_guard<std::recursive_mutex> lock(m_pGuard->mutex);
    End(grpc::Status::CANCELLED);
}

void NoticeWriter::OnDone()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_pGuard->mutex);
        // Cleared first, so that a wakeup arriving during teardown finds no writer.
        m_pGuard->writer = nullptr;
    }
    m_pStream->SetWakeup({});
    m_pHub->Close(m_strClientId, m_pStream);
    if (m_pClients)
        m_pClients->StreamClosed(m_strClientId);
    delete this;
}

void NoticeWriter::Pump()
{
    if (m_bWriting || m_bEnded)
        return;
    // A zero wait never blocks the gRPC thread.
    if (std::optional<corvane::account::v1::Notice> notice = m_pStream->Next(std::chrono::milliseconds(0))) {
        m_current = std::move(*notice);
        m_bWriting = true;
        StartWrite(&m_current);
    } else if (m_pStream->Closed()) {
        End(grpc::Status::OK);
    }
}

void NoticeWriter::End(const grpc::Status& status)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    if (m_bWriting)
        m_endStatus = status; // finished once the write in flight is done
    else
        Finish(status);
}

} // namespace corvane::accountd
