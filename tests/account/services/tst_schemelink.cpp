// Scheme links read on their own: the action, the values, the server a link names and whether it is trusted.

#include "services/SchemeLink.h"

#include <QtTest>

// Each *_data slot fills rows that Qt Test runs through the slot of the same name without the
// suffix. An empty QString in a row means that field is expected to be empty.
class tst_SchemeLink : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void ssoReturnKeepsEveryItemAndMasksSecrets();
    void trustedServer_data();
    void trustedServer();
    void trustedHostList_data();
    void trustedHostList();
};

void tst_SchemeLink::parse_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("nonceId");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("domain");

    // A host followed by a path names a server. The action is read from the path, and case does
    // not matter, as the JoinMeeting spelling in the "port kept" row shows.
    QTest::newRow("nonce join") << "corvane://account.corvane.local/joinmeeting?nonceId=n1&number=123"
                                << int(SchemeLink::JoinMeeting) << "account.corvane.local" << "n1" << "123"
                                << QString();
    QTest::newRow("port kept") << "corvane://account.corvane.local:8443/JoinMeeting?nonceId=n1"
                               << int(SchemeLink::JoinMeeting) << "account.corvane.local:8443" << "n1" << QString()
                               << QString();
    // With no path, the action word is the host itself, so these links name no server.
    QTest::newRow("short join names no server") << "corvane://joinmeeting?nonceId=n2&number=7"
                                                << int(SchemeLink::JoinMeeting) << QString() << "n2" << "7"
                                                << QString();
    // Query values come back percent-decoded: a%2Bb gives a+b, and %31%32 gives 12.
    QTest::newRow("encoded values") << "corvane://a.example/joinmeeting?nonceId=a%2Bb&number=%31%32"
                                    << int(SchemeLink::JoinMeeting) << "a.example" << "a+b" << "12" << QString();
    QTest::newRow("sso") << "corvane://account.corvane.local/ssologin?ticket=t&domain=cobalt"
                         << int(SchemeLink::SsoLogin) << "account.corvane.local" << QString() << QString()
                         << "cobalt";
    QTest::newRow("short sso") << "corvane://SSOLOGIN?ticket=t" << int(SchemeLink::SsoLogin) << QString()
                               << QString() << QString() << QString();
    // A meeting-now link is expected to yield neither a server nor a number, even though it
    // carries a host and number=5.
    QTest::newRow("meeting now") << "corvane://account.corvane.local/meetingnow?number=5"
                                 << int(SchemeLink::MeetingNow) << QString() << QString() << QString() << QString();
    // An action that is not recognised yields NoAction with every field empty, nonceId included. A
    // bare scheme and an unclosed IPv6 bracket end the same way.
    QTest::newRow("unknown action") << "corvane://account.corvane.local/other?nonceId=n"
                                    << int(SchemeLink::NoAction) << QString() << QString() << QString() << QString();
    QTest::newRow("no action") << "corvane://" << int(SchemeLink::NoAction) << QString() << QString() << QString()
                               << QString();
    QTest::newRow("malformed") << "corvane://[::1/joinmeeting?nonceId=n" << int(SchemeLink::NoAction) << QString()
                               << QString() << QString() << QString();
}

void tst_SchemeLink::parse()
{
    QFETCH(QString, link);
    const QUrl url(link);
    // Parse takes the action words as a separate argument, which here ActionWords reads from the
    // same URL. The action is compared as int to match the column type.
    const SchemeLink::Parsed parsed = SchemeLink::Parse(url, SchemeLink::ActionWords(url));
    QTEST(int(parsed.action), "action");
    QTEST(parsed.server, "server");
    QTEST(parsed.nonceId, "nonceId");
    QTEST(parsed.number, "number");
    QTEST(parsed.domain, "domain");
}

void tst_SchemeLink::ssoReturnKeepsEveryItemAndMasksSecrets()
{
    // Items keep the query's order and raw bytes: ticket, account, domain, then x with an empty
    // value. The domain's three percent-encoded UTF-8 bytes decode to a single character, both in
    // the item and in domain.
    const SchemeLink::SsoReturn sso = SchemeLink::ReadSsoReturn(
        QUrl(QStringLiteral("corvane://a.example/ssologin?ticket=secret-1&account=li.na&domain=%E4%B8%AD&x")));
    QCOMPARE(sso.items.size(), 4);
    QCOMPARE(sso.items.at(0), qMakePair(QByteArray("ticket"), QByteArray("secret-1")));
    QCOMPARE(sso.items.at(2).second, QString::fromUtf8("\xe4\xb8\xad").toUtf8());
    QCOMPARE(sso.items.at(3), qMakePair(QByteArray("x"), QByteArray()));
    QCOMPARE(sso.domain, QString::fromUtf8("\xe4\xb8\xad"));
    // The log text must hide the ticket's value but keep other items written as key:value,
    // followed by a full stop and two spaces.
    QVERIFY(!sso.logText.contains(QLatin1String("secret-1")));
    QVERIFY(sso.logText.contains(QLatin1String("account:li.na.  ")));
}

void tst_SchemeLink::trustedServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("trusted");

    // Host matching ignores case. With https as the scheme, an explicit :443 matches an entry that
    // gives no port, while any other port must equal a listed one.
    QTest::newRow("listed host") << "account.corvane.local" << true;
    QTest::newRow("any case") << "Account.CORVANE.local" << true;
    QTest::newRow("default port") << "https://account.corvane.local:443" << true;
    QTest::newRow("listed port") << "zms.corvane.local:8443" << true;
    QTest::newRow("other port") << "zms.corvane.local:9443" << false;
    // A listed name followed by more labels is rejected, and so are a user@ prefix and an empty
    // server.
    QTest::newRow("suffix") << "account.corvane.local.evil.example" << false;
    QTest::newRow("credentials") << "user@account.corvane.local" << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blank entry not a wildcard") << " " << false;
}

void tst_SchemeLink::trustedServer()
{
    QFETCH(QString, server);
    // The blank middle entry checks that an item of only whitespace matches nothing rather than
    // everything.
    const QStringList trusted{QStringLiteral("https://account.corvane.local"), QStringLiteral(" "),
                              QStringLiteral("https://zms.corvane.local:8443")};
    QTEST(SchemeLink::IsTrustedServer(server, trusted, QStringLiteral("https")), "trusted");
}

void tst_SchemeLink::trustedHostList_data()
{
    QTest::addColumn<QVariant>("configured");
    QTest::addColumn<QStringList>("hosts");

    // Text is split at commas, and a list has each element turned into a string, so 5 becomes "5".
    // An absent value gives one empty entry, not an empty list.
    QTest::newRow("text") << QVariant(QStringLiteral("a.example,b.example:8443"))
                          << QStringList{QStringLiteral("a.example"), QStringLiteral("b.example:8443")};
    QTest::newRow("array") << QVariant(QVariantList{QStringLiteral("a.example"), 5})
                           << QStringList{QStringLiteral("a.example"), QStringLiteral("5")};
    QTest::newRow("missing") << QVariant() << QStringList{QString()};
}

void tst_SchemeLink::trustedHostList()
{
    QFETCH(QVariant, configured);
    QTEST(SchemeLink::TrustedHostList(configured), "hosts");
}

// Runs under a QCoreApplication, since no case here needs widgets.
QTEST_GUILESS_MAIN(tst_SchemeLink)
#include "tst_schemelink.moc"
