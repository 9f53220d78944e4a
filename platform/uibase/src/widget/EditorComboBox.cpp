/*
 * A DropDownEditBase that keeps a current id: typing, choosing an item or SetCurrentId replaces
 * it, and the base class's hooks become signals that carry indexes and ids.
 */
#include "ui_base/widget/EditorComboBox.h"

#include "ui_base/widget/LineEdit.h"

EditorComboBox::EditorComboBox(QWidget* parent, const QString& name) : DropDownEditBase(parent, name)
{
    // Typed text becomes the id as it stands, even if it matches no item.
    connect(Editor(), &QLineEdit::textEdited, this, [this](const QString& text) { m_strCurrentId = text; });
}

void EditorComboBox::SetCurrentId(const QString& id)
{
    m_strCurrentId = id;
    // The edit shows ShownText of the id, the same form a chosen item is shown in.
    setText(ShownText(id));
}

void EditorComboBox::OnItemChosen(int index)
{
    m_strCurrentId = ItemAt(index).id;
    emit SignalItemSelected(index, m_strCurrentId);
}

void EditorComboBox::OnItemDeleted(int index, const Item& item)
{
    emit SignalItemDeleted(index, item.id);
}

void EditorComboBox::OnAllCleared()
{
    emit SignalClearAll();
}

void EditorComboBox::OnEnterPressed(int index)
{
    emit SignalEnterKeyPressed(index);
}
