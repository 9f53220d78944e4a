/*
 * Forwards each call to the shared state set through SetState, which must come before any call,
 * adding the limit of five failures and the five-minute lock.
 */
#include "LocalLoginGuard.h"

#include "SharedAccountState.h"

namespace vorn {
namespace local {

qint64 LocalLoginGuard::LockRemaining(const QString& userId, qint64 nowMs) const
{
    return m_pState->LockRemaining(userId, nowMs);
}

bool LocalLoginGuard::RecordFailure(const QString& userId, qint64 nowMs)
{
    return m_pState->RecordFailure(userId, nowMs, kMaxFailures, kLockMs);
}

void LocalLoginGuard::RecordSuccess(const QString& userId)
{
    m_pState->RecordSuccess(userId);
}

} // namespace local
} // namespace vorn
