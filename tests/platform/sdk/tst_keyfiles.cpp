// The per-installation keys are readable by their owner only from the first byte on.

#include "LogCapture.h"
#include "OpenRecorder.h"

#include "host/HostHelpers.h"
#include "vorn/LocalAccountService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class tst_KeyFiles : public QObject
{
    Q_OBJECT

private slots:
    void createdOwnerOnlyAndWhole_data();
    void createdOwnerOnlyAndWhole();
};

void tst_KeyFiles::createdOwnerOnlyAndWhole_data()
{
    QTest::addColumn<QString>("keyFile");
    QTest::newRow("installation key of the local service") << ".keys/sdk.key";
    QTest::newRow("configuration key") << ".keys/config.key";
}

void tst_KeyFiles::createdOwnerOnlyAndWhole()
{
    QFETCH(QString, keyFile);
    testsupport::LogCapture log;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A generous umask would hide a file created open to others.
    const mode_t oldMask = umask(0);
    OpenRecorder::Take();

    if (keyFile.endsWith(QLatin1String("sdk.key"))) {
        vorn::LocalAccountService service(dir.path(), QString());
        service.WaitUntilReady();
    } else {
        SetRootPath(dir.path());
        QVERIFY(toEncrypt(QStringLiteral("secret")).startsWith(QLatin1String("enc1:")));
    }
    umask(oldMask);

    const QString path = dir.filePath(keyFile);
    QVERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), qint64(32));
    struct stat st {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);

    // Every file made in the key folder on the way was asked for owner-only.
    int created = 0;
    for (const OpenRecorder::Creation& creation : OpenRecorder::Take()) {
        if (creation.path.find("/.keys") == std::string::npos)
            continue;
        ++created;
        QVERIFY2((creation.mode & 077) == 0,
                 qPrintable(QStringLiteral("%1 created with mode %2")
                                .arg(QString::fromStdString(creation.path))
                                .arg(creation.mode, 4, 8, QLatin1Char('0'))));
    }
    QVERIFY(created >= 1);
    // No temporary file is left beside the key.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_GUILESS_MAIN(tst_KeyFiles)
#include "tst_keyfiles.moc"
