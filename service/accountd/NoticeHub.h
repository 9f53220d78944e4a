#pragma once

#include "account_service.pb.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace corvane::accountd {

// Hands each notice to the open streams of the client it concerns (a server with one service for every client
// uses one key for all). Streams read on gRPC's threads; notices come from the services' threads.
class NoticeHub
{
public:
    class Stream
    {
    public:
        // The next notice, or nothing after `wait` or once the stream is closed.
        std::optional<corvane::account::v1::Notice> Next(std::chrono::milliseconds wait);
        bool Closed() const;
        // Called (from the publishing thread, without the stream's lock) whenever a notice is queued or the
        // stream closes, for a writer that is not waiting in Next.
        void SetWakeup(std::function<void()> wakeup);

    private:
        friend class NoticeHub;
        void Wake();

        mutable std::mutex m_mutex;
        std::condition_variable m_ready;
        std::deque<corvane::account::v1::Notice> m_queue;
        bool m_bClosed = false;
        std::function<void()> m_wakeup;
    };

    std::shared_ptr<Stream> Open(const QString& clientId);
    void Close(const QString& clientId, const std::shared_ptr<Stream>& stream);
    void Publish(const QString& clientId, const corvane::account::v1::Notice& notice);
    // Closes every stream and refuses new ones: the server is going.
    void CloseAll();
    size_t OpenStreams() const;

private:
    static void CloseOne(Stream& stream);

    mutable std::mutex m_mutex;
    QHash<QString, std::vector<std::shared_ptr<Stream>>> m_streams;     // by client
    bool m_bClosing = false;
};

} // namespace corvane::accountd
