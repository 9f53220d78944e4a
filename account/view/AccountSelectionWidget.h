#pragma once

#include "vorn/grand_account.h"

#include <QList>
#include <QWidget>

class AccountListItemBtn;
class QVBoxLayout;
class zvCheckBox;
class zvLabel;

// The page that lists the enterprises of one identity after a login and lets the user pick one.
class AccountSelectionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AccountSelectionWidget(QWidget* parent = nullptr);

    void SetAccountList(const QList<vorn::grand_account::LoginUserInfo>& list);
    QList<AccountListItemBtn*> ItemButtons() const { return m_listItemBtns; }

signals:
    void ReturnLogin();
    void SelectAccount(vorn::grand_account::LoginUserInfo account, bool recordId);

public slots:
    void OnAccountSeleted(vorn::grand_account::LoginUserInfo info);

private:
    zvLabel* m_pEnterpriseTextLbl = nullptr;
    QVBoxLayout* m_pListLayout = nullptr;
    QList<AccountListItemBtn*> m_listItemBtns;
    zvCheckBox* m_pDefaultCheckBox = nullptr;
};
