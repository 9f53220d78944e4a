/*
 * Keeps each client's open notice streams in a hash keyed by client id and copies every published
 * notice into the queues of that client's streams. Each Stream guards its queue with its own mutex
 * and condition variable, and Publish takes the hub's lock first and each stream's lock second.
 * Wakeup callbacks run only after both locks are released. Once CloseAll has run, Open hands out
 * streams that are already closed.
 */
#include "NoticeHub.h"

#include <algorithm>

namespace corvane::accountd {

namespace {
// A client that reads nothing must not make the server hold its notices without end.
constexpr size_t kMaxQueued = 256;
} // namespace

std::optional<corvane::account::v1::Notice> NoticeHub::Stream::Next(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns early when a notice arrives or the stream closes; notices still queued are handed
    // out after close, so a closing stream drains first.
    m_ready.wait_for(lock, wait, [this] { return m_bClosed || !m_queue.empty(); });
    if (m_queue.empty())
        return std::nullopt;
    corvane::account::v1::Notice notice = std::move(m_queue.front());
    m_queue.pop_front();
    return notice;
}

bool NoticeHub::Stream::Closed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bClosed;
}

void NoticeHub::Stream::SetWakeup(std::function<void()> wakeup)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wakeup = std::move(wakeup);
}

void NoticeHub::Stream::Wake()
{
    // The callback is copied and then run outside the lock, so it can call back into this stream
    // without deadlocking on the non-recursive mutex.
    std::function<void()> wakeup;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wakeup = m_wakeup;
    }
    if (wakeup)
        wakeup();
}

std::shared_ptr<NoticeHub::Stream> NoticeHub::Open(const QString& clientId)
{
    auto stream = std::make_shared<Stream>();
    std::lock_guard<std::mutex> lock(m_mutex);
    // A stream opened during shutdown is returned already closed and is never registered.
    if (m_bClosing)
        CloseOne(*stream);
    else
        m_streams[clientId].push_back(stream);
    return stream;
}

void NoticeHub::Close(const QString& clientId, const std::shared_ptr<Stream>& stream)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_streams.find(clientId);
        if (it != m_streams.end()) {
            it->erase(std::remove(it->begin(), it->end(), stream), it->end());
            // Drops the client's entry once its last stream goes, so the hash holds no empty
            // lists.
            if (it->empty())
                m_streams.erase(it);
        }
        CloseOne(*stream);
    }
    stream->Wake();
}

void NoticeHub::Publish(const QString& clientId, const corvane::account::v1::Notice& notice)
{
    std::vector<std::shared_ptr<Stream>> streams;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_streams.constFind(clientId);
        if (it == m_streams.constEnd())
            return;
        // Copied so that the wakeups below can run after the hub's lock is released.
        streams = *it;
        for (const auto& stream : streams) {
            std::lock_guard<std::mutex> streamLock(stream->m_mutex);
            // An overfull stream is marked closed but stays registered until its writer closes it;
            // Next still returns the 256 queued notices before the end shows.
            if (stream->m_queue.size() >= kMaxQueued) {
                // The stream ends; the client reconnects and asks for the state again.
                stream->m_bClosed = true;
            } else {
                stream->m_queue.push_back(notice);
            }
            stream->m_ready.notify_all();
        }
    }
    // Writers are woken outside the hub's lock: a wakeup may start a write, which gRPC may run inline.
    for (const auto& stream : streams)
        stream->Wake();
}

void NoticeHub::CloseAll()
{
    std::vector<std::shared_ptr<Stream>> closed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bClosing = true;
        for (const auto& streams : qAsConst(m_streams)) {
            for (const auto& stream : streams) {
                CloseOne(*stream);
                closed.push_back(stream);
            }
        }
        m_streams.clear();
    }
    for (const auto& stream : closed)
        stream->Wake();
}

size_t NoticeHub::OpenStreams() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t count = 0;
    for (const auto& streams : m_streams)
        count += streams.size();
    return count;
}

void NoticeHub::CloseOne(Stream& stream)
{
    std::lock_guard<std::mutex> lock(stream.m_mutex);
    stream.m_bClosed = true;
    stream.m_ready.notify_all();
}

} // namespace corvane::accountd
