// The QR sign-in address as the scan service hands it out: what is shown, what is refused, what is logged.

#include "login/QrLoginUrl.h"
#include "ui_base/qrcode/QRCodeRenderer.h"

#include <QtTest>

// Only the static QrLoginUrl::Check and LogText are exercised, so no instance or init/cleanup slot
// is needed.
class tst_QrLoginUrl : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void longestAddressFitsACode();
    void logTextMasksTheTicket();
};

// Each row gives raw scanned text, the expected status and the address Check writes out; refused
// rows expect an empty address, starting from the empty url in check().
void tst_QrLoginUrl::check_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("url");

    QTest::newRow("service address") << "https://account.corvane.local/scan?ticket=abc" << int(QrLoginUrl::Ok)
                                     << "https://account.corvane.local/scan?ticket=abc";
    // Surrounding blanks and the newline are trimmed before the address is accepted and returned.
    QTest::newRow("blanks around") << "  http://a.example/x \n" << int(QrLoginUrl::Ok) << "http://a.example/x";
    // A lone blank reports Empty, so trimming happens before the empty test.
    QTest::newRow("empty") << " " << int(QrLoginUrl::Empty) << QString();
    QTest::newRow("script") << "javascript:alert(1)" << int(QrLoginUrl::Malformed) << QString();
    QTest::newRow("file") << "file://host/etc/passwd" << int(QrLoginUrl::NotWebAddress) << QString();
    QTest::newRow("credentials") << "https://u:p@a.example/" << int(QrLoginUrl::Malformed) << QString();
    QTest::newRow("no host") << "https:///scan" << int(QrLoginUrl::Malformed) << QString();
    // The query value alone is kMaxLength characters, so the text exceeds the limit by the
    // 21-character prefix.
    QTest::newRow("too long") << QStringLiteral("https://a.example/?t=") + QString(QrLoginUrl::kMaxLength, 'x')
                              << int(QrLoginUrl::TooLong) << QString();
}

void tst_QrLoginUrl::check()
{
    QFETCH(QString, text);
    QString url;
    QTEST(int(QrLoginUrl::Check(text, &url)), "status");
    QTEST(url, "url");
}

void tst_QrLoginUrl::longestAddressFitsACode()
{
    const QString prefix = QStringLiteral("https://a.example/?t=");
    // Hits the limit exactly: the 21-character prefix plus kMaxLength-21 padding is kMaxLength
    // long and must still be Ok.
    const QString text = prefix + QString(QrLoginUrl::kMaxLength - prefix.size(), QLatin1Char('x'));
    QString url;
    QCOMPARE(QrLoginUrl::Check(text, &url), QrLoginUrl::Ok);
    // The longest accepted address must also encode: a positive module count means the renderer
    // could build a QR symbol for it.
    QVERIFY(QRCodeRenderer::ModuleCount(url) > 0);
}

void tst_QrLoginUrl::logTextMasksTheTicket()
{
    // The ticket value must be hidden while scheme, host, path and the ticket key are kept.
    const QString text = QrLoginUrl::LogText(QStringLiteral("https://account.corvane.local/scan?ticket=secret-9"));
    QVERIFY(!text.contains(QLatin1String("secret-9")));
    QVERIFY(text.startsWith(QLatin1String("https://account.corvane.local/scan?ticket=")));
}

QTEST_GUILESS_MAIN(tst_QrLoginUrl)
#include "tst_qrloginurl.moc"
