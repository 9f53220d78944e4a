#include "LocalLoginGuard.h"

namespace vorn {
namespace local {

qint64 LocalLoginGuard::LockRemaining(const QString& userId, qint64 nowMs) const
{
    const auto it = m_entries.constFind(userId);
    if (it == m_entries.constEnd() || it->lockedUntil <= nowMs)
        return 0;
    return it->lockedUntil - nowMs;
}

bool LocalLoginGuard::RecordFailure(const QString& userId, qint64 nowMs)
{
    Entry& entry = m_entries[userId];
    if (entry.lockedUntil != 0 && entry.lockedUntil <= nowMs) {
        // An expired lock starts a new round of attempts.
        entry = Entry();
    }
    ++entry.failures;
    if (entry.failures < kMaxFailures)
        return false;
    entry.failures = 0;
    entry.lockedUntil = nowMs + kLockMs;
    return true;
}

void LocalLoginGuard::RecordSuccess(const QString& userId)
{
    m_entries.remove(userId);
}

int LocalLoginGuard::FailuresOf(const QString& userId) const
{
    return m_entries.value(userId).failures;
}

} // namespace local
} // namespace vorn
