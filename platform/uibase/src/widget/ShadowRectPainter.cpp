/*
 * Paints a rounded panel inside a total rectangle, with a soft shadow filling a margin of the
 * shadow width on every side. ContentRect gives the panel's area, and paint fills the shadow rings
 * first and the panel over them. The painter's state is saved and restored around the drawing, so
 * the caller's pen, brush and hints are unchanged afterwards.
 */
#include "ui_base/widget/ShadowRectPainter.h"

#include "ui_base/style/ColorScheme.h"

#include <QPainter>
#include <QPainterPath>

ShadowRectPainter::ShadowRectPainter(int shadowWidth, int roundRadius)
    : m_nShadowWidth(qMax(0, shadowWidth)), m_nRoundRadius(qMax(0, roundRadius))
{
}

QRect ShadowRectPainter::ContentRect() const
{
    const QRect inner = m_rcTotal.adjusted(m_nShadowWidth, m_nShadowWidth, -m_nShadowWidth, -m_nShadowWidth);
    // When the margins are larger than the total rectangle, the adjusted rectangle is inverted; an
    // empty one is returned instead, so paint draws nothing.
    return inner.isValid() ? inner : QRect();
}

void ShadowRectPainter::paint(QPainter* painter) const
{
    const QRect content = ContentRect();
    if (!painter || content.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // Rings growing outwards, each fainter: a cheap blur that needs no offscreen image.
    // Unset colours follow the current look.
    const QColor shadow = m_shadowColor.isValid() ? m_shadowColor : ColorScheme::Color("shadow");
    for (int i = m_nShadowWidth; i > 0; --i) {
        QColor ring = shadow;
        // Ring i gets alpha × (1 − i/(width+1)) / 2. With width 3 and an opaque shadow colour, the
        // outermost ring gets 0.125, then 0.25, then 0.375. The rings overlap, so pixels nearer
        // the panel are covered by more of them.
        ring.setAlphaF(shadow.alphaF() * (1.0 - qreal(i) / (m_nShadowWidth + 1)) / 2.0);
        QPainterPath path;
        path.addRoundedRect(QRectF(content).adjusted(-i, -i, i, i), m_nRoundRadius + i, m_nRoundRadius + i);
        painter->fillPath(path, ring);
    }
    QPainterPath panel;
    panel.addRoundedRect(QRectF(content), m_nRoundRadius, m_nRoundRadius);
    painter->fillPath(panel, m_bgColor.isValid() ? m_bgColor : ColorScheme::Color("surface"));
    painter->restore();
}
