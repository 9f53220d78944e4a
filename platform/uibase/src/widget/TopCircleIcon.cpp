/*
 * Lays a small filled circle over a corner of a host widget, like a badge. It watches the host
 * through an event filter and moves itself again whenever the host is resized or shown, and
 * whenever its own diameter changes. Mouse events pass through it to the widgets below. An unset
 * colour falls back to the scheme's danger-icon colour at paint time.
 */
#include "ui_base/widget/TopCircleIcon.h"

#include "ui_base/style/ColorScheme.h"

#include <QEvent>
#include <QPainter>

TopCircleIcon::TopCircleIcon(QWidget* host, int position, const QString& name)
    : QWidget(host), m_pHost(host), m_nPosition(position)
{
    setObjectName(name);
    // Clicks and hovers reach the host as if the dot were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFixedSize(m_nDiameter, m_nDiameter);
    if (host)
        host->installEventFilter(this);
    Place();
}

void TopCircleIcon::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void TopCircleIcon::SetDiameter(int px)
{
    // The diameter is at least 2 pixels.
    m_nDiameter = qMax(2, px);
    setFixedSize(m_nDiameter, m_nDiameter);
    Place();
}

bool TopCircleIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pHost && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Place();
    return QWidget::eventFilter(watched, event);
}

void TopCircleIcon::Place()
{
    if (!m_pHost)
        return;
    // The dot sits just inside the corner, a quarter of it over the edge, like a badge.
    const int inset = m_nDiameter / 4;
    const int w = m_pHost->width();
    const int h = m_pHost->height();
    // Top-left, and any position value not handled below, keep both coordinates at the inset.
    int x = inset;
    int y = inset;
    switch (m_nPosition) {
    case TopRight:
        // For example, a host 100 wide with a 12-pixel dot gives an inset of 3 and x = 100 − 12 −
        // 3 = 85.
        x = w - m_nDiameter - inset;
        break;
    case BottomRight:
        x = w - m_nDiameter - inset;
        y = h - m_nDiameter - inset;
        break;
    case BottomLeft:
        y = h - m_nDiameter - inset;
        break;
    default:
        break;
    }
    move(x, y);
    // Keeps the dot above siblings created after it.
    raise();
}

void TopCircleIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color.isValid() ? m_color : ColorScheme::Color("danger-icon"));
    // The half-pixel shrink keeps the antialiased edge inside the widget's rectangle, so the
    // circle is not clipped flat at its sides.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
