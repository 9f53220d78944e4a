/*
 * Starts the built client binary as a separate process and checks its exit code, its screenshot
 * and what it leaves in the data folder. Run() merges stdout and stderr and waits up to 60 s. It
 * returns -1 on a timeout and -2 on a crash, so neither can be mistaken for the client's own exit
 * code.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real client as a user would; needs a display (the test script provides a virtual one).
class tst_Client : public QObject
{
    Q_OBJECT

    QString Client() const { return QDir(QCoreApplication::applicationDirPath()).filePath("corvane-client"); }

    int Run(const QStringList& args, QByteArray* output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(Client(), args);
        // On a timeout the child is killed and its output is never read.
        if (!process.waitForFinished(60000)) {
            process.kill();
            return -1;
        }
        if (output)
            *output = process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

private slots:
    void startsOnFreshDataFolderAndTakesScreenshot()
    {
        QTemporaryDir data;
        const QString shot = data.filePath("shot.png");
        QByteArray out;
        const int code = Run({"--data-dir", data.filePath("fresh"), "--screenshot", shot, "--answer-delay", "0"}, &out);
        // Only the last 4000 bytes of output go into the failure message.
        QVERIFY2(code == 0, out.right(4000).constData());
        const QImage image(shot);
        QVERIFY2(!image.isNull(), out.constData());
        QVERIFY(image.width() > 100 && image.height() > 100);
        QVERIFY(QFile::exists(data.filePath("fresh/logs/client.log")));
    }

    void damagedDataIsSetAsideNotFatal()
    {
        QTemporaryDir data;
        QFile config(data.filePath("config.json"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The configuration and the store are filled with content that can be parsed as neither
        // JSON nor a database.
        config.write("{ this is not json");
        config.close();
        QFile store(data.filePath("local_account_service.sqlite"));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("garbage that is not a database");
        store.close();
        QCOMPARE(Run({"--data-dir", data.path(), "--screenshot", data.filePath("shot.png"), "--answer-delay", "0"}), 0);
        // Each damaged file must be set aside exactly once, under its name with a "bad-" suffix.
        QCOMPARE(QDir(data.path()).entryList({"config.json.bad-*"}).size(), 1);
        QCOMPARE(QDir(data.path()).entryList({"local_account_service.sqlite.bad-*"}).size(), 1);
    }

    // The account service still owes the client the answers of its start-up calls when it quits.
    void quitsWithCallsStillPending()
    {
        QTemporaryDir data;
        QElapsedTimer clock;
        clock.start();
        QByteArray out;
        const int code = Run(
            {"--data-dir", data.path(), "--screenshot", data.filePath("shot.png"), "--answer-delay", "600000"}, &out);
        QVERIFY2(code == 0, out.right(4000).constData());
        QVERIFY2(clock.elapsed() < 30000, out.constData());
        QVERIFY(QFile::exists(data.filePath("shot.png")));
    }

    void rejectsUnknownOptions()
    {
        // Exit code 2 is what the client returns for an option it does not know.
        QCOMPARE(Run({"--no-such-option"}), 2);
    }
};

// The test process itself shows no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_Client)
#include "tst_client.moc"
