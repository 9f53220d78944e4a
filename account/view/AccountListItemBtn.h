#pragma once

#include "vorn/grand_account.h"

#include <QPushButton>

class zvLabel;

// One enterprise identity in a selection list; a click reports the identity.
class AccountListItemBtn : public QPushButton
{
    Q_OBJECT
public:
    AccountListItemBtn(QWidget* parent, const QString& badgeText);

    void SetAccountInfo(const vorn::grand_account::LoginUserInfo& info);
    vorn::grand_account::LoginUserInfo AccountInfo() const { return m_info; }
    QString BadgeText() const;

    // The badge of an identity: "last login" wins over "new enterprise"; empty for neither.
    static QString BadgeFor(const vorn::grand_account::LoginUserInfo& info);

signals:
    void AccountSeleted(vorn::grand_account::LoginUserInfo info);

private:
    zvLabel* m_pNameLabel = nullptr;
    zvLabel* m_pNumTextLabel = nullptr;
    zvLabel* m_pNumLabel = nullptr;
    zvLabel* m_pRightTopLabel = nullptr;
    vorn::grand_account::LoginUserInfo m_info;
};
