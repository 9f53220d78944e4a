/*
 * Draws a spinning arc over a faint full ring in one colour. A timer turns the arc and repaints,
 * and it runs only while the widget is shown: showEvent starts it and hideEvent stops it.
 */
#include "ui_base/dialog/BusyIndicator.h"

#include <QPainter>

BusyIndicator::BusyIndicator(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name.isEmpty() ? QStringLiteral("BusyIndicator") : name);
    setFixedSize(sizeHint());
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this]() {
        // A step of 12 degrees every 40 ms gives 30 frames per turn, so one turn takes 1.2
        // seconds.
        m_nAngle = (m_nAngle + 12) % 360;
        update();
    });
}

void BusyIndicator::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void BusyIndicator::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The stroke grows with the widget and is at least 2. The ring is inset by the stroke width so
    // the stroke is not clipped at the edges. A 32 px wide widget gets a 3 px pen and a ring inset
    // 3 px on each side.
    const int pen = qMax(2, width() / 10);
    const QRectF area = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    QColor track = m_color;
    track.setAlpha(40);
    painter.setPen(QPen(track, pen, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(area);
    painter.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in 1/16 degree, counter-clockwise; the arc runs clockwise.
    painter.drawArc(area, -m_nAngle * 16, 100 * 16);
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}
