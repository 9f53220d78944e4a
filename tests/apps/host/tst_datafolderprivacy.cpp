// The data folder's privacy step: only the client's own entries are made owner-only; a folder of another
// user or one others can write or swap is refused, as is one holding another user's entry under a client's
// name; a symbolic link and what else the folder holds are left as they are.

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

private:
    // Gives `path` to another user: for real as root (a uid no one has), else in the owner check only.
    static void MakeForeign(const QString& path)
    {
        if (::geteuid() == 0) {
            QVERIFY(::chown(QFile::encodeName(path).constData(), 4242, 4242) == 0);
            return;
        }
        DataFolderPrivacy::SetOwnerLookup([path](const QString& checked, uid_t owner) {
            return checked == path ? owner + 4242 : owner;
        });
    }

private slots:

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

    // An entry under one of the client's names that another user owns (a planted key, store, log or hand-over
    // folder) is refused, not opened, and nothing in the folder is changed. As root (CI) the entry really
    // belongs to another uid; otherwise the owner check is told so.
    void foreignEntriesAreRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("folder");
        QTest::newRow("log") << QStringLiteral("logs/client.log") << false;
        QTest::newRow("key") << QStringLiteral(".keys/sdk.key") << false;
        QTest::newRow("store") << QStringLiteral("local_account_service.sqlite") << false;
        QTest::newRow("hand-over folder") << QStringLiteral("run") << true;
    }

    void foreignEntriesAreRefused()
    {
        QFETCH(QString, entry);
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(Make(data, 0700, true));
        QVERIFY(Make(data + QStringLiteral("/config.json"), 0644));
        QVERIFY(Make(data + QStringLiteral("/logs"), 0700, true));
        QVERIFY(Make(data + QStringLiteral("/.keys"), 0700, true));
        const QString foreign = data + QLatin1Char('/') + entry;
        QVERIFY(Make(foreign, folder ? 0755 : 0644, folder));
        MakeForeign(foreign);
        testsupport::LogCapture log;
        QString error;
        QCOMPARE(DataFolderPrivacy::Secure(data, &error), -1);
        QVERIFY2(error.contains(QLatin1String("entries of another user")) && error.contains(entry), qPrintable(error));
        QVERIFY(log.Logged(QStringLiteral("entries of another user")));
        QCOMPARE(ModeOf(foreign), mode_t(folder ? 0755 : 0644));
    }

    // The client's own hand-over folder is one of its entries, tightened like the others.
    void handOverFolderIsOwn()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(Make(data, 0700, true));
        QVERIFY(Make(data + QStringLiteral("/run"), 0755, true));
        QCOMPARE(DataFolderPrivacy::Secure(data), 1);
        QCOMPARE(ModeOf(data + QStringLiteral("/run")), mode_t(0700));
    }

    // A folder others can write into, or one inside a folder another user can write (without the sticky bit)
    // or owns, could be filled or swapped by them: refused, and left as it is.
    void replaceableFolderIsRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why");
        QTest::newRow("world-writable") << QStringLiteral("folder 0777") << QStringLiteral("written by other users");
        QTest::newRow("group-writable") << QStringLiteral("folder 0770") << QStringLiteral("written by other users");
        QTest::newRow("parent world-writable") << QStringLiteral("parent 0777") << QStringLiteral("replaced by another user");
        QTest::newRow("parent of another user") << QStringLiteral("parent foreign") << QStringLiteral("replaced by another user");
    }

    void replaceableFolderIsRefused()
    {
        QFETCH(QString, where);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString parent = dir.filePath(QStringLiteral("parent"));
        const QString data = parent + QStringLiteral("/data");
        QVERIFY(Make(data, 0700, true));
        QVERIFY(Make(data + QStringLiteral("/config.json"), 0600));
        if (where == QLatin1String("folder 0777"))
            QVERIFY(::chmod(QFile::encodeName(data).constData(), 0777) == 0);
        else if (where == QLatin1String("folder 0770"))
            QVERIFY(::chmod(QFile::encodeName(data).constData(), 0770) == 0);
        else if (where == QLatin1String("parent 0777"))
            QVERIFY(::chmod(QFile::encodeName(parent).constData(), 0777) == 0);
        else
            MakeForeign(parent);
        const mode_t before = ModeOf(data);
        QString error;
        QCOMPARE(DataFolderPrivacy::Secure(data, &error), -1);
        QVERIFY2(error.contains(why), qPrintable(error));
        QCOMPARE(ModeOf(data), before);

        // A sticky shared folder (as /tmp) lets no one else swap what is in it.
        QVERIFY(::chmod(QFile::encodeName(parent).constData(), 01777) == 0);
        if (where != QLatin1String("parent foreign")) {
            QVERIFY(::chmod(QFile::encodeName(data).constData(), 0700) == 0);
            QCOMPARE(DataFolderPrivacy::Secure(data, &error), 0);
        }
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
