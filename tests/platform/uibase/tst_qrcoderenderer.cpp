/*
 * Tests CreateQRCode: the pixmap is the requested size times the device pixel ratio and records
 * that ratio. It holds only black and white pixels, with whole device pixels per module and a
 * white margin around the code. A target smaller than the code falls back to one pixel per module,
 * and text that can't be encoded gives a null pixmap.
 */
#include "ui_base/qrcode/QRCodeRenderer.h"

#include <QtTest>

class tst_QRCodeRenderer : public QObject
{
    Q_OBJECT
private slots:
    void sizeFollowsTheDevicePixelRatio_data();
    void sizeFollowsTheDevicePixelRatio();
    void tinySizeGivesOnePixelPerModule();
    void unencodableTextGivesNoPixmap();
};

namespace {
const QString kUrl = QStringLiteral("https://login.example.test/qr?uuid=0123456789abcdef&type=3");
}

void tst_QRCodeRenderer::sizeFollowsTheDevicePixelRatio_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("200 at 1") << 200 << 1.0;
    QTest::newRow("200 at 2") << 200 << 2.0;
    QTest::newRow("173 at 1.5") << 173 << 1.5;
}

void tst_QRCodeRenderer::sizeFollowsTheDevicePixelRatio()
{
    QFETCH(int, size);
    QFETCH(qreal, dpr);
    const QPixmap pixmap = CreateQRCode(kUrl, size, dpr);
    QVERIFY(!pixmap.isNull());
    // Device pixels are rounded; for example 173 at 1.5 gives 259.5, which qRound makes 260.
    const int device = qRound(size * dpr);
    QCOMPARE(pixmap.width(), device);
    QCOMPARE(pixmap.height(), device);
    QCOMPARE(pixmap.devicePixelRatio(), dpr);

    // Crisp: only black and white, whole device pixels per module, white quiet zone round the code.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const int modules = QRCodeRenderer::ModuleCount(kUrl);
    // ModuleCount includes the quiet zone on both sides; integer division gives the whole pixels
    // each module gets.
    const int module = device / modules;
    QVERIFY(module >= 1);
    // The margin is the quiet zone plus half the pixels integer division left over; say modules
    // were 41 and the quiet zone 4 at 200 pixels: module 4, margin (200 − 33·4)/2 = 34.
    const int margin = (device - (modules - 2 * QRCodeRenderer::kQuietZoneModules) * module) / 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            QVERIFY(px == qRgb(0, 0, 0) || px == qRgb(255, 255, 255));
            if (x < margin || y < margin || x >= device - margin || y >= device - margin)
                QCOMPARE(px, qRgb(255, 255, 255));
        }
    }
    // The top-left finder pattern starts exactly at the margin and is one module of black across.
    QCOMPARE(image.pixel(margin, margin), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(margin + module - 1, margin), qRgb(0, 0, 0));
    // One module in along the diagonal is white again, so the finder's outer black ring is exactly
    // one module thick.
    QCOMPARE(image.pixel(margin + module, margin + module), qRgb(255, 255, 255));
}

void tst_QRCodeRenderer::tinySizeGivesOnePixelPerModule()
{
    // A size of 2 would give zero pixels per module, so the renderer uses one pixel per module and
    // ignores the requested size.
    const QPixmap pixmap = CreateQRCode(kUrl, 2, 1.0);
    QCOMPARE(pixmap.width(), QRCodeRenderer::ModuleCount(kUrl));
}

void tst_QRCodeRenderer::unencodableTextGivesNoPixmap()
{
    QVERIFY(CreateQRCode(QString(), 200, 1.0).isNull());
    // 8000 characters exceed the largest capacity any QR symbol has, so nothing can be encoded.
    QVERIFY(CreateQRCode(QString(8000, QLatin1Char('x')), 200, 1.0).isNull());
}

QTEST_MAIN(tst_QRCodeRenderer)
#include "tst_qrcoderenderer.moc"
