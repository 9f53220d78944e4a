// Where the installation keys live: the keychain when one is reachable (moved there from the owner-only
// files), the files otherwise; what is sealed with them survives the move.

#include "FakeKeyStore.h"
#include "LogCapture.h"

#include "host/HostHelpers.h"
#include "keystore/InstallationKey.h"
#include "keystore/KeychainKeyStore.h"
#include "vorn/LocalAccountService.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>
#include <memory>

using namespace vorn;
using namespace vorn::grand_account;
using testsupport::FakeKeyStore;

namespace {

int32_t PhoneLogin()
{
    LoginParams params;
    params.username = "13800000000";
    params.password = "Lumen-4821";
    params.accountType = ACCOUNT_TYPE_MOBILE_PASSWORD;
    auto promise = std::make_shared<std::promise<int32_t>>();
    auto future = promise->get_future();
    Login(params, [promise](int32_t code, std::string) { promise->set_value(code); });
    return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : -1;
}

int SavedAccounts()
{
    auto promise = std::make_shared<std::promise<int>>();
    auto future = promise->get_future();
    GetAccountHistoryByType({ACCOUNT_TYPE_MOBILE_PASSWORD},
                            [promise](int32_t, std::string, std::vector<AccountHistoryParam> records) {
                                promise->set_value(int(records.size()));
                            });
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
        QCOMPARE(PhoneLogin(), 900200);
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
        QCOMPARE(PhoneLogin(), 900200);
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
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral(".keys/config.key"))));
        QCOMPARE(store->Entries().size(), 1);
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

    std::shared_ptr<LocalAccountService> m_pService;
};

QTEST_MAIN(tst_InstallationKey)
#include "tst_installationkey.moc"
