/*
 * Turns text into a square QR code image, using libqrencode for the module grid and QPainter to
 * fill dark squares on a light ground. Encode returns an owning pointer that frees the code
 * through QRcode_free. ModuleCount reports the side in modules including the quiet zone,
 * RenderImage scales that to pixels, and CreateQRCode wraps the image as a pixmap.
 */
#include "ui_base/qrcode/QRCodeRenderer.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorTokens.h"

#include <QPainter>
#include <QtMath>

#include <memory>

#include <qrencode.h>

namespace {

struct QRcodeDeleter
{
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using QRcodePtr = std::unique_ptr<QRcode, QRcodeDeleter>;

QRcodePtr Encode(const QString& text)
{
    if (text.isEmpty())
        return nullptr;
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest version that fits; the text goes in as UTF-8
    // bytes at medium error correction, and a null result, such as for text too long, means
    // failure.
    return QRcodePtr(QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
}

} // namespace

int QRCodeRenderer::ModuleCount(const QString& text)
{
    const QRcodePtr code = Encode(text);
    return code ? code->width + 2 * kQuietZoneModules : 0;
}

QImage QRCodeRenderer::RenderImage(const QString& text, int sizePx, qreal devicePixelRatio, const QColor& dark,
                                   const QColor& light)
{
    if (text.isEmpty()) {
        ZV_LOG(4, "QRCodeRenderer", "No QR code for an empty text.");
        return QImage();
    }
    const QRcodePtr code = Encode(text);
    if (!code) {
        // The text itself may be a secret-bearing URL: only its length is logged.
        ZV_LOG(4, "QRCodeRenderer", "QR encoding failed for a text of {} characters.", text.size());
        return QImage();
    }
    const qreal dpr = devicePixelRatio > 0.0 && qIsFinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    const int modules = code->width + 2 * kQuietZoneModules;
    const int wantedDevice = qMax(0, qRound(sizePx * dpr));
    // Each module gets a whole number of device pixels. Say the code is 21 modules wide and the
    // quiet zone makes it 33: at 200 px and ratio 1.5, wanted is 300, a module is 9, side stays
    // 300 and origin is (300 - 189) / 2 = 55. Below one pixel per module, the image grows to the
    // module count.
    const int moduleDevice = qMax(1, wantedDevice / modules);
    const int side = qMax(wantedDevice, modules * moduleDevice);
    // Whatever the modules leave over is split into the quiet zone on both sides.
    const int origin = (side - code->width * moduleDevice) / 2;

    QImage image(side, side, QImage::Format_RGB32);
    const QColor ink = dark.isValid() ? dark : ColorTokens::Color(QStringLiteral("qr-dark"), ColorTokens::Light);
    image.fill(light.isValid() ? light : ColorTokens::Color(QStringLiteral("qr-light"), ColorTokens::Light));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int y = 0; y < code->width; ++y) {
        const unsigned char* row = code->data + y * code->width;
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each libqrencode byte marks a dark module.
            if (row[x] & 0x01)
                painter.drawRect(origin + x * moduleDevice, origin + y * moduleDevice, moduleDevice, moduleDevice);
        }
    }
    painter.end();
    image.setDevicePixelRatio(dpr);
    return image;
}

QPixmap CreateQRCode(const QString& text, int sizePx, qreal devicePixelRatio)
{
    const QImage image = QRCodeRenderer::RenderImage(text, sizePx, devicePixelRatio);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
