// A local account service made held: nothing runs before Start(), what comes meanwhile is kept in order or
// starts the service, and a held service goes away cleanly.

#include "vorn/LocalAccountService.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"
#include "vorn/profile.h"
#include "vorn/sip_account.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorn;

namespace {

constexpr int32_t kInvalidArgument = 901002;
const char kStartedLine[] = "LocalServiceCore: Local account service started:";
const char kExpiryKey[] = "account.credential_expired_time";
constexpr int32_t kDefaultExpiry = 14 * 24 * 60 * 60;

// Answers of callback operations in the order they came, from whichever thread.
class Answers
{
public:
    ResultCallback Result(const QString& name)
    {
        return [this, name](int32_t code, std::string) { Add(QStringLiteral("%1=%2").arg(name).arg(code)); };
    }
    PayloadCallback<bool> Flag(const QString& name)
    {
        return [this, name](int32_t code, std::string, bool value) {
            Add(QStringLiteral("%1=%2:%3").arg(name).arg(code).arg(value ? "true" : "false"));
        };
    }
    QStringList All() const
    {
        QMutexLocker lock(&m_mutex);
        return m_list;
    }
    qint64 LastAtMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_nLastAtMs;
    }
    void StartClock() { m_clock.start(); }

private:
    void Add(const QString& answer)
    {
        QMutexLocker lock(&m_mutex);
        m_list << answer;
        m_nLastAtMs = m_clock.isValid() ? m_clock.elapsed() : -1;
    }

    mutable QMutex m_mutex;
    QStringList m_list;
    QElapsedTimer m_clock;
    qint64 m_nLastAtMs = -1;
};

} // namespace

class tst_HeldAccountService : public QObject
{
    Q_OBJECT

    QString StorePath() const { return m_pDir->filePath(QStringLiteral("local_account_service.sqlite")); }
    QString KeyPath() const { return m_pDir->filePath(QStringLiteral(".keys/sdk.key")); }

    std::shared_ptr<LocalAccountService> MakeHeld()
    {
        auto service = std::make_shared<LocalAccountService>(m_pDir->path(), QStringLiteral(DEMO_ACCOUNTS_FILE),
                                                             LocalAccountService::Begin::Held);
        service->SetAnswerDelay(0);
        SetBackend(service);
        return service;
    }

    bool Logged(const QString& text) const { return Count(text) > 0; }
    int Count(const QString& text) const
    {
        QMutexLocker lock(&m_logMutex);
        int count = 0;
        for (const QString& line : m_logLines)
            count += line.contains(text) ? 1 : 0;
        return count;
    }

    // Nothing of the start has happened: no store, no key, no demo accounts.
    void VerifyNothingStarted(LocalAccountService& service)
    {
        QVERIFY(service.IsHeld());
        QVERIFY(!QFile::exists(StorePath()));
        QVERIFY(!QFile::exists(KeyPath()));
        QVERIFY(!Logged(QString::fromLatin1(kStartedLine)));
        QVERIFY(!Logged(QStringLiteral("Demo accounts loaded")));
    }

    std::unique_ptr<QTemporaryDir> m_pDir;
    mutable QMutex m_logMutex;
    QStringList m_logLines;

private slots:
    void initTestCase()
    {
        RegisterMetaTypes();
        auto& log = ui_base::log::LogWrapperManager::Instance();
        log.SetLevelMask(0xFF);
        log.SetSink([this](int, const QString& tag, int, const QString& line) {
            QMutexLocker lock(&m_logMutex);
            m_logLines << tag + QLatin1String(": ") + line;
        });
    }

    void cleanupTestCase() { ui_base::log::LogWrapperManager::Instance().SetSink({}); }

    void init()
    {
        {
            QMutexLocker lock(&m_logMutex);
            m_logLines.clear();
        }
        m_pDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pDir->isValid());
    }

    void cleanup()
    {
        SetBackend(nullptr);
        m_pDir.reset();
    }

    // Calls made while held wait, then are answered in the order they came, with the answer delay counted
    // from the start; settings made meanwhile apply to the calls after them.
    void keptCallsAreAnsweredInOrderAfterStart()
    {
        auto service = MakeHeld();
        Answers answers;
        grand_account::SetAutoLogin(true, answers.Result(QStringLiteral("set")));
        grand_account::GetAutoLogin(answers.Flag(QStringLiteral("get")));
        service->SetScanSchedule(0, 0, 0);
        service->SetAnswerDelay(150);
        grand_account::SetAutoLogin(false, answers.Result(QStringLiteral("unset")));
        grand_account::GetAutoLogin(answers.Flag(QStringLiteral("again")));
        QTest::qWait(200);
        QCOMPARE(answers.All(), QStringList());
        VerifyNothingStarted(*service);

        answers.StartClock();
        service->Start();
        service->Start();
        QVERIFY(!service->IsHeld());
        QTRY_COMPARE(answers.All().size(), 4);
        QCOMPARE(answers.All(), (QStringList{"set=900200", "get=900200:true", "unset=900200", "again=900200:false"}));
        // The last two were asked for with the delay in force.
        QVERIFY2(answers.LastAtMs() >= 140, qPrintable(QString::number(answers.LastAtMs())));
        QCOMPARE(Count(QStringLiteral("5 calls made while the local account service was held are handed over.")), 1);
        QCOMPARE(Count(QString::fromLatin1(kStartedLine)), 1);
        QVERIFY(Logged(QStringLiteral("Scan schedule: scanned after 0 ms")));
    }

    // What must answer or act at once starts a held service with a log line naming it, and answers as a
    // running service does, after what was kept before it; settings the client sends at every start and the
    // profile are answered without starting it.
    void callsThatCanNotWait_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("logged");

        QTest::newRow("immediate question") << "IsPrivacyPolicyNeedAlert" << true
                                            << "InvokeNow(IsPrivacyPolicyNeedAlert) can not wait.";
        QTest::newRow("refused setting") << "SetCallBitRate -1" << true
                                         << "InvokeNow(sip_account::SetCallBitRate) can not wait.";
        QTest::newRow("developer control") << "ChangePrivacyPolicy" << true << "ChangePrivacyPolicy can not wait.";
        QTest::newRow("nonce link") << "MakeNonceLink" << true << "MakeNonceLink can not wait.";
        QTest::newRow("files wanted") << "WaitUntilReady" << true << "WaitUntilReady can not wait.";
        QTest::newRow("setting resent at every start") << "SetLanguage" << false << "";
        QTest::newRow("taken bit rate") << "SetCallBitRate 64" << false << "";
        QTest::newRow("profile, new folder") << "GetIntProfile" << false << "";
        QTest::newRow("profile, earlier store") << "GetIntProfile earlier" << false
                                                << "opened its store before its start: InvokeNow(profile::GetIntProfile) "
                                                   "can not wait.";
    }

    void callsThatCanNotWait()
    {
        QFETCH(QString, call);
        QFETCH(bool, starts);
        QFETCH(QString, logged);
        if (call.endsWith(QLatin1String(" earlier"))) {
            auto earlier = std::make_shared<LocalAccountService>(m_pDir->path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
            earlier->WaitUntilReady();
            earlier.reset();
            call.chop(8);
            QMutexLocker lock(&m_logMutex);
            m_logLines.clear();
        }
        const bool bStoreBefore = QFile::exists(StorePath());
        auto service = MakeHeld();
        Answers kept;
        // Kept before the call: an answer that depends on it shows the order held.
        grand_account::SetAgreePrivacyPolicy(true, kept.Result(QStringLiteral("agree")));

        if (call == QLatin1String("IsPrivacyPolicyNeedAlert")) {
            const Response<bool> alert = grand_account::IsPrivacyPolicyNeedAlert();
            QCOMPARE(alert.code, kSuccessCode);
            QCOMPARE(alert.data, false);
        } else if (call == QLatin1String("SetCallBitRate -1")) {
            QCOMPARE(sip_account::SetCallBitRate(-1, 64).code, kInvalidArgument);
        } else if (call == QLatin1String("SetCallBitRate 64")) {
            QCOMPARE(sip_account::SetCallBitRate(64, 64).code, kSuccessCode);
        } else if (call == QLatin1String("ChangePrivacyPolicy")) {
            service->ChangePrivacyPolicy();
            QCOMPARE(grand_account::IsPrivacyPolicyNeedAlert().data, true);
        } else if (call == QLatin1String("MakeNonceLink")) {
            QVERIFY(service->MakeNonceLink(QStringLiteral("123456789")).contains(QLatin1String("nonceId=")));
        } else if (call == QLatin1String("WaitUntilReady")) {
            service->WaitUntilReady();
            QVERIFY(QFile::exists(StorePath()));
            QVERIFY(QFile::exists(KeyPath()));
        } else if (call == QLatin1String("SetLanguage")) {
            QCOMPARE(grand_account::SetLanguage("fr").code, kSuccessCode);
        } else if (call == QLatin1String("GetIntProfile")) {
            const Response<int32_t> expiry = profile::GetIntProfile(kExpiryKey);
            QCOMPARE(expiry.code, kSuccessCode);
            QCOMPARE(expiry.data, kDefaultExpiry);
            QCOMPARE(profile::GetIntProfile("no.such.profile").code, 901070);
        } else {
            QFAIL(qPrintable(call));
        }

        QCOMPARE(service->IsHeld(), !starts);
        if (!logged.isEmpty())
            QCOMPARE(Count(logged), 1);
        if (starts) {
            QTRY_COMPARE(kept.All(), QStringList{"agree=900200"});
            return;
        }
        QCOMPARE(QFile::exists(KeyPath()), bStoreBefore);
        QCOMPARE(QFile::exists(StorePath()), bStoreBefore);
        QVERIFY(!Logged(QString::fromLatin1(kStartedLine)));
        QCOMPARE(Logged(QStringLiteral("can not wait")), !logged.isEmpty());
        QTest::qWait(50);
        QCOMPARE(kept.All(), QStringList());

        // The setting answered ahead reaches the service in its place, after what was kept before it.
        service->Start();
        QTRY_COMPARE(kept.All(), QStringList{"agree=900200"});
        if (call == QLatin1String("SetLanguage"))
            QTRY_VERIFY(Logged(QStringLiteral("Setting language is now [fr].")));
        QCOMPARE(grand_account::IsPrivacyPolicyNeedAlert().data, false);
        QCOMPARE(profile::GetIntProfile(kExpiryKey).data, kDefaultExpiry);
        QCOMPARE(Count(QString::fromLatin1(kStartedLine)), 1);
    }

    // A store that is slow to open (here: locked by another connection) does not hold the one who asks for the
    // profile: it is answered as a new store would, with a log line, and the store opens once it can.
    void slowStoreDoesNotHoldTheCaller()
    {
        {
            auto earlier = std::make_shared<LocalAccountService>(m_pDir->path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
            earlier->WaitUntilReady();
        }
        const QString name = QStringLiteral("tst_heldaccountservice_locker");
        {
            QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            locker.setDatabaseName(StorePath());
            QVERIFY(locker.open());
            QSqlQuery lock(locker);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

            auto service = MakeHeld();
            const Response<int32_t> expiry = profile::GetIntProfile(kExpiryKey);
            QCOMPARE(expiry.code, kSuccessCode);
            QCOMPARE(expiry.data, kDefaultExpiry);
            QCOMPARE(Count(QStringLiteral("The store did not open within 250 ms; profile::GetIntProfile is answered as "
                                          "a new store would.")), 1);
            QVERIFY(service->IsHeld());
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            locker.close();

            service->Start();
            QCOMPARE(profile::GetIntProfile(kExpiryKey).data, kDefaultExpiry);
            QCOMPARE(Count(QString::fromLatin1(kStartedLine)), 2);
            QVERIFY(!Logged(QStringLiteral("set aside")));
            SetBackend(nullptr);
        }
        QSqlDatabase::removeDatabase(name);
    }

    // A held service that goes away drops what it kept, as a running one drops answers still waiting for their
    // delay, and leaves the folder as it found it, also after opening the store for a profile question.
    void destroyedWhileHeld_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("earlierStore");

        QTest::newRow("nothing asked") << 0 << false;
        QTest::newRow("calls kept") << 3 << false;
        QTest::newRow("store opened for the profile") << 2 << true;
    }

    void destroyedWhileHeld()
    {
        QFETCH(int, kept);
        QFETCH(bool, earlierStore);
        if (earlierStore) {
            auto earlier = std::make_shared<LocalAccountService>(m_pDir->path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
            earlier->WaitUntilReady();
        }
        const QByteArray keyBefore = [this]() {
            QFile key(KeyPath());
            return key.open(QIODevice::ReadOnly) ? key.readAll() : QByteArray();
        }();
        const int startedBefore = Count(QString::fromLatin1(kStartedLine));
        Answers answers;
        {
            auto service = MakeHeld();
            for (int i = 0; i < kept; ++i)
                grand_account::GetAutoLogin(answers.Flag(QString::number(i)));
            QCOMPARE(profile::GetIntProfile(kExpiryKey).data, kDefaultExpiry);
            QCOMPARE(Logged(QStringLiteral("opened its store before its start")), earlierStore);
            SetBackend(nullptr);
        }
        QTest::qWait(100);
        QCOMPARE(answers.All(), QStringList());
        QCOMPARE(Count(QStringLiteral("calls kept for it dropped")), kept > 0 ? 1 : 0);
        if (kept > 0)
            QVERIFY(Logged(QStringLiteral("stopped before it started; %1 calls kept for it dropped.").arg(kept)));
        QCOMPARE(Count(QString::fromLatin1(kStartedLine)), startedBefore);
        QCOMPARE(QFile::exists(StorePath()), earlierStore);
        QFile key(KeyPath());
        QCOMPARE(key.open(QIODevice::ReadOnly) ? key.readAll() : QByteArray(), keyBefore);
        QVERIFY(QDir(m_pDir->path()).entryList({QStringLiteral("*.bad-*")}).isEmpty());

        // The folder is fit for the next start.
        auto next = std::make_shared<LocalAccountService>(m_pDir->path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
        next->SetAnswerDelay(0);
        SetBackend(next);
        QCOMPARE(profile::GetIntProfile(kExpiryKey).data, kDefaultExpiry);
        SetBackend(nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_HeldAccountService)
#include "tst_heldaccountservice.moc"
