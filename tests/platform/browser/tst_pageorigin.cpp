// What may cross between the client and an embedded page, checked without the web engine.

#include "zv_browser/PageOrigin.h"

#include <QtTest>

// PageOrigin's two checks are pure functions, so each row exercises them directly from its inputs.
class tst_PageOrigin : public QObject
{
    Q_OBJECT

private slots:
    void loadableUrl_data();
    void loadableUrl();
    void acceptsMessage_data();
    void acceptsMessage();
};

void tst_PageOrigin::loadableUrl_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("loadable");

    // Only https and the local-page scheme with a host are loadable. A file or javascript scheme,
    // a missing host, an unclosed IPv6 bracket and empty text must each give an invalid QUrl.
    QTest::newRow("https") << QByteArray("https://captcha.example/check?x=1") << true;
    QTest::newRow("local page") << QByteArray("corvane-local://robot-check/") << true;
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("script") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("no host") << QByteArray("https:///x") << false;
    QTest::newRow("malformed") << QByteArray("https://[::1/") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_PageOrigin::loadableUrl()
{
    QFETCH(QByteArray, text);
    QTEST(PageOrigin::LoadableUrl(text.toStdString()).isValid(), "loadable");
}

void tst_PageOrigin::acceptsMessage_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");

    // Scheme, host and port must match, with the host case-insensitive and :443 equal to no port
    // for https; path and fragment are ignored. Nothing loaded, an empty message, or one longer
    // than kMaxMessageLength is refused, and exactly kMaxMessageLength is accepted.
    const QString page = QStringLiteral("https://captcha.example/check");
    QTest::newRow("same page") << page << "https://captcha.example/other#x" << 10 << true;
    QTest::newRow("default port written") << page << "https://CAPTCHA.example:443/" << 10 << true;
    QTest::newRow("other port") << page << "https://captcha.example:8443/" << 10 << false;
    QTest::newRow("other scheme") << page << "http://captcha.example/" << 10 << false;
    QTest::newRow("other host") << page << "https://evil.example/" << 10 << false;
    QTest::newRow("nothing loaded") << QString() << "https://captcha.example/" << 10 << false;
    QTest::newRow("empty message") << page << page << 0 << false;
    QTest::newRow("largest message") << page << page << PageOrigin::kMaxMessageLength << true;
    QTest::newRow("too long") << page << page << PageOrigin::kMaxMessageLength + 1 << false;
}

void tst_PageOrigin::acceptsMessage()
{
    QFETCH(QString, loaded);
    QFETCH(QString, current);
    QFETCH(int, length);
    // The message is length copies of 'm', so only its size varies between rows.
    QTEST(PageOrigin::AcceptsMessage(QUrl(loaded), QUrl(current), QString(length, QLatin1Char('m'))), "accepted");
}

QTEST_GUILESS_MAIN(tst_PageOrigin)
#include "tst_pageorigin.moc"
