#pragma once

#include "SharedAccountState.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QSqlDatabase;
class QTimer;

namespace corvane::accountd {

// The shared account state of corvane-accountd in a database: SQLite in a folder for one instance, or
// PostgreSQL for several instances sharing one database, with notices between them through LISTEN/NOTIFY.
//
// Every call runs on the database's own thread, which owns the connection (Qt's connections belong to the
// thread that made them); the caller waits for the answer. One connection per instance rather than one per
// calling thread keeps PostgreSQL's connection count bounded however many clients an instance serves, and
// SQLite has one writer anyway. A call made from that thread itself (a notice sink calling back) runs at once.
//
// When PostgreSQL goes away a call answers "nothing found / nothing done", Available() turns false with one
// log line, and the first call after it is back (or the check each second) reconnects, with a log line.
class AccountDatabase final : public vorn::local::SharedAccountState
{
public:
    // `location`: a folder (SQLite in "<folder>/accounts.sqlite") or a PostgreSQL URL,
    // "postgresql://user@host:port/dbname" or "postgresql:///dbname?host=/socket/dir". The URL's query may
    // also give user, port, sslmode, sslrootcert, sslcert, sslkey and connect_timeout; a password is taken
    // from the URL, else libpq looks in PGPASSWORD and ~/.pgpass. `instanceName` tells the instances apart
    // (log lines, PostgreSQL's application_name). Makes the schema on first use; null with `error` when the
    // database can not be opened or was made by a newer schema.
    static std::shared_ptr<AccountDatabase> Open(const QString& location, const QString& instanceName, QString* error);
    // True when `location` names PostgreSQL rather than a folder.
    static bool IsPostgresLocation(const QString& location);

    ~AccountDatabase() override;
    AccountDatabase(const AccountDatabase&) = delete;
    AccountDatabase& operator=(const AccountDatabase&) = delete;

    bool IsPostgres() const { return m_bPostgres; }
    // The location without any password, for log lines.
    QString Printable() const { return m_strPrintable; }

    bool Available() const override;

    QList<QByteArray> RegisteredAccounts() const override;
    void AddRegisteredAccount(const QString& userId, const QByteArray& json) override;

    QString PasswordHashOf(const QString& userId) const override;
    void SetPasswordHash(const QString& userId, const QString& hash) override;

    void AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt) override;
    QString TokenOwner(const QString& hash) const override;
    void RemoveTokenHash(const QString& hash) override;
    void RemoveTokensOf(const QString& userId) override;

    void AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject, qint64 expiresAt) override;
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

    // The sink runs on the database's thread (its event loop delivers PostgreSQL's notifications): it must
    // not block, nor wait for a thread that may be calling into this database. On PostgreSQL every instance
    // listening on the database gets the notice (this one included); on SQLite only this one, queued. A notice
    // published while the database is away, or sent while this instance was cut off, is lost.
    void Publish(const QString& payload) override;
    void SetNoticeSink(NoticeSink sink) override;

private:
    using Work = std::function<bool(QSqlDatabase& db)>;

    explicit AccountDatabase(const QString& instanceName);
    bool ParseLocation(const QString& location, QString* error);

    // Runs `work` on the database's thread and waits; false when the database can not be reached or the
    // work failed (its transaction, if any, rolled back).
    bool Call(const char* what, const Work& work, bool transaction = false) const;
    void OnThread(const std::function<void()>& fn) const;
    bool RunWork(const char* what, const Work& work, bool transaction) const;
    bool Connect(bool first, QString* error) const;
    bool EnsureConnected() const;
    void MarkDown(const QString& reason) const;
    void Disconnect() const;
    void Heartbeat() const;
    void Deliver(const QString& payload) const;

    QString m_strInstance;
    QString m_strPrintable;
    QString m_strConnection;
    bool m_bPostgres = false;
    QString m_strFile; // SQLite
    QString m_strHost; // PostgreSQL: a host name or a socket folder
    int m_port = -1;
    QString m_strUser;
    QString m_strPassword;
    QString m_strDbName;
    QString m_strOptions; // libpq's, ';'-separated

    QThread m_thread;
    QObject* m_context = nullptr; // lives on m_thread: the calls and notices run through it
    QTimer* m_heartbeat = nullptr; // on m_thread (PostgreSQL only)

    // Touched on m_thread only.
    mutable bool m_bConnected = false;
    mutable qint64 m_lastAttemptMs = -1;

    mutable std::atomic<bool> m_available{false};

    mutable QMutex m_sinkMutex;
    NoticeSink m_sink;
};

} // namespace corvane::accountd
