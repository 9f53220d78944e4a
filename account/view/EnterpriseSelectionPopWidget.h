/*
 * Declares the enterprise-switching pop-up content, whose list grows with its identities up to
 * kMaxListHeight pixels and scrolls beyond that.
 */
#pragma once

#include "ui_base/widget/CPopContentWidget.h"
#include "vorn/grand_account.h"

#include <QList>

class AccountListItemBtn;
class QScrollArea;
class QVBoxLayout;

// Pop-up list of the signed-in user's enterprise identities, shown by other plugins, through which the
// user switches enterprise.
class EnterpriseSelectionPopWidget : public CPopContentWidget
{
    Q_OBJECT
public:
    // The cap UpdateHeight applies to the scroll area's height.
    static constexpr int kMaxListHeight = 312;

    explicit EnterpriseSelectionPopWidget(QWidget* parent = nullptr);

    void RefreshList();
    void UpdateHeight() override;
    void RefreshContent() override;
    // The pointers stay valid only until the next RefreshList hands them to deleteLater.
    QList<AccountListItemBtn*> ItemButtons() const { return m_listItemBtns; }

public slots:
    void OnAccountSeleted(vorn::grand_account::LoginUserInfo info);
    void OnLogout();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QFrame* m_pMainFrame = nullptr;
    QFrame* m_pListFrame = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QVBoxLayout* m_pListLayout = nullptr;
    // The list's buttons in layout order, replaced on each RefreshList.
    QList<AccountListItemBtn*> m_listItemBtns;
};
