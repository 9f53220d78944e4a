#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Paints a rounded rectangle with a soft shadow around it, for frameless panels. The whole area is given
// with setPainterTotalRct; the shadow takes ShadowWidth pixels inside it on every side.
class ShadowRectPainter
{
public:
    ShadowRectPainter(int shadowWidth = 8, int roundRadius = 8);

    void setPainterTotalRct(const QRect& rect) { m_rcTotal = rect; }
    QRect PainterTotalRect() const { return m_rcTotal; }
    // The rounded panel inside the shadow.
    QRect ContentRect() const;

    int ShadowWidth() const { return m_nShadowWidth; }
    void SetShadowWidth(int width) { m_nShadowWidth = qMax(0, width); }
    int RoundRadius() const { return m_nRoundRadius; }
    void SetRoundRadius(int radius) { m_nRoundRadius = qMax(0, radius); }
    void SetBackgroundColor(const QColor& color) { m_bgColor = color; }
    void SetShadowColor(const QColor& color) { m_shadowColor = color; }

    void paint(QPainter* painter) const;

private:
    QRect m_rcTotal;
    int m_nShadowWidth;
    int m_nRoundRadius;
    // Invalid: the current look's "surface" and "shadow".
    QColor m_bgColor;
    QColor m_shadowColor;
};
