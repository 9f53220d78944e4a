#pragma once

#include "ui_base/translate/TranslatableText.h"

#include <QFrame>
#include <QList>
#include <QPair>
#include <QPointer>

class ComboDropDownList;
class LineEdit;
class QValidator;
class zvPushButton;

// Common part of EditorComboBox and CompleterComboBox: an editor with an arrow button and a drop-down of
// items. Items have an id and a text; the list shows the texts, the editor shows ShownText(id). Typing
// filters the list by ShownText of each id (case-insensitive).
class DropDownEditBase : public QFrame
{
    Q_OBJECT
public:
    struct Item
    {
        QString id;
        QString text;
    };

    explicit DropDownEditBase(QWidget* parent = nullptr, const QString& name = QString());

    void SetItems(const QList<Item>& items);
    void AddItem(const QString& id, const QString& text);
    void ClearItems();
    int Count() const { return m_items.size(); }
    Item ItemAt(int index) const;
    // Index of the first item whose id is `id`, or -1.
    int IndexOfId(const QString& id) const;

    QString text() const;
    void setText(const QString& text);
    void clear();
    void setPlaceholderText(const QString& textOrKey);
    // The box's tool tip (and so its screen-reader description), a text or a translation key.
    void setToolTip(const QString& textOrKey);
    void setMaxLength(int length);
    void setValidator(const QValidator* validator);

    void SetEditable(bool bEditable);
    bool IsEditable() const { return m_bEditable; }
    void SetItemsDeletable(bool bDeletable);
    // Text of the "clear all" entry at the bottom of the list; empty: no such entry.
    void SetClearAllText(const QString& textOrKey);
    // Object name of the drop-down window (style sheets).
    void SetDropDownName(const QString& name);
    // Name of the window this box belongs to; kept for the host's window bookkeeping.
    void SetWindowName(const QString& name) { m_strWindowName = name; }
    QString WindowName() const { return m_strWindowName; }
    void SetArrowVisible(bool bVisible);
    void SetLeftWidget(QWidget* widget);

    void ShowDropDown();
    void HideDropDown();
    bool IsDropDownVisible() const;
    LineEdit* Editor() const { return m_pEdit; }
    // The drop-down window, made on first use.
    ComboDropDownList* DropDown() const;

    // The part of an id after its first blank, or the whole id when it has none ("+86 138..." -> "138...").
    static QString DisplayText(const QString& id);
    // Whether the editor shows DisplayText(id) (default) or the whole id.
    void SetShowIdAfterFirstBlank(bool bAfterBlank) { m_bAfterBlank = bAfterBlank; }
    QString ShownText(const QString& id) const { return m_bAfterBlank ? DisplayText(id) : id; }

signals:
    void textChanged(const QString& text);
    // Just before the list opens: an owner that fills the items on demand does it here.
    void SignalAboutToShowDropDown();

protected:
    // Hooks for the subclasses' own signals; indexes are positions in the item list.
    virtual void OnItemChosen(int index) = 0;
    virtual void OnItemDeleted(int index, const Item& item) = 0;
    virtual void OnAllCleared() = 0;
    virtual void OnEnterPressed(int index) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateDropDown();
    void RefreshRows(const QString& filter);
    void OnTextEdited(const QString& text);

    LineEdit* m_pEdit = nullptr;
    zvPushButton* m_pArrowBtn = nullptr;
    ComboDropDownList* m_pDropDown = nullptr;
    QList<Item> m_items;
    QString m_strWindowName;
    TranslatableText m_toolTip;
    // Kept for the drop-down, which is made when first needed.
    QString m_strDropDownName;
    QString m_strClearAllText;
    bool m_bDeletable = false;
    bool m_bEditable = true;
    bool m_bAfterBlank = true;
};
