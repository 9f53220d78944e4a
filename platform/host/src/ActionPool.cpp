/*
 * Wraps a QThreadPool with at least one thread: Post queues a function, and the destructor blocks
 * until every queued and running task has finished.
 */
#include "host/ActionPool.h"

#include <QRunnable>

ActionPool::ActionPool(QObject* parent, int maxThreads) : QObject(parent)
{
    // A zero or negative maxThreads still gives one thread, so posted tasks always run.
    m_pool.setMaxThreadCount(qMax(1, maxThreads));
}

ActionPool::~ActionPool()
{
    m_pool.waitForDone();
}

void ActionPool::Post(std::function<void()> task)
{
    m_pool.start(QRunnable::create(std::move(task)));
}

bool ActionPool::WaitForDone(int msecs)
{
    return m_pool.waitForDone(msecs);
}

int ActionPool::ActiveCount() const
{
    return m_pool.activeThreadCount();
}
