#pragma once

// A keychain in memory that can be told to refuse writes, to be unreachable, to be locked, to answer garbage,
// to give up on every call as a keychain that hangs does once its caller's time is out, or to hold its
// answers back (a slow keychain) until released. Header-only.

#include "keystore/KeyStore.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace testsupport {

class FakeKeyStore : public keystore::KeyStore
{
public:
    enum class Mode { Working, RefusesWrites, Unreachable, AnswersGarbage, Locked, GivesUp };

    explicit FakeKeyStore(Mode mode = Mode::Working) : m_mode(mode) {}
    ~FakeKeyStore() override { Release(); }

    QString Name() const override { return QStringLiteral("test store"); }

    Status Read(const QString& name, QByteArray* secret) override
    {
        QMutexLocker lock(&m_mutex);
        WaitWhileHeld();
        ++m_nReads;
        if (m_mode == Mode::Unreachable || m_mode == Mode::Locked || m_mode == Mode::GivesUp)
            return Status::Unavailable;
        const auto found = m_entries.constFind(name);
        if (found == m_entries.constEnd())
            return Status::Missing;
        *secret = m_mode == Mode::AnswersGarbage ? QByteArrayLiteral("\x01garbage") : found.value();
        return Status::Found;
    }

    bool Write(const QString& name, const QByteArray& secret) override
    {
        QMutexLocker lock(&m_mutex);
        WaitWhileHeld();
        if (m_mode != Mode::Working)
            return false;
        m_entries.insert(name, secret);
        return true;
    }

    void SetMode(Mode mode)
    {
        QMutexLocker lock(&m_mutex);
        m_mode = mode;
    }

    // Answers wait from now until Release (at most a minute, so that a failing test still ends).
    void Hold()
    {
        QMutexLocker lock(&m_mutex);
        m_bHeld = true;
    }

    void Release()
    {
        QMutexLocker lock(&m_mutex);
        m_bHeld = false;
        m_released.wakeAll();
    }

    // Calls that are waiting in Hold.
    int Waiting() const
    {
        QMutexLocker lock(&m_mutex);
        return m_nWaiting;
    }

    int Reads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_nReads;
    }

    void Forget(const QString& name)
    {
        QMutexLocker lock(&m_mutex);
        m_entries.remove(name);
    }

    QHash<QString, QByteArray> Entries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_entries;
    }

private:
    void WaitWhileHeld()
    {
        QDeadlineTimer deadline(60000);
        ++m_nWaiting;
        while (m_bHeld && !deadline.hasExpired())
            m_released.wait(&m_mutex, deadline);
        --m_nWaiting;
    }

    mutable QMutex m_mutex;
    QWaitCondition m_released;
    Mode m_mode;
    bool m_bHeld = false;
    int m_nWaiting = 0;
    int m_nReads = 0;
    QHash<QString, QByteArray> m_entries;
};

} // namespace testsupport
