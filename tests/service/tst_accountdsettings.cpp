// corvane-accountd's settings: where the account database lives (a folder or a PostgreSQL URL), where the
// server's own files go, and a database password that would be readable by others.

#include "AccountdSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using corvane::accountd::AccountdSettings;

class tst_AccountdSettings : public QObject
{
    Q_OBJECT

private slots:
    void database_data();
    void database();
};

void tst_AccountdSettings::database_data()
{
    QTest::addColumn<QString>("config"); // the [service] group's database lines; empty: no file
    QTest::addColumn<int>("mode"); // the file's permissions
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("database"); // expected; "!" + text: refused with that in the message
    QTest::addColumn<QString>("folder"); // the server's own files ("<conf>" = the config file's folder)

    const QString url = QStringLiteral("postgresql://accounts@db.example:5432/accounts");
    const QString withPassword = QStringLiteral("postgresql://accounts:s3cret@db.example/accounts");
    QTest::newRow("folder option, the default SQLite place")
        << QString() << 0600 << QStringList{"--database", "/var/lib/x"} << "/var/lib/x"
        << "/var/lib/x";
    QTest::newRow("folder in the file, relative to it") << "database = store" << 0644 << QStringList() << "<conf>/store"
                                                        << "<conf>/store";
    QTest::newRow("own files elsewhere beside SQLite")
        << QString() << 0600 << QStringList{"--database", "/db", "--data-dir", "/own"} << "/db"
        << "/own";
    QTest::newRow("PostgreSQL URL with its own files")
        << QString() << 0600 << QStringList{"--database", url, "--data-dir", "/own"} << url << "/own";
    QTest::newRow("PostgreSQL URL in the file")
        << "database = " + url + "\ndata_dir = own" << 0644 << QStringList() << url << "<conf>/own";
    QTest::newRow("option overrides the file")
        << "database = store" << 0644 << QStringList{"--database", url, "--data-dir", "/own"} << url << "/own";
    QTest::newRow("PostgreSQL without a folder for the own files")
        << QString() << 0600 << QStringList{"--database", url} << "!data_dir" << QString();
    QTest::newRow("password on the command line")
        << QString() << 0600 << QStringList{"--database", withPassword, "--data-dir", "/own"} << "!PGPASSWORD"
        << QString();
    QTest::newRow("password in a file others can read")
        << "database = " + withPassword + "\ndata_dir = own" << 0644 << QStringList() << "!.pgpass" << QString();
    QTest::newRow("password in a file the group can read")
        << "database = " + withPassword + "\ndata_dir = own" << 0640 << QStringList() << "!chmod 600" << QString();
    QTest::newRow("password in an owner-only file")
        << "database = " + withPassword + "\ndata_dir = own" << 0600 << QStringList() << withPassword << "<conf>/own";
    QTest::newRow("no database") << QString() << 0600 << QStringList() << "!database (--database)" << QString();
}

void tst_AccountdSettings::database()
{
    QFETCH(QString, config);
    QFETCH(int, mode);
    QFETCH(QStringList, args);
    QFETCH(QString, database);
    QFETCH(QString, folder);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList all{QStringLiteral("corvane-accountd"),
                    QStringLiteral("--cert"),
                    QStringLiteral("c.pem"),
                    QStringLiteral("--key"),
                    QStringLiteral("k.pem"),
                    QStringLiteral("--demo-accounts"),
                    QStringLiteral("demo.json")};
    if (!config.isEmpty()) {
        QFile file(dir.filePath(QStringLiteral("accountd.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[service]\n" + config.toUtf8() + "\n");
        file.close();
        QFileDevice::Permissions permissions;
        const std::pair<int, QFileDevice::Permission> bits[] = {{0400, QFileDevice::ReadOwner},
                                                                {0200, QFileDevice::WriteOwner},
                                                                {0040, QFileDevice::ReadGroup},
                                                                {0004, QFileDevice::ReadOther}};
        for (const auto& bit : bits) {
            if (mode & bit.first)
                permissions |= bit.second;
        }
        QVERIFY(file.setPermissions(permissions));
        all << QStringLiteral("--config") << file.fileName();
    }
    all << args;

    AccountdSettings settings;
    QString message;
    const AccountdSettings::Outcome outcome = AccountdSettings::Parse(all, &settings, &message);
    if (database.startsWith(QLatin1Char('!'))) {
        QCOMPARE(outcome, AccountdSettings::Outcome::Error);
        QVERIFY2(message.contains(database.mid(1)), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String("s3cret")), qPrintable(message));
        return;
    }
    QVERIFY2(outcome == AccountdSettings::Outcome::Run, qPrintable(message));
    const QString here = dir.path();
    QCOMPARE(settings.database, QString(database).replace(QLatin1String("<conf>"), here));
    QCOMPARE(settings.databaseFolder, QString(folder).replace(QLatin1String("<conf>"), here));
}

QTEST_GUILESS_MAIN(tst_AccountdSettings)
#include "tst_accountdsettings.moc"
