#include "ui_base/widget/ComboDropDownList.h"

#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int kRowHeight = 32;
constexpr int kDeleteMarginRight = 6;
// Room left under a control that a list reaches down over.
constexpr int kCoverMargin = 4;

bool IsControl(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

// How far a list opening over `area` (global) below `anchor` must reach down so that its lower edge does not
// run through a control of the anchor's window: a strip of a button showing under the list reads as a
// broken button. The list then covers the control whole instead.
int ReachOverCutControls(QWidget* anchor, const QRect& area)
{
    QList<QRect> controls;
    for (QWidget* widget : anchor->window()->findChildren<QWidget*>()) {
        if (widget->isVisible() && !widget->isWindow() && widget != anchor && !anchor->isAncestorOf(widget)
            && IsControl(widget))
            controls << QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    int bottom = area.bottom();
    for (bool bMoved = true; bMoved;) {
        bMoved = false;
        for (const QRect& control : qAsConst(controls)) {
            const bool bUnder = control.right() >= area.left() && control.left() <= area.right();
            if (bUnder && control.top() <= bottom && control.bottom() > bottom) {
                bottom = control.bottom() + kCoverMargin;
                bMoved = true;
            }
        }
    }
    return bottom - area.bottom();
}
} // namespace

ComboDropDownList::ComboDropDownList(QWidget* keyTarget, const QString& name)
    : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_pKeyTarget(keyTarget)
{
    setObjectName(name.isEmpty() ? QStringLiteral("ComboDropDownList") : name);
    setAttribute(Qt::WA_StyledBackground, true);
    TopWindowProvider::MarkAsFloating(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("DropDownListView"));
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pList->setUniformItemSizes(true);
    m_pList->setMouseTracking(true);
    m_pList->installEventFilter(this);
    m_pList->viewport()->installEventFilter(this);
    layout->addWidget(m_pList);
    // One delete button, moved to the row under the pointer (or the current row): rows are plain list
    // items, so a history of thousands fills and filters without a widget per row.
    m_pDeleteBtn = new zvPushButton(m_pList->viewport(), QStringLiteral("ItemDeleteBtn"));
    m_pDeleteBtn->setFocusPolicy(Qt::NoFocus);
    m_pDeleteBtn->setProperty("zvNoTabStop", true);
    m_pDeleteBtn->setToolTip(ZV_TRKEY("ui_base", "Delete"));
    m_pDeleteBtn->hide();
    connect(m_pDeleteBtn, &QPushButton::clicked, this, [this]() {
        const int ownerIndex = m_nDeleteOwnerIndex;
        if (ownerIndex >= 0)
            emit SignalRowDeleted(ownerIndex);
    });
    connect(m_pList, &QListWidget::entered, this, [this](const QModelIndex& index) { PlaceDeleteButton(index.row()); });
    connect(m_pList, &QListWidget::currentRowChanged, this, &ComboDropDownList::PlaceDeleteButton);
    m_pClearAllBtn = new zvPushButton(this, QStringLiteral("ClearAllBtn"));
    // The list is worked with the arrow keys and Return from the edit; its buttons are for the mouse.
    m_pClearAllBtn->setFocusPolicy(Qt::NoFocus);
    m_pClearAllBtn->setProperty("zvNoTabStop", true);
    m_pClearAllBtn->hide();
    layout->addWidget(m_pClearAllBtn);

    connect(m_pList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int ownerIndex = OwnerIndexAtRow(m_pList->row(item));
        hide();
        emit SignalRowChosen(ownerIndex);
    });
    connect(m_pClearAllBtn, &QPushButton::clicked, this, [this]() {
        hide();
        emit SignalClearAll();
    });
}

void ComboDropDownList::SetRows(const QList<QPair<int, QString>>& rows)
{
    // Typing that keeps every row (the first digits of a number, say) leaves the list as it is: it is only
    // reset the way a refill would leave it, since refilling thousands of rows takes a frame.
    if (rows == m_rows && m_pList->count() == m_rows.size()) {
        m_pList->setCurrentRow(-1);
        m_pDeleteBtn->hide();
        m_nDeleteOwnerIndex = -1;
        m_pList->scrollToTop();
        return;
    }
    m_rows = rows;
    Rebuild();
}

int ComboDropDownList::RowCount() const
{
    return m_rows.size();
}

int ComboDropDownList::OwnerIndexAtRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).first : -1;
}

int ComboDropDownList::CurrentOwnerIndex() const
{
    return OwnerIndexAtRow(m_pList->currentRow());
}

void ComboDropDownList::SetDeletable(bool bDeletable)
{
    if (m_bDeletable == bDeletable)
        return;
    m_bDeletable = bDeletable;
    Rebuild();
}

void ComboDropDownList::SetClearAllText(const QString& textOrKey)
{
    m_pClearAllBtn->setText(textOrKey);
    m_clearAllText.Set(textOrKey);
    m_pClearAllBtn->setVisible(!textOrKey.isEmpty() && !m_rows.isEmpty());
}

void ComboDropDownList::ShowBelow(QWidget* anchor)
{
    if (!anchor || m_rows.isEmpty()) {
        hide();
        return;
    }
    const int rowHeight = qMax(24, m_pList->sizeHintForRow(0));
    const int rows = qMin(m_rows.size(), m_nMaxRows);
    const int listHeight = rows * rowHeight + 2 * m_pList->frameWidth();
    m_pList->setFixedHeight(listHeight);
    adjustSize();
    QPoint pos = anchor->mapToGlobal(QPoint(0, anchor->height()));
    const int w = anchor->width();
    resize(w, sizeHint().height());
    bool bBelow = true;
    if (const QScreen* screen = QGuiApplication::screenAt(pos)) {
        const QRect area = screen->availableGeometry();
        if (pos.y() + height() > area.bottom()) {
            pos.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
            bBelow = false;
        }
    }
    if (bBelow) {
        // The rows keep their height; the room added lies under the last one.
        const int reach = ReachOverCutControls(anchor, QRect(pos, size()));
        if (reach > 0) {
            m_pList->setFixedHeight(listHeight + reach);
            resize(w, height() + reach);
        }
    }
    move(pos);
    // Tied to the anchor's window: Wayland places a pop-up relative to its parent surface only.
    create();
    if (QWindow* parent = anchor->window()->windowHandle())
        windowHandle()->setTransientParent(parent);
    show();
    m_pList->setFocus();
}

bool ComboDropDownList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList->viewport() && event->type() == QEvent::Leave)
        PlaceDeleteButton(m_pList->currentRow());
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;
        case Qt::Key_Escape:
            hide();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab leaves the field: the list closes first, then the editor passes the focus on.
            hide();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_pList->currentRow() >= 0) {
                const int ownerIndex = CurrentOwnerIndex();
                hide();
                emit SignalRowChosen(ownerIndex);
                return true;
            }
            hide();
            break;
        default:
            break;
        }
        // Everything else is typing meant for the owner's editor.
        if (m_pKeyTarget) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
            QApplication::sendEvent(m_pKeyTarget, &copy);
        }
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void ComboDropDownList::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit SignalClosed();
}

void ComboDropDownList::Rebuild()
{
    m_pDeleteBtn->hide();
    m_nDeleteOwnerIndex = -1;
    m_pList->clear();
    // One insertion for all rows; the owner indexes stay in m_rows. With uniform item sizes the list lays
    // every row out with the last row's height and ShowBelow measures the first: those two carry it.
    QStringList texts;
    texts.reserve(m_rows.size());
    for (const auto& row : qAsConst(m_rows))
        texts << row.second;
    m_pList->addItems(texts);
    for (QListWidgetItem* item : {m_pList->item(0), m_pList->item(m_pList->count() - 1)}) {
        if (item)
            item->setSizeHint(QSize(0, kRowHeight));
    }
    m_pClearAllBtn->setVisible(!m_clearAllText.IsEmpty() && !m_rows.isEmpty());
}

void ComboDropDownList::PlaceDeleteButton(int row)
{
    if (!m_bDeletable || row < 0 || row >= m_rows.size()) {
        m_pDeleteBtn->hide();
        m_nDeleteOwnerIndex = -1;
        return;
    }
    const QRect rect = m_pList->visualItemRect(m_pList->item(row));
    const QSize size = m_pDeleteBtn->sizeHint();
    m_pDeleteBtn->move(rect.right() - kDeleteMarginRight - size.width(), rect.center().y() - size.height() / 2 + 1);
    m_nDeleteOwnerIndex = m_rows.at(row).first;
    m_pDeleteBtn->show();
    m_pDeleteBtn->raise();
}
