#include "ui_base/dialog/DialogFrame.h"

#include <QHash>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace {

// Few looks exist in a run (two shadow widths, light and dark); the bound only guards against a caller
// that keeps changing colours.
const int kMaxKept = 32;

QHash<QString, QImage>& Kept()
{
    static QHash<QString, QImage> kept;
    return kept;
}

// Device pixels from the window's edge beyond which the frame no longer changes along the edge: the shadow,
// the largest ring's corner radius and half a pen, plus a pixel for antialiasing.
int CornerPixels(const DialogFrame::Look& look, qreal dpr)
{
    return qCeil((look.shadow + look.radius + 1) * dpr) + 1;
}

QImage Blank(const QSize& pixels, qreal dpr)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void DialogFrame::Draw(QPainter& painter, const QRectF& window, const Look& look)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = window.adjusted(look.shadow, look.shadow, -look.shadow, -look.shadow);
    // Soft shadow: rings that fade outwards.
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= look.shadow; ++i) {
        const qreal fade = 1.0 - qreal(i) / (look.shadow + 1);
        QColor ring = look.shadowColor;
        ring.setAlphaF(qMin(1.0, ring.alphaF() * 0.9 * fade * fade));
        painter.setPen(ring);
        painter.drawRoundedRect(box.adjusted(-i + 0.5, -i + 0.5, i - 0.5, i - 0.5), look.radius + i, look.radius + i);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.boxColor);
    painter.drawRoundedRect(box, look.radius, look.radius);
}

QImage DialogFrame::Render(const QSize& size, qreal dpr, const Look& look)
{
    const QSizeF exact = QSizeF(size) * dpr;
    const QSize pixels = exact.toSize();
    const int corner = CornerPixels(look, dpr);
    const int small = 2 * corner + 1;
    if (pixels.width() <= small || pixels.height() <= small) {
        QImage image = Blank(pixels, dpr);
        QPainter painter(&image);
        Draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), look);
        return image;
    }
    // The small frame's far edges sit where the window's do, less a whole number of device pixels, so its
    // corners are the window's corners pixel for pixel.
    const QPoint stretch(pixels.width() - small, pixels.height() - small);
    const QPointF phase(exact.width() - pixels.width(), exact.height() - pixels.height());
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                            .arg(look.radius)
                            .arg(look.shadow)
                            .arg(quint64(look.shadowColor.rgba64()), 0, 16)
                            .arg(quint64(look.boxColor.rgba64()), 0, 16)
                            .arg(dpr)
                            .arg(qRound(phase.x() * 256))
                            .arg(qRound(phase.y() * 256));
    QHash<QString, QImage>& kept = Kept();
    auto found = kept.constFind(key);
    if (found == kept.constEnd()) {
        QImage image = Blank(QSize(small, small), dpr);
        QPainter painter(&image);
        Draw(painter, QRectF(0, 0, size.width() - stretch.x() / dpr, size.height() - stretch.y() / dpr), look);
        painter.end();
        if (kept.size() >= kMaxKept)
            kept.clear();
        found = kept.insert(key, image);
    }
    const QImage& piece = found.value();

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    for (int y = 0; y < pixels.height(); ++y) {
        const int from = y <= corner ? y : (y < corner + stretch.y() ? corner : y - stretch.y());
        const auto* src = reinterpret_cast<const quint32*>(piece.constScanLine(from));
        auto* dst = reinterpret_cast<quint32*>(image.scanLine(y));
        std::memcpy(dst, src, corner * sizeof(quint32));
        std::fill(dst + corner, dst + corner + stretch.x(), src[corner]);
        std::memcpy(dst + corner + stretch.x(), src + corner, (small - corner) * sizeof(quint32));
    }
    return image;
}

void DialogFrame::ClearCache()
{
    Kept().clear();
}
