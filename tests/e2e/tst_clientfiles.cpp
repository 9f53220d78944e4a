#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The modes of what the real client writes into a fresh data folder: its files owner-only (0600), its
// folders too (0700), without a umask that the programs it starts (the browser) would inherit.
class tst_ClientFiles : public QObject
{
    Q_OBJECT

private slots:
    void ownFilesAreOwnerOnly()
    {
        // The usual umask of a desktop session: whatever is narrower comes from the client itself.
        const mode_t previous = ::umask(022);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("fresh"));
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvane-client")),
                     {QStringLiteral("--data-dir"), data, QStringLiteral("--screenshot"),
                      dir.filePath(QStringLiteral("shot.png")), QStringLiteral("--answer-delay"), QStringLiteral("0")});
        QVERIFY(client.waitForStarted(10000));
        QFile status(QStringLiteral("/proc/%1/status").arg(client.processId()));
        QStringList masks;
        while (!client.waitForFinished(20)) {
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("Umask:") && !masks.contains(QString::fromLatin1(line.mid(6).trimmed())))
                    masks << QString::fromLatin1(line.mid(6).trimmed());
            }
            status.close();
        }
        ::umask(previous);
        QCOMPARE(client.exitCode(), 0);
        QCOMPARE(masks, QStringList{QStringLiteral("0022")});

        int files = 0;
        struct stat top{};
        QVERIFY(::lstat(QFile::encodeName(data).constData(), &top) == 0);
        QCOMPARE(top.st_mode & 07777, mode_t(0700));
        QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st{};
            QVERIFY(::lstat(QFile::encodeName(path).constData(), &st) == 0);
            const mode_t expected = S_ISDIR(st.st_mode) ? 0700 : 0600;
            QVERIFY2((st.st_mode & 07777) == expected,
                     qPrintable(QStringLiteral("%1 has mode %2").arg(path).arg(st.st_mode & 07777, 0, 8)));
            files += S_ISREG(st.st_mode) ? 1 : 0;
        }
        // The log, the configuration, the store and the lock at least.
        QVERIFY(files >= 4);
        QVERIFY(QFile::exists(data + QStringLiteral("/logs/client.log")));
    }
};

QTEST_GUILESS_MAIN(tst_ClientFiles)
#include "tst_clientfiles.moc"
