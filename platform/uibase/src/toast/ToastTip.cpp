/*
 * Shows a short-lived message that centres itself over a host widget, a Wayland anchor window or
 * the primary screen, then fades out and deletes itself. The constructor builds a click-through
 * label and arms a single-shot timer; Popup sizes, places and shows the toast and starts that
 * timer; Dismiss fades opacity over 200 ms and then closes it. With a host it is a child widget
 * that re-centres when the host is resized; without one it is a frameless tool-tip window.
 */
#include "ui_base/toast/ToastTip.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {
const int kFadeMs = 200;
}

ToastTip::ToastTip(const QString& text, QWidget* host, int durationMs)
    : QWidget(host, host ? Qt::Widget : Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_pHost(host)
    , m_nDurationMs(durationMs)
{
    setObjectName(QStringLiteral("ToastTip"));
    // Closing deletes the object, which ToastCenter's destroyed-based finished callback and
    // pointer tracking rely on.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Click-through and shown without activation, so a toast never takes focus or input from the
    // window beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    TopWindowProvider::MarkAsFloating(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    m_pTextLbl = new zvLabel(this, QStringLiteral("ToastText"));
    m_pTextLbl->setText(text);
    m_pTextLbl->setWordWrap(true);
    m_pTextLbl->setAlignment(Qt::AlignCenter);
    m_pTextLbl->setMaximumWidth(360);
    QPalette palette = m_pTextLbl->palette();
    palette.setColor(QPalette::WindowText, ColorScheme::Color("toast-text"));
    m_pTextLbl->setPalette(palette);
    layout->addWidget(m_pTextLbl);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastTip::Dismiss);
    // Watching the host lets eventFilter re-centre the toast whenever the host is resized.
    if (m_pHost)
        m_pHost->installEventFilter(this);
}

QString ToastTip::Text() const
{
    return m_pTextLbl->text();
}

void ToastTip::SetBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void ToastTip::Popup()
{
    // Size first: Place centres by size(), which is only right once the layout has been measured.
    adjustSize();
    // Only windowed toasts on Wayland need an anchor, and it must be set before Place reads its
    // geometry.
    if (!m_pHost && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        AnchorOnWayland();
    Place();
    show();
    raise();
    m_timer.start(m_nDurationMs);
}

void ToastTip::Dismiss()
{
    // The timer or a caller may get here first; the flag makes any later call a no-op, so a second
    // fade never starts.
    if (m_bDismissing)
        return;
    m_bDismissing = true;
    m_timer.stop();
    QPropertyAnimation* fade = nullptr;
    // A top-level window can fade its own windowOpacity; a child widget cannot, so it gets an
    // opacity effect to animate instead, from 1.0 to 0.0 over 200 ms before close.
    if (isWindow()) {
        fade = new QPropertyAnimation(this, "windowOpacity", this);
    } else {
        auto* effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
        fade = new QPropertyAnimation(effect, "opacity", this);
    }
    fade->setDuration(kFadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastTip::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    // 8-pixel rounded corners; the translucent-background attribute leaves the area outside them
    // see-through.
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

bool ToastTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pHost && event->type() == QEvent::Resize)
        Place();
    // The event is never consumed, so the host still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ToastTip::Place()
{
    QRect area;
    if (m_pHost) {
        // The host's rect is in the host's own coordinates, which are also the coordinates move()
        // uses for a child.
        area = m_pHost->rect();
    } else if (m_pAnchor) {
        area = m_pAnchor->geometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    QRect box(QPoint(0, 0), size());
    // Example: a 200x40 toast in an 800x600 area has its centre put at (399,299), so it moves to
    // (300,280).
    box.moveCenter(area.center());
    move(box.topLeft());
}

void ToastTip::AnchorOnWayland()
{
    // A Wayland window learns nothing of the screen and cannot place itself on it. A note tied to the client's
    // top window (a popup surface) is placed relative to that window: it is centred there instead.
    QWidget* top = GetTopWindow();
    // window() gives a top-level widget, whose native handle can serve as the transient parent.
    top = top ? top->window() : nullptr;
    if (top && top != this && top->windowHandle()) {
        m_pAnchor = top;
        // create() makes the native window now, so windowHandle() below is not null before show().
        create();
        windowHandle()->setTransientParent(top->windowHandle());
        return;
    }
    ZV_LOG(8, "ToastTip", "No window to centre the toast on, platform[{}]: the compositor places it.",
           QGuiApplication::platformName());
}
