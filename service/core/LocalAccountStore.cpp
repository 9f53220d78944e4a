#include "LocalAccountStore.h"

#include "LocalFileAside.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorn {
namespace local {

namespace {

const char kDriver[] = "QSQLITE";
const char kFileName[] = "local_account_service.sqlite";
const char kMemory[] = ":memory:";
constexpr int kSchemaVersion = 1;

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS profile(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS account_history(id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, "
    "last_login_time INTEGER NOT NULL, sealed BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS device_tokens(token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
    "issued_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS password_hashes(user_id TEXT PRIMARY KEY, hash TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS registered_accounts(user_id TEXT PRIMARY KEY, data TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS one_time_tickets(ticket_hash TEXT PRIMARY KEY, kind TEXT NOT NULL, "
    "subject TEXT NOT NULL, expires_at INTEGER NOT NULL)",
};

} // namespace

LocalAccountStore::LocalAccountStore(const QString& dataFolder)
    : m_strPath(QDir(dataFolder).filePath(QLatin1String(kFileName)))
    , m_strConnection(QStringLiteral("local_account_service_%1").arg(reinterpret_cast<quintptr>(this)))
{
}

LocalAccountStore::~LocalAccountStore()
{
    Close();
}

bool LocalAccountStore::Open()
{
    Close();
    if (!QSqlDatabase::isDriverAvailable(QLatin1String(kDriver))) {
        ZV_LOG(1, "LocalAccountStore", "SQLite driver missing: nothing of the account service will be kept.");
        return false;
    }
    QDir().mkpath(QFileInfo(m_strPath).absolutePath());
    if (OpenAt(m_strPath)) {
        m_bPersistent = true;
        return true;
    }

    if (QFile::exists(m_strPath)) {
        const QString aside = SetLocalFileAside(m_strPath);
        ZV_LOG(4, "LocalAccountStore", "Store {} is unreadable or damaged, set aside as [{}]; starting a fresh one.",
               m_strPath, aside);
        if (!aside.isEmpty()) {
            m_strSetAside = aside;
            const QString journal = m_strPath + QStringLiteral("-journal");
            if (QFile::exists(journal))
                QFile::rename(journal, aside + QStringLiteral("-journal"));
            if (OpenAt(m_strPath)) {
                m_bPersistent = true;
                return true;
            }
        }
    }

    ZV_LOG(1, "LocalAccountStore", "Can not create store {}: running without persistence.", m_strPath);
    m_bPersistent = false;
    return OpenAt(QLatin1String(kMemory));
}

void LocalAccountStore::Close()
{
    CommitSetup();
    Drop();
    m_bPersistent = false;
}

bool LocalAccountStore::CommitSetup()
{
    if (!m_bSetupPending)
        return true;
    m_bSetupPending = false;
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    if (db.commit())
        return true;
    ZV_LOG(1, "LocalAccountStore", "Writing the new store {} failed: {}; running without persistence.", m_strPath,
           db.lastError().text());
    db.rollback();
    m_bPersistent = false;
    OpenAt(QLatin1String(kMemory));
    CommitSetup();
    return false;
}

qint64 LocalAccountStore::TotalChanges() const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    if (query.exec(QStringLiteral("SELECT total_changes()")) && query.next())
        return query.value(0).toLongLong();
    return -1;
}

void LocalAccountStore::Drop()
{
    m_bSetupPending = false;
    if (!QSqlDatabase::contains(m_strConnection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_strConnection);
}

bool LocalAccountStore::OpenAt(const QString& path)
{
    Drop();
#ifdef Q_OS_UNIX
    // Made owner-only before SQLite writes to it; its journals take the same mode.
    const int fd = path == QLatin1String(kMemory) ? -1 : ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
#endif
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(kDriver), m_strConnection);
        db.setDatabaseName(path);
        if (db.open() && CheckAndPrepare())
            return true;
        ZV_LOG(4, "LocalAccountStore", "Opening {} failed: {}.", path, db.lastError().text());
    }
    Drop();
    return false;
}

bool LocalAccountStore::CheckAndPrepare()
{
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok")) {
        ZV_LOG(4, "LocalAccountStore", "Integrity check failed: {}.", check.lastError().text());
        return false;
    }
    check.finish();
    // Freed pages are overwritten, so a deleted row leaves nothing readable behind.
    Exec(QStringLiteral("PRAGMA secure_delete = ON"));
    // One transaction for the whole schema: one sync of the disk where each table would cost its own.
    if (!db.transaction()) {
        ZV_LOG(4, "LocalAccountStore", "Starting the store's setup failed: {}.", db.lastError().text());
        return false;
    }
    for (const char* statement : kSchema) {
        if (!Exec(QLatin1String(statement)))
            return Rollback(QStringLiteral("schema"));
    }

    int found = 0;
    {
        QSqlQuery version(db);
        version.prepare(QStringLiteral("SELECT value FROM meta WHERE key = :key"));
        version.bindValue(QStringLiteral(":key"), QStringLiteral("schema_version"));
        if (!version.exec())
            return Rollback(version.lastError().text());
        if (version.next()) {
            bool ok = false;
            found = version.value(0).toString().toInt(&ok);
            if (!ok || found > kSchemaVersion || found < 1) {
                ZV_LOG(4, "LocalAccountStore", "Store schema version [{}] is not one this service reads.",
                       version.value(0).toString());
                return Rollback(QStringLiteral("schema version"));
            }
        }
    }
    if (found > 0) {
        // A store set up before: nothing was written unless a table was missing.
        if (db.commit())
            return true;
        return Rollback(db.lastError().text());
    }
    QSqlQuery write(db);
    write.prepare(QStringLiteral("INSERT INTO meta(key, value) VALUES(:key, :value)"));
    write.bindValue(QStringLiteral(":key"), QStringLiteral("schema_version"));
    write.bindValue(QStringLiteral(":value"), QString::number(kSchemaVersion));
    if (!write.exec())
        return Rollback(write.lastError().text());
    // Committed by CommitSetup, once the service is idle or something must be on disk.
    m_bSetupPending = true;
    return true;
}

bool LocalAccountStore::Rollback(const QString& why)
{
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    ZV_LOG(4, "LocalAccountStore", "Setting up the store failed ({}); rolled back.", why);
    db.rollback();
    return false;
}

bool LocalAccountStore::Exec(const QString& statement) const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    if (query.exec(statement))
        return true;
    ZV_LOG(4, "LocalAccountStore", "Statement failed: {}.", query.lastError().text());
    return false;
}

QString LocalAccountStore::Setting(const QString& key, const QString& fallback) const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("SELECT value FROM settings WHERE key = :key"));
    query.bindValue(QStringLiteral(":key"), key);
    if (query.exec() && query.next())
        return query.value(0).toString();
    return fallback;
}

bool LocalAccountStore::BoolSetting(const QString& key, bool fallback) const
{
    const QString value = Setting(key);
    if (value.isNull())
        return fallback;
    return value == QLatin1String("1");
}

qint64 LocalAccountStore::IntSetting(const QString& key, qint64 fallback) const
{
    bool ok = false;
    const qint64 value = Setting(key).toLongLong(&ok);
    return ok ? value : fallback;
}

void LocalAccountStore::SetSetting(const QString& key, const QString& value)
{
    // Clients set the same values at every start; a write costs a synced transaction, a read does not.
    const QString stored = value.isNull() ? QStringLiteral("") : value;
    {
        QSqlQuery current(QSqlDatabase::database(m_strConnection, false));
        current.prepare(QStringLiteral("SELECT value FROM settings WHERE key = :key"));
        current.bindValue(QStringLiteral(":key"), key);
        if (current.exec() && current.next() && current.value(0).toString() == stored)
            return;
    }
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO settings(key, value) VALUES(:key, :value)"));
    query.bindValue(QStringLiteral(":key"), key);
    query.bindValue(QStringLiteral(":value"), stored);
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Saving setting {} failed: {}.", key, query.lastError().text());
}

void LocalAccountStore::SetBoolSetting(const QString& key, bool value)
{
    SetSetting(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void LocalAccountStore::SetIntSetting(const QString& key, qint64 value)
{
    SetSetting(key, QString::number(value));
}

bool LocalAccountStore::IntProfile(const QString& key, qint64* value) const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("SELECT value FROM profile WHERE key = :key"));
    query.bindValue(QStringLiteral(":key"), key);
    if (!query.exec() || !query.next())
        return false;
    *value = query.value(0).toLongLong();
    return true;
}

void LocalAccountStore::SetIntProfile(const QString& key, qint64 value)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO profile(key, value) VALUES(:key, :value)"));
    query.bindValue(QStringLiteral(":key"), key);
    query.bindValue(QStringLiteral(":value"), value);
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Saving profile {} failed: {}.", key, query.lastError().text());
}

QList<LocalAccountStore::HistoryRow> LocalAccountStore::HistoryRows(int kind) const
{
    QList<HistoryRow> rows;
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("SELECT id, kind, last_login_time, sealed FROM account_history WHERE kind = :kind "
                                 "ORDER BY last_login_time DESC, id DESC"));
    query.bindValue(QStringLiteral(":kind"), kind);
    if (!query.exec()) {
        ZV_LOG(4, "LocalAccountStore", "Reading histories failed: {}.", query.lastError().text());
        return rows;
    }
    while (query.next()) {
        HistoryRow row;
        row.id = query.value(0).toLongLong();
        row.kind = query.value(1).toInt();
        row.lastLoginTime = query.value(2).toLongLong();
        row.sealed = query.value(3).toByteArray();
        rows.append(row);
    }
    return rows;
}

bool LocalAccountStore::HasHistory() const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    return query.exec(QStringLiteral("SELECT 1 FROM account_history LIMIT 1")) && query.next();
}

qint64 LocalAccountStore::InsertHistory(int kind, qint64 lastLoginTime, const QByteArray& sealed)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral(
        "INSERT INTO account_history(kind, last_login_time, sealed) VALUES(:kind, :time, :sealed)"));
    query.bindValue(QStringLiteral(":kind"), kind);
    query.bindValue(QStringLiteral(":time"), lastLoginTime);
    query.bindValue(QStringLiteral(":sealed"), sealed);
    if (!query.exec()) {
        ZV_LOG(4, "LocalAccountStore", "Saving a history failed: {}.", query.lastError().text());
        return 0;
    }
    return query.lastInsertId().toLongLong();
}

void LocalAccountStore::UpdateHistory(qint64 id, qint64 lastLoginTime, const QByteArray& sealed)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(
        QStringLiteral("UPDATE account_history SET last_login_time = :time, sealed = :sealed WHERE id = :id"));
    query.bindValue(QStringLiteral(":time"), lastLoginTime);
    query.bindValue(QStringLiteral(":sealed"), sealed);
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Updating a history failed: {}.", query.lastError().text());
}

void LocalAccountStore::DeleteHistory(qint64 id)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("DELETE FROM account_history WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Deleting a history failed: {}.", query.lastError().text());
}

void LocalAccountStore::AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO device_tokens(token_hash, user_id, issued_at) VALUES(:hash, :user, :issued)"));
    query.bindValue(QStringLiteral(":hash"), hash);
    query.bindValue(QStringLiteral(":user"), userId);
    query.bindValue(QStringLiteral(":issued"), issuedAt);
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Saving a device token failed: {}.", query.lastError().text());
}

QString LocalAccountStore::TokenOwner(const QString& hash) const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("SELECT user_id FROM device_tokens WHERE token_hash = :hash"));
    query.bindValue(QStringLiteral(":hash"), hash);
    if (query.exec() && query.next())
        return query.value(0).toString();
    return {};
}

void LocalAccountStore::RemoveTokenHash(const QString& hash)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("DELETE FROM device_tokens WHERE token_hash = :hash"));
    query.bindValue(QStringLiteral(":hash"), hash);
    query.exec();
}

void LocalAccountStore::RemoveTokensOf(const QString& userId)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("DELETE FROM device_tokens WHERE user_id = :user"));
    query.bindValue(QStringLiteral(":user"), userId);
    query.exec();
}

QString LocalAccountStore::PasswordHashOf(const QString& userId) const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("SELECT hash FROM password_hashes WHERE user_id = :user"));
    query.bindValue(QStringLiteral(":user"), userId);
    if (query.exec() && query.next())
        return query.value(0).toString();
    return {};
}

void LocalAccountStore::SetPasswordHash(const QString& userId, const QString& hash)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO password_hashes(user_id, hash) VALUES(:user, :hash)"));
    query.bindValue(QStringLiteral(":user"), userId);
    query.bindValue(QStringLiteral(":hash"), hash);
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Saving a password hash failed: {}.", query.lastError().text());
}

QList<QByteArray> LocalAccountStore::RegisteredAccounts() const
{
    QList<QByteArray> accounts;
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    if (!query.exec(QStringLiteral("SELECT data FROM registered_accounts ORDER BY user_id")))
        return accounts;
    while (query.next())
        accounts.append(query.value(0).toString().toUtf8());
    return accounts;
}

void LocalAccountStore::AddRegisteredAccount(const QString& userId, const QByteArray& json)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO registered_accounts(user_id, data) VALUES(:user, :data)"));
    query.bindValue(QStringLiteral(":user"), userId);
    query.bindValue(QStringLiteral(":data"), QString::fromUtf8(json));
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Saving a registered account failed: {}.", query.lastError().text());
}

void LocalAccountStore::AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject,
                                         qint64 expiresAt)
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO one_time_tickets(ticket_hash, kind, subject, expires_at) "
                                 "VALUES(:hash, :kind, :subject, :expires)"));
    query.bindValue(QStringLiteral(":hash"), hash);
    query.bindValue(QStringLiteral(":kind"), kind);
    query.bindValue(QStringLiteral(":subject"), subject);
    query.bindValue(QStringLiteral(":expires"), expiresAt);
    if (!query.exec())
        ZV_LOG(4, "LocalAccountStore", "Saving a one-time ticket failed: {}.", query.lastError().text());
}

QString LocalAccountStore::TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now)
{
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    QString subject;
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT subject, expires_at FROM one_time_tickets "
                                     "WHERE ticket_hash = :hash AND kind = :kind"));
        query.bindValue(QStringLiteral(":hash"), hash);
        query.bindValue(QStringLiteral(":kind"), kind);
        if (!query.exec() || !query.next())
            return {};
        if (query.value(1).toLongLong() > now)
            subject = query.value(0).toString();
    }
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM one_time_tickets WHERE ticket_hash = :hash OR expires_at <= :now"));
    remove.bindValue(QStringLiteral(":hash"), hash);
    remove.bindValue(QStringLiteral(":now"), now);
    if (!remove.exec()) {
        // A ticket that can not be used up must not be honoured.
        ZV_LOG(4, "LocalAccountStore", "Using up a one-time ticket failed: {}.", remove.lastError().text());
        return {};
    }
    return subject;
}

} // namespace local
} // namespace vorn
