// One client per data folder: the hand-over socket, its private folder, the peer check and the folder's lock.

#include "ClientInstance.h"
#include "ClientOptions.h"
#include "HandOverMessage.h"
#include "LogCapture.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

const QString kLink = QStringLiteral("corvane://account.corvane.local/joinmeeting?nonceId=nonce-secret-3&number=1");

// A listener that is not a client: it answers "ok" to whoever connects, before reading anything, and
// keeps what it was sent.
class ForeignListener : public QObject
{
public:
    explicit ForeignListener(const QString& path)
    {
        QLocalServer::removeServer(path);
        m_server.setSocketOptions(QLocalServer::WorldAccessOption);
        m_bListening = m_server.listen(path);
        connect(&m_server, &QLocalServer::newConnection, this, [this]() {
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                socket->write("ok\n");
                connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { received += socket->readAll(); });
            }
        });
    }
    bool IsListening() const { return m_bListening; }

    int connections = 0;
    QByteArray received;

private:
    QLocalServer m_server;
    bool m_bListening = false;
};

// Runs a hand-over the way a later start does: it blocks, so it gets a thread of its own.
bool HandOverFromThread(const QString& dataFolder, const QString& link, int timeoutMs = 5000)
{
    ClientInstance later(dataFolder);
    bool handed = false;
    QThread* thread = QThread::create([&later, &handed, link, timeoutMs]() { handed = later.HandOver(link, timeoutMs); });
    thread->start();
    while (!thread->isFinished())
        QTest::qWait(10);
    delete thread;
    return handed;
}

// A sender made of a plain blocking socket, for what a later start never does; -1 when nobody listens.
int ConnectTo(const QString& path)
{
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
    if (peer >= 0 && ::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return peer;
    if (peer >= 0)
        ::close(peer);
    return -1;
}

mode_t ModeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

} // namespace

class tst_ClientInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir* m_pRuntime = nullptr;
    QByteArray m_savedRuntime;

    QString RuntimeFolder() const { return m_pRuntime->filePath(QStringLiteral("corvane-client")); }

private slots:
    // Every test has a runtime folder of its own, as the desktop session gives one.
    void init()
    {
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_pRuntime = new QTemporaryDir;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_pRuntime->path()));
    }

    void cleanup()
    {
        ClientInstance::SetPeerUidReader(nullptr);
        if (m_savedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        delete m_pRuntime;
        m_pRuntime = nullptr;
    }

    void handOverReachesTheRunningClient_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("link") << kLink;
        QTest::newRow("no link") << QString();
    }

    void handOverReachesTheRunningClient()
    {
        QFETCH(QString, link);
        QTemporaryDir dir;
        ClientInstance running(dir.path());
        QVERIFY(running.Lock());
        QVERIFY(running.Listen());
        QSignalSpy activated(&running, &ClientInstance::SignalActivated);
        testsupport::LogCapture log;

        QVERIFY(HandOverFromThread(dir.path(), link));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toUrl(), QUrl(link));
        QVERIFY(!log.Lines().join('\n').contains(QLatin1String("nonce-secret-3")));
    }

    void nobodyListening()
    {
        QTemporaryDir dir;
        ClientInstance later(dir.path());
        QVERIFY(!later.HandOver(QString(), 500));
    }

    // The socket sits in a folder of this user's only; the client takes it away when it ends, and one left
    // by a client that crashed is replaced.
    void socketLivesInAPrivateFolderAndGoesWithTheClient_data()
    {
        QTest::addColumn<bool>("runtime");
        QTest::newRow("runtime folder") << true;
        QTest::newRow("no runtime folder: in the data folder") << false;
    }

    void socketLivesInAPrivateFolderAndGoesWithTheClient()
    {
        QFETCH(bool, runtime);
        if (!runtime)
            qunsetenv("XDG_RUNTIME_DIR");
        QTemporaryDir dir;
        const QString folder = runtime ? RuntimeFolder() : dir.filePath(QStringLiteral("run"));
        const QString path = ClientInstance::SocketPath(dir.path());
        QCOMPARE(QFileInfo(path).path(), folder);
        QCOMPARE(ModeOf(folder) & 07777, mode_t(0700));

        // What a crashed client leaves: a socket file nobody listens on.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(stale >= 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
        QCOMPARE(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(stale);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!HandOverFromThread(dir.path(), kLink, 500));

        {
            ClientInstance running(dir.path());
            QVERIFY(running.Lock());
            QVERIFY(running.Listen());
            QSignalSpy activated(&running, &ClientInstance::SignalActivated);
            QVERIFY(HandOverFromThread(dir.path(), kLink));
            QCOMPARE(activated.count(), 1);
            QVERIFY(S_ISSOCK(ModeOf(path)));
        }
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!HandOverFromThread(dir.path(), QString(), 500));
    }

    // A socket folder that is not this user's own with mode 0700 is refused with a log line: whatever
    // listens in it gets nothing and the start goes on (the next folder, or a client of its own).
    void badSocketFolderIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("others may enter") << "0755" << "its mode is 755, not 700";
        QTest::newRow("group may write") << "0770" << "its mode is 770, not 700";
        QTest::newRow("symbolic link") << "link" << "it is not a folder";
        QTest::newRow("another user's") << "owner" << "it belongs to user 65534";
    }

    void badSocketFolderIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == QLatin1String("owner") && ::geteuid() != 0)
            QSKIP("Giving a folder to another user needs root.");
        QTemporaryDir dir;
        // Learns the name the socket will have, then puts "someone else's" listener there.
        const QString path = ClientInstance::SocketPath(dir.path());
        const QString folder = RuntimeFolder();
        QCOMPARE(QFileInfo(path).path(), folder);
        if (kind == QLatin1String("link")) {
            const QString elsewhere = m_pRuntime->filePath(QStringLiteral("elsewhere"));
            QVERIFY(QDir(folder).rename(folder, elsewhere));
            QVERIFY(QFile::link(elsewhere, folder));
        }
        ForeignListener foreign(path);
        QVERIFY(foreign.IsListening());
        if (kind.startsWith(QLatin1Char('0')))
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), kind.toUInt(nullptr, 8)), 0);
        if (kind == QLatin1String("owner"))
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);

        testsupport::LogCapture log;
        QVERIFY(!HandOverFromThread(dir.path(), kLink, 1000));
        QCOMPARE(foreign.connections, 0);
        QVERIFY(foreign.received.isEmpty());
        QVERIFY2(log.Logged(QStringLiteral("The hand-over folder %1 is refused: %2.").arg(folder, reason)),
                 qPrintable(log.Lines().join('\n')));

        // The start becomes the client and serves later starts from the data folder instead.
        ClientInstance running(dir.path());
        QVERIFY(running.Lock());
        QVERIFY(running.Listen());
        QCOMPARE(QFileInfo(ClientInstance::SocketPath(dir.path())).path(), dir.filePath(QStringLiteral("run")));
        QSignalSpy activated(&running, &ClientInstance::SignalActivated);
        QVERIFY(HandOverFromThread(dir.path(), kLink));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(foreign.connections, 0);
    }

    void noPrivateFolderAtAll()
    {
        qunsetenv("XDG_RUNTIME_DIR");
        QTemporaryDir dir;
        const QString run = dir.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkdir(run));
        QCOMPARE(::chmod(QFile::encodeName(run).constData(), 0777), 0);
        testsupport::LogCapture log;
        QCOMPARE(ClientInstance::SocketPath(dir.path()), QString());
        ClientInstance client(dir.path());
        QVERIFY(!client.HandOver(kLink, 500));
        QVERIFY(client.Lock());
        QVERIFY(!client.Listen());
        QVERIFY(log.Logged(QStringLiteral("No private folder for the hand-over socket")));
        QVERIFY(log.Logged(QStringLiteral("is refused: its mode is 777, not 700.")));
    }

    // Both ends check the user at the other end (SO_PEERCRED); tests run as one user, so the reading of it
    // plays another user here.
    void peerOfAnotherUserIsRefused_data()
    {
        QTest::addColumn<bool>("serverEnd");
        QTest::newRow("the running client refuses the sender") << true;
        QTest::newRow("a later start refuses the listener") << false;
    }

    void peerOfAnotherUserIsRefused()
    {
        QFETCH(bool, serverEnd);
        QTemporaryDir dir;
        testsupport::LogCapture log;
        if (serverEnd) {
            ClientInstance running(dir.path());
            QVERIFY(running.Lock());
            QVERIFY(running.Listen());
            QSignalSpy activated(&running, &ClientInstance::SignalActivated);
            ClientInstance::SetPeerUidReader([](qintptr) { return qint64(::geteuid()) + 1; });
            QLocalSocket socket;
            socket.connectToServer(ClientInstance::SocketPath(dir.path()));
            QVERIFY(socket.waitForConnected(2000));
            socket.write(HandOverMessage::Build(QUrl(kLink)));
            socket.flush();
            QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QLocalSocket::UnconnectedState, 5000);
            QVERIFY(!socket.readAll().contains("ok"));
            QCOMPARE(activated.count(), 0);
            QVERIFY(log.Logged(QStringLiteral("came from user %1, not from this user; dropped.").arg(::geteuid() + 1)));
            // The same user is still served.
            ClientInstance::SetPeerUidReader(nullptr);
            QVERIFY(HandOverFromThread(dir.path(), kLink));
            QCOMPARE(activated.count(), 1);
        } else {
            ForeignListener foreign(ClientInstance::SocketPath(dir.path()));
            QVERIFY(foreign.IsListening());
            ClientInstance::SetPeerUidReader([](qintptr) { return qint64(::geteuid()) + 1; });
            QVERIFY(!HandOverFromThread(dir.path(), kLink, 1000));
            QTest::qWait(100);
            QCOMPARE(foreign.connections, 1);
            QVERIFY(foreign.received.isEmpty());
            QVERIFY(log.Logged(QStringLiteral("is held by user %1, not by this user; nothing sent.").arg(::geteuid() + 1)));
        }
    }

    // Whatever else connects to the socket is dropped with a log line; the client keeps listening.
    void badMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("garbage") << QByteArray("\x00\xff hello there\n\n", 17);
        QTest::newRow("huge") << QByteArray(ClientInstance::kMaxMessageBytes + 100, 'x');
        QTest::newRow("huge link") << "corvane-client link 1\ncorvane://x/" + QByteArray(ClientInstance::kMaxMessageBytes, 'x');
        QTest::newRow("malformed link") << QByteArray("corvane-client link 1\nhttp://[::1\n");
        QTest::newRow("not our link") << QByteArray("corvane-client link 1\nhttps://example.org/?nonceId=x\n");
        QTest::newRow("two links") << QByteArray("corvane-client link 1\ncorvane://a/joinmeeting\ncorvane://b\n");
        QTest::newRow("silent") << QByteArray();
    }

    void badMessagesAreDropped()
    {
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        ClientInstance running(dir.path());
        QVERIFY(running.Lock());
        QVERIFY(running.Listen());
        QSignalSpy activated(&running, &ClientInstance::SignalActivated);
        testsupport::LogCapture log;

        QLocalSocket socket;
        socket.connectToServer(ClientInstance::SocketPath(dir.path()));
        QVERIFY(socket.waitForConnected(2000));
        socket.write(message);
        socket.flush();
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QLocalSocket::UnconnectedState,
                                 ClientInstance::kReadTimeoutMs + 3000);
        QVERIFY2(log.Logged(QStringLiteral("dropped")), qPrintable(log.Lines().join('\n')));
        QVERIFY(!log.Lines().join('\n').contains(QLatin1String("nonceId=x")));
        QCOMPARE(activated.count(), 0);

        // Still serving.
        QVERIFY(HandOverFromThread(dir.path(), QString()));
        QCOMPARE(activated.count(), 1);
    }

    // Senders a later start never is: one that sends in pieces, one that leaves after part of a message, one
    // that leaves right after a whole one (the answer then meets a closed socket, which must not end the
    // client with SIGPIPE). Each is served or forgotten, and the client goes on serving.
    void awkwardSendersLeaveTheClientServing_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("waitsForAnswer");
        QTest::addColumn<int>("activations");
        QTest::newRow("in pieces") << 5 << true << true << 1;
        QTest::newRow("part of a message, then gone") << 1 << false << false << 0;
        QTest::newRow("whole message, then gone at once") << 1 << true << false << 1;
    }

    void awkwardSendersLeaveTheClientServing()
    {
        QFETCH(int, pieces);
        QFETCH(bool, whole);
        QFETCH(bool, waitsForAnswer);
        QFETCH(int, activations);
        QTemporaryDir dir;
        ClientInstance running(dir.path());
        QVERIFY(running.Lock());
        QVERIFY(running.Listen());
        QSignalSpy activated(&running, &ClientInstance::SignalActivated);

        const int peer = ConnectTo(ClientInstance::SocketPath(dir.path()));
        QVERIFY(peer >= 0);
        QByteArray message = HandOverMessage::Build(QUrl(kLink));
        if (!whole)
            message.chop(message.size() / 2);
        const int step = (message.size() + pieces - 1) / pieces;
        for (int at = 0; at < message.size(); at += step) {
            // The client reads each piece on its own.
            if (at > 0)
                QTest::qWait(30);
            const int size = qMin(step, message.size() - at);
            QCOMPARE(::send(peer, message.constData() + at, size_t(size), MSG_NOSIGNAL), ssize_t(size));
        }
        if (waitsForAnswer) {
            QTRY_COMPARE(activated.count(), activations);
            char answer[8] = {};
            QCOMPARE(::recv(peer, answer, sizeof(answer), 0), ssize_t(3));
            QCOMPARE(QByteArray(answer, 3), QByteArray("ok\n"));
        }
        ::close(peer);
        QTRY_COMPARE(activated.count(), activations);
        if (activations)
            QCOMPARE(activated.first().first().toUrl(), QUrl(kLink));

        QVERIFY(HandOverFromThread(dir.path(), QString()));
        QCOMPARE(activated.count(), activations + 1);
    }

    // A later start waits for the answer in poll(); signals that arrive meanwhile do not end the wait.
    void handOverOutlastsInterruptedWaits()
    {
        QTemporaryDir dir;
        ClientInstance running(dir.path());
        QVERIFY(running.Lock());
        QVERIFY(running.Listen());
        QSignalSpy activated(&running, &ClientInstance::SignalActivated);

        // Without SA_RESTART each signal ends a wait with EINTR.
        struct sigaction interrupt = {};
        struct sigaction saved = {};
        interrupt.sa_handler = [](int) {};
        sigemptyset(&interrupt.sa_mask);
        QCOMPARE(::sigaction(SIGUSR1, &interrupt, &saved), 0);
        std::atomic<bool> finished{false};
        bool handed = false;
        std::thread later([&]() {
            ClientInstance instance(dir.path());
            handed = instance.HandOver(kLink, 5000);
            finished = true;
        });
        // The running client answers only once this thread's event loop runs again: till then the later
        // start is waiting, and is interrupted again and again.
        for (int round = 0; round < 20 && !finished; ++round) {
            ::pthread_kill(later.native_handle(), SIGUSR1);
            QThread::msleep(15);
        }
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        later.join();
        ::sigaction(SIGUSR1, &saved, nullptr);
        QVERIFY(handed);
        QCOMPARE(activated.count(), 1);
    }

    // The link leaves the argument memory that /proc/<pid>/cmdline shows; the rest stays as it was.
    void linkIsClearedFromTheArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("cleared");
        QTest::newRow("positional") << QStringList{"--data-dir", "/d", kLink} << 1;
        QTest::newRow("after --") << QStringList{"--", kLink} << 1;
        QTest::newRow("option value") << QStringList{"--scheme-url", kLink, "--lang", "fr"} << 1;
        QTest::newRow("option=value") << QStringList{"--scheme-url=" + kLink} << 1;
        QTest::newRow("no link") << QStringList{"--data-dir", "/d"} << 0;
    }

    void linkIsClearedFromTheArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, cleared);
        args.prepend(QStringLiteral("corvane-client"));
        ClientOptions options;
        QString error;
        bool help = false;
        QVERIFY2(ClientOptions::Parse(args, &options, &error, &help), qPrintable(error));
        QCOMPARE(options.strSchemeUrl, cleared ? kLink : QString());

        // One block, as the kernel lays the arguments out.
        QByteArray block;
        for (const QString& arg : args)
            block += arg.toLocal8Bit() + '\0';
        std::vector<char*> argv;
        for (int at = 0; at < block.size(); at += int(std::strlen(block.constData() + at)) + 1)
            argv.push_back(block.data() + at);
        QCOMPARE(ClientOptions::HideLink(int(argv.size()), argv.data(), options.strSchemeUrl), cleared);
        QVERIFY(!block.contains("nonce-secret-3"));
        QVERIFY(!block.contains("account.corvane.local"));
        QVERIFY(block.startsWith("corvane-client"));
        for (const QString& arg : args) {
            if (!arg.contains(QLatin1String("corvane://")))
                QVERIFY(block.contains(arg.toLocal8Bit()));
        }
    }

    // The store is never opened twice: a second opener is kept out while the first lives.
    void lockKeepsSecondOpenerOut()
    {
        QTemporaryDir dir;
        ClientInstance first(dir.path());
        QVERIFY(first.Lock());
        ClientInstance second(dir.path());
        QVERIFY(!second.Lock());
    }

    void staleLockIsTakenOver()
    {
        QTemporaryDir dir;
        // A lock file left by a client that crashed: its process is gone.
        QFile stale(ClientInstance::LockPath(dir.path()));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("2147483600\ncorvane-client\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();

        ClientInstance client(dir.path());
        QVERIFY(client.Lock());
    }
};

QTEST_MAIN(tst_ClientInstance)
#include "tst_clientinstance.moc"
