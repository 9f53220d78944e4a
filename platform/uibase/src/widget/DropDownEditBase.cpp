/*
 * Combines a LineEdit, a checkable arrow button embedded in it and a ComboDropDownList pop-up made
 * only when first needed into an editable drop-down. m_items is the one source of rows: each
 * change to it calls RefreshRows, which copies the matching items into the pop-up if one exists.
 * Choosing, deleting and clearing in the pop-up, and Enter in the edit, are passed to hooks that
 * subclasses override. Deletability, clear-all text and pop-up name are stored and applied when
 * the pop-up is made, so they can be set in any order.
 */
#include "ui_base/widget/DropDownEditBase.h"

#include "ui_base/widget/AccessibilityHelper.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvPushButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

DropDownEditBase::DropDownEditBase(QWidget* parent, const QString& name) : QFrame(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pEdit = new LineEdit(this, QStringLiteral("DropDownEdit"));
    layout->addWidget(m_pEdit);
    m_pArrowBtn = new zvPushButton(m_pEdit, QStringLiteral("DropDownArrowBtn"));
    // The Down key opens the list from the edit, so the arrow needs no tab stop of its own.
    m_pArrowBtn->setFocusPolicy(Qt::NoFocus);
    m_pArrowBtn->setProperty("zvNoTabStop", true);
    m_pArrowBtn->setToolTip(ZV_TRKEY("ui_base", "Show the list"));
    m_pArrowBtn->setCheckable(true);
    // Checked while the list is open: a button that opens a list, not a check box.
    AccessibilityHelper::SetRole(m_pArrowBtn, QAccessible::ButtonDropDown);
    // Announces a change of the expanded state on each toggle; RoleAccessible reports expanded
    // from isChecked for ButtonDropDown buttons.
    connect(m_pArrowBtn, &QPushButton::toggled, this, [this]() {
        QAccessible::State changed;
        changed.expanded = true;
        QAccessibleStateChangeEvent event(m_pArrowBtn, changed);
        QAccessible::updateAccessibility(&event);
    });
    // Placed inside the edit, whose Relayout sets text margins so typed text does not run under
    // the arrow.
    m_pEdit->AddWidget(m_pArrowBtn);
    // Focus given to the frame goes to the edit, where eventFilter sees the keys.
    setFocusProxy(m_pEdit);

    // Lets eventFilter see Enter, Down and mouse presses before the edit handles them.
    m_pEdit->installEventFilter(this);

    connect(m_pEdit, &QLineEdit::textChanged, this, &DropDownEditBase::textChanged);
    connect(m_pEdit, &QLineEdit::textEdited, this, &DropDownEditBase::OnTextEdited);
    connect(m_pArrowBtn, &QPushButton::clicked, this, [this]() {
        if (IsDropDownVisible())
            HideDropDown();
        else
            ShowDropDown();
    });
}

ComboDropDownList* DropDownEditBase::DropDown() const
{
    // Made when first needed: most boxes are shown many times before their list opens, if it ever does.
    if (!m_pDropDown)
        const_cast<DropDownEditBase*>(this)->CreateDropDown();
    return m_pDropDown;
}

void DropDownEditBase::CreateDropDown()
{
    // Owned here: the pop-up is a window of its own and has no Qt parent.
    m_pDropDown = new ComboDropDownList(m_pEdit);
    if (!m_strDropDownName.isNull())
        m_pDropDown->setObjectName(m_strDropDownName);
    // With no Qt parent the pop-up would outlive the box; this deletes it when the box is
    // destroyed.
    connect(this, &QObject::destroyed, m_pDropDown, &QObject::deleteLater);
    m_pDropDown->SetDeletable(m_bDeletable);
    if (!m_strClearAllText.isEmpty())
        m_pDropDown->SetClearAllText(m_strClearAllText);
    // The new list starts with every item, unfiltered.
    RefreshRows(QString());

    // Keeps the arrow unchecked when the pop-up closes on its own side.
    connect(m_pDropDown, &ComboDropDownList::SignalClosed, this, [this]() { m_pArrowBtn->setChecked(false); });
    connect(m_pDropDown, &ComboDropDownList::SignalRowChosen, this, [this](int index) {
        // Row indexes are indexes into m_items (RefreshRows pairs each row with its item index),
        // so an out-of-range index is ignored.
        if (index < 0 || index >= m_items.size())
            return;
        // The edit shows ShownText of the id, not the row text, so Enter can later match it again.
        m_pEdit->setText(ShownText(m_items.at(index).id));
        OnItemChosen(index);
    });
    connect(m_pDropDown, &ComboDropDownList::SignalRowDeleted, this, [this](int index) {
        if (index < 0 || index >= m_items.size())
            return;
        // Removed before RefreshRows so the list is rebuilt without it; later items move down one
        // index, and the hook still gets the removed item.
        const Item item = m_items.takeAt(index);
        RefreshRows(QString());
        // A list emptied by deleting is closed rather than left open without rows.
        if (m_items.isEmpty())
            HideDropDown();
        OnItemDeleted(index, item);
    });
    connect(m_pDropDown, &ComboDropDownList::SignalClearAll, this, [this]() {
        m_items.clear();
        RefreshRows(QString());
        OnAllCleared();
    });
}

void DropDownEditBase::SetItems(const QList<Item>& items)
{
    m_items = items;
    RefreshRows(QString());
}

void DropDownEditBase::AddItem(const QString& id, const QString& text)
{
    m_items.append(Item{id, text});
    RefreshRows(QString());
}

void DropDownEditBase::ClearItems()
{
    m_items.clear();
    RefreshRows(QString());
    HideDropDown();
}

DropDownEditBase::Item DropDownEditBase::ItemAt(int index) const
{
    // Out of range, such as -1, gives a default Item with empty id and text instead of failing.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : Item{};
}

// Linear search; with duplicate ids the first index is returned, and -1 when none matches.
int DropDownEditBase::IndexOfId(const QString& id) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return i;
    }
    return -1;
}

QString DropDownEditBase::text() const
{
    return m_pEdit->text();
}

void DropDownEditBase::setText(const QString& text)
{
    m_pEdit->setText(text);
}

void DropDownEditBase::clear()
{
    m_pEdit->clear();
}

void DropDownEditBase::setPlaceholderText(const QString& textOrKey)
{
    m_pEdit->setPlaceholderText(textOrKey);
}

void DropDownEditBase::setToolTip(const QString& textOrKey)
{
    // m_toolTip records whether the argument was a translation key, so changeEvent can translate
    // it again.
    QFrame::setToolTip(m_toolTip.Set(textOrKey));
}

void DropDownEditBase::changeEvent(QEvent* event)
{
    // Only key tool tips are re-read on a language change; plain text stays as set.
    if (event->type() == QEvent::LanguageChange && m_toolTip.IsKey())
        QFrame::setToolTip(m_toolTip.Text());
    QFrame::changeEvent(event);
}

void DropDownEditBase::setMaxLength(int length)
{
    m_pEdit->setMaxLength(length);
}

void DropDownEditBase::setValidator(const QValidator* validator)
{
    m_pEdit->setValidator(validator);
}

// When not editable, eventFilter opens the list on a left press and OnTextEdited ignores typing.
void DropDownEditBase::SetEditable(bool bEditable)
{
    m_bEditable = bEditable;
    m_pEdit->setReadOnly(!bEditable);
    m_pEdit->setCursor(bEditable ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void DropDownEditBase::SetItemsDeletable(bool bDeletable)
{
    // Kept for a pop-up made later and applied at once to an existing one; the next two setters do
    // the same.
    m_bDeletable = bDeletable;
    if (m_pDropDown)
        m_pDropDown->SetDeletable(bDeletable);
}

void DropDownEditBase::SetClearAllText(const QString& textOrKey)
{
    m_strClearAllText = textOrKey;
    if (m_pDropDown)
        m_pDropDown->SetClearAllText(textOrKey);
}

void DropDownEditBase::SetDropDownName(const QString& name)
{
    m_strDropDownName = name;
    if (m_pDropDown)
        m_pDropDown->setObjectName(name);
}

void DropDownEditBase::SetArrowVisible(bool bVisible)
{
    m_pArrowBtn->setVisible(bVisible);
}

void DropDownEditBase::SetLeftWidget(QWidget* widget)
{
    m_pEdit->SetLeftWidget(widget);
}

void DropDownEditBase::ShowDropDown()
{
    // Emitted before the rows are refreshed, so listeners can still change the items.
    emit SignalAboutToShowDropDown();
    if (!m_pDropDown)
        CreateDropDown();
    // Refreshed unfiltered: opening by arrow, Down key or click lists every item, whatever the
    // edit holds.
    RefreshRows(QString());
    // With no rows the pop-up stays hidden and the arrow is not checked here.
    if (m_pDropDown->RowCount() == 0)
        return;
    m_pArrowBtn->setChecked(true);
    m_pDropDown->ShowBelow(this);
}

void DropDownEditBase::HideDropDown()
{
    if (m_pDropDown)
        m_pDropDown->hide();
    m_pArrowBtn->setChecked(false);
}

bool DropDownEditBase::IsDropDownVisible() const
{
    return m_pDropDown && m_pDropDown->isVisible();
}

QString DropDownEditBase::DisplayText(const QString& id)
{
    // Drops everything up to and including the first blank: "12 Apple" gives "Apple", "Apple"
    // stays "Apple".
    const int blank = id.indexOf(QLatin1Char(' '));
    return blank >= 0 ? id.mid(blank + 1) : id;
}

bool DropDownEditBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int index = -1;
                // Exact, case-sensitive match of each item's shown text against the edit; the
                // first match wins and -1 is passed when none matches.
                for (int i = 0; i < m_items.size() && index < 0; ++i) {
                    if (ShownText(m_items.at(i).id) == m_pEdit->text())
                        index = i;
                }
                // Enter is not consumed: after the hook the key still reaches the edit.
                OnEnterPressed(index);
            } else if (key->key() == Qt::Key_Down && !IsDropDownVisible()) {
                ShowDropDown();
                // Consumed only when it opened the list; with the list already open the key goes
                // on to the edit.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress && !m_bEditable) {
            // In read-only mode a left press anywhere on the edit opens the list instead of
            // placing the cursor.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                ShowDropDown();
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void DropDownEditBase::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Checked on each show, so the dynamic property may be set after construction.
    if (property("NoNeedComboBox").toBool())
        m_pArrowBtn->hide();
}

void DropDownEditBase::RefreshRows(const QString& filter)
{
    // Without a list there is nothing to fill; it takes the rows when it is made.
    if (!m_pDropDown)
        return;
    // Each row pairs its index in m_items with the item text, so rows picked from a filtered list
    // map back to the right item; with shown texts "Apple" and "Pear" and filter "ea", the only
    // row is (1, text of the second item).
    QList<QPair<int, QString>> rows;
    for (int i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items.at(i);
        if (filter.isEmpty() || ShownText(item.id).contains(filter, Qt::CaseInsensitive))
            rows.append(qMakePair(i, item.text));
    }
    m_pDropDown->SetRows(rows);
}

void DropDownEditBase::OnTextEdited(const QString& text)
{
    // textEdited comes only from user edits, so setText never opens or filters the list.
    if (!m_bEditable)
        return;
    if (!m_pDropDown) {
        // Nothing to filter or close while the text is empty and no list was ever made.
        if (text.isEmpty() || m_items.isEmpty())
            return;
        CreateDropDown();
    }
    RefreshRows(text);
    // Clearing the edit or filtering away every row closes the list.
    if (text.isEmpty() || m_pDropDown->RowCount() == 0) {
        HideDropDown();
        return;
    }
    // Not opened while this box itself is hidden; once open it is only refreshed as typing goes
    // on.
    if (!IsDropDownVisible() && isVisible()) {
        m_pArrowBtn->setChecked(true);
        m_pDropDown->ShowBelow(this);
    }
}
