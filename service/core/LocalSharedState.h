#pragma once

#include "SharedAccountState.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace vorn {
namespace local {

class LocalAccountStore;

// The shared state of the embedded service, which has one client: what the store keeps (registered accounts,
// password hashes, device tokens, sign-on tickets and nonces) stays in it; verification codes, the short-lived
// credentials they and a sign-on ticket buy, wrong-password counts, locks and devices are kept in memory, so
// that a restart of the client lifts a lock and forgets a code. Every client is admitted; a notice goes to this
// object's own sink. Not thread-safe: used on the thread of the core that owns the store.
class LocalSharedState final : public SharedAccountState
{
public:
    // Ticket kinds that live in memory rather than in the store.
    static constexpr char kTicketCodeCredential[] = "code-credential";
    static constexpr char kTicketSsoCredential[] = "sso-credential";

    explicit LocalSharedState(LocalAccountStore* store);

    bool Available() const override { return true; }

    QList<QByteArray> RegisteredAccounts() const override;
    void AddRegisteredAccount(const QString& userId, const QByteArray& json) override;

    QString PasswordHashOf(const QString& userId) const override;
    void SetPasswordHash(const QString& userId, const QString& hash) override;

    void AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt) override;
    QString TokenOwner(const QString& hash) const override;
    void RemoveTokenHash(const QString& hash) override;
    void RemoveTokensOf(const QString& userId) override;

    void AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject,
                          qint64 expiresAt) override;
    QString TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now) override;

    void PutCode(const QString& key, int purpose, const QString& codeHash, qint64 expiresAt) override;
    CodeResult ConsumeCode(const QString& key, int purpose, const QString& codeHash, qint64 now,
                           int maxWrongTries) override;

    qint64 LockRemaining(const QString& userId, qint64 now) const override;
    bool RecordFailure(const QString& userId, qint64 now, int maxFailures, qint64 lockMs) override;
    void RecordSuccess(const QString& userId) override;

    QStringList ClaimDevice(const QString& userId, const QString& clientId, int maxDevices, qint64 now) override;
    void ReleaseDevice(const QString& userId, const QString& clientId) override;

    bool AdmitClient(const QString& clientId, const QString& secretHash, qint64 now) override;

    void Publish(const QString& payload) override;
    void SetNoticeSink(NoticeSink sink) override;

private:
    static bool InMemory(const QString& kind);

    struct Ticket
    {
        QString kind;
        QString subject;
        qint64 expiresAt = 0;
    };

    struct Code
    {
        QString hash;
        qint64 expiresAt = 0;
        int wrongTries = 0;
    };

    struct Failures
    {
        int failures = 0;
        qint64 lockedUntil = 0;
    };

    LocalAccountStore* m_pStore;
    QHash<QString, Ticket> m_tickets;                       // by hash, the in-memory kinds only
    QHash<QString, Code> m_codes;                           // by key and purpose
    QHash<QString, Failures> m_failures;                    // by user
    QHash<QString, QList<QPair<QString, qint64>>> m_devices; // by user: client id and when it signed in
    NoticeSink m_sink;
};

} // namespace local
} // namespace vorn
