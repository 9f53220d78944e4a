#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>

// The host's worker pool: other plugins run their background tasks on it. Destroying the pool waits for
// tasks already running.
class ActionPool : public QObject
{
    Q_OBJECT
public:
    explicit ActionPool(QObject* parent = nullptr, int maxThreads = 2);
    ~ActionPool() override;

    void Post(std::function<void()> task);
    bool WaitForDone(int msecs = -1);
    int ActiveCount() const;

private:
    QThreadPool m_pool;
};
