/*
 * Implements the shared account state for the embedded service by splitting it in two. Registered
 * accounts, password hashes, token hashes and one-time tickets of stored kinds pass straight to
 * LocalAccountStore. Code and sign-on credentials, verification codes, failure counts with locks,
 * and device lists live in hashes held by this object, so they vanish with it. One-time tickets
 * are routed by kind through InMemory, so a ticket must be added and taken with the same kind.
 * Every client is admitted, and notices go to a single optional sink.
 */
#include "LocalSharedState.h"

#include "LocalAccountStore.h"

#include <algorithm>

namespace vorn {
namespace local {

namespace {

QString CodeKey(const QString& key, int purpose)
{
    // For example, key "p1" and purpose 3 give "p1#3", so one key holds a separate code for each
    // purpose.
    return key + QLatin1Char('#') + QString::number(purpose);
}

} // namespace

LocalSharedState::LocalSharedState(LocalAccountStore* store)
    : m_pStore(store)
{
}

QList<QByteArray> LocalSharedState::RegisteredAccounts() const
{
    return m_pStore->RegisteredAccounts();
}

void LocalSharedState::AddRegisteredAccount(const QString& userId, const QByteArray& json)
{
    m_pStore->AddRegisteredAccount(userId, json);
}

QString LocalSharedState::PasswordHashOf(const QString& userId) const
{
    return m_pStore->PasswordHashOf(userId);
}

void LocalSharedState::SetPasswordHash(const QString& userId, const QString& hash)
{
    m_pStore->SetPasswordHash(userId, hash);
}

void LocalSharedState::AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt)
{
    m_pStore->AddTokenHash(hash, userId, issuedAt);
}

QString LocalSharedState::TokenOwner(const QString& hash) const
{
    return m_pStore->TokenOwner(hash);
}

void LocalSharedState::RemoveTokenHash(const QString& hash)
{
    m_pStore->RemoveTokenHash(hash);
}

void LocalSharedState::RemoveTokensOf(const QString& userId)
{
    m_pStore->RemoveTokensOf(userId);
}

bool LocalSharedState::InMemory(const QString& kind)
{
    return kind == QLatin1String(kTicketCodeCredential) || kind == QLatin1String(kTicketSsoCredential);
}

void LocalSharedState::AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject,
                                        qint64 expiresAt)
{
    // A ticket of any kind other than the two credential kinds goes to the store.
    if (InMemory(kind))
        m_tickets.insert(hash, Ticket{kind, subject, expiresAt});
    else
        m_pStore->AddOneTimeTicket(hash, kind, subject, expiresAt);
}

QString LocalSharedState::TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now)
{
    if (!InMemory(kind))
        return m_pStore->TakeOneTimeTicket(hash, kind, now);
    const auto it = m_tickets.find(hash);
    // A hash stored under another kind is left in place, and the call returns an empty string.
    if (it == m_tickets.end() || it->kind != kind)
        return {};
    const Ticket ticket = *it;
    // The ticket is erased before the expiry check, so an expired ticket is used up too; an
    // expiresAt equal to now counts as expired.
    m_tickets.erase(it);
    return ticket.expiresAt > now ? ticket.subject : QString();
}

void LocalSharedState::PutCode(const QString& key, int purpose, const QString& codeHash, qint64 expiresAt)
{
    // Replaces any earlier code for the same key and purpose and resets its wrong tries to zero.
    m_codes.insert(CodeKey(key, purpose), Code{codeHash, expiresAt, 0});
}

SharedAccountState::CodeResult LocalSharedState::ConsumeCode(const QString& key, int purpose,
                                                             const QString& codeHash, qint64 now, int maxWrongTries)
{
    const auto it = m_codes.find(CodeKey(key, purpose));
    if (it == m_codes.end())
        return CodeResult::Missing;
    if (it->expiresAt <= now) {
        m_codes.erase(it);
        return CodeResult::Missing;
    }
    if (it->hash == codeHash) {
        m_codes.erase(it);
        return CodeResult::Ok;
    }
    // With maxWrongTries 5, the fifth wrong try erases the code but still reports Wrong, and the
    // next call reports Missing.
    if (++it->wrongTries >= maxWrongTries)
        m_codes.erase(it);
    return CodeResult::Wrong;
}

qint64 LocalSharedState::LockRemaining(const QString& userId, qint64 now) const
{
    const auto it = m_failures.constFind(userId);
    // Returns zero when the user was never locked or the lock has run out.
    if (it == m_failures.constEnd() || it->lockedUntil <= now)
        return 0;
    return it->lockedUntil - now;
}

bool LocalSharedState::RecordFailure(const QString& userId, qint64 now, int maxFailures, qint64 lockMs)
{
    // operator[] creates a zeroed entry on a user's first failure.
    Failures& entry = m_failures[userId];
    // An expired lock starts a new round of attempts.
    if (entry.lockedUntil != 0 && entry.lockedUntil <= now)
        entry = Failures();
    // With maxFailures 3, the third failure locks until now plus lockMs, resets the count and
    // returns true. Failures during a live lock keep counting, so reaching the limit again extends
    // the lock.
    if (++entry.failures < maxFailures)
        return false;
    entry.failures = 0;
    entry.lockedUntil = now + lockMs;
    return true;
}

void LocalSharedState::RecordSuccess(const QString& userId)
{
    m_failures.remove(userId);
}

QStringList LocalSharedState::ClaimDevice(const QString& userId, const QString& clientId, int maxDevices,
                                          qint64 now)
{
    QList<QPair<QString, qint64>>& devices = m_devices[userId];
    // A client that claims again is removed first and then appended as the newest device.
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [&clientId](const QPair<QString, qint64>& device) { return device.first == clientId; }),
                  devices.end());
    QStringList signedOut;
    // A maxDevices of zero or less means no limit. With a limit of 2 and devices [A, B], a claim
    // by C returns A and leaves [B, C].
    if (maxDevices > 0) {
        // Oldest first: they were appended as they signed in.
        while (devices.size() >= maxDevices)
            signedOut.append(devices.takeFirst().first);
    }
    devices.append(qMakePair(clientId, now));
    return signedOut;
}

void LocalSharedState::ReleaseDevice(const QString& userId, const QString& clientId)
{
    const auto it = m_devices.find(userId);
    if (it == m_devices.end())
        return;
    it->erase(std::remove_if(it->begin(), it->end(),
                             [&clientId](const QPair<QString, qint64>& device) { return device.first == clientId; }),
              it->end());
    // An emptied list is removed, so m_devices holds only users who have devices.
    if (it->isEmpty())
        m_devices.erase(it);
}

bool LocalSharedState::AdmitClient(const QString&, const QString&, qint64)
{
    // The embedded service's one client is the process it lives in.
    return true;
}

void LocalSharedState::Publish(const QString& payload)
{
    // Without a sink, the notice is dropped.
    if (m_sink)
        m_sink(payload);
}

void LocalSharedState::SetNoticeSink(NoticeSink sink)
{
    m_sink = std::move(sink);
}

} // namespace local
} // namespace vorn
