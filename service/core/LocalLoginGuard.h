#pragma once

#include <QString>

namespace vorn {
namespace local {

class SharedAccountState;

// Counts wrong passwords per user and locks password sign-in after too many in a row. The counts live in the
// shared state: the embedded service keeps them in memory (a restart of the client lifts a lock, as it would
// when the cloud's lock runs out), a server where every client and instance sees them.
class LocalLoginGuard
{
public:
    static constexpr int kMaxFailures = 5;
    static constexpr qint64 kLockMs = 5 * 60 * 1000;

    void SetState(SharedAccountState* state) { m_pState = state; }

    // Remaining lock in milliseconds; 0 when the user may try.
    qint64 LockRemaining(const QString& userId, qint64 nowMs) const;
    // Records a wrong password; true when this one locked the user.
    bool RecordFailure(const QString& userId, qint64 nowMs);
    void RecordSuccess(const QString& userId);

private:
    SharedAccountState* m_pState = nullptr;
};

} // namespace local
} // namespace vorn
