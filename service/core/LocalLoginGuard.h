#pragma once

#include <QHash>
#include <QString>

namespace vorn {
namespace local {

// Counts wrong passwords per user and locks password sign-in after too many in a row. Kept in
// memory: a restart of the client lifts a lock, as it would when the cloud's lock runs out.
class LocalLoginGuard
{
public:
    static constexpr int kMaxFailures = 5;
    static constexpr qint64 kLockMs = 5 * 60 * 1000;

    // Remaining lock in milliseconds; 0 when the user may try.
    qint64 LockRemaining(const QString& userId, qint64 nowMs) const;
    // Records a wrong password; true when this one locked the user.
    bool RecordFailure(const QString& userId, qint64 nowMs);
    void RecordSuccess(const QString& userId);
    int FailuresOf(const QString& userId) const;

private:
    struct Entry
    {
        int failures = 0;
        qint64 lockedUntil = 0;
    };

    QHash<QString, Entry> m_entries;
};

} // namespace local
} // namespace vorn
