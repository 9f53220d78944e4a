/*
 * Covers a host widget with a child widget that holds popped widgets, can dim the host and keeps
 * keyboard focus inside the topmost pop. m_pops is a stack in call order: AddPop pushes, RemovePop
 * drops every entry for a widget, and the last non-null entry is the top. When the host resizes,
 * the mask is refitted and every pop placed again; when a pop's size changes, only that pop is
 * placed again. Mouse presses on the mask never reach the host; outside the top pop they emit
 * SignalCloseRequested only if that pop allows it.
 */
#include "ui_base/modal/ModalMaskWidget.h"

#include "ui_base/widget/AccessibilityHelper.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The controls of `pop` that Tab visits, in Tab order.
QList<QWidget*> TabStops(QWidget* pop)
{
    QList<QWidget*> stops;
    // Walks the focus chain from pop until it wraps back to pop. Only descendants that are
    // enabled, take Tab focus, are visible within pop and have no focus proxy count.
    for (QWidget* w = pop->nextInFocusChain(); w && w != pop; w = w->nextInFocusChain()) {
        if (pop->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(pop)
            && w->isEnabled())
            stops << w;
    }
    return stops;
}

} // namespace

ModalMaskWidget::ModalMaskWidget(QWidget* host) : QWidget(host), m_pHost(host)
{
    setObjectName(QStringLiteral("ModalMask"));
    setAttribute(Qt::WA_NoSystemBackground, true);
    // Covering host->rect() puts the mask's coordinates on the host's, which Place relies on.
    setGeometry(host->rect());
    host->installEventFilter(this);
    // Focus changes anywhere in the application arrive here, so Tab leaving the top pop can be
    // caught.
    connect(qApp, &QApplication::focusChanged, this, &ModalMaskWidget::OnFocusChanged);
}

ModalMaskWidget::~ModalMaskWidget()
{
    // The popped widgets end their pops while this mask's bookkeeping still exists.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

ModalMaskWidget* ModalMaskWidget::FindOn(const QWidget* host)
{
    if (!host)
        return nullptr;
    // Only a direct child named "ModalMask" counts.
    return host->findChild<ModalMaskWidget*>(QStringLiteral("ModalMask"), Qt::FindDirectChildrenOnly);
}

void ModalMaskWidget::AddPop(QWidget* widget, int alignment, const QPoint& offset, int maskMode, bool bCloseOnClick)
{
    if (!widget)
        return;
    // Removing first means re-adding a shown widget moves it to the top instead of listing it
    // twice.
    RemovePop(widget);
    Pop pop{widget, alignment, offset, maskMode, bCloseOnClick};
    m_pops.append(pop);
    if (widget->parentWidget() != this)
        widget->setParent(this);
    // A window of its own to the user, though a child of the mask here.
    if (widget->property("zvAccessibleRole").isNull())
        AccessibilityHelper::SetRole(widget, QAccessible::Dialog);
    widget->installEventFilter(this);
    // The size is settled before Place, so alignment uses the final size.
    widget->adjustSize();
    Place(pop);
    setGeometry(m_pHost ? m_pHost->rect() : geometry());
    show();
    // Raising the mask and then the widget puts the newest pop above earlier pops and above the
    // host's other children.
    raise();
    widget->show();
    widget->raise();
    update();
}

void ModalMaskWidget::RemovePop(QWidget* widget)
{
    // Walking backwards keeps removeAt from skipping the next entry; the widget is neither hidden
    // nor deleted here.
    for (int i = m_pops.size() - 1; i >= 0; --i) {
        if (m_pops.at(i).widget == widget) {
            if (widget)
                widget->removeEventFilter(this);
            m_pops.removeAt(i);
        }
    }
    Prune();
    // Repaint, since the dimming may have ended with this pop.
    update();
}

bool ModalMaskWidget::HasPop(const QWidget* widget) const
{
    for (const Pop& pop : m_pops) {
        if (pop.widget == widget)
            return true;
    }
    return false;
}

int ModalMaskWidget::PopCount() const
{
    int count = 0;
    for (const Pop& pop : m_pops) {
        if (pop.widget)
            ++count;
    }
    return count;
}

QWidget* ModalMaskWidget::TopPop() const
{
    for (int i = m_pops.size() - 1; i >= 0; --i) {
        if (m_pops.at(i).widget)
            return m_pops.at(i).widget;
    }
    return nullptr;
}

bool ModalMaskWidget::IsDimmed() const
{
    for (const Pop& pop : m_pops) {
        // Only maskMode 1 dims, and one live pop with it dims the whole mask.
        if (pop.widget && pop.maskMode == 1)
            return true;
    }
    return false;
}

void ModalMaskWidget::SetMaskColor(const QColor& color)
{
    m_maskColor = color;
    update();
}

void ModalMaskWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!IsDimmed())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_maskColor);
}

void ModalMaskWidget::mousePressEvent(QMouseEvent* event)
{
    // Accepted so that the press does not reach the covered host widgets.
    event->accept();
    for (int i = m_pops.size() - 1; i >= 0; --i) {
        const Pop& pop = m_pops.at(i);
        if (!pop.widget)
            continue;
        // Only the topmost live pop is checked. Its geometry is in mask coordinates, like the
        // event position.
        if (pop.closeOnClick && !pop.widget->geometry().contains(event->pos()))
            emit SignalCloseRequested(pop.widget);
        return;
    }
}

bool ModalMaskWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pHost && event->type() == QEvent::Resize) {
        setGeometry(m_pHost->rect());
        PlaceAll();
    } else if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        // A pop that changed its size stays at its aligned place.
        for (const Pop& pop : qAsConst(m_pops)) {
            if (pop.widget == watched) {
                if (event->type() == QEvent::LayoutRequest)
                    pop.widget->adjustSize();
                Place(pop);
                break;
            }
        }
    }
    // Events are never consumed; the watched widgets still receive them.
    return QWidget::eventFilter(watched, event);
}

void ModalMaskWidget::OnFocusChanged(QWidget* old, QWidget* now)
{
    QWidget* pop = TopPop();
    // Nothing happens when focus moves outside the host, for example to another window, or moves
    // within the top pop.
    if (!pop || !now || !isVisible() || !m_pHost || !m_pHost->isAncestorOf(now) || now == pop || pop->isAncestorOf(now))
        return;
    // The focus left the pop for something the mask covers: Tab went past the last control (back to the first)
    // or Shift+Tab past the first (on to the last).
    const QList<QWidget*> stops = TabStops(pop);
    QWidget* target = pop;
    if (!stops.isEmpty())
        target = old == stops.first() && stops.size() > 1 ? stops.last() : stops.first();
    target->setFocus(Qt::TabFocusReason);
}

void ModalMaskWidget::Prune()
{
    // Drops entries whose widget has become null.
    for (int i = m_pops.size() - 1; i >= 0; --i) {
        if (!m_pops.at(i).widget)
            m_pops.removeAt(i);
    }
}

void ModalMaskWidget::PlaceAll()
{
    for (const Pop& pop : qAsConst(m_pops))
        Place(pop);
}

void ModalMaskWidget::Place(const Pop& pop)
{
    if (!pop.widget)
        return;
    const QRect area = m_pHost ? m_pHost->rect() : rect();
    const QSize size = pop.widget->size();
    // Alignment 0 means centred on both axes; a flag for one axis only leaves the other axis
    // centred.
    const Qt::Alignment align = pop.alignment ? Qt::Alignment(pop.alignment) : Qt::AlignCenter;
    int x = area.left() + (area.width() - size.width()) / 2;
    int y = area.top() + (area.height() - size.height()) / 2;
    if (align & Qt::AlignLeft)
        x = area.left();
    else if (align & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    if (align & Qt::AlignTop)
        y = area.top();
    else if (align & Qt::AlignBottom)
        y = area.bottom() + 1 - size.height();
    // The offset is added after alignment and can move the pop partly outside the host.
    pop.widget->move(QPoint(x, y) + pop.offset);
}
