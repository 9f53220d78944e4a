#pragma once

#include "ui_base/widget/DropDownEditBase.h"

// Editable box with a drop-down of (id, text) items, e.g. saved accounts "+86 13800000000" or calling codes.
// The editor shows the part of the current id after its first blank.
class EditorComboBox : public DropDownEditBase
{
    Q_OBJECT
public:
    explicit EditorComboBox(QWidget* parent = nullptr, const QString& name = QString());

    // Shows DisplayText(id) in the editor and remembers the id.
    void SetCurrentId(const QString& id);
    // The id last set or chosen; after typing, the typed text.
    QString CurrentId() const { return m_strCurrentId; }

signals:
    void SignalItemSelected(int index, const QString& id);
    // Return or Enter in the editor: the index of the item whose shown text equals the editor's, or -1.
    void SignalEnterKeyPressed(int index);
    // The item was removed from the list by its delete button.
    void SignalItemDeleted(int index, const QString& id);
    // Every item was removed by the "clear all" entry.
    void SignalClearAll();

protected:
    void OnItemChosen(int index) override;
    void OnItemDeleted(int index, const Item& item) override;
    void OnAllCleared() override;
    void OnEnterPressed(int index) override;

private:
    QString m_strCurrentId;
};
