// The client as the desktop starts it: options without a display, one client per data folder with links
// handed to the running one, and a private data folder.

#include "ClientInstance.h"

#include "vorn/LocalAccountService.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>

#include <csignal>

class tst_DesktopClient : public QObject
{
    Q_OBJECT

    static QString Client() { return QDir(QCoreApplication::applicationDirPath()).filePath("corvane-client"); }

    static int Run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(Client(), args);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(3000);
            return -1;
        }
        if (out)
            *out = process.readAllStandardOutput();
        if (err)
            *err = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    static QByteArray ReadLog(const QString& dataDir)
    {
        QFile file(QDir(dataDir).filePath("logs/client.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What an earlier run left in `dataDir`: the agreement and a sign-in of the demo phone account; the answer
    // is a nonce link for that account when `link` is set, and says what failed otherwise.
    static QString EarlierRun(const QString& dataDir, bool link)
    {
        vorn::RegisterMetaTypes();
        auto service = std::make_shared<vorn::LocalAccountService>(
            dataDir, QDir(QCoreApplication::applicationDirPath()).filePath("Resources/data/demo_accounts.json"));
        service->SetAnswerDelay(0);
        vorn::SetBackend(service);
        auto await = [](auto start) {
            auto promise = std::make_shared<std::promise<int32_t>>();
            std::future<int32_t> future = promise->get_future();
            start([promise](int32_t code, std::string) { promise->set_value(code); });
            return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : -1;
        };
        QString answer;
        if (await([](vorn::ResultCallback done) { vorn::grand_account::SetAgreePrivacyPolicy(true, done); })
            != vorn::kSuccessCode)
            answer = QStringLiteral("agreement refused");
        vorn::grand_account::LoginParams params;
        params.username = "13800000000";
        params.password = "Lumen-4821";
        if (await([&params](vorn::ResultCallback done) { vorn::grand_account::Login(params, done); })
            != vorn::kSuccessCode)
            answer = QStringLiteral("sign-in refused");
        if (await([](vorn::ResultCallback done) { vorn::grand_account::Logout(done); }) != vorn::kSuccessCode)
            answer = QStringLiteral("sign-out refused");
        if (answer.isEmpty() && link)
            answer = service->MakeNonceLink(QStringLiteral("123456789"));
        vorn::SetBackend(nullptr);
        return answer;
    }

    QTemporaryDir m_runtime;

private slots:
    // The session's runtime folder, the clients' and this test's alike.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); }

    void optionsNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("--data-dir");
        QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("corvane-client 1.");
        QTest::newRow("unknown option") << QStringList{"--no-such-option"} << 2 << QByteArray("no-such-option");
        QTest::newRow("bad value") << QStringList{"--answer-delay", "soon"} << 2 << QByteArray("--answer-delay");
        QTest::newRow("stray argument") << QStringList{"https://example.org"} << 2 << QByteArray("corvane://");
        // The desktop entry hands the link on after "--": it is checked all the same.
        QTest::newRow("after --") << QStringList{"--", "https://example.org/?nonceId=n-5"} << 2 << QByteArray("corvane://");
        QTest::newRow("scheme-url not ours") << QStringList{"--scheme-url", "https://example.org/?nonceId=n-5"} << 2
                                             << QByteArray("--scheme-url takes a corvane:// link");
        QTest::newRow("malformed link") << QStringList{"corvane://[n-5/joinmeeting"} << 2 << QByteArray("corvane://");
        QTest::newRow("two links") << QStringList{"--scheme-url", "corvane://a", "corvane://b"} << 2
                                   << QByteArray("Only one link");
    }

    void optionsNeedNoDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, expected);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        QByteArray out;
        QByteArray err;
        QCOMPARE(Run(args, &out, &err, env), exitCode);
        const QByteArray text = exitCode == 0 ? out : err;
        QVERIFY2(text.contains(expected), (out + err).constData());
        if (exitCode == 2)
            QCOMPARE(err.trimmed().count('\n'), 0);
        // A refused link is not repeated where the session's log would keep it.
        QVERIFY(!(out + err).contains("n-5"));
    }

    // The desktop entry (its template: the install writes the client's path) ends its options before the
    // link: whatever the desktop puts in place of %u is taken as a link, checked as one, and never as an option.
    void desktopEntryPassesTheLinkAfterTheOptions()
    {
        QFile entry(QStringLiteral(CORVANE_DESKTOP_ENTRY));
        QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
        QString exec;
        for (const QByteArray& line : entry.readAll().split('\n')) {
            if (line.startsWith("Exec="))
                exec = QString::fromUtf8(line.mid(5));
        }
        QStringList words = exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(words.size() == 3 && words.at(1) == "--" && words.at(2) == "%u", qPrintable(exec));

        QTemporaryDir data;
        const QString shot = data.filePath("shot.png");
        QByteArray err;
        QCOMPARE(Run({"--data-dir", data.path(), words.at(1), "--screenshot=" + shot}, nullptr, &err), 2);
        QVERIFY2(err.contains("corvane://"), err.constData());
        QVERIFY(!QFile::exists(shot));
    }

    // The desktop starts the client through D-Bus activation: the link comes in the call, and neither the
    // client nor anything the bus starts ever has it among its arguments, which every user can read in /proc.
    // A private bus with the client's service file plays the session.
    void desktopActivationKeepsTheLinkOffCommandLines()
    {
        QFile entry(QStringLiteral(CORVANE_DESKTOP_ENTRY));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("\nDBusActivatable=true\n"));

        QTemporaryDir bus;
        const QString data = bus.filePath("data");
        QVERIFY(QDir().mkpath(bus.filePath("services")));
        QFile service(bus.filePath("services/example.corvane.client.service"));
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write("[D-BUS Service]\nName=example.corvane.client\nExec=" + Client().toUtf8() + " --data-dir "
                      + data.toUtf8() + " --answer-delay 0\n");
        service.close();
        QFile config(bus.filePath("session.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>\n"
                     "  <type>session</type>\n  <listen>unix:path=" + bus.filePath("bus").toUtf8() + "</listen>\n"
                     "  <servicedir>" + bus.filePath("services").toUtf8() + "</servicedir>\n"
                     "  <policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n</busconfig>\n");
        config.close();
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"), {"--config-file=" + config.fileName(), "--nofork", "--print-address"});
        QVERIFY2(daemon.waitForStarted(10000), "dbus-daemon is needed");
        QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 10000);
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("desktop"));
        QVERIFY(connection.isConnected());

        const QString link = "corvane://account.corvane.local/joinmeeting?nonceId=bus-nonce-4&number=555000111";
        QDBusMessage open = QDBusMessage::createMethodCall(
            QStringLiteral("example.corvane.client"), QStringLiteral("/example/corvane/client"),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
        open << QStringList{link} << QVariantMap();
        const QDBusMessage reply = connection.call(open, QDBus::Block, 60000);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        const uint pid = connection.interface()->servicePid(QStringLiteral("example.corvane.client")).value();
        QVERIFY(pid > 0);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        const QByteArray arguments = cmdline.readAll();
        QVERIFY2(!arguments.contains("bus-nonce-4") && !arguments.contains("555000111"), arguments.constData());
        QVERIFY(arguments.contains("--data-dir"));
        // The link reached the client and went the way every link goes.
        QTRY_VERIFY_WITH_TIMEOUT(ReadLog(data).contains("Link from the desktop"), 20000);
        QVERIFY(!ReadLog(data).contains("bus-nonce-4"));

        // A second link goes to the running client: no other process is started.
        open = QDBusMessage::createMethodCall(QStringLiteral("example.corvane.client"),
                                              QStringLiteral("/example/corvane/client"),
                                              QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
        open << QStringList{QStringLiteral("corvane://account.corvane.local/joinmeeting?number=1")} << QVariantMap();
        QCOMPARE(connection.call(open, QDBus::Block, 20000).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(connection.interface()->servicePid(QStringLiteral("example.corvane.client")).value(), pid);

        ::kill(pid_t(pid), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)), 20000);
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
        daemon.terminate();
        daemon.waitForFinished(5000);
    }

    // A second start on the same folder hands its link to the first one and exits 0. The first one's link
    // is gone from its arguments, and its socket goes when it is told to end.
    void secondClientHandsOverItsLink()
    {
        QTemporaryDir data;
        const QString ownLink = "corvane://account.corvane.local/joinmeeting?nonceId=first-nonce-8&number=987654321";
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(Client(), {"--data-dir", data.path(), "--answer-delay", "0", "--", ownLink});
        QVERIFY(first.waitForStarted());
        const QString socketPath = ClientInstance::SocketPath(data.path());
        QVERIFY(socketPath.startsWith(m_runtime.path()));
        QLocalSocket probe;
        QTRY_VERIFY_WITH_TIMEOUT((probe.abort(), probe.connectToServer(socketPath), probe.waitForConnected(200)), 30000);
        probe.abort();

        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(first.processId()));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        const QByteArray arguments = cmdline.readAll();
        QVERIFY2(!arguments.contains("first-nonce-8") && !arguments.contains("987654321"), arguments.constData());
        QVERIFY(arguments.contains("--data-dir"));
        // The link itself was not lost on the way.
        QTRY_VERIFY_WITH_TIMEOUT(ReadLog(data.path()).contains("Link from the command line"), 10000);

        const QString link = "corvane://account.corvane.local/joinmeeting?number=123456789";
        QByteArray err;
        QCOMPARE(Run({"--data-dir", data.path(), link}, nullptr, &err), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ReadLog(data.path()).contains("A later start handed over"), 10000);
        // The link went the way every link goes.
        QTRY_VERIFY_WITH_TIMEOUT(ReadLog(data.path()).contains("Link from a later start"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ReadLog(data.path()).contains("HandleSchemeUrl:action[joinmeeting]"), 10000);
        // Without a link the first client is only raised.
        QCOMPARE(Run({"--data-dir", data.path()}), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QVERIFY(!QFileInfo::exists(socketPath));
        QVERIFY(!ReadLog(data.path()).contains("first-nonce-8"));
    }

    // The window paints before the local account service starts; what the plugin asked meanwhile is answered
    // from then on: the saved account fills the history, and a link given on the command line, which waits
    // for the service, signs in.
    void serviceStartsAfterTheFirstPaint_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("answerDelay");
        QTest::newRow("saved account") << false << "0";
        QTest::newRow("link on the command line") << true << "0";
        QTest::newRow("link, answers delayed") << true << "300";
    }

    void serviceStartsAfterTheFirstPaint()
    {
        QFETCH(bool, link);
        QFETCH(QString, answerDelay);
        QTemporaryDir data;
        const QString earlier = EarlierRun(data.path(), link);
        QVERIFY2(link ? earlier.startsWith("corvane://") : earlier.isEmpty(), qPrintable(earlier));
        QStringList args{"--data-dir", data.path(), "--answer-delay", answerDelay};
        if (link)
            args << "--" << earlier;
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(Client(), args);
        QVERIFY(client.waitForStarted());
        const QByteArray last = link ? "User logged" : "OnGetCommonAccountHistoryFinished";
        QTRY_VERIFY_WITH_TIMEOUT(ReadLog(data.path()).contains(last), 20000);
        client.terminate();
        QVERIFY(client.waitForFinished(20000));
        QCOMPARE(client.exitCode(), 0);
        const QString log = QString::fromUtf8(ReadLog(data.path()));
        const int run = log.lastIndexOf("Client starting");
        QVERIFY(run >= 0);
        const QString tail = log.mid(run);
        const int start = tail.indexOf(QRegularExpression(
            QStringLiteral("Local account service started \\d+ ms after the client started \\(after the first paint\\)\\.")));
        QVERIFY2(start > 0, qPrintable(tail));
        const int shown = tail.indexOf("Home window shown.");
        QVERIFY(shown > 0 && shown < start);
        QVERIFY2(!tail.contains("started before its time"), qPrintable(tail));
        QVERIFY(tail.indexOf("GetAccountHistoryByType answered.") > start);
        QVERIFY2(tail.indexOf("OnGetCommonAccountHistoryFinished size: 1") > start, qPrintable(tail));
        if (link) {
            QVERIFY(tail.indexOf("Link from the command line") > start);
            QVERIFY2(tail.indexOf("LoginByNonceId answered.") > start, qPrintable(tail));
            QVERIFY2(tail.indexOf("User logged") > start, qPrintable(tail));
        }
    }

    // The start-up benchmark's run ends at the first paint: the figures are printed, and the service, which
    // would start at that paint, is not started only to be torn down.
    void exitWhenShownEndsTheRunAtThePaint()
    {
        QTemporaryDir data;
        QByteArray out;
        QCOMPARE(Run({"--data-dir", data.path(), "--answer-delay", "0", "--exit-when-shown"}, &out), 0);
        for (const char* figure : {"shown-at-ns ", "gui-thread-cpu-ns ", "process-cpu-ns ", "peak-rss-kib "}) {
            const QRegularExpression line(QStringLiteral("(^|\n)%1[1-9][0-9]*\n").arg(QLatin1String(figure)));
            QVERIFY2(line.match(QString::fromLatin1(out)).hasMatch(), qPrintable(figure + QString::fromLatin1(out)));
        }
        QVERIFY(out.contains("\nplatform-settings platform="));
        const QByteArray log = ReadLog(data.path());
        QVERIFY2(log.contains("The client leaves at its first paint; the local account service is not started."),
                 log.constData());
        QVERIFY(!log.contains("Local account service started"));
    }

    void worldReadableFolderIsTightened()
    {
        QTemporaryDir data;
        const QString dir = data.filePath("open");
        QVERIFY(QDir().mkpath(dir + "/logs"));
        const auto wide = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile old(dir + "/logs/client.log");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier lines\n");
        old.close();
        QVERIFY(QFile::setPermissions(dir, wide));
        QVERIFY(QFile::setPermissions(dir + "/logs", wide));
        QVERIFY(QFile::setPermissions(old.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther));

        QCOMPARE(Run({"--data-dir", dir, "--screenshot", data.filePath("shot.png"), "--answer-delay", "0"}), 0);

        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QStringList open;
        QStringList entries{dir};
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << it.next();
        for (const QString& entry : entries) {
            if (QFile::permissions(entry) & others)
                open << entry;
        }
        QVERIFY2(open.isEmpty(), qPrintable(open.join(", ")));
        QVERIFY(entries.size() > 3);
        QVERIFY(ReadLog(dir).contains("made owner-only"));
    }
};

QTEST_MAIN(tst_DesktopClient)
#include "tst_desktopclient.moc"
