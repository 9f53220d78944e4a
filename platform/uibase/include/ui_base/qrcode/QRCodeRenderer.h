#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

// QR codes for the screen. Every module is a whole number of device pixels and the code keeps a quiet zone
// of four modules, so scanners read it from the screen; the image is `sizePx` logical pixels square (larger
// only when the code needs more than one device pixel per module), extra room going to the quiet zone.
class QRCodeRenderer
{
public:
    static const int kQuietZoneModules = 4;

    // Null image when the text is empty or cannot be encoded. Without colours, dark modules on light in
    // either look, so that phones read it.
    static QImage RenderImage(const QString& text, int sizePx, qreal devicePixelRatio = 1.0,
                              const QColor& dark = QColor(), const QColor& light = QColor());
    // Modules per side of the code for the text, quiet zone included; 0 when it cannot be encoded.
    static int ModuleCount(const QString& text);
};

// Pixmap of the QR code for `text`, `sizePx` logical pixels square, sharp at the given device pixel ratio.
QPixmap CreateQRCode(const QString& text, int sizePx, qreal devicePixelRatio = 1.0);
