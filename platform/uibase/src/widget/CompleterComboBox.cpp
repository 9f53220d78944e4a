/*
 * Fills a DropDownEditBase with plain strings, each used as both id and row text, and turns the
 * base class's hooks for choosing, deleting, clearing and Enter into signals; rows can be deleted
 * from the start.
 */
#include "ui_base/widget/CompleterComboBox.h"

CompleterComboBox::CompleterComboBox(QWidget* parent, const QString& name) : DropDownEditBase(parent, name)
{
    SetItemsDeletable(true);
    SetShowIdAfterFirstBlank(false);
}

void CompleterComboBox::SetCompleterData(const QStringList& entries)
{
    QList<Item> items;
    for (const QString& entry : entries)
        items.append(Item{entry, entry});
    SetItems(items);
}

QStringList CompleterComboBox::CompleterData() const
{
    QStringList entries;
    for (int i = 0; i < Count(); ++i)
        entries << ItemAt(i).id;
    return entries;
}

void CompleterComboBox::OnItemChosen(int index)
{
    emit ItemSelected(index);
}

void CompleterComboBox::OnItemDeleted(int index, const Item& item)
{
    Q_UNUSED(item)
    emit DataDeleted(index);
}

void CompleterComboBox::OnAllCleared()
{
    emit ClearAllData();
}

void CompleterComboBox::OnEnterPressed(int index)
{
    emit EnterKeyPressed(index);
}
