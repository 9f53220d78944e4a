/*
 * Draws a round avatar: a loaded picture clipped to a circle, or else the display name's initials
 * on a colour picked from a fixed palette by hashing the name. When a non-zero press action is
 * set, a left-button release inside the widget emits SignalClicked. A tool tip given as a
 * translation key is read again on LanguageChange.
 */
#include "ui_base/widget/AvatarView.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// Calm colours that keep white initials readable.
const char* const kPalette[] = {"avatar-1", "avatar-2", "avatar-3", "avatar-4", "avatar-5", "avatar-6"};
} // namespace

AvatarView::AvatarView(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name.isEmpty() ? QStringLiteral("AvatarView") : name);
    // Stays 48×48 until SetAvatar passes a positive size.
    setFixedSize(48, 48);
}

void AvatarView::SetAvatar(const QString& imagePath, const QString& displayName, int nSize)
{
    m_strName = displayName.trimmed();
    // The old picture is dropped first, so an empty path or a failed load falls back to initials.
    m_image = QPixmap();
    if (!imagePath.isEmpty() && !m_image.load(imagePath))
        ZV_LOG(4, "AvatarView", "Avatar image {} can not be read, showing initials.", imagePath);
    // Zero or a negative size keeps the current size.
    if (nSize > 0)
        setFixedSize(nSize, nSize);
    update();
}

void AvatarView::SetPressAction(int nAction)
{
    m_nPressAction = nAction;
    setCursor(nAction != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AvatarView::setToolTip(const QString& textOrKey)
{
    // m_toolTip keeps the key, so changeEvent can translate the tip again.
    QWidget::setToolTip(m_toolTip.Set(textOrKey));
}

void AvatarView::SetTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

QString AvatarView::Initials() const
{
    if (m_strName.isEmpty())
        return QString();
    // "ada  lovelace" splits into two words despite the double space and gives "AL"; "ada" alone
    // gives "A".
    const QStringList words = m_strName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Latin names: first letters of the first two words; other scripts: the first character.
    if (words.size() >= 2 && words.at(0).at(0).isLetter() && words.at(0).at(0).unicode() < 0x2E80)
        return (words.at(0).left(1) + words.at(1).left(1)).toUpper();
    return m_strName.left(1).toUpper();
}

void AvatarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset keeps the antialiased edge of the circle inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath circle;
    circle.addEllipse(box);
    if (!m_image.isNull()) {
        painter.setClipPath(circle);
        // Scaled to cover the whole square and cropped by the circular clip; the return skips the
        // initials.
        painter.drawPixmap(rect(), m_image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        return;
    }
    // The same name always hashes to the same palette entry; an empty name uses a colour of its
    // own.
    const QColor fill = ColorScheme::Color(m_strName.isEmpty()
        ? "avatar-empty" : kPalette[qHash(m_strName) % (sizeof(kPalette) / sizeof(kPalette[0]))]);
    painter.fillPath(circle, fill);
    QFont font = painter.font();
    // The glyph height is two fifths of the widget height, but at least 10 px: 48 px gives 19 px.
    font.setPixelSize(qMax(10, height() * 2 / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter, Initials());
}

void AvatarView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release inside the widget counts, so dragging off before letting go cancels the
    // click.
    if (m_nPressAction != 0 && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit SignalClicked();
    QWidget::mouseReleaseEvent(event);
}

void AvatarView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_toolTip.IsKey())
        QWidget::setToolTip(m_toolTip.Text());
    QWidget::changeEvent(event);
}
