#pragma once

#include "ui_base/widget/DropDownEditBase.h"

#include <QStringList>

// Line edit that offers remembered entries (e-mail addresses, numbers) as you type. With the dynamic
// property "NoNeedComboBox" set, it has no arrow button.
class CompleterComboBox : public DropDownEditBase
{
    Q_OBJECT
public:
    explicit CompleterComboBox(QWidget* parent = nullptr, const QString& name = QString());

    void SetCompleterData(const QStringList& entries);
    QStringList CompleterData() const;
    void ClearCompleterData() { ClearItems(); }

signals:
    void ItemSelected(int index);
    void DataDeleted(int index);
    void ClearAllData();
    void EnterKeyPressed(int index);

protected:
    void OnItemChosen(int index) override;
    void OnItemDeleted(int index, const Item& item) override;
    void OnAllCleared() override;
    void OnEnterPressed(int index) override;
};
