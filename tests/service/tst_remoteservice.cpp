// The remote backend against a real corvane-accountd over loopback TLS: a sign-in with its notices, refused
// certificates, a service that is not there, and the notice stream across a restart of the service.

#include "AccountdProcess.h"
#include "LogCapture.h"
#include "SdkLogin.h"

#include "vorn/Backend.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/RemoteService.h"
#include "vorn/grand_account.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorn;

namespace {

using Pki = testsupport::TestPki;

// One corvane-accountd with the demo accounts, stopped with SIGTERM when it goes.
class Accountd : public testsupport::AccountdProcess
{
public:
    // Starts on 127.0.0.1 (port 0: a free one) with the certificate `name` of the Pki; the port it took, or 0.
    int Start(const Pki& pki, const QString& name, const QString& dataDir, int port = 0,
              const QStringList& extra = QStringList())
    {
        return AccountdProcess::Start(pki, name, dataDir, QStringLiteral(DEMO_ACCOUNTS_FILE), port, extra);
    }
};

// A tinyproxy on 127.0.0.1 with the given lines of configuration, stopped when it goes.
class Tinyproxy
{
public:
    ~Tinyproxy()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }

    // The port it listens on, or 0.
    int Start(const QString& folder, const QString& extra)
    {
        const int port = [] {
            QTcpServer free;
            free.listen(QHostAddress::LocalHost, 0);
            return int(free.serverPort());
        }();
        QFile config(QDir(folder).filePath(QStringLiteral("tinyproxy.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return 0;
        m_strLog = QDir(folder).filePath(QStringLiteral("tinyproxy.log"));
        config.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 60\nLogLevel Info\nMaxClients 20\n"
                                    "Allow 127.0.0.1\nLogFile \"%2\"\n%3\n")
                         .arg(port)
                         .arg(m_strLog, extra)
                         .toUtf8());
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("tinyproxy"), {"-d", "-c", config.fileName()});
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            if (Log().contains("Accepting connections"))
                return port;
        }
        return 0;
    }

    QByteArray Log() const
    {
        QFile log(m_strLog);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

private:
    QProcess m_process;
    QString m_strLog;
};

// A port nothing listens on: taken and given back at once.
int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

std::shared_ptr<Backend> Remote(int port, const QString& caFile)
{
    QString error;
    RemoteServiceSettings settings;
    settings.address = QStringLiteral("localhost:%1").arg(port);
    settings.caFile = caFile;
    settings.callTimeoutMs = 10000;
    std::shared_ptr<Backend> backend = OpenRemoteService(settings, &error);
    if (!backend)
        qWarning().noquote() << "No remote backend:" << error;
    return backend;
}

struct LoginAnswer
{
    int32_t code = -1;
    QString message;
};

LoginAnswer PhoneLogin()
{
    grand_account::LoginParams params;
    params.username = "13800000000";
    params.password = "Lumen-4821";
    auto promise = std::make_shared<std::promise<LoginAnswer>>();
    auto future = promise->get_future();
    grand_account::Login(params, [promise](int32_t code, std::string message) {
        promise->set_value({code, QString::fromStdString(message)});
    });
    return future.wait_for(std::chrono::seconds(30)) == std::future_status::ready ? future.get() : LoginAnswer{};
}

} // namespace

class tst_remoteservice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void signInOverTls();
    void refusedCertificate_data();
    void refusedCertificate();
    void unreachableService();
    void streamFollowsARestartedService();
    void codesGoToTheOutboxNotTheLog();
    void drainsCallsOnSigterm();
    void commandLine_data();
    void commandLine();
    void throughProxy_data();
    void throughProxy();
    void dispatcherHostNamesTheService();
    void unusableSettings_data();
    void unusableSettings();

private:
    QTemporaryDir m_tmp;
    Pki m_pki;
};

void tst_remoteservice::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(QDir(m_tmp.path()).mkpath(QStringLiteral("pki")));
    QVERIFY(m_pki.Make(m_tmp.filePath(QStringLiteral("pki"))));
}

void tst_remoteservice::cleanup()
{
    SetBackend(nullptr);
}

void tst_remoteservice::signInOverTls()
{
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), m_tmp.filePath(QStringLiteral("signin")));
    QVERIFY(port > 0);
    testsupport::LogCapture log;
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    QTRY_VERIFY_WITH_TIMEOUT(log.Logged(QStringLiteral("connected")), 15000);

    int loggedIn = 0;
    int loggedOut = 0;
    QObject receiver;
    const auto bridge = grand_account::GrandAccountObserverWerr::SingleInstance();
    connect(bridge.get(), &grand_account::GrandAccountObserverWerr::SignalOnLoggedIn, &receiver, [&] { ++loggedIn; });
    connect(bridge.get(), &grand_account::GrandAccountObserverWerr::SignalOnLoggedOut, &receiver, [&] { ++loggedOut; });

    const LoginAnswer answer = PhoneLogin();
    QCOMPARE(answer.code, kSuccessCode);
    QTRY_COMPARE(loggedIn, 1);
    // An immediate operation, with a record for its payload.
    const Response<grand_account::CurrentLoginInfo> current = grand_account::GetCurrentLoginInfo();
    QCOMPARE(current.code, kSuccessCode);
    QVERIFY(!current.data.accountId.empty());
    QVERIFY(!current.data.token.empty());

    auto done = std::make_shared<std::promise<int32_t>>();
    auto result = done->get_future();
    grand_account::Logout([done](int32_t code, std::string) { done->set_value(code); });
    QVERIFY(result.wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    QCOMPARE(result.get(), kSuccessCode);
    QTRY_COMPARE(loggedOut, 1);
    // The password never reaches the client's log.
    QVERIFY(!log.Logged(QStringLiteral("Lumen-4821")));
}

void tst_remoteservice::refusedCertificate_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("cause");
    QTest::newRow("unknown authority") << "stranger" << "certificate";
    QTest::newRow("another host's name") << "elsewhere" << "certificate";
    QTest::newRow("expired") << "expired" << "certificate";
}

void tst_remoteservice::refusedCertificate()
{
    QFETCH(QString, certificate);
    QFETCH(QString, cause);
    Accountd server;
    const int port = server.Start(m_pki, certificate, m_tmp.filePath(certificate));
    QVERIFY(port > 0);
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    const LoginAnswer answer = PhoneLogin();
    QCOMPARE(answer.code, kServiceUnreachableCode);
    QVERIFY2(answer.message.contains(cause), qPrintable(answer.message));
}

void tst_remoteservice::unreachableService()
{
    SetBackend(Remote(FreePort(), m_pki.Path(QStringLiteral("ca.pem"))));
    QElapsedTimer took;
    took.start();
    const LoginAnswer answer = PhoneLogin();
    QCOMPARE(answer.code, kServiceUnreachableCode);
    QVERIFY2(answer.message.contains(QLatin1String("can not be reached")), qPrintable(answer.message));
    // Answered when the connection is refused, not at the call's deadline.
    QVERIFY(took.elapsed() < 10000);
}

void tst_remoteservice::streamFollowsARestartedService()
{
    const QString data = m_tmp.filePath(QStringLiteral("restart"));
    auto server = std::make_unique<Accountd>();
    const int port = server->Start(m_pki, QStringLiteral("server"), data);
    QVERIFY(port > 0);
    testsupport::LogCapture log;
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("connected")), 1, 15000);

    server->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(log.Logged(QStringLiteral("lost")), 15000);
    QCOMPARE(PhoneLogin().code, kServiceUnreachableCode);

    server = std::make_unique<Accountd>();
    QCOMPARE(server->Start(m_pki, QStringLiteral("server"), data, port), port);
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("connected")), 2, 40000);
    QCOMPARE(PhoneLogin().code, kSuccessCode);
}

void tst_remoteservice::codesGoToTheOutboxNotTheLog()
{
    const QString data = m_tmp.filePath(QStringLiteral("codes"));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), data);
    QVERIFY(port > 0);
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    auto sent = std::make_shared<std::promise<int32_t>>();
    auto answer = sent->get_future();
    grand_account::SendMobileVerifyCode("", "13900000000", grand_account::SMS_BUSINESS_LOGIN, "robot-check",
                                        [sent](int32_t code, std::string, int32_t) { sent->set_value(code); });
    QVERIFY(answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    QCOMPARE(answer.get(), kSuccessCode);

    QFile outbox(QDir(data).filePath(QStringLiteral("outbox.txt")));
    QTRY_VERIFY(outbox.exists());
    QCOMPARE(outbox.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QVERIFY(outbox.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("\\+86 139\\*{4}0000: (\\d{4,8})")).match(QString::fromUtf8(outbox.readAll()));
    QVERIFY(line.hasMatch());
    // Signing in with it works across the network; the code is in neither the log nor stdout.
    grand_account::LoginParams params;
    params.username = "13900000000";
    params.password = line.captured(1).toStdString();
    params.accountType = grand_account::ACCOUNT_TYPE_SMS_CODE;
    auto done = std::make_shared<std::promise<int32_t>>();
    auto signedIn = done->get_future();
    grand_account::Login(params, [done](int32_t code, std::string) { done->set_value(code); });
    QVERIFY(signedIn.wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    QCOMPARE(signedIn.get(), kSuccessCode);
    server.Stop();
    QVERIFY(!server.Log().contains(line.captured(1).toUtf8()));
    QVERIFY(!server.Process().readAllStandardOutput().contains(line.captured(1).toUtf8()));
}

void tst_remoteservice::drainsCallsOnSigterm()
{
    // Started from a configuration file, with relative paths taken from its folder.
    const QString folder = m_tmp.filePath(QStringLiteral("drain"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(m_pki.Path(QStringLiteral("server.pem")), folder + QStringLiteral("/server.pem")));
    QVERIFY(QFile::copy(m_pki.Path(QStringLiteral("server.key")), folder + QStringLiteral("/server.key")));
    QFile config(folder + QStringLiteral("/accountd.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[service]\nlisten = 127.0.0.1:0\ncertificate = server.pem\nkey = server.key\n"
                                "database = store\ndemo_accounts = %1\nanswer_delay = 1500\n")
                     .arg(QStringLiteral(DEMO_ACCOUNTS_FILE))
                     .toUtf8());
    config.close();
    Accountd server;
    const int port = server.StartWith({"--config", config.fileName()});
    QVERIFY(port > 0);
    QVERIFY(QFile::exists(folder + QStringLiteral("/store/local_account_service.sqlite")));
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));

    // An immediate operation, answered without the delay, opens the connection first.
    QCOMPARE(grand_account::IsPrivacyPolicyNeedAlert().code, kSuccessCode);

    grand_account::LoginParams params;
    params.username = "13800000000";
    params.password = "Lumen-4821";
    auto promise = std::make_shared<std::promise<int32_t>>();
    auto answer = promise->get_future();
    grand_account::Login(params, [promise](int32_t code, std::string) { promise->set_value(code); });
    // The call is with the service, its answer held back, when the service is told to stop. Had it not
    // arrived yet, the stopping service would refuse it and the sign-in below would fail.
    QTest::qWait(500);
    QVERIFY(answer.wait_for(std::chrono::seconds(0)) == std::future_status::timeout);
    QVERIFY(!server.Log().contains("Sign-in of"));
    server.Process().terminate();
    QVERIFY(answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    QCOMPARE(answer.get(), kSuccessCode);
    QVERIFY(server.Process().waitForFinished(20000));
    QCOMPARE(server.Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.Process().exitCode(), 0);
    // The journal's priority leads every line; the password is in none.
    const QByteArray log = server.Log();
    QVERIFY2(log.contains("<6> Accountd: Stopping"), log.constData());
    for (const QByteArray& line : log.split('\n')) {
        if (!line.isEmpty())
            QVERIFY2(line.startsWith('<') && line.at(2) == '>', line.constData());
    }
    QVERIFY(!log.contains("Lumen-4821"));
}

void tst_remoteservice::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--config";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "corvane-accountd 1.";
    QTest::newRow("no certificate") << QStringList{"--key", "k", "--database", "d", "--demo-accounts", "a"} << 2
                                    << "certificate";
    QTest::newRow("listen without a port") << QStringList{"--listen", "127.0.0.1"} << 2 << "HOST:PORT";
    QTest::newRow("missing configuration file") << QStringList{"--config", "/nonexistent/accountd.conf"} << 2
                                                << "can not be read";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "frobnicate";
}

void tst_remoteservice::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QProcess accountd;
    accountd.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvane-accountd")), args);
    QVERIFY(accountd.waitForFinished(20000));
    QCOMPARE(accountd.exitCode(), exitCode);
    const QString output = QString::fromUtf8(accountd.readAllStandardOutput() + accountd.readAllStandardError());
    QVERIFY2(output.contains(says), qPrintable(output));
}

void tst_remoteservice::throughProxy_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("cause");     // empty: the sign-in goes through
    const QString auth = QStringLiteral("BasicAuth corvane s3cret");
    QTest::newRow("open proxy") << "" << 1 << "" << "" << "";
    QTest::newRow("with its user and password") << auth << 1 << "corvane" << "s3cret" << "";
    QTest::newRow("credentials missing") << auth << 1 << "" << "" << "user and password";
    QTest::newRow("wrong password") << auth << 1 << "corvane" << "guess" << "user and password";
    QTest::newRow("refuses the service's port") << "ConnectPort 1" << 1 << "" << "" << "proxy refused";
    QTest::newRow("SOCKS5") << "" << 2 << "" << "" << "only an HTTP proxy";
}

void tst_remoteservice::throughProxy()
{
    QFETCH(QString, config);
    QFETCH(int, type);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, cause);
    const QString folder = m_tmp.filePath(QStringLiteral("proxy-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), folder + QStringLiteral("/service"));
    QVERIFY(port > 0);
    Tinyproxy proxy;
    const int proxyPort = proxy.Start(folder, config);
    QVERIFY(proxyPort > 0);
    testsupport::LogCapture log;
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    // As the login engine hands the network page's proxy over.
    QCOMPARE(grand_account::SetProxyServer("127.0.0.1").code, kSuccessCode);
    QCOMPARE(grand_account::SetProxyPort(proxyPort).code, kSuccessCode);
    QCOMPARE(grand_account::SetProxyAuth(type, user.toStdString(), password.toStdString()).code, kSuccessCode);

    const LoginAnswer answer = PhoneLogin();
    if (cause.isEmpty()) {
        QCOMPARE(answer.code, kSuccessCode);
        // The connection went through the proxy, not around it.
        QVERIFY2(proxy.Log().contains(QStringLiteral("CONNECT localhost:%1").arg(port).toUtf8()), proxy.Log());
    } else {
        QCOMPARE(answer.code, kServiceUnreachableCode);
        QVERIFY2(answer.message.contains(cause), qPrintable(answer.message));
        QVERIFY2(answer.message.contains(QStringLiteral("proxy")), qPrintable(answer.message));
    }
    if (!password.isEmpty())
        QVERIFY(!log.Logged(password));
}

void tst_remoteservice::dispatcherHostNamesTheService()
{
    SetBackend(Remote(FreePort(), QString()));
    const Response<std::string> host = grand_account::GetDispatcherHost();
    QCOMPARE(host.code, kSuccessCode);
    QVERIFY2(QString::fromStdString(host.data).startsWith(QLatin1String("https://localhost:")), host.data.c_str());
    QCOMPARE(grand_account::SetDispatcherHost(host.data).code, kSuccessCode);
    QVERIFY(grand_account::SetDispatcherHost("https://elsewhere.invalid").code != kSuccessCode);
}

void tst_remoteservice::unusableSettings_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("caFile");
    QTest::newRow("no port") << "localhost" << "";
    QTest::newRow("port out of range") << "localhost:70000" << "";
    QTest::newRow("missing authority file") << "localhost:1" << "no-such-file.pem";
    QTest::newRow("authority file without a certificate") << "localhost:1" << "ca.cnf";
}

void tst_remoteservice::unusableSettings()
{
    QFETCH(QString, address);
    QFETCH(QString, caFile);
    RemoteServiceSettings settings;
    settings.address = address;
    settings.caFile = caFile.isEmpty() ? QString() : m_pki.Path(caFile);
    QString error;
    QVERIFY(!OpenRemoteService(settings, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_remoteservice)
#include "tst_remoteservice.moc"
