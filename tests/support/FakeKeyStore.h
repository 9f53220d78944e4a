#pragma once

// A keychain in memory that can be told to refuse writes or to be unreachable. Header-only.

#include "keystore/KeyStore.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace testsupport {

class FakeKeyStore : public keystore::KeyStore
{
public:
    enum class Mode { Working, RefusesWrites, Unreachable };

    explicit FakeKeyStore(Mode mode = Mode::Working) : m_mode(mode) {}

    QString Name() const override { return QStringLiteral("test store"); }

    Status Read(const QString& name, QByteArray* secret) override
    {
        QMutexLocker lock(&m_mutex);
        if (m_mode == Mode::Unreachable)
            return Status::Unavailable;
        const auto found = m_entries.constFind(name);
        if (found == m_entries.constEnd())
            return Status::Missing;
        *secret = found.value();
        return Status::Found;
    }

    bool Write(const QString& name, const QByteArray& secret) override
    {
        QMutexLocker lock(&m_mutex);
        if (m_mode != Mode::Working)
            return false;
        m_entries.insert(name, secret);
        return true;
    }

    QHash<QString, QByteArray> Entries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_entries;
    }

private:
    mutable QMutex m_mutex;
    Mode m_mode;
    QHash<QString, QByteArray> m_entries;
};

} // namespace testsupport
