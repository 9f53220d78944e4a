#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {
namespace local {

// What every client of one account service shares, and every instance of it when several serve one
// database: accounts made by sign-up, passwords set, device tokens, one-time tickets, verification codes,
// wrong-password counts and locks, and which devices are signed in to which account. The embedded service
// keeps it in its own store; corvane-accountd in its database (SQLite for one instance, PostgreSQL for
// several). Device state (settings, history) is not here: it belongs to one client.
//
// Every secret arrives hashed (tokens, tickets, credentials) or is kept only as a hash (codes). Called on
// the thread of the core that owns the pointer; implementations shared by several cores lock inside.
// When the database can not be reached a call answers as "unknown / not found / nothing done" and
// Available() turns false until it is back; the core then answers with a network error rather than a
// wrong one.
class SharedAccountState
{
public:
    virtual ~SharedAccountState() = default;

    virtual bool Available() const = 0;

    // --- accounts made by the service (SMS sign-up), as JSON objects ---
    virtual QList<QByteArray> RegisteredAccounts() const = 0;
    virtual void AddRegisteredAccount(const QString& userId, const QByteArray& json) = 0;

    // --- passwords set through the service, as salted hashes; empty when none ---
    virtual QString PasswordHashOf(const QString& userId) const = 0;
    virtual void SetPasswordHash(const QString& userId, const QString& hash) = 0;

    // --- device tokens by the hash of their text ---
    virtual void AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt) = 0;
    virtual QString TokenOwner(const QString& hash) const = 0;
    virtual void RemoveTokenHash(const QString& hash) = 0;
    virtual void RemoveTokensOf(const QString& userId) = 0;

    // --- single-use tickets (sign-on tickets, nonces, code credentials) by the hash of their text ---
    // Take answers the subject once and removes the row; empty when unknown, of another kind or expired.
    virtual void AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject,
                                  qint64 expiresAt) = 0;
    virtual QString TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now) = 0;

    // --- verification codes, one live code per key (number or factor) and purpose ---
    enum class CodeResult { Ok, Wrong, Missing };
    // A new code replaces the previous one. `codeHash` is the code's hash; the code itself leaves through
    // the core's sink only.
    virtual void PutCode(const QString& key, int purpose, const QString& codeHash, qint64 expiresAt) = 0;
    // A matching code is used up; `maxWrongTries` wrong tries or age make it Missing.
    virtual CodeResult ConsumeCode(const QString& key, int purpose, const QString& codeHash, qint64 now,
                                   int maxWrongTries) = 0;

    // --- wrong passwords and locks, per account ---
    // Remaining lock in milliseconds; 0 when the account may try.
    virtual qint64 LockRemaining(const QString& userId, qint64 now) const = 0;
    // Records a wrong password; true when this one locked the account (for `lockMs` after `maxFailures`
    // in a row).
    virtual bool RecordFailure(const QString& userId, qint64 now, int maxFailures, qint64 lockMs) = 0;
    virtual void RecordSuccess(const QString& userId) = 0;

    // --- devices signed in ---
    // Records that client `clientId` is signed in to `userId` now. With `maxDevices` > 0 the oldest other
    // devices past that number are signed out: their client ids are answered (and removed) so that the
    // caller can tell them.
    virtual QStringList ClaimDevice(const QString& userId, const QString& clientId, int maxDevices,
                                    qint64 now) = 0;
    virtual void ReleaseDevice(const QString& userId, const QString& clientId) = 0;

    // --- clients of a networked service ---
    // Each device proves itself with its id and a random secret of its own; the service keeps the secret's
    // hash. True when the id is new (its hash is kept from now on) or the hash matches.
    virtual bool AdmitClient(const QString& clientId, const QString& secretHash, qint64 now) = 0;

    // --- notices between instances ---
    // `payload` reaches every instance's NoticeSink (this one's included), in the order published by one
    // instance. Short texts (below 4 KB), never a secret.
    using NoticeSink = std::function<void(const QString& payload)>;
    virtual void Publish(const QString& payload) = 0;
    virtual void SetNoticeSink(NoticeSink sink) = 0;
};

} // namespace local
} // namespace vorn
