// Every address any caller hands to the system's opener passes one check inside the opener: web addresses
// with a host and no credentials reach it, anything else (a file, another program's scheme) never does.

#include "LogCapture.h"

#include "host/UITaskAction.h"

#include <QtTest>

class tst_OpenUrl : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row and clears the injected opener, so a lambda that captured that
    // row's local list is not kept past it.
    void cleanup() { UITaskAction::Common::SetUrlOpener(nullptr); }

    void onlyWebAddressesReachTheOpener_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://help.corvane.example/start?lang=en") << true;
        // A loopback address with a port still counts as a web address with a host.
        QTest::newRow("loopback sign-on page") << QStringLiteral("http://127.0.0.1:40123/sign-on") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("file with host") << QStringLiteral("file://localhost/home/user/.ssh/id_rsa") << false;
        QTest::newRow("another program") << QStringLiteral("smb://server/share") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("own scheme") << QStringLiteral("corvane://joinmeeting?number=1") << false;
        // Credentials in the user part are refused even over https.
        QTest::newRow("credentials") << QStringLiteral("https://ops:pw@accel.example/") << false;
        // Three slashes leave the host empty, so the address is refused.
        QTest::newRow("no host") << QStringLiteral("https:///path") << false;
        // The scheme and host are fine here; only the 9000 extra characters of path make it
        // refused.
        QTest::newRow("overlong") << QStringLiteral("https://a.example/") + QString(9000, QLatin1Char('x')) << false;
    }

    void onlyWebAddressesReachTheOpener()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> handed;
        // The fake opener records each URL it is given and reports success, so handed.size()
        // counts exactly what got past the check.
        UITaskAction::Common::SetUrlOpener([&handed](const QString&, const QUrl& url) {
            handed << url;
            return true;
        });
        testsupport::LogCapture log;
        UITaskAction::Common::OpenUrl(QStringLiteral("test"), QUrl(address));
        QCOMPARE(handed.size(), opened ? 1 : 0);
        // Each refused address writes exactly one log line containing "refused", and an opened one
        // writes none.
        QCOMPARE(log.Count(QStringLiteral("refused")), opened ? 0 : 1);
        // No log line may echo the credentials or the file path, so a refusal is logged without
        // repeating those parts of the address.
        for (const QString& line : log.Lines())
            QVERIFY2(!line.contains(QLatin1String("pw@")) && !line.contains(QLatin1String("passwd")), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(tst_OpenUrl)
#include "tst_openurl.moc"
