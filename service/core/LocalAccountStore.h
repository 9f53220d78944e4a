#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vorn {
namespace local {

// SQLite store of the local account service, "<data>/local_account_service.sqlite". Touched only
// from the service thread that opened it. Holds no secret in clear: history rows arrive sealed,
// tokens as hashes, passwords as salted hashes.
class LocalAccountStore
{
public:
    struct HistoryRow
    {
        qint64 id = 0;
        int kind = 0;
        qint64 lastLoginTime = -1;
        QByteArray sealed;
    };

    explicit LocalAccountStore(const QString& dataFolder);
    ~LocalAccountStore();

    LocalAccountStore(const LocalAccountStore&) = delete;
    LocalAccountStore& operator=(const LocalAccountStore&) = delete;

    // Opens the store; an unreadable or damaged one is set aside and a fresh one created. When
    // even that fails the service keeps running on an in-memory database (nothing survives).
    // A new store's tables go in one transaction that stays open (IsSetupPending), so that a first
    // start does not wait for the disk; what is written until CommitSetup joins it.
    bool Open();
    // Commits a pending setup first.
    void Close();
    bool IsSetupPending() const { return m_bSetupPending; }
    // Ends the setup transaction. When the disk refuses it the store goes on in memory, as when it can not
    // be created at all; false then.
    bool CommitSetup();
    // Rows changed through this connection so far.
    qint64 TotalChanges() const;
    bool IsPersistent() const { return m_bPersistent; }
    QString Path() const { return m_strPath; }
    // Where the last damaged store went; empty when none was set aside.
    QString SetAsidePath() const { return m_strSetAside; }

    QString Setting(const QString& key, const QString& fallback = QString()) const;
    bool BoolSetting(const QString& key, bool fallback) const;
    qint64 IntSetting(const QString& key, qint64 fallback) const;
    void SetSetting(const QString& key, const QString& value);
    void SetBoolSetting(const QString& key, bool value);
    void SetIntSetting(const QString& key, qint64 value);

    bool IntProfile(const QString& key, qint64* value) const;
    void SetIntProfile(const QString& key, qint64 value);

    QList<HistoryRow> HistoryRows(int kind) const;
    bool HasHistory() const;
    qint64 InsertHistory(int kind, qint64 lastLoginTime, const QByteArray& sealed);
    void UpdateHistory(qint64 id, qint64 lastLoginTime, const QByteArray& sealed);
    void DeleteHistory(qint64 id);

    void AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt);
    QString TokenOwner(const QString& hash) const;
    void RemoveTokenHash(const QString& hash);
    void RemoveTokensOf(const QString& userId);

    QString PasswordHashOf(const QString& userId) const;
    void SetPasswordHash(const QString& userId, const QString& hash);

    // Single-use tickets (sign-on tickets, nonces) by the hash of their text. Take answers the
    // subject once and removes the row; empty when unknown, of another kind or expired.
    void AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject, qint64 expiresAt);
    QString TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now);

    // Accounts created by the service itself (SMS sign-up), as JSON objects.
    QList<QByteArray> RegisteredAccounts() const;
    void AddRegisteredAccount(const QString& userId, const QByteArray& json);

private:
    bool OpenAt(const QString& path);
    bool CheckAndPrepare();
    bool Rollback(const QString& why);
    void Drop();
    bool Exec(const QString& statement) const;

    QString m_strPath;
    QString m_strConnection;
    QString m_strSetAside;
    bool m_bPersistent = false;
    bool m_bSetupPending = false;
};

} // namespace local
} // namespace vorn
