#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// The soft shadow and the rounded box that CommonWindow paints behind its content. Drawing the shadow's
// antialiased rings for a whole window is slow, while away from the corners every column of the top and
// bottom bands, and every row of the side bands, is the same. So a small frame with the same corners is
// drawn once per look (radius, shadow, colours, pixel ratio) and stretched to the window's size.
class DialogFrame
{
public:
    struct Look
    {
        int radius = 0;
        int shadow = 0;
        QColor shadowColor;
        QColor boxColor;
    };

    // The frame of a window of `size` (logical pixels) at pixel ratio `dpr`, as a premultiplied image of
    // the window's device size.
    static QImage Render(const QSize& size, qreal dpr, const Look& look);
    // Draws the frame ring by ring into `window` (logical pixels): the look that Render reproduces.
    static void Draw(QPainter& painter, const QRectF& window, const Look& look);
    // Drops the kept small frames.
    static void ClearCache();
};
