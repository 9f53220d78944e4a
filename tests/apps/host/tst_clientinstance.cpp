// One client per data folder: the hand-over socket and the folder's lock.

#include "ClientInstance.h"
#include "LogCapture.h"

#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class tst_ClientInstance : public QObject
{
    Q_OBJECT

private slots:
    void handOverReachesTheRunningClient_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("link") << QStringLiteral("corvane://account.corvane.local/joinmeeting?number=1");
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

        // The later start blocks while it waits for the answer; it runs on a thread of its own here.
        ClientInstance later(dir.path());
        bool handed = false;
        QThread* thread = QThread::create([&later, &handed, link]() { handed = later.HandOver(link, 5000); });
        thread->start();
        QTRY_VERIFY(thread->isFinished());
        delete thread;
        QVERIFY(handed);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toUrl(), QUrl(link));
    }

    void nobodyListening()
    {
        QTemporaryDir dir;
        ClientInstance later(dir.path());
        QVERIFY(!later.HandOver(QString(), 500));
    }

    // Whatever else connects to the socket is dropped with a log line; the client keeps listening.
    void badMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("garbage") << QByteArray("\x00\xff hello there\n\n", 17);
        QTest::newRow("huge") << QByteArray(ClientInstance::kMaxMessageBytes + 100, 'x');
        QTest::newRow("malformed link") << QByteArray("corvane-client link 1\nhttp://[::1\n");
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
        socket.connectToServer(ClientInstance::SocketName(dir.path()));
        QVERIFY(socket.waitForConnected(2000));
        socket.write(message);
        socket.flush();
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QLocalSocket::UnconnectedState,
                                 ClientInstance::kReadTimeoutMs + 3000);
        QVERIFY2(log.Logged(QStringLiteral("dropped")), qPrintable(log.Lines().join('\n')));
        QCOMPARE(activated.count(), 0);

        // Still serving.
        ClientInstance later(dir.path());
        bool handed = false;
        QThread* thread = QThread::create([&later, &handed]() { handed = later.HandOver(QString(), 5000); });
        thread->start();
        QTRY_VERIFY(thread->isFinished());
        delete thread;
        QVERIFY(handed);
        QCOMPARE(activated.count(), 1);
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
