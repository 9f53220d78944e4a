/*
 * Builds the pop-up's scrollable list of enterprise identity buttons from the login helper's
 * account list, and rebuilds it whenever the ability helper's account info or the plugin's
 * additional account info changes. UpdateHeight fits the scroll area to the list, capped at
 * kMaxListHeight, and reports the height to the pop-up host. A chosen button closes the pop-up if
 * it is the current identity, hands it to the login helper if its status is 1, and otherwise shows
 * a toast. A logout or any hide also asks the host to close the pop-up.
 */
#include "view/EnterpriseSelectionPopWidget.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "view/AccountListItemBtn.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const char kTag[] = "EnterpriseSelectionPopWidget";
const int kUnavailableIdentityTip = 131078;
} // namespace

EnterpriseSelectionPopWidget::EnterpriseSelectionPopWidget(QWidget* parent)
    : CPopContentWidget(parent, -1, QStringLiteral("CPopContentWidget"))
{
    setObjectName(QStringLiteral("EnterpriseSelectionPopWidget"));
    setWindowTitle(QStringLiteral("EnterpriseSelectionPopWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pMainFrame = new QFrame(this);
    m_pMainFrame->setObjectName(QStringLiteral("MainFrame"));
    outer->addWidget(m_pMainFrame);
    auto* mainLayout = new QVBoxLayout(m_pMainFrame);
    mainLayout->setContentsMargins(0, 20, 0, 20);

    m_pScrollArea = new QScrollArea(m_pMainFrame);
    m_pScrollArea->setObjectName(QStringLiteral("AccountListScrollArea"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pListFrame = new QFrame(m_pScrollArea);
    m_pListFrame->setObjectName(QStringLiteral("AccountListFrame"));
    m_pListLayout = new QVBoxLayout(m_pListFrame);
    m_pListLayout->setContentsMargins(12, 0, 12, 0);
    m_pListLayout->setSpacing(8);
    m_pScrollArea->setWidget(m_pListFrame);
    mainLayout->addWidget(m_pScrollArea);

    connect(AccountAbilityHelper::GetInstance(), &AccountAbilityHelper::signalAccountInfoChanged, this,
            &EnterpriseSelectionPopWidget::RefreshList);
    connect(Account::GetInstance(), &Account::signalAccountAdditionalInfoChanged, this,
            &EnterpriseSelectionPopWidget::RefreshList);
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLogoutDone, this,
            &EnterpriseSelectionPopWidget::OnLogout);
}

void EnterpriseSelectionPopWidget::RefreshList()
{
    const QList<vorn::grand_account::LoginUserInfo> list = AccountLoginHelper::GetInstance()->GetAccountList();
    // With no layout or an empty account list, the buttons already shown stay as they are.
    if (!m_pListLayout || list.isEmpty())
        return;
    // hide takes each old button out of the layout at once, and deleteLater lets a button whose
    // signal is still being handled return before it is destroyed.
    for (AccountListItemBtn* button : qAsConst(m_listItemBtns)) {
        button->hide();
        button->deleteLater();
    }
    m_listItemBtns.clear();
    for (const vorn::grand_account::LoginUserInfo& info : list) {
        ZV_LOG(8, kTag, "select enterprise,party name:{},fisrt login:{},last login:{}", info.partyName,
               info.isFirstLogin, info.isLastLogin);
        auto* button = new AccountListItemBtn(m_pListFrame, AccountListItemBtn::BadgeFor(info));
        button->SetAccountInfo(info);
        connect(button, &AccountListItemBtn::AccountSeleted, this, &EnterpriseSelectionPopWidget::OnAccountSeleted);
        m_pListLayout->addWidget(button);
        m_listItemBtns.append(button);
    }
}

void EnterpriseSelectionPopWidget::UpdateHeight()
{
    // Activating the layout first makes the list frame's size hint include the buttons RefreshList
    // just added.
    m_pListLayout->activate();
    // For example, a list hint of 500 gives h = 312, a main frame of 352 (its 20 px top and 20 px
    // bottom margins added), and a suggested height of 336.
    const int h = qMin(m_pListFrame->sizeHint().height(), kMaxListHeight);
    m_pScrollArea->setFixedHeight(h);
    m_pMainFrame->setFixedHeight(h + 40);
    setSuggestHeight(h + 24);
    emit SignalContentHeightChange(h + 24);
}

void EnterpriseSelectionPopWidget::RefreshContent()
{
    RefreshList();
}

void EnterpriseSelectionPopWidget::OnAccountSeleted(vorn::grand_account::LoginUserInfo info)
{
    const vorn::grand_account::LoginUserInfo current = AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo();
    // An empty account id never matches, so two identities that both lack an id are not taken for
    // the current one.
    if (!info.accountId.empty() && info.accountId == current.accountId) {
        emit SignalClosePopWindow();
        return;
    }
    // Only status 1 goes on to the switch; the log below treats every other status as not usable.
    if (info.status == 1) {
        // The engine shows the choice's progress with it.
        AccountLoginHelper::GetInstance()->SetEnterprise(info, false);
        return;
    }
    ZV_LOG(4, kTag, "Identity of {} is not usable, status[{}].", info.partyName, info.status);
    ShowToastTip(kUnavailableIdentityTip, 0);
}

void EnterpriseSelectionPopWidget::OnLogout()
{
    emit SignalClosePopWindow();
}

void EnterpriseSelectionPopWidget::hideEvent(QHideEvent* event)
{
    CPopContentWidget::hideEvent(event);
    // However the pop-up is hidden, the host is told to close it, so the host's window does not
    // stay open around hidden content.
    emit SignalClosePopWindow();
}
