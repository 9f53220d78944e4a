// The server's shared account database: one contract over SQLite and over a PostgreSQL server the test
// starts itself, two instances on one PostgreSQL (notices, races), and PostgreSQL restarted under load.

#include "AccountDatabase.h"
#include "LogCapture.h"
#include "ScratchPostgres.h"

#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using corvane::accountd::AccountDatabase;
using CodeResult = vorn::local::SharedAccountState::CodeResult;

namespace {

constexpr qint64 kNow = 1700000000000;

// What a notice sink received, from the database's thread.
struct Received
{
    QMutex mutex;
    QStringList payloads;

    vorn::local::SharedAccountState::NoticeSink Sink()
    {
        return [this](const QString& payload) {
            QMutexLocker lock(&mutex);
            payloads << payload;
        };
    }
    QStringList Take()
    {
        QMutexLocker lock(&mutex);
        return payloads;
    }
};

} // namespace

class tst_AccountDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void ticketsAreTakenOnce_data() { AddBackends(); }
    void ticketsAreTakenOnce();
    void codesAreConsumedOnce_data() { AddBackends(); }
    void codesAreConsumedOnce();
    void failuresLockAndTheLockLifts_data() { AddBackends(); }
    void failuresLockAndTheLockLifts();
    void claimDeviceSignsOutTheOldest_data() { AddBackends(); }
    void claimDeviceSignsOutTheOldest();
    void admitClientKeepsTheFirstSecret_data() { AddBackends(); }
    void admitClientKeepsTheFirstSecret();
    void accountsSurviveReopen_data() { AddBackends(); }
    void accountsSurviveReopen();
    void noticesReachEverySink_data() { AddBackends(); }
    void noticesReachEverySink();
    void racingCallersGetItOnce_data();
    void racingCallersGetItOnce();
    void badLocationsAreRefused_data();
    void badLocationsAreRefused();
    void postgresRestartedUnderLoad();

private:
    static void AddBackends();
    // A fresh, empty database of the row's backend (a new folder, or a new database on the shared server).
    QString FreshLocation();
    std::shared_ptr<AccountDatabase> OpenAt(const QString& location, const QString& instance = QStringLiteral("a"));

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::ScratchPostgres> m_postgres;
    QString m_strPostgresError;
    int m_serial = 0;
};

void tst_AccountDatabase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (testsupport::ScratchPostgres::BinDir().isEmpty())
        return;
    m_postgres = std::make_unique<testsupport::ScratchPostgres>();
    if (!m_postgres->Start(&m_strPostgresError))
        m_postgres.reset();
}

void tst_AccountDatabase::AddBackends()
{
    QTest::addColumn<bool>("postgres");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

QString tst_AccountDatabase::FreshLocation()
{
    QFETCH(bool, postgres);
    const QString name = QStringLiteral("db%1").arg(++m_serial);
    if (!postgres)
        return m_dir.filePath(name);
    if (testsupport::ScratchPostgres::BinDir().isEmpty())
        return {};
    if (!m_postgres) {
        qWarning("%s", qPrintable(m_strPostgresError));
        return {};
    }
    QString error;
    if (!m_postgres->CreateDatabase(name, &error)) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return m_postgres->Url(name);
}

std::shared_ptr<AccountDatabase> tst_AccountDatabase::OpenAt(const QString& location, const QString& instance)
{
    QString error;
    auto database = AccountDatabase::Open(location, instance, &error);
    if (!database)
        qWarning("Open %s: %s", qPrintable(location), qPrintable(error));
    return database;
}

// Skips a PostgreSQL row only when PostgreSQL is not installed at all; any other trouble fails.
#define FRESH_DATABASE(var)                                                                                            \
    const QString var##Location = FreshLocation();                                                                     \
    if (var##Location.isEmpty() && testsupport::ScratchPostgres::BinDir().isEmpty())                                   \
        QSKIP("PostgreSQL is not installed (scripts/setup.sh installs it).");                                          \
    QVERIFY(!var##Location.isEmpty());                                                                                 \
    auto var = OpenAt(var##Location);                                                                                  \
    QVERIFY(var)

void tst_AccountDatabase::ticketsAreTakenOnce()
{
    FRESH_DATABASE(db);
    db->AddOneTimeTicket(QStringLiteral("h1"), QStringLiteral("sso"), QStringLiteral("user-1"), kNow + 1000);
    db->AddOneTimeTicket(QStringLiteral("h2"), QStringLiteral("nonce"), QStringLiteral("user-2"), kNow + 10);

    QCOMPARE(db->TakeOneTimeTicket(QStringLiteral("h1"), QStringLiteral("nonce"), kNow), QString());
    QCOMPARE(db->TakeOneTimeTicket(QStringLiteral("h1"), QStringLiteral("sso"), kNow), QStringLiteral("user-1"));
    QCOMPARE(db->TakeOneTimeTicket(QStringLiteral("h1"), QStringLiteral("sso"), kNow), QString());
    QCOMPARE(db->TakeOneTimeTicket(QStringLiteral("unknown"), QStringLiteral("sso"), kNow), QString());
    // Expired at its time, and gone once seen expired.
    QCOMPARE(db->TakeOneTimeTicket(QStringLiteral("h2"), QStringLiteral("nonce"), kNow + 10), QString());
    QCOMPARE(db->TakeOneTimeTicket(QStringLiteral("h2"), QStringLiteral("nonce"), kNow), QString());
    QVERIFY(db->Available());
}

void tst_AccountDatabase::codesAreConsumedOnce()
{
    FRESH_DATABASE(db);
    const QString key = QStringLiteral("+8613800000000");
    const int maxTries = 3;

    db->PutCode(key, 1, QStringLiteral("right"), kNow + 1000);
    db->PutCode(key, 2, QStringLiteral("other"), kNow + 1000);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("other"), kNow, maxTries), CodeResult::Wrong);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("right"), kNow, maxTries), CodeResult::Ok);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("right"), kNow, maxTries), CodeResult::Missing);
    QCOMPARE(db->ConsumeCode(key, 2, QStringLiteral("other"), kNow, maxTries), CodeResult::Ok);

    // A new code replaces the old one and starts its tries afresh.
    db->PutCode(key, 1, QStringLiteral("first"), kNow + 1000);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("wrong"), kNow, maxTries), CodeResult::Wrong);
    db->PutCode(key, 1, QStringLiteral("second"), kNow + 1000);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("first"), kNow, maxTries), CodeResult::Wrong);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("wrong"), kNow, maxTries), CodeResult::Wrong);
    // The third wrong try uses it up: even the right code is then missing.
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("wrong"), kNow, maxTries), CodeResult::Wrong);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("second"), kNow, maxTries), CodeResult::Missing);

    db->PutCode(key, 1, QStringLiteral("late"), kNow + 100);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("late"), kNow + 100, maxTries), CodeResult::Missing);
    QCOMPARE(db->ConsumeCode(key, 1, QStringLiteral("late"), kNow, maxTries), CodeResult::Missing);
    QCOMPARE(db->ConsumeCode(QStringLiteral("nobody"), 1, QStringLiteral("late"), kNow, maxTries), CodeResult::Missing);
}

void tst_AccountDatabase::failuresLockAndTheLockLifts()
{
    FRESH_DATABASE(db);
    const QString user = QStringLiteral("user-1");
    const int maxFailures = 3;
    const qint64 lockMs = 60000;

    QVERIFY(!db->RecordFailure(user, kNow, maxFailures, lockMs));
    QVERIFY(!db->RecordFailure(user, kNow, maxFailures, lockMs));
    db->RecordSuccess(user);
    QVERIFY(!db->RecordFailure(user, kNow, maxFailures, lockMs));
    QVERIFY(!db->RecordFailure(user, kNow, maxFailures, lockMs));
    QCOMPARE(db->LockRemaining(user, kNow), qint64(0));
    QVERIFY(db->RecordFailure(user, kNow + 5, maxFailures, lockMs));
    QCOMPARE(db->LockRemaining(user, kNow + 5), lockMs);
    QCOMPARE(db->LockRemaining(user, kNow + 1005), lockMs - 1000);
    QCOMPARE(db->LockRemaining(QStringLiteral("user-2"), kNow), qint64(0));

    // Lifted after the lock time; the next failure starts a new round rather than locking again.
    const qint64 after = kNow + 5 + lockMs;
    QCOMPARE(db->LockRemaining(user, after), qint64(0));
    QVERIFY(!db->RecordFailure(user, after, maxFailures, lockMs));
    QVERIFY(!db->RecordFailure(user, after, maxFailures, lockMs));
    QVERIFY(db->RecordFailure(user, after, maxFailures, lockMs));
}

void tst_AccountDatabase::claimDeviceSignsOutTheOldest()
{
    FRESH_DATABASE(db);
    const QString user = QStringLiteral("user-1");
    QCOMPARE(db->ClaimDevice(user, QStringLiteral("A"), 1, kNow), QStringList());
    QCOMPARE(db->ClaimDevice(user, QStringLiteral("B"), 1, kNow + 1), QStringList{QStringLiteral("A")});
    // The same device again is no other device.
    QCOMPARE(db->ClaimDevice(user, QStringLiteral("B"), 1, kNow + 2), QStringList());
    // 0: no limit.
    QCOMPARE(db->ClaimDevice(user, QStringLiteral("C"), 0, kNow + 3), QStringList());
    QCOMPARE(db->ClaimDevice(user, QStringLiteral("D"), 0, kNow + 4), QStringList());
    QCOMPARE(db->ClaimDevice(QStringLiteral("user-2"), QStringLiteral("A"), 1, kNow + 5), QStringList());
    // Two allowed: the newest other (D) stays, the older ones go, oldest last.
    QCOMPARE(db->ClaimDevice(user, QStringLiteral("E"), 2, kNow + 6),
             (QStringList{QStringLiteral("C"), QStringLiteral("B")}));
    db->ReleaseDevice(user, QStringLiteral("D"));
    QCOMPARE(db->ClaimDevice(user, QStringLiteral("F"), 1, kNow + 7), QStringList{QStringLiteral("E")});
    // Another account's device was never touched.
    QCOMPARE(db->ClaimDevice(QStringLiteral("user-2"), QStringLiteral("B"), 1, kNow + 8),
             QStringList{QStringLiteral("A")});
}

void tst_AccountDatabase::admitClientKeepsTheFirstSecret()
{
    FRESH_DATABASE(db);
    QVERIFY(db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-1"), kNow));
    QVERIFY(db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-1"), kNow + 1));
    QVERIFY(!db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-2"), kNow + 2));
    QVERIFY(!db->AdmitClient(QStringLiteral("client-1"), QString(), kNow + 3));
    QVERIFY(db->AdmitClient(QStringLiteral("client-2"), QStringLiteral("hash-2"), kNow + 4));
    QVERIFY(db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-1"), kNow + 5));
    // No secret is no proof, and is not kept for a new id either.
    QVERIFY(!db->AdmitClient(QStringLiteral("client-3"), QString(), kNow + 6));
    QVERIFY(!db->AdmitClient(QString(), QStringLiteral("hash-3"), kNow + 6));
    QVERIFY(db->AdmitClient(QStringLiteral("client-3"), QStringLiteral("hash-3"), kNow + 7));
}

void tst_AccountDatabase::accountsSurviveReopen()
{
    FRESH_DATABASE(db);
    const QByteArray json = R"({"id":"user-9","name":"Nine"})";
    db->AddRegisteredAccount(QStringLiteral("user-9"), json);
    db->SetPasswordHash(QStringLiteral("user-9"), QStringLiteral("pbkdf2-sha256$60000$c2FsdA$aGFzaA"));
    db->SetPasswordHash(QStringLiteral("user-9"), QStringLiteral("pbkdf2-sha256$60000$c2FsdA$bmV3"));
    db->AddTokenHash(QStringLiteral("token-hash"), QStringLiteral("user-9"), kNow);
    db->AddTokenHash(QStringLiteral("other-token"), QStringLiteral("user-9"), kNow);
    db->RemoveTokenHash(QStringLiteral("other-token"));
    db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-1"), kNow);
    std::weak_ptr<AccountDatabase> gone = db;
    db.reset();
    QVERIFY(gone.expired());

    const auto again = OpenAt(dbLocation, QStringLiteral("b"));
    QVERIFY(again);
    QCOMPARE(again->RegisteredAccounts(), QList<QByteArray>{json});
    QCOMPARE(again->PasswordHashOf(QStringLiteral("user-9")), QStringLiteral("pbkdf2-sha256$60000$c2FsdA$bmV3"));
    QCOMPARE(again->PasswordHashOf(QStringLiteral("user-1")), QString());
    QCOMPARE(again->TokenOwner(QStringLiteral("token-hash")), QStringLiteral("user-9"));
    QCOMPARE(again->TokenOwner(QStringLiteral("other-token")), QString());
    QVERIFY(!again->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-2"), kNow));
    again->RemoveTokensOf(QStringLiteral("user-9"));
    QCOMPARE(again->TokenOwner(QStringLiteral("token-hash")), QString());
}

void tst_AccountDatabase::noticesReachEverySink()
{
    QFETCH(bool, postgres);
    FRESH_DATABASE(first);
    Received atFirst;
    first->SetNoticeSink(atFirst.Sink());
    const QStringList mine{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    if (!postgres) {
        // One instance: the own sink, in order, never inside Publish.
        for (const QString& payload : mine)
            first->Publish(payload);
        QTRY_COMPARE(atFirst.Take(), mine);
        return;
    }
    const auto second = OpenAt(firstLocation, QStringLiteral("b"));
    QVERIFY(second);
    Received atSecond;
    second->SetNoticeSink(atSecond.Sink());
    for (const QString& payload : mine)
        first->Publish(payload);
    second->Publish(QStringLiteral("from b"));
    const QStringList all = mine + QStringList{QStringLiteral("from b")};
    for (Received* received : {&atFirst, &atSecond}) {
        QTRY_COMPARE(received->Take().size(), all.size());
        const QStringList got = received->Take();
        QCOMPARE(QSet<QString>(got.begin(), got.end()), QSet<QString>(all.begin(), all.end()));
        QStringList fromFirst = got;
        fromFirst.removeAll(QStringLiteral("from b"));
        QCOMPARE(fromFirst, mine);
    }
}

void tst_AccountDatabase::racingCallersGetItOnce_data()
{
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("what");
    for (const char* what : {"ticket", "code", "lock", "device"}) {
        QTest::addRow("sqlite %s", what) << false << QString::fromLatin1(what);
        QTest::addRow("postgresql, two instances, %s", what) << true << QString::fromLatin1(what);
    }
}

void tst_AccountDatabase::racingCallersGetItOnce()
{
    QFETCH(bool, postgres);
    QFETCH(QString, what);
    FRESH_DATABASE(first);
    std::vector<std::shared_ptr<AccountDatabase>> instances{first};
    if (postgres) {
        instances.push_back(OpenAt(firstLocation, QStringLiteral("b")));
        QVERIFY(instances.back());
    }
    constexpr int kThreads = 4;
    constexpr int kRounds = 8;
    // Each thread records two wrong passwords a round: the round's last of them, whichever, locks.
    constexpr int kFailuresPerThread = 2;
    for (int round = 0; round < kRounds; ++round) {
        const QString name = QStringLiteral("r%1").arg(round);
        if (what == QLatin1String("ticket"))
            first->AddOneTimeTicket(name, QStringLiteral("sso"), QStringLiteral("user-1"), kNow + 1000);
        else if (what == QLatin1String("code"))
            first->PutCode(name, 1, QStringLiteral("right"), kNow + 1000);
        std::atomic<int> won{0};
        QSemaphore go;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < kThreads; ++t) {
            AccountDatabase* db = instances.at(t % instances.size()).get();
            threads.emplace_back(QThread::create([&, db, t] {
                go.acquire();
                if (what == QLatin1String("ticket")) {
                    won += db->TakeOneTimeTicket(name, QStringLiteral("sso"), kNow).isEmpty() ? 0 : 1;
                } else if (what == QLatin1String("code")) {
                    won += db->ConsumeCode(name, 1, QStringLiteral("right"), kNow, 5) == CodeResult::Ok ? 1 : 0;
                } else if (what == QLatin1String("lock")) {
                    for (int i = 0; i < kFailuresPerThread; ++i)
                        won += db->RecordFailure(name, kNow, kThreads * kFailuresPerThread, 60000) ? 1 : 0;
                } else {
                    // One device allowed: each claim signs out the one before it, whichever instance holds it.
                    won += db->ClaimDevice(name, QStringLiteral("device-%1").arg(t), 1, kNow).size();
                }
            }));
            threads.back()->start();
        }
        go.release(kThreads);
        for (auto& thread : threads)
            QVERIFY(thread->wait(30000));
        QCOMPARE(won.load(), what == QLatin1String("device") ? kThreads - 1 : 1);
    }
    for (const auto& instance : instances)
        QVERIFY(instance->Available());
}

void tst_AccountDatabase::badLocationsAreRefused_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("message");
    QTest::newRow("another scheme") << QStringLiteral("mysql://db/accounts") << QStringLiteral("neither a folder");
    QTest::newRow("no database") << QStringLiteral("postgresql://me@localhost:5432/")
                                 << QStringLiteral("names no database");
    QTest::newRow("unknown parameter") << QStringLiteral("postgresql:///accounts?options=-c%20x=1")
                                       << QStringLiteral("parameter options is not known");
    QTest::newRow("option that would end the option")
        << QStringLiteral("postgresql:///accounts?sslmode=disable%20host=elsewhere") << QStringLiteral("sslmode");
    QTest::newRow("bad port") << QStringLiteral("postgresql:///accounts?port=70000") << QStringLiteral("port");
}

void tst_AccountDatabase::badLocationsAreRefused()
{
    QFETCH(QString, location);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!AccountDatabase::Open(location, QStringLiteral("a"), &error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

// PostgreSQL stopped as a crash would stop it while three threads write and read tokens and claim devices, then
// started again.
void tst_AccountDatabase::postgresRestartedUnderLoad()
{
    if (testsupport::ScratchPostgres::BinDir().isEmpty())
        QSKIP("PostgreSQL is not installed (scripts/setup.sh installs it).");
    testsupport::ScratchPostgres server;
    QString error;
    QVERIFY2(server.Start(&error), qPrintable(error));
    QVERIFY2(server.CreateDatabase(QStringLiteral("accounts"), &error), qPrintable(error));
    const auto db = OpenAt(server.Url(QStringLiteral("accounts")));
    QVERIFY(db);
    Received notices;
    db->SetNoticeSink(notices.Sink());

    const QByteArray json = R"({"id":"user-1"})";
    db->AddRegisteredAccount(QStringLiteral("user-1"), json);
    db->SetPasswordHash(QStringLiteral("user-1"), QStringLiteral("pbkdf2-sha256$60000$c2FsdA$aGFzaA"));
    db->AddTokenHash(QStringLiteral("kept-token"), QStringLiteral("user-1"), kNow);
    db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-1"), kNow);

    testsupport::LogCapture log;
    std::atomic<bool> stop{false};
    std::atomic<int> failedCalls{0};
    QMutex confirmedMutex;
    QStringList confirmed; // tokens read back after they were written: these must survive
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < 3; ++t) {
        workers.emplace_back(QThread::create([&, t] {
            for (int i = 0; !stop; ++i) {
                const QString token = QStringLiteral("t%1-%2").arg(t).arg(i);
                db->AddTokenHash(token, QStringLiteral("user-1"), kNow + i);
                if (db->TokenOwner(token) == QLatin1String("user-1")) {
                    QMutexLocker lock(&confirmedMutex);
                    confirmed << token;
                } else {
                    ++failedCalls;
                }
                db->ClaimDevice(QStringLiteral("user-1"), QStringLiteral("device-%1").arg(t), 0, kNow + i);
                QThread::msleep(5);
            }
        }));
        workers.back()->start();
    }
    auto confirmedCount = [&] {
        QMutexLocker lock(&confirmedMutex);
        return confirmed.size();
    };
    QTRY_VERIFY(confirmedCount() > 10);

    QVERIFY2(server.Stop(&error, true), qPrintable(error));
    QTRY_VERIFY(!db->Available());
    QTRY_VERIFY(failedCalls > 0);
    // Meanwhile every call answers "nothing found / nothing done".
    QCOMPARE(db->TokenOwner(QStringLiteral("kept-token")), QString());
    QCOMPARE(db->PasswordHashOf(QStringLiteral("user-1")), QString());
    QCOMPARE(db->RegisteredAccounts(), QList<QByteArray>());
    QCOMPARE(db->TakeOneTimeTicket(QStringLiteral("h"), QStringLiteral("sso"), kNow), QString());
    QCOMPARE(db->ConsumeCode(QStringLiteral("k"), 1, QStringLiteral("c"), kNow, 5), CodeResult::Missing);
    QCOMPARE(db->LockRemaining(QStringLiteral("user-1"), kNow), qint64(0));
    QVERIFY(!db->RecordFailure(QStringLiteral("user-1"), kNow, 1, 1000));
    QCOMPARE(db->ClaimDevice(QStringLiteral("user-1"), QStringLiteral("x"), 1, kNow), QStringList());
    QVERIFY(!db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-1"), kNow));
    db->Publish(QStringLiteral("lost while down"));
    QCOMPARE(log.Count(QStringLiteral("can not be reached")), 1);
    const int confirmedBefore = confirmedCount();

    QVERIFY2(server.Start(&error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(db->Available(), 15000);
    QTRY_VERIFY(confirmedCount() > confirmedBefore + 10);
    stop = true;
    for (auto& worker : workers)
        QVERIFY(worker->wait(30000));
    QCOMPARE(log.Count(QStringLiteral("can not be reached")), 1);
    QCOMPARE(log.Count(QStringLiteral("is back")), 1);
    for (const QString& line : log.Lines())
        QVERIFY2(!line.contains(QLatin1String("pbkdf2")) && !line.contains(QLatin1String("hash-1")), qPrintable(line));

    // Nothing written before is lost.
    QCOMPARE(db->RegisteredAccounts(), QList<QByteArray>{json});
    QCOMPARE(db->PasswordHashOf(QStringLiteral("user-1")), QStringLiteral("pbkdf2-sha256$60000$c2FsdA$aGFzaA"));
    QVERIFY(db->AdmitClient(QStringLiteral("client-1"), QStringLiteral("hash-1"), kNow));
    for (const QString& token : qAsConst(confirmed))
        QCOMPARE(db->TokenOwner(token), QStringLiteral("user-1"));
    // Listening again.
    db->Publish(QStringLiteral("after the restart"));
    QTRY_VERIFY(notices.Take().contains(QStringLiteral("after the restart")));
    QVERIFY(!notices.Take().contains(QStringLiteral("lost while down")));
}

QTEST_GUILESS_MAIN(tst_AccountDatabase)
#include "tst_accountdatabase.moc"
