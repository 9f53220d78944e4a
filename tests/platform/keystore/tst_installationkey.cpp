// Where the installation keys live: the keychain when one is reachable (moved there from the owner-only
// files), the files otherwise; what is sealed with them survives the move.

#include "SdkLogin.h"
#include "FakeKeyStore.h"
#include "LogCapture.h"

#include "host/HostHelpers.h"
#include "keystore/InstallationKey.h"
#include "keystore/KeychainKeyStore.h"
#include "vorn/LocalAccountService.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"
#include "vorn/profile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

using namespace vorn;
using namespace vorn::grand_account;
using testsupport::FakeKeyStore;

namespace {

struct HistoryAnswer
{
    int32_t code = -1;
    int count = -1;
};

std::future<HistoryAnswer> AskHistory()
{
    auto promise = std::make_shared<std::promise<HistoryAnswer>>();
    auto future = promise->get_future();
    GetAccountHistoryByType({ACCOUNT_TYPE_MOBILE_PASSWORD},
                            [promise](int32_t code, std::string, std::vector<AccountHistoryParam> records) {
                                promise->set_value(HistoryAnswer{code, int(records.size())});
                            });
    return future;
}

HistoryAnswer History()
{
    auto future = AskHistory();
    return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : HistoryAnswer();
}

int SavedAccounts()
{
    return History().count;
}

// The answer of an operation with a bool payload: 1, 0, or -1 without an answer.
int AskBool(void (*operation)(PayloadCallback<bool>))
{
    auto promise = std::make_shared<std::promise<int>>();
    auto future = promise->get_future();
    operation([promise](int32_t, std::string, bool value) { promise->set_value(value ? 1 : 0); });
    return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : -1;
}

int32_t SwitchAutoLogin(bool on)
{
    auto promise = std::make_shared<std::promise<int32_t>>();
    auto future = promise->get_future();
    SetAutoLogin(on, [promise](int32_t code, std::string) { promise->set_value(code); });
    return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : -1;
}

} // namespace

class tst_InstallationKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterMetaTypes(); }

    void cleanup()
    {
        SetBackend(nullptr);
        m_pService.reset();
        keystore::KeyStore::SetDefault(nullptr);
    }

    // A saved account sealed under the file key still opens once the key has moved to the keychain.
    void fileKeyMovesToKeychain()
    {
        QTemporaryDir dir;
        const QString keyFile = QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"));
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        QCOMPARE(SavedAccounts(), 1);
        StopService();
        QVERIFY(QFile::exists(keyFile));
        QFile file(keyFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray fileKey = file.readAll();
        file.close();

        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        testsupport::LogCapture log;
        StartService(dir.path());
        QCOMPARE(SavedAccounts(), 1);
        QVERIFY(!QFile::exists(keyFile));
        QCOMPARE(store->Entries().value(QFileInfo(keyFile).absoluteFilePath()), fileKey);
        QVERIFY((log.Count(QStringLiteral("moved to the keychain")) > 0));
        StopService();

        // Next start: straight from the keychain, no file made again.
        StartService(dir.path());
        QCOMPARE(SavedAccounts(), 1);
        QVERIFY(!QFile::exists(keyFile));
    }

    void withoutKeychainTheFilesStay_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("none reachable") << int(FakeKeyStore::Mode::Unreachable) << QStringLiteral("No keychain reachable");
        QTest::newRow("refuses") << int(FakeKeyStore::Mode::RefusesWrites) << QStringLiteral("refused the key");
    }

    void withoutKeychainTheFilesStay()
    {
        QFETCH(int, mode);
        QFETCH(QString, logLine);
        QTemporaryDir dir;
        keystore::KeyStore::SetDefault(std::make_shared<FakeKeyStore>(FakeKeyStore::Mode(mode)));
        testsupport::LogCapture log;
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        QCOMPARE(SavedAccounts(), 1);
        StopService();
        const QString keyFile = QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"));
        QVERIFY(QFile::exists(keyFile));
        QCOMPARE(QFile::permissions(keyFile) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                 | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        QVERIFY2(log.Logged(logLine), qPrintable(log.Lines().join('\n')));
        StartService(dir.path());
        QCOMPARE(SavedAccounts(), 1);
    }

    // A key that moved to the keychain is never replaced while the keychain does not give it: the saved
    // accounts are unavailable for that run (said once), nothing is dropped or saved in their place, and the
    // next run that reaches the keychain has them all again.
    void keychainOutageKeepsSavedAccounts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("entryGone");
        QTest::newRow("unreachable") << int(FakeKeyStore::Mode::Unreachable) << false;
        QTest::newRow("answers garbage") << int(FakeKeyStore::Mode::AnswersGarbage) << false;
        QTest::newRow("entry gone") << int(FakeKeyStore::Mode::Working) << true;
    }

    void keychainOutageKeepsSavedAccounts()
    {
        QFETCH(int, mode);
        QFETCH(bool, entryGone);
        QTemporaryDir dir;
        const QString keyFile = QFileInfo(QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"))).absoluteFilePath();
        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        QCOMPARE(SwitchAutoLogin(true), 900200);
        StopService();
        QVERIFY(!QFile::exists(keyFile));
        QVERIFY(QFile::exists(keyFile + QStringLiteral(".in-keychain")));
        const QByteArray key = store->Entries().value(keyFile);
        QCOMPARE(key.size(), 32);
        const QByteArray storeBefore = StoreRows(dir.path());

        store->SetMode(FakeKeyStore::Mode(mode));
        if (entryGone)
            store->Forget(keyFile);
        {
            testsupport::LogCapture log;
            std::atomic<int> told{0};
            StartService(dir.path());
            m_pService->SetSavedAccountsAwaySink([&told]() { ++told; });
            const HistoryAnswer first = History();
            QCOMPARE(first.code, 901072);
            QCOMPARE(first.count, 0);
            // No automatic sign-in with the accounts away; the switch itself stays as it was set.
            QCOMPARE(AskBool(&GetAutoLogin), 0);
            QCOMPARE(AskBool(&CheckAndDoAutoLogin), 0);
            // A sign-in still works; it is not saved under some other key.
            QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
            QCOMPARE(History().code, 901072);
            QTRY_COMPARE(told.load(), 1);
            StopService();
            QCOMPARE(told.load(), 1);
            QVERIFY2(log.Count(QStringLiteral("Saved accounts are unavailable in this run")) == 1,
                     qPrintable(log.Lines().join('\n')));
            QCOMPARE(log.Count(QStringLiteral("New installation key created")), 0);
            QCOMPARE(log.Count(QStringLiteral("dropped")), 0);
            QVERIFY(!QFile::exists(keyFile));
            QCOMPARE(StoreRows(dir.path()), storeBefore);
            if (!entryGone)
                QCOMPARE(store->Entries().value(keyFile), key);
            for (const QString& line : log.Lines())
                QVERIFY2(!line.contains(QString::fromLatin1(key.toHex())) && !line.contains(QStringLiteral("Lumen-4821")),
                         qPrintable(line));
        }

        store->SetMode(FakeKeyStore::Mode::Working);
        if (entryGone)
            QVERIFY(store->Write(keyFile, key));
        StartService(dir.path());
        const HistoryAnswer back = History();
        QCOMPARE(back.code, 900200);
        QCOMPARE(back.count, 1);
        QCOMPARE(AskBool(&GetAutoLogin), 1);
        QVERIFY(!QFile::exists(keyFile));
    }

    // A key moved by an earlier build (no note beside it) is not taken for lost while the keychain is away:
    // the rows it sealed keep it from being replaced.
    void rowsKeepAKeyMovedBeforeTheNote()
    {
        QTemporaryDir dir;
        const QString keyFile = QFileInfo(QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"))).absoluteFilePath();
        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        StopService();
        QVERIFY(QFile::remove(keyFile + QStringLiteral(".in-keychain")));

        store->SetMode(FakeKeyStore::Mode::Unreachable);
        StartService(dir.path());
        QCOMPARE(History().code, 901072);
        StopService();
        QVERIFY(!QFile::exists(keyFile));

        store->SetMode(FakeKeyStore::Mode::Working);
        StartService(dir.path());
        QCOMPARE(SavedAccounts(), 1);
        // Found in the keychain: the note is written now.
        QVERIFY(QFile::exists(keyFile + QStringLiteral(".in-keychain")));
    }

    // Every key state a desktop produces, with the key in its file or moved to the keychain, with saved
    // accounts or none: no run deletes a row, removes a key file whose key the keychain does not hold, or
    // makes a key over one that is away; the run after it, with the right key at hand, has every row.
    void keyFaultsLoseNothing_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("keyFile");
        QTest::addColumn<bool>("rows");
        for (const char* state : {"missing", "garbage", "wrong", "locked", "no bus", "slow", "hung"}) {
            for (const bool keyFile : {true, false}) {
                for (const bool rows : {true, false}) {
                    QTest::addRow("%s, %s, %s", state, keyFile ? "key file" : "key moved", rows ? "rows" : "no rows")
                        << QString::fromLatin1(state) << keyFile << rows;
                }
            }
        }
    }

    void keyFaultsLoseNothing()
    {
        QFETCH(QString, state);
        QFETCH(bool, keyFile);
        QFETCH(bool, rows);
        QTemporaryDir dir;
        const QString keyPath = QFileInfo(QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"))).absoluteFilePath();
        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(keyFile ? nullptr : store);
        StartService(dir.path());
        if (rows)
            QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        StopService();
        const QByteArray rightKey = keyFile ? FileBytes(keyPath) : store->Entries().value(keyPath);
        QCOMPARE(rightKey.size(), 32);
        QCOMPARE(QFile::exists(keyPath), keyFile);
        const QByteArray rowsBefore = StoreRows(dir.path());
        QCOMPARE(rowsBefore.isEmpty(), !rows);

        // The fault.
        keystore::KeyStore::SetDefault(store);
        const QByteArray otherKey(32, '\x33');
        if (state == QLatin1String("missing")) {
            store->Forget(keyPath);
        } else if (state == QLatin1String("garbage")) {
            QVERIFY(store->Write(keyPath, rightKey));
            store->SetMode(FakeKeyStore::Mode::AnswersGarbage);
        } else if (state == QLatin1String("wrong")) {
            QVERIFY(store->Write(keyPath, otherKey));
        } else if (state == QLatin1String("locked")) {
            store->SetMode(FakeKeyStore::Mode::Locked);
        } else if (state == QLatin1String("no bus")) {
            keystore::KeyStore::SetDefault(nullptr);
        } else if (state == QLatin1String("hung")) {
            store->SetMode(FakeKeyStore::Mode::GivesUp);
        } else if (state == QLatin1String("slow")) {
            store->Hold();
        }
        {
            testsupport::LogCapture log;
            m_pService = std::make_shared<LocalAccountService>(dir.path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
            m_pService->SetAnswerDelay(0);
            SetBackend(m_pService);
            if (state == QLatin1String("slow")) {
                QTRY_VERIFY(store->Waiting() > 0);
                store->Release();
            }
            m_pService->WaitUntilReady();
            const HistoryAnswer answer = History();
            QVERIFY(answer.code == 900200 || answer.code == 901072);
            QVERIFY(answer.count <= (rows ? 1 : 0));
            StopService();
            QCOMPARE(log.Count(QStringLiteral("dropped")), 0);
            for (const QString& line : log.Lines())
                QVERIFY2(!line.contains(QString::fromLatin1(rightKey.toHex())), qPrintable(line));
        }
        QCOMPARE(StoreRows(dir.path()), rowsBefore);
        store->SetMode(FakeKeyStore::Mode::Working);
        const bool bTakenByFault = !keyFile && (state == QLatin1String("missing") || state == QLatin1String("wrong"));
        if (bTakenByFault) {
            // The desktop took the key away: none is made in its place.
            QVERIFY(!QFile::exists(keyPath));
        } else {
            // The right key is somewhere: in its file or in the keychain, never only in a removed file.
            QVERIFY2(FileBytes(keyPath) == rightKey || store->Entries().value(keyPath) == rightKey,
                     "the key that sealed the rows is gone");
        }
        if (state == QLatin1String("wrong"))
            QCOMPARE(store->Entries().value(keyPath), otherKey);

        // The right key back where the desktop keeps it: every row opens again.
        keystore::KeyStore::SetDefault(store);
        if (!QFile::exists(keyPath))
            QVERIFY(store->Write(keyPath, rightKey));
        StartService(dir.path());
        const HistoryAnswer back = History();
        QCOMPARE(back.code, 900200);
        QCOMPARE(back.count, rows ? 1 : 0);
        StopService();
        QCOMPARE(StoreRows(dir.path()), rowsBefore);
    }

    // A keychain entry left at this path by an earlier folder is not this folder's key: the key file stays
    // and keeps opening the rows; once the entry holds the file's key the file goes.
    void keyFileGoesOnlyForTheSameKey()
    {
        QTemporaryDir dir;
        const QString keyPath = QFileInfo(QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"))).absoluteFilePath();
        keystore::KeyStore::SetDefault(nullptr);
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        StopService();
        const QByteArray fileKey = FileBytes(keyPath);

        auto store = std::make_shared<FakeKeyStore>();
        QVERIFY(store->Write(keyPath, QByteArray(32, '\x44')));
        keystore::KeyStore::SetDefault(store);
        testsupport::LogCapture log;
        StartService(dir.path());
        QCOMPARE(SavedAccounts(), 1);
        StopService();
        QCOMPARE(FileBytes(keyPath), fileKey);
        QVERIFY2(log.Logged(QStringLiteral("is not the key of its file")), qPrintable(log.Lines().join('\n')));

        QVERIFY(store->Write(keyPath, fileKey));
        StartService(dir.path());
        QCOMPARE(SavedAccounts(), 1);
        StopService();
        QVERIFY(!QFile::exists(keyPath));
        QVERIFY(QFile::exists(keyPath + QStringLiteral(".in-keychain")));
    }

    // Rows sealed with a key this run does not have are kept aside, the person is told once, and they
    // open again in a run with their key.
    void rowsThatDoNotOpenAreKeptAside()
    {
        QTemporaryDir dir;
        const QString keyPath = QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"));
        keystore::KeyStore::SetDefault(nullptr);
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        StopService();
        const QByteArray rightKey = FileBytes(keyPath);
        const QByteArray rowsBefore = StoreRows(dir.path());
        {
            QFile file(keyPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(32, '\x55'));
        }
        testsupport::LogCapture log;
        std::atomic<int> told{0};
        StartService(dir.path());
        m_pService->SetSavedAccountsAwaySink([&told]() { ++told; });
        QCOMPARE(SavedAccounts(), 0);
        QTRY_COMPARE(told.load(), 1);
        StopService();
        QVERIFY2(log.Logged(QStringLiteral("kept aside")), qPrintable(log.Lines().join('\n')));
        QCOMPARE(StoreRows(dir.path()), rowsBefore);

        {
            QFile file(keyPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(rightKey);
        }
        StartService(dir.path());
        QCOMPARE(SavedAccounts(), 1);
    }

    // A keychain that hangs holds no one up at the end: the service stops while the read is still out, and
    // the key stays where it was.
    void stoppingDoesNotWaitOnAHungKeychain()
    {
        QTemporaryDir dir;
        const QString keyPath = QDir(dir.path()).filePath(QStringLiteral(".keys/sdk.key"));
        keystore::KeyStore::SetDefault(nullptr);
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        StopService();
        const QByteArray fileKey = FileBytes(keyPath);

        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        store->Hold();
        m_pService = std::make_shared<LocalAccountService>(dir.path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
        SetBackend(m_pService);
        m_pService->Start();
        QTRY_COMPARE(store->Waiting(), 1);
        testsupport::LogCapture log;
        StopService();
        // Still held: the stop did not wait for it.
        QCOMPARE(store->Waiting(), 1);
        QVERIFY2(log.Logged(QStringLiteral("stops without waiting")), qPrintable(log.Lines().join('\n')));
        store->Release();
        QTRY_COMPARE(store->Waiting(), 0);
        QCOMPARE(FileBytes(keyPath), fileKey);
        QVERIFY(store->Entries().isEmpty());
    }

    // A keychain slow to answer holds back only what needs the key: everything else is answered meanwhile,
    // history requests wait for it, and a sign-in made in the meantime is answered once its record is saved.
    void slowKeychainHoldsOnlyTheSavedAccounts()
    {
        QTemporaryDir dir;
        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        StartService(dir.path());
        QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
        StopService();

        store->Hold();
        m_pService = std::make_shared<LocalAccountService>(dir.path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
        m_pService->SetAnswerDelay(0);
        SetBackend(m_pService);
        QTRY_COMPARE(store->Waiting(), 1);
        QCOMPARE(vorn::profile::GetIntProfile("account.credential_expired_time").code, 900200);
        std::future<HistoryAnswer> early = AskHistory();
        std::future<int32_t> signIn = std::async(std::launch::async, &testsupport::SdkPhoneLogin);
        QVERIFY(early.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout);
        QVERIFY(signIn.wait_for(std::chrono::milliseconds(0)) == std::future_status::timeout);
        store->Release();
        QVERIFY(early.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
        const HistoryAnswer answer = early.get();
        QCOMPARE(answer.code, 900200);
        QCOMPARE(answer.count, 1);
        QCOMPARE(signIn.get(), 900200);
        QCOMPARE(SavedAccounts(), 1);
        StopService();
    }

    // The host's configuration key takes the same road.
    void configurationKeyInKeychain()
    {
        QTemporaryDir dir;
        SetRootPath(dir.path());
        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        const QString sealed = toEncrypt(QStringLiteral("proxy secret"));
        QVERIFY(sealed.startsWith(QLatin1String("enc1:")));
        QCOMPARE(fromEncrypt(sealed), QStringLiteral("proxy secret"));
        // Moved beside the caller, which does not wait for it.
        QTRY_VERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral(".keys/config.key"))));
        QCOMPARE(store->Entries().size(), 1);
    }

    // Without the keychain module no keychain is reachable: said once, and the keys stay in owner-only files.
    // Runs before hangingKeychainIsGivenUp, after which no keychain is asked in this process.
    void keychainModuleMissing()
    {
        QTemporaryDir dir;
        qputenv("CORVANE_KEYCHAIN", "on");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QDir(dir.path()).filePath(QStringLiteral("bus")).toUtf8());
        testsupport::LogCapture log;
        auto keychain = std::make_shared<keystore::KeychainKeyStore>(
            QStringLiteral("corvane-client-test"), 1500, QDir(dir.path()).filePath(QStringLiteral("libzvkeychain.so")));
        keystore::KeyStore::SetDefault(keychain);
        SetRootPath(dir.path());
        const QString sealed = toEncrypt(QStringLiteral("proxy secret"));
        QVERIFY(sealed.startsWith(QLatin1String("enc1:")));
        QCOMPARE(fromEncrypt(sealed), QStringLiteral("proxy secret"));
        QVERIFY(QFile::exists(QDir(dir.path()).filePath(QStringLiteral(".keys/config.key"))));
        QByteArray secret;
        QCOMPARE(keychain->Read(QStringLiteral("entry"), &secret), keystore::KeyStore::Status::Unavailable);
        QVERIFY(!keychain->Write(QStringLiteral("entry"), QByteArray(32, 'k')));
        QVERIFY(secret.isEmpty());
        QCOMPARE(log.Count(QStringLiteral("libzvkeychain.so can not be loaded")), 1);
        QCOMPARE(log.Count(QStringLiteral("No keychain reachable (Secret Service)")), 1);
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("CORVANE_KEYCHAIN", "off");
    }

    // A keychain that answered once is not turned off by one slow answer: a move whose read-back does not come
    // back in time leaves the key in its file and nobody waits for it; other keys are still read, and the
    // next start finds the key moved. Runs before hangingKeychainIsGivenUp, after which no keychain is asked.
    void slowReadBackKeepsTheKeychain()
    {
        QTemporaryDir dir;
        qputenv("CORVANE_KEYCHAIN", "on");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QDir(dir.path()).filePath(QStringLiteral("bus")).toUtf8());
        qputenv("CORVANE_FAKE_KEYCHAIN_READBACK_MS", "1500");
        auto keychain = std::make_shared<keystore::KeychainKeyStore>(QStringLiteral("corvane-client-test"), 300,
                                                                     QStringLiteral(FAKE_KEYCHAIN_MODULE));
        const QString keyPath = QDir(dir.path()).filePath(QStringLiteral("sdk.key"));
        const QByteArray fileKey(32, '\x61');
        {
            QFile file(keyPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileKey);
        }
        testsupport::LogCapture log;
        keystore::InstallationKey key(keyPath, 32, keychain);
        QByteArray found;
        QCOMPARE(key.FromKeychain(&found), keystore::KeyStore::Status::Missing);
        QVERIFY(!key.Adopt(fileKey));
        QCOMPARE(FileBytes(keyPath), fileKey);
        QVERIFY(!key.LivesInKeychain());
        QVERIFY2(log.Logged(QStringLiteral("this call is given up")), qPrintable(log.Lines().join('\n')));
        QVERIFY(!log.Logged(QStringLiteral("given up for this run")));
        // Still asked, and answering, in this run.
        QByteArray other;
        QCOMPARE(keychain->Read(QStringLiteral("other entry"), &other), keystore::KeyStore::Status::Missing);

        // Next start: the entry holds the very key of the file, which goes now.
        QTRY_COMPARE_WITH_TIMEOUT(keystore::KeychainKeyStore::CallsRunning(), 0, 10000);
        keystore::InstallationKey nextStart(keyPath, 32, keychain);
        QCOMPARE(nextStart.FromKeychain(&found), keystore::KeyStore::Status::Found);
        QCOMPARE(found, fileKey);
        QVERIFY(!QFile::exists(keyPath));
        QVERIFY(nextStart.LivesInKeychain());
        qunsetenv("CORVANE_FAKE_KEYCHAIN_READBACK_MS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("CORVANE_KEYCHAIN", "off");
    }

    // A keychain whose bus accepts the connection and then says nothing is given up on.
    void hangingKeychainIsGivenUp()
    {
        QTemporaryDir dir;
        QLocalServer silentBus;
        QVERIFY(silentBus.listen(QDir(dir.path()).filePath(QStringLiteral("bus"))));
        qputenv("CORVANE_KEYCHAIN", "on");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QDir(dir.path()).filePath(QStringLiteral("bus")).toUtf8());
        testsupport::LogCapture log;
        keystore::KeychainKeyStore keychain(QStringLiteral("corvane-client-test"), 1500);
        QElapsedTimer timer;
        timer.start();
        QByteArray secret;
        QCOMPARE(keychain.Read(QStringLiteral("entry"), &secret), keystore::KeyStore::Status::Unavailable);
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY2((log.Count(QStringLiteral("did not answer")) > 0) || (log.Count(QStringLiteral("can not be read")) > 0),
                 qPrintable(log.Lines().join('\n')));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("CORVANE_KEYCHAIN", "off");
    }

    // A real Secret Service, when the test runs inside a private session bus with a keyring daemon
    // (see run_with_keyring.sh).
    void realKeychain()
    {
        if (qEnvironmentVariable("CORVANE_TEST_KEYRING") != QLatin1String("1"))
            QSKIP("no private keyring session (run through run_with_keyring.sh)");
        qputenv("CORVANE_KEYCHAIN", "on");
        keystore::KeychainKeyStore keychain(QStringLiteral("corvane-client-test"), 8000);
        const QByteArray key(32, '\x5a');
        QVERIFY(keychain.Write(QStringLiteral("/tmp/entry"), key));
        QByteArray back;
        QCOMPARE(keychain.Read(QStringLiteral("/tmp/entry"), &back), keystore::KeyStore::Status::Found);
        QCOMPARE(back, key);
        qputenv("CORVANE_KEYCHAIN", "off");
    }

private:
    void StartService(const QString& folder)
    {
        m_pService = std::make_shared<LocalAccountService>(folder, QStringLiteral(DEMO_ACCOUNTS_FILE));
        m_pService->SetAnswerDelay(0);
        m_pService->WaitUntilReady();
        SetBackend(m_pService);
    }

    void StopService()
    {
        SetBackend(nullptr);
        m_pService.reset();
    }

    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every history row of the store as it lies on disk, in one text.
    static QByteArray StoreRows(const QString& folder)
    {
        QByteArray rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
            db.setDatabaseName(QDir(folder).filePath(QStringLiteral("local_account_service.sqlite")));
            if (db.open()) {
                QSqlQuery query(QStringLiteral("SELECT id, kind, last_login_time, sealed FROM account_history ORDER BY id"), db);
                while (query.next()) {
                    for (int i = 0; i < 4; ++i)
                        rows += query.value(i).toByteArray().toHex() + ' ';
                    rows += '\n';
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
        return rows;
    }

    std::shared_ptr<LocalAccountService> m_pService;
};

QTEST_MAIN(tst_InstallationKey)
#include "tst_installationkey.moc"
