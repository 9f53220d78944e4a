// The remote backend against a real corvane-accountd over loopback TLS: a sign-in with its notices, refused
// certificates, a service that is not there, the notice stream across a restart of the service, and clients
// told apart (a service, notices and device state each; a device credential the server checks; one device per
// account where the account says so).

#include "AccountdProcess.h"
#include "LogCapture.h"
#include "ScratchPostgres.h"
#include "SdkLogin.h"

#include "vorn/Backend.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/Operations.h"
#include "vorn/RemoteService.h"
#include "vorn/grand_account.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <type_traits>

#include <unistd.h>

using namespace vorn;
using testsupport::Accountd;
using testsupport::Pki;

namespace {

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

// One remote client with a data folder and notice bridges of its own, beside whatever the SDK has installed.
class Client
{
public:
    Client(int port, const QString& caFile, const QString& dataFolder)
    {
        RemoteServiceSettings settings;
        settings.address = QStringLiteral("localhost:%1").arg(port);
        settings.caFile = caFile;
        settings.callTimeoutMs = 10000;
        settings.dataFolder = dataFolder;
        settings.accountObserver = m_pAccount;
        settings.scanObserver = login_scan_controller::LoginScanControllerObserverWerr::Create();
        m_pBackend = OpenRemoteService(settings, &m_strError);
        using Bridge = grand_account::GrandAccountObserverWerr;
        QObject::connect(m_pAccount.get(), &Bridge::SignalOnLoggedIn, &m_receiver, [this] { ++loggedIn; });
        QObject::connect(m_pAccount.get(), &Bridge::SignalOnLoggedOut, &m_receiver, [this] { ++loggedOut; });
        QObject::connect(m_pAccount.get(), &Bridge::SignalOnKickedOffline, &m_receiver,
                         [this](int32_t code, const std::string&, const std::string&) { kicks.append(code); });
    }

    bool IsOpen() const { return m_pBackend != nullptr; }
    QString Error() const { return m_strError; }

    SdkAnswer Call(const char* op, const QVariantList& args = QVariantList())
    {
        auto promise = std::make_shared<std::promise<SdkAnswer>>();
        auto future = promise->get_future();
        m_pBackend->Invoke(QLatin1String(op), args, [promise](int32_t code, std::string message, QVariant payload) {
            promise->set_value(SdkAnswer{code, std::move(message), std::move(payload)});
        });
        // The notices that follow an answer are delivered by the event loop.
        while (future.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return future.get();
    }

    SdkAnswer Now(const char* op, const QVariantList& args = QVariantList())
    {
        return m_pBackend->InvokeNow(QLatin1String(op), args);
    }

    SdkAnswer SignIn(const QString& user, const QString& password)
    {
        grand_account::LoginParams params;
        params.username = user.toStdString();
        params.password = password.toStdString();
        params.accountType = user.contains(QLatin1Char('@')) ? grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD
                                                             : grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD;
        return Call(op::grand_account::Login, {QVariant::fromValue(params)});
    }

    int loggedIn = 0;
    int loggedOut = 0;
    QList<int32_t> kicks;

private:
    std::shared_ptr<grand_account::GrandAccountObserverWerr> m_pAccount =
        grand_account::GrandAccountObserverWerr::Create();
    QObject m_receiver;
    std::shared_ptr<Backend> m_pBackend;
    QString m_strError;
};

QJsonObject ReadCredential(const QString& dataFolder)
{
    QFile file(QDir(dataFolder).filePath(QStringLiteral(".keys/account_service_device.key")));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The answer code of a callback operation, -1 when none came in time; `payload` gets what it carried when it is
// of that type.
template <class T = int32_t, class Start>
int32_t Await(Start start, T* payload = nullptr)
{
    auto promise = std::make_shared<std::promise<std::pair<int32_t, T>>>();
    auto future = promise->get_future();
    start([promise](int32_t code, std::string, auto... data) {
        T carried{};
        if constexpr (sizeof...(data) == 1 && (std::is_constructible_v<T, decltype(data)> && ...))
            carried = T(data...);
        promise->set_value({code, carried});
    });
    if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        return -1;
    const std::pair<int32_t, T> answer = future.get();
    if (payload)
        *payload = answer.second;
    return answer.first;
}

int32_t SignIn(const char* user, const std::string& secret, int32_t type = grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD)
{
    grand_account::LoginParams params;
    params.username = user;
    params.password = secret;
    params.accountType = type;
    return Await([params](auto done) { grand_account::Login(params, done); });
}

// The newest code the service put in the outbox for `target` (masked as it writes it).
QString OutboxCode(const QString& dataDir, const QString& target)
{
    QFile outbox(QDir(dataDir).filePath(QStringLiteral("outbox.txt")));
    if (!outbox.open(QIODevice::ReadOnly))
        return QString();
    QString code;
    const QRegularExpression line(QRegularExpression::escape(target) + QStringLiteral(": (\\d{4,8})$"),
                                  QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator it = line.globalMatch(QString::fromUtf8(outbox.readAll())); it.hasNext();)
        code = it.next().captured(1);
    return code;
}

// Whether this process holds the socket listening on 127.0.0.1:`port` (Linux: the socket table's inode among
// this process's descriptors).
bool ListensHere(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QString local = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    QString inode;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QStringList cells = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        // local address, remote address, state (0A: listening), ..., inode
        if (cells.size() > 9 && cells.at(1) == local && cells.at(3) == QLatin1String("0A"))
            inode = cells.at(9);
    }
    if (inode.isEmpty())
        return false;
    const QByteArray socket = QStringLiteral("socket:[%1]").arg(inode).toLatin1();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const ssize_t length = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        if (length > 0 && QByteArray(target, int(length)) == socket)
            return true;
    }
    return false;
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
    void servesOnPostgres();
    void throughProxy_data();
    void throughProxy();
    void dispatcherHostNamesTheService();
    void unusableSettings_data();
    void unusableSettings();
    void eachClientHasItsOwnService();
    void knownClientWithAnotherSecretIsRefused();
    void credentialOpenToOthersIsRefused();
    void devicesPerAccount_data();
    void devicesPerAccount();
    void instancesShareOneDatabase();
    void noSecretInTheServersLog();
    void limitsCodesAndAttempts();
    void badRequests_data();
    void badRequests();
    void signOnPageServedByTheClient();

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
                     .arg(testsupport::DemoAccountsFile())
                     .toUtf8());
    config.close();
    Accountd server;
    const int port = server.StartWith({"--config", config.fileName()});
    QVERIFY(port > 0);
    QVERIFY(QFile::exists(folder + QStringLiteral("/store/accounts.sqlite")));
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
    QTest::newRow("help gives the limits' defaults") << QStringList{"--help"} << 0 << "attempts_before_refusal [30]";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "corvane-accountd 1.";
    QTest::newRow("no certificate") << QStringList{"--key", "k", "--database", "d", "--demo-accounts", "a"} << 2
                                    << "certificate";
    QTest::newRow("listen without a port") << QStringList{"--listen", "127.0.0.1"} << 2 << "HOST:PORT";
    QTest::newRow("missing configuration file") << QStringList{"--config", "/nonexistent/accountd.conf"} << 2
                                                << "can not be read";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "frobnicate";
    const QString ownFiles = m_tmp.filePath(QStringLiteral("own-files"));
    QTest::newRow("database password on the command line")
        << QStringList{"--cert", "c", "--key", "k", "--demo-accounts", "a", "--data-dir", ownFiles, "--database",
                       "postgresql://corvane:s3cret@localhost/accounts"}
        << 2 << "PGPASSWORD";
    QTest::newRow("PostgreSQL not there")
        << QStringList{"--cert", "c", "--key", "k", "--demo-accounts", "a", "--data-dir", ownFiles, "--database",
                       "postgresql:///accounts?host=/nonexistent"}
        << 1 << "The account database can not be opened";
    // A code key others can read keys nothing.
    const QString openKey = m_tmp.filePath(QStringLiteral("open-code.key"));
    QFile key(openKey);
    if (key.open(QIODevice::WriteOnly))
        key.write(QByteArray(32, 'k').toHex());
    key.close();
    key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QTest::newRow("code key others can read")
        << QStringList{"--cert", "c", "--key", "k", "--demo-accounts", "a", "--database", ownFiles, "--code-key",
                       openKey}
        << 1 << "chmod 600";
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

// The server on a PostgreSQL database that the test starts: it opens it, names it in its log, and serves.
void tst_remoteservice::servesOnPostgres()
{
    if (testsupport::ScratchPostgres::BinDir().isEmpty())
        QSKIP("PostgreSQL is not installed (scripts/setup.sh installs it).");
    testsupport::ScratchPostgres postgres;
    QString error;
    QVERIFY2(postgres.Start(&error), qPrintable(error));
    QVERIFY2(postgres.CreateDatabase(QStringLiteral("accounts"), &error), qPrintable(error));
    const QString ownFiles = m_tmp.filePath(QStringLiteral("postgres-instance"));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), ownFiles, 0,
                                  {"--database", postgres.Url(QStringLiteral("accounts")), "--data-dir", ownFiles});
    QVERIFY(port > 0);
    QVERIFY2(server.Log().contains("account database postgresql:///accounts?host="), server.Log().constData());
    QVERIFY(!QFile::exists(ownFiles + QStringLiteral("/accounts.sqlite")));
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    QCOMPARE(PhoneLogin().code, kSuccessCode);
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

void tst_remoteservice::eachClientHasItsOwnService()
{
    const QString folder = m_tmp.filePath(QStringLiteral("clients"));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), folder + QStringLiteral("/service"));
    QVERIFY(port > 0);
    testsupport::LogCapture log;
    Client a(port, m_pki.Path(QStringLiteral("ca.pem")), folder + QStringLiteral("/a"));
    Client b(port, m_pki.Path(QStringLiteral("ca.pem")), folder + QStringLiteral("/b"));
    QVERIFY2(a.IsOpen() && b.IsOpen(), qPrintable(a.Error() + b.Error()));
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("connected")), 2, 15000);
    // A notice stream alone makes no service.
    const QDir clients(folder + QStringLiteral("/service/clients"));
    QCOMPARE(clients.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);

    QCOMPARE(a.SignIn(QStringLiteral("13800000000"), QStringLiteral("Lumen-4821")).code, kSuccessCode);
    QCOMPARE(a.Now(op::grand_account::SetCloudServer, {QVariant::fromValue(std::string("a.example"))}).code,
             kSuccessCode);
    QTRY_COMPARE(a.loggedIn, 1);
    // B has a session, settings and history of its own, and hears nothing of A's.
    QCOMPARE(b.Now(op::grand_account::GetCurrentLoginInfo).code, 901050);
    QVERIFY(b.Now(op::grand_account::GetCloudServer).payload.value<std::string>() != "a.example");
    const std::vector<int32_t> types{grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD};
    const SdkAnswer history = b.Call(op::grand_account::GetAccountHistoryByType, {QVariant::fromValue(types)});
    QCOMPARE(history.code, kSuccessCode);
    QVERIFY(history.payload.value<std::vector<grand_account::AccountHistoryParam>>().empty());
    QCOMPARE(a.Call(op::grand_account::GetAccountHistoryByType, {QVariant::fromValue(types)})
                 .payload.value<std::vector<grand_account::AccountHistoryParam>>()
                 .size(),
             size_t(1));
    QCOMPARE(b.loggedIn, 0);

    // Each client's device state in its own owner-only folder, named after the hash of its id.
    const QString id = ReadCredential(folder + QStringLiteral("/a")).value(QLatin1String("clientId")).toString();
    QVERIFY(!id.isEmpty());
    const QFileInfo own(clients.filePath(
        QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex())));
    QVERIFY(own.isDir());
    QCOMPARE(own.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QVERIFY(QFile::exists(own.filePath() + QStringLiteral("/local_account_service.sqlite")));
    QCOMPARE(clients.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

void tst_remoteservice::knownClientWithAnotherSecretIsRefused()
{
    const QString folder = m_tmp.filePath(QStringLiteral("secret"));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), folder + QStringLiteral("/service"));
    QVERIFY(port > 0);
    const QString ca = m_pki.Path(QStringLiteral("ca.pem"));
    const QString device = folder + QStringLiteral("/device");
    {
        Client first(port, ca, device);
        QCOMPARE(first.Now(op::grand_account::GetCurrentLoginInfo).code, 901050);
    }
    // The same id with another secret, as a copied or guessed id would come.
    QJsonObject credential = ReadCredential(device);
    const QString id = credential.value(QLatin1String("clientId")).toString();
    const QString secret = credential.value(QLatin1String("secret")).toString();
    const QString forged = (secret.startsWith(QLatin1Char('0')) ? QStringLiteral("1") : QStringLiteral("0")) + secret.mid(1);
    credential.insert(QStringLiteral("secret"), forged);
    QFile file(device + QStringLiteral("/.keys/account_service_device.key"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(credential).toJson());
    file.close();

    testsupport::LogCapture log;
    Client impostor(port, ca, device);
    const SdkAnswer refused = impostor.Now(op::grand_account::GetCurrentLoginInfo);
    QCOMPARE(refused.code, kNoBackendCode);
    QVERIFY2(QString::fromStdString(refused.message).contains(QLatin1String("does not accept this device")),
             refused.message.c_str());
    QVERIFY(impostor.SignIn(QStringLiteral("13800000000"), QStringLiteral("Lumen-4821")).code != kSuccessCode);
    // Its notice stream is refused as well, and it hears nobody's notices.
    QTRY_VERIFY_WITH_TIMEOUT(
        log.Logged(QStringLiteral("Notices of the account service at localhost:%1 lost: it does not accept this "
                                  "device's credential")
                       .arg(port)),
        15000);
    QCOMPARE(log.Count(QStringLiteral("connected")), 0);
    // Other clients are still served; the log names the id, never a secret.
    Client other(port, ca, folder + QStringLiteral("/other"));
    QCOMPARE(other.Now(op::grand_account::GetCurrentLoginInfo).code, 901050);
    server.Stop();
    const QByteArray serverLog = server.Log();
    QVERIFY2(serverLog.contains(QStringLiteral("Refused a request of client %1").arg(id).toUtf8()), serverLog);
    QVERIFY(!serverLog.contains(secret.toUtf8()) && !serverLog.contains(forged.toUtf8()));
}

void tst_remoteservice::credentialOpenToOthersIsRefused()
{
    const QString device = m_tmp.filePath(QStringLiteral("open-credential"));
    {
        Client made(FreePort(), QString(), device);
        QVERIFY(made.IsOpen());
    }
    const QString path = device + QStringLiteral("/.keys/account_service_device.key");
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    const QByteArray before = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    testsupport::LogCapture log;
    Client refused(FreePort(), QString(), device);
    QVERIFY(!refused.IsOpen());
    QVERIFY2(refused.Error().contains(QLatin1String("other users")), qPrintable(refused.Error()));
    QVERIFY(log.Logged(QStringLiteral("other users can read")));
    // Left as it was: the owner decides.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void tst_remoteservice::devicesPerAccount_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("firstLogsOut");
    QTest::addColumn<bool>("kicked");
    QTest::newRow("one device: the older is kicked") << "demo@corvane.local" << "Harbor-7315" << false << true;
    QTest::newRow("one device, released by logout") << "demo@corvane.local" << "Harbor-7315" << true << false;
    QTest::newRow("no policy: both stay") << "13800000000" << "Lumen-4821" << false << false;
}

void tst_remoteservice::devicesPerAccount()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, firstLogsOut);
    QFETCH(bool, kicked);
    const QString folder = m_tmp.filePath(QStringLiteral("devices-%1").arg(QTest::currentDataTag()));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), folder + QStringLiteral("/service"));
    QVERIFY(port > 0);
    testsupport::LogCapture log;
    Client a(port, m_pki.Path(QStringLiteral("ca.pem")), folder + QStringLiteral("/a"));
    Client b(port, m_pki.Path(QStringLiteral("ca.pem")), folder + QStringLiteral("/b"));
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("connected")), 2, 15000);

    QCOMPARE(a.SignIn(user, password).code, kSuccessCode);
    QTRY_COMPARE(a.loggedIn, 1);
    if (firstLogsOut) {
        QCOMPARE(a.Call(op::grand_account::Logout).code, kSuccessCode);
        QTRY_COMPARE(a.loggedOut, 1);
    }
    QCOMPARE(b.SignIn(user, password).code, kSuccessCode);
    QTRY_COMPARE(b.loggedIn, 1);
    if (kicked) {
        QTRY_COMPARE_WITH_TIMEOUT(a.kicks, QList<int32_t>{901073}, 10000);
        QTRY_COMPARE(a.loggedOut, 1);
        QCOMPARE(a.Now(op::grand_account::GetCurrentLoginInfo).code, 901050);
        // A's saved sign-in is revoked: had A missed the notice, it could not sign itself back in and sign B out.
        const std::vector<int32_t> types{0, 1, 2};
        const auto saved = a.Call(op::grand_account::GetAccountHistoryByType, {QVariant::fromValue(types)})
                               .payload.value<std::vector<grand_account::AccountHistoryParam>>();
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(a.Call(op::grand_account::LoginByHistory, {QVariant::fromValue(saved.front())}).code, 901009);
    } else {
        // Time for a kick that should not come; B's own round trip passes through the same server.
        QTest::qWait(500);
        QCOMPARE(b.Now(op::grand_account::GetCurrentLoginInfo).code, kSuccessCode);
        QVERIFY(a.kicks.isEmpty());
        QCOMPARE(a.Now(op::grand_account::GetCurrentLoginInfo).code, firstLogsOut ? 901050 : kSuccessCode);
    }
    QCOMPARE(b.Now(op::grand_account::GetCurrentLoginInfo).code, kSuccessCode);
    QVERIFY(b.kicks.isEmpty());
}

// Two servers on one PostgreSQL: a device signed in through one is kicked when the account signs in through the
// other, and a lock earned at one holds at the other.
void tst_remoteservice::instancesShareOneDatabase()
{
    if (testsupport::ScratchPostgres::BinDir().isEmpty())
        QSKIP("PostgreSQL is not installed (scripts/setup.sh installs it).");
    testsupport::ScratchPostgres postgres;
    QString error;
    QVERIFY2(postgres.Start(&error), qPrintable(error));
    QVERIFY2(postgres.CreateDatabase(QStringLiteral("accounts"), &error), qPrintable(error));
    const QString folder = m_tmp.filePath(QStringLiteral("two-instances"));
    Accountd first;
    Accountd second;
    int ports[2] = {0, 0};
    Accountd* servers[2] = {&first, &second};
    for (int n = 0; n < 2; ++n) {
        const QString ownFiles = folder + QStringLiteral("/instance%1").arg(n + 1);
        ports[n] = servers[n]->Start(m_pki, QStringLiteral("server"), ownFiles, 0,
                                     {"--database", postgres.Url(QStringLiteral("accounts")), "--data-dir", ownFiles,
                                      "--code-key", folder + QStringLiteral("/code.key")});
        QVERIFY(ports[n] > 0);
    }
    testsupport::LogCapture log;
    Client a(ports[0], m_pki.Path(QStringLiteral("ca.pem")), folder + QStringLiteral("/a"));
    Client b(ports[1], m_pki.Path(QStringLiteral("ca.pem")), folder + QStringLiteral("/b"));
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("connected")), 2, 15000);

    QCOMPARE(a.SignIn(QStringLiteral("demo@corvane.local"), QStringLiteral("Harbor-7315")).code, kSuccessCode);
    QTRY_COMPARE(a.loggedIn, 1);
    QCOMPARE(b.SignIn(QStringLiteral("demo@corvane.local"), QStringLiteral("Harbor-7315")).code, kSuccessCode);
    QTRY_COMPARE_WITH_TIMEOUT(a.kicks, QList<int32_t>{901073}, 10000);
    QCOMPARE(a.Now(op::grand_account::GetCurrentLoginInfo).code, 901050);
    QCOMPARE(b.Now(op::grand_account::GetCurrentLoginInfo).code, kSuccessCode);
    QVERIFY(b.kicks.isEmpty());

    // Wrong passwords through the first instance lock the account for the second as well.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(a.SignIn(QStringLiteral("13800000000"), QStringLiteral("not-the-password")).code, 901000);
    QCOMPARE(a.SignIn(QStringLiteral("13800000000"), QStringLiteral("not-the-password")).code, 901025);
    QCOMPARE(b.SignIn(QStringLiteral("13800000000"), QStringLiteral("Lumen-4821")).code, 901025);

    // A code sent through the first instance signs in through the second: both keep codes under one key.
    SetBackend(Remote(ports[0], m_pki.Path(QStringLiteral("ca.pem"))));
    QCOMPARE(Await([](auto done) {
                 grand_account::SendMobileVerifyCode("", "13900000000", grand_account::SMS_BUSINESS_LOGIN,
                                                     "robot-check", done);
             }),
             kSuccessCode);
    const QString firstFiles = folder + QStringLiteral("/instance1");
    QTRY_VERIFY(!OutboxCode(firstFiles, QStringLiteral("+86 139****0000")).isEmpty());
    const std::string code = OutboxCode(firstFiles, QStringLiteral("+86 139****0000")).toStdString();
    SetBackend(Remote(ports[1], m_pki.Path(QStringLiteral("ca.pem"))));
    QCOMPARE(SignIn("13900000000", code, grand_account::ACCOUNT_TYPE_SMS_CODE), kSuccessCode);
}

void tst_remoteservice::noSecretInTheServersLog()
{
    const QString data = m_tmp.filePath(QStringLiteral("secrets"));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), data);
    QVERIFY(port > 0);
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    const auto logout = [] { return Await([](auto done) { grand_account::Logout(done); }); };
    QStringList secrets{QStringLiteral("Lumen-4821"), QStringLiteral("Beacon-3184")};

    // A password, then the session token and the device token it left in the saved accounts.
    QCOMPARE(SignIn("13800000000", "Lumen-4821"), kSuccessCode);
    const Response<grand_account::CurrentLoginInfo> current = grand_account::GetCurrentLoginInfo();
    QVERIFY(!current.data.token.empty());
    secrets << QString::fromStdString(current.data.token);
    std::vector<grand_account::AccountHistoryParam> saved;
    QCOMPARE(Await([](auto done) { grand_account::GetAccountHistoryByType({0, 1, 2}, done); }, &saved), kSuccessCode);
    QCOMPARE(int(saved.size()), 1);
    QVERIFY(saved.front().password.size() >= 16);
    secrets << QString::fromStdString(saved.front().password);
    QCOMPARE(logout(), kSuccessCode);
    const grand_account::AccountHistoryParam record = saved.front();
    QCOMPARE(Await([record](auto done) { grand_account::LoginByHistory(record, done); }), kSuccessCode);
    QCOMPARE(logout(), kSuccessCode);

    // An SMS code.
    QCOMPARE(Await([](auto done) {
                 grand_account::SendMobileVerifyCode("", "13900000000", grand_account::SMS_BUSINESS_LOGIN,
                                                     "robot-check", done);
             }),
             kSuccessCode);
    QTRY_VERIFY(!OutboxCode(data, QStringLiteral("+86 139****0000")).isEmpty());
    const QString smsCode = OutboxCode(data, QStringLiteral("+86 139****0000"));
    secrets << smsCode;
    QCOMPARE(SignIn("13900000000", smsCode.toStdString(), grand_account::ACCOUNT_TYPE_SMS_CODE), kSuccessCode);
    QCOMPARE(logout(), kSuccessCode);

    // A second factor's code.
    QCOMPARE(SignIn("13500000000", "Beacon-3184"), kSuccessCode);
    QCOMPARE(Await([](auto done) {
                 grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify(grand_account::FACTOR_TYPE_MOBILE,
                                                                            "robot-check", done);
             }),
             kSuccessCode);
    QTRY_VERIFY(!OutboxCode(data, QStringLiteral("+86 135****0000")).isEmpty());
    const QString factorCode = OutboxCode(data, QStringLiteral("+86 135****0000"));
    secrets << factorCode;
    QCOMPARE(Await([factorCode](auto done) {
                 grand_account::CheckTwoFactorVerifyCode2(grand_account::FACTOR_TYPE_MOBILE, factorCode.toStdString(),
                                                          done);
             }),
             kSuccessCode);
    QCOMPARE(logout(), kSuccessCode);

    // A sign-on ticket and a nonce the service never issued: refused, and no more logged than real ones.
    const QString ticket = QStringLiteral("ticket-5b0c7e19d2a84f36");
    const QString nonce = QStringLiteral("nonce-93e1a6f0c4b2d758");
    secrets << ticket << nonce;
    const std::vector<grand_account::Node> nodes{{"ticket", ticket.toStdString()}, {"account", "zhang"}};
    QVERIFY(Await<grand_account::SsoAuthInfo>([nodes](auto done) { grand_account::QuerySsoAuthInfoV4(nodes, done); })
            != kSuccessCode);
    QVERIFY(Await([nonce](auto done) { grand_account::LoginByNonceId(nonce.toStdString(), done); }) != kSuccessCode);
    // A code still live is kept under the server's key: its row does not give the code back to whoever reads the
    // store (a plain hash of six digits would, in a million guesses).
    QCOMPARE(Await([](auto done) {
                 grand_account::SendMobileVerifyCode("", "13800000000", grand_account::SMS_BUSINESS_LOGIN,
                                                     "robot-check", done);
             }),
             kSuccessCode);
    QTRY_VERIFY(!OutboxCode(data, QStringLiteral("+86 138****0000")).isEmpty());
    const QByteArray liveCodeHash =
        QCryptographicHash::hash(OutboxCode(data, QStringLiteral("+86 138****0000")).toUtf8(), QCryptographicHash::Sha256)
            .toHex();
    server.Stop();

    const QByteArray log = server.Log();
    QVERIFY(log.contains("Sign-in of"));
    for (const QString& secret : qAsConst(secrets))
        QVERIFY2(!log.contains(secret.toUtf8()), qPrintable(QStringLiteral("the log holds %1").arg(secret)));
    // Nor does any file of the store, the owner-only outbox aside.
    QDirIterator files(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().endsWith(QLatin1String("/outbox.txt")))
            continue;
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        ++read;
        for (const QString& secret : qAsConst(secrets)) {
            QVERIFY2(!content.contains(secret.toUtf8()) && !content.contains(secret.toUtf8().toBase64()),
                     qPrintable(QStringLiteral("%1 holds %2").arg(file.fileName(), secret)));
        }
        QVERIFY2(!content.contains(liveCodeHash), qPrintable(file.fileName() + QStringLiteral(" holds a code's hash")));
    }
    QVERIFY(read > 0);
}

void tst_remoteservice::limitsCodesAndAttempts()
{
    const QString data = m_tmp.filePath(QStringLiteral("limits"));
    QVERIFY(QDir().mkpath(data));
    QFile config(QDir(data).filePath(QStringLiteral("accountd.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[limits]\ncodes_before_check = 1\ncodes_before_refusal = 2\nattempts_before_refusal = 3\n");
    config.close();
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), QDir(data).filePath(QStringLiteral("store")), 0,
                                  {"--config", config.fileName()});
    QVERIFY(port > 0);
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    QObject receiver;
    QList<grand_account::OperationFrequentInfo> notices;
    connect(grand_account::GrandAccountObserverWerr::SingleInstance().get(),
            &grand_account::GrandAccountObserverWerr::SignalOnLoginFailedByOperationFrequent, &receiver,
            [&](const grand_account::OperationFrequentInfo& info) { notices << info; });

    const auto sendCode = [](const std::string& machineData, int32_t* robotResult) {
        return Await([machineData](auto done) {
            grand_account::SendMobileVerifyCode("", "13900000000", grand_account::SMS_BUSINESS_LOGIN, machineData,
                                                done);
        }, robotResult);
    };
    const std::string passed =
        QByteArray(R"({"v":1,"p":"google","n":"0123456789abcdef0123456789abcdef","d":840,"m":17})")
            .toBase64()
            .toStdString();
    int32_t robotResult = -1;
    QCOMPARE(sendCode("robot-check", &robotResult), kSuccessCode);
    QCOMPARE(robotResult, 1);
    // The second code wants a robot check the page really passed; the answer makes the page ask again.
    QCOMPARE(sendCode("robot-check", &robotResult), 901026);
    QCOMPARE(robotResult, 0);
    QCOMPARE(sendCode(passed, &robotResult), kSuccessCode);
    QCOMPARE(robotResult, 1);
    QCOMPARE(sendCode(passed, &robotResult), 901025);

    // Wrong passwords of one account: the service's own lock is further off than the limit here.
    QCOMPARE(SignIn("13800000000", "wrong-1"), 901000);
    QCOMPARE(SignIn("13800000000", "wrong-2"), 901000);
    QCOMPARE(SignIn("13800000000", "wrong-3"), 901000);
    QCOMPARE(SignIn("13800000000", "Lumen-4821"), 901025);
    // The sign-in page learns how long to wait before the answer comes.
    QTRY_VERIFY(!notices.isEmpty());
    QCOMPARE(notices.last().lockTime, 10);
    // Another account is served.
    QCOMPARE(SignIn("13500000000", "Beacon-3184"), kSuccessCode);

    const QByteArray log = server.Log();
    QVERIFY2(log.contains("<4> RequestLimiter: Refused Login for +86 138******00 from 127.0.0.1: too frequent"),
             log.constData());
    QVERIFY(log.contains("<4> RequestLimiter: Refused SendMobileVerifyCode for +86 139******00 from 127.0.0.1"));
}

void tst_remoteservice::badRequests_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logged");

    grand_account::AccountHistoryParam stale;
    stale.username = "13800000000";
    stale.password = "5f1c9a0e7b3d42c8a6e1f09b7d2c4e8a";
    stale.tokenAlgorithm = "device-token";
    const auto text = [](const std::string& value) { return QVariant::fromValue(value); };
    QTest::newRow("not an operation name") << "Login; drop" << QVariantList() << int(kNoBackendCode)
                                           << "not an operation name";
    QTest::newRow("unknown operation") << "NoSuchOperation" << QVariantList() << 900400
                                       << "Unknown operation NoSuchOperation refused";
    QTest::newRow("argument of the wrong type") << "Login" << QVariantList{text("13800000000")} << 901002
                                                << "where vorn::grand_account::LoginParams was expected";
    QTest::newRow("oversized") << "SetLanguage" << QVariantList{text(std::string(1200 * 1024, 'x'))}
                               << int(kNoBackendCode) << "over the cap";
    QTest::newRow("text that is not UTF-8") << "SetLanguage" << QVariantList{text("en\xff\xfe")}
                                            << int(kNoBackendCode) << "<3> protobuf: String field";
    QTest::newRow("stale token") << "LoginByHistory" << QVariantList{QVariant::fromValue(stale)} << 901009
                                 << "Sign-in of 13800000000 by saved record";
}

void tst_remoteservice::badRequests()
{
    QFETCH(QString, operation);
    QFETCH(QVariantList, args);
    QFETCH(int, code);
    QFETCH(QString, logged);
    const QString data = m_tmp.filePath(QStringLiteral("bad-") + QString::number(qHash(operation)));
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), data);
    QVERIFY(port > 0);
    const std::shared_ptr<Backend> backend = Remote(port, m_pki.Path(QStringLiteral("ca.pem")));
    SetBackend(backend);
    QCOMPARE(SignIn("13800000000", "Lumen-4821"), kSuccessCode);
    QCOMPARE(Await([](auto done) { grand_account::Logout(done); }), kSuccessCode);

    QCOMPARE(Await([&](auto done) { backend->Invoke(operation, args, done); }), int32_t(code));
    QTRY_VERIFY2(server.Log().contains(logged.toUtf8()), server.Log().constData());
    // The service goes on, and what it kept is there.
    std::vector<grand_account::AccountHistoryParam> saved;
    QCOMPARE(Await([](auto done) { grand_account::GetAccountHistoryByType({0, 1, 2}, done); }, &saved), kSuccessCode);
    QCOMPARE(int(saved.size()), 1);
    QCOMPARE(SignIn("13800000000", "Lumen-4821"), kSuccessCode);
}

// A remote client's browser can not reach the server's loopback address: the server answers the page's fields,
// and the client serves the page on its own loopback address; the ticket is still checked by the server.
void tst_remoteservice::signOnPageServedByTheClient()
{
    Accountd server;
    const int port = server.Start(m_pki, QStringLiteral("server"), m_tmp.filePath(QStringLiteral("signon")));
    QVERIFY(port > 0);
    testsupport::LogCapture log;
    SetBackend(Remote(port, m_pki.Path(QStringLiteral("ca.pem"))));
    grand_account::ThirdPartyInfo cobalt;
    QCOMPARE(Await<grand_account::ThirdPartyInfo>(
                 [](auto done) { grand_account::QueryThirdPartyAuthInfoV3("", "cobalt", done); }, &cobalt),
             kSuccessCode);

    const auto fetch = [](const QUrl& url, int* status) {
        QNetworkAccessManager network;
        QScopedPointer<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        QSignalSpy finished(reply.data(), &QNetworkReply::finished);
        if (!finished.wait(10000))
            return QString();
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return QString::fromUtf8(reply->readAll());
    };
    const auto returnLink = [](const QString& html) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("id=\"back\"[^>]*href=\"([^\"]+)\"")).match(html);
        return QUrl(match.captured(1).replace(QLatin1String("&amp;"), QLatin1String("&")), QUrl::StrictMode);
    };
    const auto listens = [](const QUrl& page) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(page.port()));
        return socket.waitForConnected(3000);
    };
    const auto signOn = [](const QUrl& link) {
        std::vector<grand_account::Node> nodes;
        for (const auto& item : QUrlQuery(link).queryItems(QUrl::FullyDecoded))
            nodes.push_back({item.first.toStdString(), item.second.toStdString()});
        grand_account::SsoAuthInfo info;
        const int32_t code = Await<grand_account::SsoAuthInfo>(
            [nodes](auto done) { grand_account::QuerySsoAuthInfoV4(nodes, done); }, &info);
        return std::make_pair(code, info);
    };

    // The page is this process's: the server was asked, this process serves it.
    Response<std::string> answer = grand_account::GetSsoUrl(cobalt, "cobalt");
    QCOMPARE(answer.code, kSuccessCode);
    const QUrl page(QString::fromStdString(answer.data));
    QCOMPARE(page.scheme(), QStringLiteral("http"));
    QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(page.path(), QStringLiteral("/sso"));
    QVERIFY(!page.query().contains(QLatin1String("ticket")));
    QVERIFY(ListensHere(page.port()));
    int status = 0;
    const QUrl link = returnLink(fetch(page, &status));
    QCOMPARE(status, 200);
    QCOMPARE(link.scheme(), QStringLiteral("corvane"));
    QCOMPARE(link.path(), QStringLiteral("/ssologin"));
    const QString ticket = QUrlQuery(link).queryItemValue(QStringLiteral("ticket"));
    QVERIFY(!ticket.isEmpty());
    // The ticket signs in through the server, once; the page has done its work and closes.
    const auto first = signOn(link);
    QCOMPARE(first.first, kSuccessCode);
    QVERIFY(!first.second.credential.empty());
    QVERIFY(!listens(page));
    QVERIFY(signOn(link).first != kSuccessCode);

    // Cancelled: the page closes and the server refuses the ticket it made.
    answer = grand_account::GetSsoUrl(cobalt, "cobalt");
    QCOMPARE(answer.code, kSuccessCode);
    const QUrl second(QString::fromStdString(answer.data));
    const QUrl secondLink = returnLink(fetch(second, &status));
    QCOMPARE(status, 200);
    const QString secondTicket = QUrlQuery(secondLink).queryItemValue(QStringLiteral("ticket"));
    QVERIFY(!secondTicket.isEmpty());
    QVERIFY(listens(second));
    QCOMPARE(grand_account::CancelSsoLogin().code, kSuccessCode);
    QVERIFY(!listens(second));
    QVERIFY(signOn(secondLink).first != kSuccessCode);

    // A new attempt spends the one before it: its page's code is withdrawn and its ticket refused.
    const QUrl third(QString::fromStdString(grand_account::GetSsoUrl(cobalt, "cobalt").data));
    const QUrl thirdLink = returnLink(fetch(third, &status));
    const QUrl fourth(QString::fromStdString(grand_account::GetSsoUrl(cobalt, "cobalt").data));
    QVERIFY(signOn(thirdLink).first != kSuccessCode);
    QVERIFY(listens(fourth));
    QCOMPARE(signOn(returnLink(fetch(fourth, &status))).first, kSuccessCode);

    // Neither side logs a ticket.
    server.Stop();
    const QString thirdTicket = QUrlQuery(thirdLink).queryItemValue(QStringLiteral("ticket"));
    for (const QString& secret : {ticket, secondTicket, thirdTicket}) {
        QVERIFY(!secret.isEmpty());
        QVERIFY2(!server.Log().contains(secret.toUtf8()), "the server's log holds a ticket");
        QVERIFY2(!log.Logged(secret), "the client's log holds a ticket");
    }
}

QTEST_GUILESS_MAIN(tst_remoteservice)
#include "tst_remoteservice.moc"
