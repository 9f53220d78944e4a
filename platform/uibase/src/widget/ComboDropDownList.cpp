#include "ui_base/widget/ComboDropDownList.h"

#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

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
    m_pList->installEventFilter(this);
    layout->addWidget(m_pList);
    m_pClearAllBtn = new zvPushButton(this, QStringLiteral("ClearAllBtn"));
    // The list is worked with the arrow keys and Return from the edit; its buttons are for the mouse.
    m_pClearAllBtn->setFocusPolicy(Qt::NoFocus);
    m_pClearAllBtn->setProperty("zvNoTabStop", true);
    m_pClearAllBtn->hide();
    layout->addWidget(m_pClearAllBtn);

    connect(m_pList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int ownerIndex = item->data(Qt::UserRole).toInt();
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
    m_pList->setFixedHeight(rows * rowHeight + 2 * m_pList->frameWidth());
    adjustSize();
    QPoint pos = anchor->mapToGlobal(QPoint(0, anchor->height()));
    const int w = anchor->width();
    resize(w, sizeHint().height());
    if (const QScreen* screen = QGuiApplication::screenAt(pos)) {
        const QRect area = screen->availableGeometry();
        if (pos.y() + height() > area.bottom())
            pos.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
    }
    move(pos);
    show();
    m_pList->setFocus();
}

bool ComboDropDownList::eventFilter(QObject* watched, QEvent* event)
{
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
    m_pList->clear();
    for (int row = 0; row < m_rows.size(); ++row) {
        const int ownerIndex = m_rows.at(row).first;
        auto* item = new QListWidgetItem(m_pList);
        item->setData(Qt::UserRole, ownerIndex);
        auto* rowWidget = new QWidget(m_pList);
        rowWidget->setObjectName(QStringLiteral("DropDownRow"));
        auto* rowLayout = new QHBoxLayout(rowWidget);
        rowLayout->setContentsMargins(10, 0, 6, 0);
        auto* label = new zvLabel(rowWidget, QStringLiteral("DropDownRowText"));
        label->setText(m_rows.at(row).second);
        rowLayout->addWidget(label, 1);
        if (m_bDeletable) {
            auto* deleteBtn = new zvPushButton(rowWidget, QStringLiteral("ItemDeleteBtn"));
            deleteBtn->setFocusPolicy(Qt::NoFocus);
            deleteBtn->setProperty("zvNoTabStop", true);
            deleteBtn->setToolTip(ZV_TRKEY("ui_base", "Delete"));
            connect(deleteBtn, &QPushButton::clicked, this, [this, ownerIndex]() { emit SignalRowDeleted(ownerIndex); });
            rowLayout->addWidget(deleteBtn);
        }
        item->setSizeHint(QSize(0, qMax(32, rowWidget->sizeHint().height())));
        m_pList->setItemWidget(item, rowWidget);
    }
    m_pClearAllBtn->setVisible(!m_clearAllText.IsEmpty() && !m_rows.isEmpty());
}
