/*
 * Keeps the shared account state in SQLite (a file in a folder) or in PostgreSQL (a URL), behind
 * one dedicated thread. Open parses the location, connects on that thread and makes the schema.
 * Each public method then wraps its SQL in a Work lambda passed to Call, which runs it on the
 * thread through OnThread and RunWork. RunWork reconnects when needed, runs the lambda in a
 * transaction when asked, and tells a failing statement from a lost database, whose loss MarkDown
 * records in m_available. Notices go through pg_notify and the driver's notification signal with
 * PostgreSQL, or are queued straight to the own sink with SQLite; either way they reach Deliver on
 * the thread.
 */
#include "AccountDatabase.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <chrono>

namespace corvane::accountd {

namespace {

// Written into schema_meta by the first instance that makes the tables; a database holding a
// larger version is refused at open.
constexpr int kSchemaVersion = 1;
const char kFileName[] = "accounts.sqlite";
// The one channel of notices between instances.
const char kChannel[] = "corvane_account_notices";
// Two instances making the schema at once take turns on this lock.
constexpr qint64 kSchemaLockKey = 0x636f7276616e6531; // "corvane1"
// How often a lost database is tried again, at most; and how often PostgreSQL is checked between calls so
// that a lost listener is noticed (and the lock of a stuck call is not the only sign).
constexpr qint64 kRetryMs = 500;
// Heartbeat runs at this interval, and only with PostgreSQL.
constexpr int kHeartbeatMs = 1000;
// In seconds, as libpq's connect_timeout takes it; a connect_timeout in the URL replaces it.
constexpr int kConnectTimeoutS = 3;
// PostgreSQL takes notices below 8000 bytes.
constexpr int kMaxPayloadBytes = 7900;

// Every statement uses IF NOT EXISTS, so running the list against a database made earlier changes
// nothing. The primary keys hold the rules the calls rely on: one code per key and purpose, one
// failure row per account, and one device row per account and client.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS schema_meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS registered_accounts(user_id TEXT PRIMARY KEY, data TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS password_hashes(user_id TEXT PRIMARY KEY, hash TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS device_tokens(token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
    "issued_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS device_tokens_user ON device_tokens(user_id)",
    "CREATE TABLE IF NOT EXISTS one_time_tickets(ticket_hash TEXT PRIMARY KEY, kind TEXT NOT NULL, "
    "subject TEXT NOT NULL, expires_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS one_time_tickets_expiry ON one_time_tickets(expires_at)",
    "CREATE TABLE IF NOT EXISTS verify_codes(code_key TEXT NOT NULL, purpose INTEGER NOT NULL, "
    "code_hash TEXT NOT NULL, expires_at BIGINT NOT NULL, wrong_tries INTEGER NOT NULL, "
    "PRIMARY KEY(code_key, purpose))",
    "CREATE TABLE IF NOT EXISTS login_failures(user_id TEXT PRIMARY KEY, failures INTEGER NOT NULL, "
    "locked_until BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS signed_in_devices(user_id TEXT NOT NULL, client_id TEXT NOT NULL, "
    "signed_in_at BIGINT NOT NULL, PRIMARY KEY(user_id, client_id))",
    "CREATE TABLE IF NOT EXISTS admitted_clients(client_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, "
    "admitted_at BIGINT NOT NULL)",
};

// The error of the last statement on the database's thread: the first line only, since PostgreSQL's detail
// lines quote the values (hashes) that clashed.
thread_local QString t_lastError;

// databaseText is the server's message; the driver's text stands in when the server gave none, as
// when the connection is gone.
QString FirstLine(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// A steady clock, so the retry interval in EnsureConnected is not thrown off by a change of the
// wall clock.
qint64 MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A NOT NULL column takes an empty text, never Qt's null string.
QVariant Text(const QString& text)
{
    // A null QString would be bound as SQL NULL, which the NOT NULL columns reject and which no
    // key lookup matches.
    return text.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(text);
}

// A statement without values (PostgreSQL prepares no schema statements).
bool ExecPlain(QSqlQuery& query, const char* sql)
{
    if (query.exec(QLatin1String(sql)))
        return true;
    t_lastError = FirstLine(query.lastError());
    return false;
}

// Prepares and runs one statement with its values bound in order ("?" placeholders).
bool Exec(QSqlQuery& query, const char* sql, const QVariantList& values)
{
    // Values are bound in the order of the ? placeholders and never spliced into the SQL. Each
    // failure stores its first line in t_lastError for RunWork's log or MarkDown.
    if (!query.prepare(QLatin1String(sql))) {
        t_lastError = FirstLine(query.lastError());
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        t_lastError = FirstLine(query.lastError());
        return false;
    }
    return true;
}

// A key for PostgreSQL's advisory locks that every instance computes alike (qHash is seeded per process).
qint64 LockKeyOf(const QString& text)
{
    // Example: the first eight bytes of the SHA-256 digest, read big-endian, become the key, so
    // one text gives one key on every machine and in every run.
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    qint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | static_cast<unsigned char>(digest.at(i));
    return key;
}

// Texts of unequal UTF-8 length differ at once. For equal lengths every byte is compared and the
// differences ORed together, so the loop does not stop at the first mismatch.
bool SameText(const QString& left, const QString& right)
{
    const QByteArray a = left.toUtf8();
    const QByteArray b = right.toUtf8();
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// A connection option's value goes into libpq's connection string as it is: nothing that could end it.
bool PlainOptionValue(const QString& value)
{
    // Only letters, digits and _ . / + - pass. A space, quote, semicolon or equals sign, any of
    // which could end the value or add an option to the joined string, fails the match.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    return plain.match(value).hasMatch();
}

} // namespace

bool AccountDatabase::IsPostgresLocation(const QString& location)
{
    // Either scheme counts as PostgreSQL; anything else is taken as a folder, unless it holds ://
    // and is refused.
    return location.startsWith(QLatin1String("postgresql://")) || location.startsWith(QLatin1String("postgres://"));
}

AccountDatabase::AccountDatabase(const QString& instanceName)
    : m_strInstance(instanceName),
      m_strConnection(QStringLiteral("corvane_accountdb_%1").arg(reinterpret_cast<quintptr>(this)))
{
    // The connection name carries the object's address, so two databases in one process never
    // share a Qt SQL connection. The context object is moved to the new thread, and everything
    // queued to it (OnThread's calls, the heartbeat, notices) runs there.
    m_thread.setObjectName(QStringLiteral("AccountDatabase"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

AccountDatabase::~AccountDatabase()
{
    // The heartbeat timer is deleted and the connection closed and removed on the thread that
    // opened it. Only then does the thread stop, and m_context is deleted once it has.
    OnThread([this] {
        delete m_heartbeat;
        m_heartbeat = nullptr;
        Disconnect();
        QSqlDatabase::removeDatabase(m_strConnection);
    });
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

bool AccountDatabase::ParseLocation(const QString& location, QString* error)
{
    if (!IsPostgresLocation(location)) {
        if (location.contains(QLatin1String("://"))) {
            *error = QStringLiteral("The database %1 is neither a folder nor a postgresql:// URL.")
                         .arg(QUrl(location).toString(QUrl::RemovePassword));
            return false;
        }
        // mkpath answers true for a folder that already exists, so an existing database folder
        // passes.
        if (location.isEmpty() || !QDir().mkpath(location)) {
            *error = QStringLiteral("The database folder %1 can not be made.").arg(location);
            return false;
        }
        m_strFile = QDir(location).absoluteFilePath(QLatin1String(kFileName));
        m_strPrintable = m_strFile;
        return true;
    }

    m_bPostgres = true;
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid()) {
        // QUrl's own message quotes the URL, password and all.
        *error = QStringLiteral("The database URL can not be read (characters outside a URL must be "
                                "percent-encoded).");
        return false;
    }
    // The printable form drops the password; it is the form every log line and error message here
    // uses.
    m_strPrintable = url.toString(QUrl::RemovePassword);
    m_strHost = url.host();
    m_port = url.port(-1);
    m_strUser = url.userName();
    m_strPassword = url.password();
    // The path's leading slash is dropped, so /accounts gives accounts. A dbname query item
    // replaces it, and an empty name or one with a further slash is refused below.
    m_strDbName = url.path().mid(1);
    // A peer that vanishes without closing (a cut network) is noticed within about half a minute rather than
    // holding every caller until the system's TCP timeout.
    QStringList options{QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutS),
                        QStringLiteral("keepalives_idle=10"), QStringLiteral("keepalives_interval=5"),
                        QStringLiteral("keepalives_count=3"), QStringLiteral("tcp_user_timeout=20000")};
    const QUrlQuery query(url);
    // Query items override the URL's own parts. The TLS items and connect_timeout go into the
    // option string after the value check, and any other item is refused, so nothing unknown
    // reaches libpq.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        const QString& name = item.first;
        const QString& value = item.second;
        if (name == QLatin1String("host")) {
            m_strHost = value;
        } else if (name == QLatin1String("port")) {
            bool ok = false;
            m_port = value.toInt(&ok);
            if (!ok || m_port < 1 || m_port > 65535) {
                *error = QStringLiteral("The database URL's port %1 is not a port.").arg(value);
                return false;
            }
        } else if (name == QLatin1String("user")) {
            m_strUser = value;
        } else if (name == QLatin1String("dbname")) {
            m_strDbName = value;
        } else if (name == QLatin1String("sslmode") || name == QLatin1String("sslrootcert")
                   || name == QLatin1String("sslcert") || name == QLatin1String("sslkey")
                   || name == QLatin1String("connect_timeout")) {
            if (!PlainOptionValue(value)) {
                *error = QStringLiteral("The database URL's %1 holds characters it can not take.").arg(name);
                return false;
            }
            if (name == QLatin1String("connect_timeout"))
                options.removeFirst();   // the default's place
            options << name + QLatin1Char('=') + value;
        } else {
            *error = QStringLiteral("The database URL's parameter %1 is not known.").arg(name);
            return false;
        }
    }
    if (m_strDbName.isEmpty() || m_strDbName.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("The database URL names no database (postgresql://user@host:port/dbname).");
        return false;
    }
    QString appName = QStringLiteral("corvane-accountd");
    QString instance = m_strInstance;
    // Characters other than letters, digits, _, . and - are stripped before the instance name, cut
    // to 40, joins the application name. Example: instance eu west becomes euwest after the fixed
    // prefix and a dot.
    instance.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
    if (!instance.isEmpty())
        appName += QLatin1Char('.') + instance.left(40);
    options << QStringLiteral("application_name=") + appName;
    // Options are joined with semicolons, the separator Qt's PostgreSQL driver takes in its
    // connect options.
    m_strOptions = options.join(QLatin1Char(';'));
    return true;
}

std::shared_ptr<AccountDatabase> AccountDatabase::Open(const QString& location, const QString& instanceName,
                                                       QString* error)
{
    std::shared_ptr<AccountDatabase> database(new AccountDatabase(instanceName));
    // On a bad location the shared pointer is let go here, and its destructor stops the thread.
    if (!database->ParseLocation(location, error))
        return {};
    bool opened = false;
    // Connect runs on the database's thread, as a Qt SQL connection may only be used on the thread
    // that made it. A failed connect is closed again before Open answers empty.
    database->OnThread([&] {
        opened = database->Connect(true, error);
        if (!opened) {
            database->Disconnect();
            return;
        }
        database->m_bConnected = true;
        database->m_available = true;
        if (database->m_bPostgres) {
            // Between calls too, so that a lost listener comes back without waiting for a call.
            database->m_heartbeat = new QTimer(database->m_context);
            database->m_heartbeat->setInterval(kHeartbeatMs);
            QObject::connect(database->m_heartbeat, &QTimer::timeout, database->m_context,
                             [raw = database.get()] { raw->Heartbeat(); });
            database->m_heartbeat->start();
        }
    });
    if (!opened)
        return {};
    ZV_LOG(8, "AccountDatabase", "The account database {} is open (instance {}).", database->m_strPrintable,
           instanceName);
    return database;
}

void AccountDatabase::OnThread(const std::function<void()>& fn) const
{
    // On the database's own thread (the heartbeat, a notice, a nested call) fn runs at once, since
    // a blocking queued call to one's own thread would never return. From any other thread the
    // caller waits until fn has run there.
    if (QThread::currentThread() == &m_thread)
        fn();
    else
        QMetaObject::invokeMethod(m_context, fn, Qt::BlockingQueuedConnection);
}

bool AccountDatabase::Connect(bool first, QString* error) const
{
    // The connection name stays registered after Disconnect, so a reconnect finds it and reuses
    // its settings. Host, options and the notification hookup are set only when the name is first
    // added, so each notice is delivered once however often the connection is reopened.
    const bool known = QSqlDatabase::contains(m_strConnection);
    QSqlDatabase db = known
        ? QSqlDatabase::database(m_strConnection, false)
        : QSqlDatabase::addDatabase(m_bPostgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_strConnection);
    if (!db.isValid()) {
        *error = QStringLiteral("Qt's %1 driver is not installed.")
                     .arg(m_bPostgres ? QStringLiteral("PostgreSQL (QPSQL)") : QStringLiteral("SQLite (QSQLITE)"));
        return false;
    }
    if (!known) {
        if (m_bPostgres) {
            db.setHostName(m_strHost);
            if (m_port > 0)
                db.setPort(m_port);
            db.setUserName(m_strUser);
            db.setPassword(m_strPassword);
            db.setDatabaseName(m_strDbName);
            db.setConnectOptions(m_strOptions);
            QObject::connect(db.driver(),
                             QOverload<const QString&, QSqlDriver::NotificationSource, const QVariant&>::of(
                                 &QSqlDriver::notification),
                             m_context,
                             [this](const QString& name, QSqlDriver::NotificationSource, const QVariant& payload) {
                                 if (name == QLatin1String(kChannel))
                                     Deliver(payload.toString());
                             });
        } else {
            db.setDatabaseName(m_strFile);
            // A writer waits up to 5 s for another's lock on the file rather than failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        }
    }
    if (!db.open()) {
        *error = FirstLine(db.lastError());
        return false;
    }
    if (!m_bPostgres) {
        // The file holds the hashes of every secret, so it is made readable and writable by its
        // owner alone.
        QFile::setPermissions(m_strFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // One write to the disk per change rather than three; as safe against a crash.
        QSqlQuery wal(db);
        wal.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    } else {
        // "Already exists, skipping" and the like are not for the service's stderr; and no call waits on a lock
        // for ever (another instance stuck inside a transaction).
        QSqlQuery session(db);
        session.exec(QStringLiteral("SET client_min_messages TO WARNING"));
        session.exec(QStringLiteral("SET statement_timeout TO 10000"));
    }

    // The schema is made only on the first connect; a reconnect finds the tables already there.
    if (first) {
        t_lastError.clear();
        bool ok = db.transaction();
        if (ok && m_bPostgres) {
            QSqlQuery lock(db);
            // An advisory transaction lock is released at commit or rollback, so a second instance
            // waits for the first's tables and then finds them all present.
            ok = Exec(lock, "SELECT pg_advisory_xact_lock(?)", {kSchemaLockKey});
        }
        for (const char* statement : kSchema) {
            QSqlQuery query(db);
            // The ok && keeps later statements from running once one has failed, and the first
            // failure's text stays in t_lastError.
            ok = ok && ExecPlain(query, statement);
        }
        int version = 0;
        if (ok) {
            QSqlQuery query(db);
            // DO NOTHING keeps a version already written, so the value read back next is the one
            // the database was made with, not necessarily this build's.
            ok = Exec(query, "INSERT INTO schema_meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO NOTHING",
                      {QStringLiteral("schema_version"), QString::number(kSchemaVersion)});
        }
        if (ok) {
            QSqlQuery query(db);
            ok = Exec(query, "SELECT value FROM schema_meta WHERE key = ?", {QStringLiteral("schema_version")});
            version = ok && query.next() ? query.value(0).toInt() : 0;
        }
        if (ok && !db.commit()) {
            t_lastError = FirstLine(db.lastError());
            ok = false;
        }
        if (!ok) {
            db.rollback();
            *error = QStringLiteral("The account database's tables can not be made: %1").arg(t_lastError);
            return false;
        }
        // Checked after the commit, which leaves a newer database's tables as they were, since
        // every statement above only adds what is missing.
        if (version > kSchemaVersion) {
            *error = QStringLiteral("The account database was made by a newer corvane-accountd (schema %1, this "
                                    "one knows %2).")
                         .arg(version)
                         .arg(kSchemaVersion);
            return false;
        }
    }

    // LISTEN belongs to a session, so it is renewed on every connect, the reconnects after a loss
    // included.
    if (m_bPostgres && !db.driver()->subscribeToNotification(QLatin1String(kChannel))) {
        *error = QStringLiteral("Listening for notices failed: %1").arg(FirstLine(db.driver()->lastError()));
        return false;
    }
    return true;
}

void AccountDatabase::Disconnect() const
{
    // Closes the connection but keeps its name registered for the next Connect; LISTEN is dropped
    // first when it is active.
    if (!QSqlDatabase::contains(m_strConnection))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    if (db.isOpen()) {
        if (db.driver()->subscribedToNotifications().contains(QLatin1String(kChannel)))
            db.driver()->unsubscribeFromNotification(QLatin1String(kChannel));
        db.close();
    }
}

void AccountDatabase::MarkDown(const QString& reason) const
{
    // The connection is closed, the next try waits kRetryMs from now, and only the change from
    // available to unavailable is logged, so an outage logs once however many calls fail.
    Disconnect();
    m_bConnected = false;
    m_lastAttemptMs = MonotonicMs();
    if (m_available.exchange(false))
        ZV_LOG(4, "AccountDatabase", "The account database {} can not be reached: {}.", m_strPrintable, reason);
}

bool AccountDatabase::EnsureConnected() const
{
    if (m_bConnected)
        return true;
    const qint64 now = MonotonicMs();
    // Example: a try failed at t=1000; calls up to t=1499 answer false at once, and the call at
    // t=1500 tries again. A negative m_lastAttemptMs skips the wait.
    if (m_lastAttemptMs >= 0 && now - m_lastAttemptMs < kRetryMs)
        return false;
    QString error;
    if (!Connect(false, &error)) {
        MarkDown(error);
        return false;
    }
    m_bConnected = true;
    // exchange answers the previous value, so the database is logged as back only when it had been
    // unavailable.
    if (!m_available.exchange(true))
        ZV_LOG(8, "AccountDatabase", "The account database {} is back.", m_strPrintable);
    return true;
}

void AccountDatabase::Heartbeat() const
{
    // While down, each tick is a reconnect try, throttled by EnsureConnected; while up, a SELECT 1
    // probe whose failure marks the database down.
    if (!m_bConnected) {
        EnsureConnected();
        return;
    }
    bool alive = false;
    // Preset so that a connection found closed, with no probe run, still gives MarkDown a reason
    // to log.
    t_lastError = QStringLiteral("the connection closed");
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    if (db.isOpen()) {
        QSqlQuery probe(db);
        alive = probe.exec(QStringLiteral("SELECT 1")) && probe.next();
        if (!alive)
            t_lastError = FirstLine(probe.lastError());
    }
    if (!alive)
        MarkDown(t_lastError);
}

bool AccountDatabase::RunWork(const char* what, const Work& work, bool transaction) const
{
    if (!EnsureConnected())
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    t_lastError.clear();
    bool ok = true;
    if (transaction) {
        ok = db.transaction();
        if (!ok)
            t_lastError = FirstLine(db.lastError());
    }
    // work runs only when the transaction began. Its false, or a failed commit, leads to the
    // checks below.
    ok = ok && work(db);
    if (transaction && ok && !db.commit()) {
        t_lastError = FirstLine(db.lastError());
        ok = false;
    }
    if (ok)
        return true;
    // A statement that fails on a connection that still answers is a fault of its own; otherwise the
    // database went away (the driver may have closed the connection itself).
    const QString reason = t_lastError;
    bool alive = false;
    if (db.isOpen()) {
        // Rolled back before the probe: PostgreSQL refuses every further statement in an aborted
        // transaction, and the probe would then pass for a lost connection.
        if (transaction)
            db.rollback();
        QSqlQuery probe(db);
        alive = probe.exec(QStringLiteral("SELECT 1")) && probe.next();
    }
    // A connection that still answers SELECT 1 stays up and only this call is logged as failed;
    // otherwise the database is marked down.
    if (alive)
        ZV_LOG(4, "AccountDatabase", "{} in {} failed: {}.", what, m_strPrintable, reason);
    else
        MarkDown(reason);
    return false;
}

bool AccountDatabase::Call(const char* what, const Work& work, bool transaction) const
{
    bool ok = false;
    // The lambda writes ok by reference; OnThread returns only after it has run, so the reference
    // is still live.
    OnThread([&] { ok = RunWork(what, work, transaction); });
    return ok;
}

void AccountDatabase::Deliver(const QString& payload) const
{
    NoticeSink sink;
    {
        QMutexLocker lock(&m_sinkMutex);
        // The sink is copied under the lock and called outside it, so it may call SetNoticeSink
        // without waiting on itself, and the copy keeps a replaced sink alive until its call ends.
        sink = m_sink;
    }
    if (sink)
        sink(payload);
}

bool AccountDatabase::Available() const
{
    // m_available is written on the database's thread and may be read from any, through an atomic
    // read.
    return m_available;
}

QList<QByteArray> AccountDatabase::RegisteredAccounts() const
{
    QList<QByteArray> accounts;
    Call("Reading the registered accounts", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!ExecPlain(query, "SELECT data FROM registered_accounts ORDER BY user_id"))
            return false;
        // Rows gather in a local list and reach the answer only when the whole read worked, so a
        // failure answers no accounts rather than part of them.
        QList<QByteArray> rows;
        while (query.next())
            rows << query.value(0).toString().toUtf8();
        accounts = rows;
        return true;
    });
    return accounts;
}

void AccountDatabase::AddRegisteredAccount(const QString& userId, const QByteArray& json)
{
    Call("Saving a registered account", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // An existing account's data is replaced, so adding one user id twice keeps the second
        // JSON.
        return Exec(query,
                    "INSERT INTO registered_accounts(user_id, data) VALUES(?, ?) "
                    "ON CONFLICT(user_id) DO UPDATE SET data = excluded.data",
                    {Text(userId), Text(QString::fromUtf8(json))});
    });
}

QString AccountDatabase::PasswordHashOf(const QString& userId) const
{
    QString hash;
    Call("Reading a password hash", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!Exec(query, "SELECT hash FROM password_hashes WHERE user_id = ?", {Text(userId)}))
            return false;
        // Empty both when no row exists and when the call failed.
        hash = query.next() ? query.value(0).toString() : QString();
        return true;
    });
    return hash;
}

void AccountDatabase::SetPasswordHash(const QString& userId, const QString& hash)
{
    Call("Saving a password hash", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return Exec(query,
                    "INSERT INTO password_hashes(user_id, hash) VALUES(?, ?) "
                    "ON CONFLICT(user_id) DO UPDATE SET hash = excluded.hash",
                    {Text(userId), Text(hash)});
    });
}

void AccountDatabase::AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt)
{
    Call("Saving a device token", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // A token hash seen again moves to the new owner and issue time.
        return Exec(query,
                    "INSERT INTO device_tokens(token_hash, user_id, issued_at) VALUES(?, ?, ?) "
                    "ON CONFLICT(token_hash) DO UPDATE SET user_id = excluded.user_id, issued_at = excluded.issued_at",
                    {Text(hash), Text(userId), issuedAt});
    });
}

QString AccountDatabase::TokenOwner(const QString& hash) const
{
    QString owner;
    Call("Reading a device token", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!Exec(query, "SELECT user_id FROM device_tokens WHERE token_hash = ?", {Text(hash)}))
            return false;
        owner = query.next() ? query.value(0).toString() : QString();
        return true;
    });
    return owner;
}

void AccountDatabase::RemoveTokenHash(const QString& hash)
{
    Call("Removing a device token", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return Exec(query, "DELETE FROM device_tokens WHERE token_hash = ?", {Text(hash)});
    });
}

void AccountDatabase::RemoveTokensOf(const QString& userId)
{
    Call("Removing an account's device tokens", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return Exec(query, "DELETE FROM device_tokens WHERE user_id = ?", {Text(userId)});
    });
}

void AccountDatabase::AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject,
                                       qint64 expiresAt)
{
    Call("Saving a one-time ticket", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return Exec(query,
                    "INSERT INTO one_time_tickets(ticket_hash, kind, subject, expires_at) VALUES(?, ?, ?, ?) "
                    "ON CONFLICT(ticket_hash) DO UPDATE SET kind = excluded.kind, subject = excluded.subject, "
                    "expires_at = excluded.expires_at",
                    {Text(hash), Text(kind), Text(subject), expiresAt});
    });
}

QString AccountDatabase::TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now)
{
    QString subject;
    Call("Using up a one-time ticket", [&](QSqlDatabase& db) {
        QString taken;
        {
            // One statement: of two instances taking the same ticket, one deletes the row and the other
            // finds none.
            QSqlQuery query(db);
            if (!Exec(query,
                      "DELETE FROM one_time_tickets WHERE ticket_hash = ? AND kind = ? RETURNING subject, expires_at",
                      {Text(hash), Text(kind)}))
                return false;
            // The matched row is gone whether or not it had expired; an expired one answers empty.
            // A row of another kind is not matched, stays, and also answers empty.
            if (query.next() && query.value(1).toLongLong() > now)
                taken = query.value(0).toString();
        }
        subject = taken;
        // Expired tickets go as well; a failure here costs nothing but a later try.
        QSqlQuery purge(db);
        Exec(purge, "DELETE FROM one_time_tickets WHERE expires_at <= ?", {now});
        return true;
    });
    return subject;
}

void AccountDatabase::PutCode(const QString& key, int purpose, const QString& codeHash, qint64 expiresAt)
{
    Call("Saving a verification code", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // Replacing a code resets its wrong tries to 0, so a new code always starts with the full
        // number of tries.
        return Exec(query,
                    "INSERT INTO verify_codes(code_key, purpose, code_hash, expires_at, wrong_tries) "
                    "VALUES(?, ?, ?, ?, 0) ON CONFLICT(code_key, purpose) DO UPDATE SET "
                    "code_hash = excluded.code_hash, expires_at = excluded.expires_at, wrong_tries = 0",
                    {Text(key), purpose, Text(codeHash), expiresAt});
    });
}

AccountDatabase::CodeResult AccountDatabase::ConsumeCode(const QString& key, int purpose, const QString& codeHash,
                                                         qint64 now, int maxWrongTries)
{
    CodeResult result = CodeResult::Missing;
    // Run in a transaction, so the three statements see one state and the wrong-try count and the
    // purge land together.
    Call(
        "Checking a verification code",
        [&](QSqlDatabase& db) {
            {
                // The matching code is used up by exactly one caller: the one whose DELETE finds the row.
                QSqlQuery take(db);
                if (!Exec(take,
                          "DELETE FROM verify_codes WHERE code_key = ? AND purpose = ? AND code_hash = ? "
                          "AND expires_at > ? AND wrong_tries < ? RETURNING purpose",
                          {Text(key), purpose, Text(codeHash), now, maxWrongTries}))
                    return false;
                if (take.next()) {
                    result = CodeResult::Ok;
                    return true;
                }
            }
            // Stays -1 when no live code with tries left exists for the key and purpose, which
            // answers Missing.
            int tries = -1;
            {
                QSqlQuery wrong(db);
                if (!Exec(wrong,
                          "UPDATE verify_codes SET wrong_tries = wrong_tries + 1 WHERE code_key = ? AND purpose = ? "
                          "AND expires_at > ? AND wrong_tries < ? RETURNING wrong_tries",
                          {Text(key), purpose, now, maxWrongTries}))
                    return false;
                if (wrong.next())
                    tries = wrong.value(0).toInt();
            }
            // Used up by wrong tries or age: gone.
            QSqlQuery purge(db);
            if (!Exec(purge,
                      "DELETE FROM verify_codes WHERE code_key = ? AND purpose = ? "
                      "AND (expires_at <= ? OR wrong_tries >= ?)",
                      {Text(key), purpose, now, maxWrongTries}))
                return false;
            // Example with maxWrongTries 5: a wrong code against a row at 4 tries raises it to 5
            // and answers Wrong, and the purge removes it at once, so the next try answers
            // Missing. A right code past its expiry matches neither statement and also answers
            // Missing.
            result = tries >= 0 ? CodeResult::Wrong : CodeResult::Missing;
            return true;
        },
        true);
    return result;
}

qint64 AccountDatabase::LockRemaining(const QString& userId, qint64 now) const
{
    qint64 remaining = 0;
    Call("Reading a sign-in lock", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!Exec(query, "SELECT locked_until FROM login_failures WHERE user_id = ?", {Text(userId)}))
            return false;
        const qint64 until = query.next() ? query.value(0).toLongLong() : 0;
        // Example: locked until 10000 at now 9400 answers 600; a lock in the past or no row
        // answers 0.
        remaining = until > now ? until - now : 0;
        return true;
    });
    return remaining;
}

bool AccountDatabase::RecordFailure(const QString& userId, qint64 now, int maxFailures, qint64 lockMs)
{
    bool locked = false;
    Call(
        "Counting a wrong password",
        [&](QSqlDatabase& db) {
            int failures = 0;
            {
                // Counted in the row itself, so that failures on every instance add up; an expired lock starts
                // a new round.
                QSqlQuery count(db);
                if (!Exec(count,
                          "INSERT INTO login_failures(user_id, failures, locked_until) VALUES(?, 1, 0) "
                          "ON CONFLICT(user_id) DO UPDATE SET "
                          "failures = CASE WHEN login_failures.locked_until <> 0 AND login_failures.locked_until <= ? "
                          "THEN 1 ELSE login_failures.failures + 1 END, "
                          "locked_until = CASE WHEN login_failures.locked_until <> 0 "
                          "AND login_failures.locked_until <= ? THEN 0 ELSE login_failures.locked_until END "
                          "RETURNING failures",
                          {Text(userId), now, now}))
                    return false;
                failures = count.next() ? count.value(0).toInt() : 0;
            }
            bool lockedNow = false;
            // Example with maxFailures 5: the fifth failure in a row counts 5, the lock is set to
            // now + lockMs and the count goes back to 0. The failures >= ? condition and RETURNING
            // tell whether this call is the one that set the lock.
            if (failures >= maxFailures) {
                QSqlQuery lock(db);
                if (!Exec(lock,
                          "UPDATE login_failures SET failures = 0, locked_until = ? WHERE user_id = ? "
                          "AND failures >= ? RETURNING user_id",
                          {now + lockMs, Text(userId), maxFailures}))
                    return false;
                lockedNow = lock.next();
            }
            locked = lockedNow;
            return true;
        },
        true);
    return locked;
}

void AccountDatabase::RecordSuccess(const QString& userId)
{
    Call("Clearing wrong passwords", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // Deleting the row clears both the count and any lock.
        return Exec(query, "DELETE FROM login_failures WHERE user_id = ?", {Text(userId)});
    });
}

QStringList AccountDatabase::ClaimDevice(const QString& userId, const QString& clientId, int maxDevices, qint64 now)
{
    QStringList signedOut;
    Call(
        "Recording a signed-in device",
        [&](QSqlDatabase& db) {
            if (m_bPostgres) {
                // Two instances claiming for one account take turns, so that neither misses the other's device.
                QSqlQuery lock(db);
                // The key is derived from the user id, so only claims for the same account wait on
                // each other; the lock ends with the transaction.
                if (!Exec(lock, "SELECT pg_advisory_xact_lock(?)", {LockKeyOf(QStringLiteral("device:") + userId)}))
                    return false;
            }
            {
                QSqlQuery claim(db);
                // The claiming device's own row is added or its time refreshed; the list below
                // leaves it out, so it is never among those signed out.
                if (!Exec(claim,
                          "INSERT INTO signed_in_devices(user_id, client_id, signed_in_at) VALUES(?, ?, ?) "
                          "ON CONFLICT(user_id, client_id) DO UPDATE SET signed_in_at = excluded.signed_in_at",
                          {Text(userId), Text(clientId), now}))
                    return false;
            }
            // A maxDevices of 0 or less sets no cap, and only the claim is recorded.
            if (maxDevices <= 0)
                return true;
            QStringList others;
            {
                QSqlQuery list(db);
                if (!Exec(list,
                          "SELECT client_id FROM signed_in_devices WHERE user_id = ? AND client_id <> ? "
                          "ORDER BY signed_in_at DESC, client_id DESC",
                          {Text(userId), Text(clientId)}))
                    return false;
                while (list.next())
                    others << list.value(0).toString();
            }
            // The claiming device takes one of the places, so the newest maxDevices - 1 others
            // stay. Example: maxDevices 3 and others c, b, a from newest gives mid(2), which signs
            // out a; with maxDevices 1 every other device goes. Equal times are ordered by client
            // id, so every instance picks the same ones.
            const QStringList out = others.mid(maxDevices - 1);
            for (const QString& other : out) {
                QSqlQuery remove(db);
                if (!Exec(remove, "DELETE FROM signed_in_devices WHERE user_id = ? AND client_id = ?",
                          {Text(userId), Text(other)}))
                    return false;
            }
            // Assigned only after every delete worked; a failure rolls the transaction back and
            // answers no device.
            signedOut = out;
            return true;
        },
        true);
    return signedOut;
}

void AccountDatabase::ReleaseDevice(const QString& userId, const QString& clientId)
{
    Call("Removing a signed-in device", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return Exec(query, "DELETE FROM signed_in_devices WHERE user_id = ? AND client_id = ?",
                    {Text(userId), Text(clientId)});
    });
}

bool AccountDatabase::AdmitClient(const QString& clientId, const QString& secretHash, qint64 now)
{
    // An empty hash kept for a new id would admit anyone who sends none.
    if (clientId.isEmpty() || secretHash.isEmpty())
        return false;
    bool admitted = false;
    Call("Admitting a client", [&](QSqlDatabase& db) {
        {
            // Of two first calls with one id, the one whose row lands decides the hash.
            QSqlQuery add(db);
            if (!Exec(add,
                      "INSERT INTO admitted_clients(client_id, secret_hash, admitted_at) VALUES(?, ?, ?) "
                      "ON CONFLICT(client_id) DO NOTHING",
                      {Text(clientId), Text(secretHash), now}))
                return false;
        }
        QSqlQuery kept(db);
        if (!Exec(kept, "SELECT secret_hash FROM admitted_clients WHERE client_id = ?", {Text(clientId)}))
            return false;
        // The row read back is this call's or an earlier one's, and the given hash must match it
        // in full.
        admitted = kept.next() && SameText(kept.value(0).toString(), secretHash);
        return true;
    });
    return admitted;
}

void AccountDatabase::Publish(const QString& payload)
{
    // The limit is counted in UTF-8 bytes, as PostgreSQL counts a payload, and applies to both
    // kinds of database.
    const int size = payload.toUtf8().size();
    if (size > kMaxPayloadBytes) {
        ZV_LOG(4, "AccountDatabase", "A notice of {} bytes is too long to publish; it is dropped.", size);
        return;
    }
    if (!m_bPostgres) {
        // One instance: the own sink, in the order published.
        QMetaObject::invokeMethod(
            m_context, [this, payload] { Deliver(payload); }, Qt::QueuedConnection);
        return;
    }
    Call("Publishing a notice", [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // This instance's own connection listens on the channel, so its notice comes back to its
        // own sink as well.
        return Exec(query, "SELECT pg_notify(?, ?)", {QString::fromLatin1(kChannel), Text(payload)});
    });
}

void AccountDatabase::SetNoticeSink(NoticeSink sink)
{
    // Takes the same mutex as Deliver's copy, so a sink may be set from any thread while notices
    // arrive.
    QMutexLocker lock(&m_sinkMutex);
    m_sink = std::move(sink);
}

} // namespace corvane::accountd
