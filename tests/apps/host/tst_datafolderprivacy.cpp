// The data folder's privacy step: only the client's own entries are made owner-only; a folder of another
// user, a symbolic link and what else the folder holds are left as they are.

#include "DataFolderPrivacy.h"
#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const QString& path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 07777;
    return st.st_mode & 07777;
}

bool Make(const QString& path, mode_t mode, bool folder = false)
{
    if (folder ? !QDir().mkpath(path) : !QFile(path).open(QIODevice::WriteOnly))
        return false;
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class tst_DataFolderPrivacy : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DataFolderPrivacy::SetOwnerLookup({}); }

    // A folder that also holds the user's own files (`--data-dir ~`): the client's entries are tightened,
    // everything else and the folder itself keep their rights.
    void onlyOwnEntriesAreTightened()
    {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(Make(home, 0755, true));
        QVERIFY(Make(home + QStringLiteral("/config.json"), 0644));
        QVERIFY(Make(home + QStringLiteral("/local_account_service.sqlite"), 0644));
        QVERIFY(Make(home + QStringLiteral("/logs"), 0755, true));
        QVERIFY(Make(home + QStringLiteral("/logs/client.log"), 0644));
        QVERIFY(Make(home + QStringLiteral("/logs/feedback-20260101-120000.txt"), 0644));
        QVERIFY(Make(home + QStringLiteral("/logs/build.log"), 0644));
        QVERIFY(Make(home + QStringLiteral("/users/a"), 0755, true));
        QVERIFY(Make(home + QStringLiteral("/users/a/file"), 0644));
        QVERIFY(Make(home + QStringLiteral("/notes.txt"), 0644));
        QVERIFY(Make(home + QStringLiteral("/projects/src"), 0755, true));
        QVERIFY(Make(home + QStringLiteral("/projects/src/main.c"), 0664));

        testsupport::LogCapture log;
        QCOMPARE(DataFolderPrivacy::Secure(home), 8);
        QVERIFY(log.Logged(QStringLiteral("8 entries made owner-only")));
        for (const char* own : {"config.json", "local_account_service.sqlite", "logs/client.log",
                                "logs/feedback-20260101-120000.txt", "users/a/file"})
            QCOMPARE(ModeOf(home + QLatin1Char('/') + QLatin1String(own)), mode_t(0600));
        for (const char* own : {"logs", "users", "users/a"})
            QCOMPARE(ModeOf(home + QLatin1Char('/') + QLatin1String(own)), mode_t(0700));
        QCOMPARE(ModeOf(home), mode_t(0755));
        QCOMPARE(ModeOf(home + QStringLiteral("/notes.txt")), mode_t(0644));
        QCOMPARE(ModeOf(home + QStringLiteral("/logs/build.log")), mode_t(0644));
        QCOMPARE(ModeOf(home + QStringLiteral("/projects")), mode_t(0755));
        QCOMPARE(ModeOf(home + QStringLiteral("/projects/src/main.c")), mode_t(0664));

        // Nothing left to do the second time.
        log.Clear();
        QCOMPARE(DataFolderPrivacy::Secure(home), 0);
        QVERIFY(!log.Logged(QStringLiteral("made owner-only")));
    }

    // A folder with nothing but the client's entries is made owner-only as well; a new one is made so.
    void ownFolderIsTightened()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(Make(data, 0755, true));
        QVERIFY(Make(data + QStringLiteral("/config.json"), 0640));
        QCOMPARE(DataFolderPrivacy::Secure(data), 2);
        QCOMPARE(ModeOf(data), mode_t(0700));

        const QString fresh = dir.filePath(QStringLiteral("a/b/fresh"));
        QCOMPARE(DataFolderPrivacy::Secure(fresh), 0);
        QCOMPARE(ModeOf(fresh), mode_t(0700));
    }

    // The owner check sees another user where the test says so.
    void folderOfAnotherUserIsRefused()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(Make(data, 0755, true));
        QVERIFY(Make(data + QStringLiteral("/config.json"), 0644));
        DataFolderPrivacy::SetOwnerLookup([data](const QString& path, uid_t owner) {
            return path == data ? owner + 4242 : owner;
        });
        testsupport::LogCapture log;
        QString error;
        QCOMPARE(DataFolderPrivacy::Secure(data, &error), -1);
        QVERIFY2(error.contains(QLatin1String("belongs to another user")), qPrintable(error));
        QVERIFY(log.Logged(QStringLiteral("belongs to another user")));
        QCOMPARE(ModeOf(data), mode_t(0755));
        QCOMPARE(ModeOf(data + QStringLiteral("/config.json")), mode_t(0644));
    }

    // Entries of another user among the client's names are left as they are, and named in the log.
    void foreignEntriesAreLeftAlone()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(Make(data, 0755, true));
        QVERIFY(Make(data + QStringLiteral("/config.json"), 0644));
        QVERIFY(Make(data + QStringLiteral("/logs"), 0755, true));
        QVERIFY(Make(data + QStringLiteral("/logs/client.log"), 0644));
        QVERIFY(Make(data + QStringLiteral("/logs/client.log.1"), 0644));
        const QString foreign = data + QStringLiteral("/logs/client.log");
        DataFolderPrivacy::SetOwnerLookup([foreign](const QString& path, uid_t owner) {
            return path == foreign ? owner + 4242 : owner;
        });
        testsupport::LogCapture log;
        QCOMPARE(DataFolderPrivacy::Secure(data), 4);
        QCOMPARE(ModeOf(foreign), mode_t(0644));
        QCOMPARE(ModeOf(data + QStringLiteral("/logs/client.log.1")), mode_t(0600));
        QCOMPARE(ModeOf(data + QStringLiteral("/config.json")), mode_t(0600));
        QVERIFY(log.Logged(QStringLiteral("client.log (another user's)")));
    }

    // Links are never followed: not the folder itself, not an entry with a client's name, not a link
    // inside one of its folders.
    void symbolicLinksAreNotFollowed()
    {
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QVERIFY(Make(outside, 0755, true));
        QVERIFY(Make(outside + QStringLiteral("/secret.txt"), 0644));
        QVERIFY(Make(outside + QStringLiteral("/client.log"), 0644));

        const QString linked = dir.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(outside, linked));
        QString error;
        QCOMPARE(DataFolderPrivacy::Secure(linked, &error), -1);
        QVERIFY2(error.contains(QLatin1String("symbolic link")), qPrintable(error));

        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(Make(data, 0700, true));
        QVERIFY(QFile::link(outside + QStringLiteral("/secret.txt"), data + QStringLiteral("/config.json")));
        QVERIFY(QFile::link(outside, data + QStringLiteral("/users")));
        QVERIFY(Make(data + QStringLiteral("/logs"), 0700, true));
        QVERIFY(QFile::link(outside + QStringLiteral("/client.log"), data + QStringLiteral("/logs/client.log")));
        testsupport::LogCapture log;
        QCOMPARE(DataFolderPrivacy::Secure(data), 0);
        QVERIFY(log.Logged(QStringLiteral("config.json (a symbolic link)")));
        QCOMPARE(ModeOf(outside), mode_t(0755));
        QCOMPARE(ModeOf(outside + QStringLiteral("/secret.txt")), mode_t(0644));
        QCOMPARE(ModeOf(outside + QStringLiteral("/client.log")), mode_t(0644));
    }
};

QTEST_GUILESS_MAIN(tst_DataFolderPrivacy)
#include "tst_datafolderprivacy.moc"
