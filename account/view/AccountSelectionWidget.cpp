/*
 * Builds the enterprise selection page: a back row, a title, a default-login check box and a
 * scrolling column of AccountListItemBtn items. SetAccountList swaps in a fresh set of items for
 * each non-empty list it receives. Each item's click comes back through OnAccountSeleted, which
 * passes a usable identity and the check box state to the login helper singleton. The back button
 * only re-emits ReturnLogin.
 */
#include "view/AccountSelectionWidget.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "ui_base/translate/TrKey.h"
#include "view/AccountListItemBtn.h"
#include "view/LoginPageLayout.h"
#include "view/LoginPageParts.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/widget/zvCheckBox.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QScrollArea>

namespace {
const char kTag[] = "AccountSelectionWidget";
// Tip id given to ShowToastTip when a picked identity's status is anything other than 1.
const int kUnavailableIdentityTip = 131078;
} // namespace

AccountSelectionWidget::AccountSelectionWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountSelectionWidget"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = LoginPageLayout::Column(this);

    auto* backBtn = LoginPageParts::AddBackButtonRow(this, layout);

    m_pEnterpriseTextLbl = new zvLabel(this, QStringLiteral("EnterpriseChosenText"));
    LoginPageLayout::Title(m_pEnterpriseTextLbl);
    //: Title of the enterprise selection page.
    m_pEnterpriseTextLbl->setText(ZV_TRKEY("account", "Select enterprise"));
    layout->addWidget(m_pEnterpriseTextLbl);
    layout->AddVSpecing(QStringLiteral("pV20Space"));

    auto* checkRow = new zvHBoxLayout();
    checkRow->AddHSpecing(QStringLiteral("pH16Space"));
    m_pDefaultCheckBox = new zvCheckBox(this, QStringLiteral("NoMoreRemindCheckBox"));
    m_pDefaultCheckBox->setFocusPolicy(Qt::NoFocus);
    //: Check box on the enterprise selection page.
    m_pDefaultCheckBox->setText(ZV_TRKEY("account", "default log in this enterpise"));
    checkRow->addWidget(m_pDefaultCheckBox);
    checkRow->addStretch();
    layout->addLayout(checkRow);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("AccountListScrollArea"));
    // Resizable, so the list frame follows the viewport's width. Items then elide their names to
    // that width instead of widening the frame, and horizontal scrolling is switched off for the
    // same reason.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto* listFrame = new QFrame(scrollArea);
    listFrame->setObjectName(QStringLiteral("AccountListFrame"));
    m_pListLayout = new QVBoxLayout(listFrame);
    m_pListLayout->setContentsMargins(0, 0, 0, 0);
    m_pListLayout->setSpacing(8);
    // The stretch is the layout's only entry at first. SetAccountList inserts every item at
    // count() - 1, so the stretch always stays last.
    m_pListLayout->addStretch();
    scrollArea->setWidget(listFrame);
    layout->addWidget(scrollArea, 1);

    connect(backBtn, &QPushButton::clicked, this, &AccountSelectionWidget::ReturnLogin);
}

void AccountSelectionWidget::SetAccountList(const QList<vorn::grand_account::LoginUserInfo>& list)
{
    // An empty list leaves the current items where they are rather than blanking the page.
    if (!m_pListLayout || list.isEmpty())
        return;
    // deleteLater hands destruction to the event loop, so an item is not freed while a call into
    // it may still be on the stack. hide takes it out of view in the meantime.
    for (AccountListItemBtn* button : qAsConst(m_listItemBtns)) {
        button->hide();
        button->deleteLater();
    }
    m_listItemBtns.clear();
    // New items belong to the list frame inside the scroll area, which is the widget that owns
    // m_pListLayout.
    QWidget* listWidget = m_pListLayout->parentWidget();
    for (const vorn::grand_account::LoginUserInfo& info : list) {
        ZV_LOG(8, kTag, "select enterprise,party name:{},fisrt login:{},last login:{}", info.partyName,
               info.isFirstLogin, info.isLastLogin);
        // The badge is chosen before construction because the constructor styles the item from it.
        // For example, an identity with both isFirstLogin and isLastLogin set gets the last-login
        // badge.
        auto* button = new AccountListItemBtn(listWidget, AccountListItemBtn::BadgeFor(info));
        button->SetAccountInfo(info);
        connect(button, &AccountListItemBtn::AccountSeleted, this, &AccountSelectionWidget::OnAccountSeleted);
        // Before the trailing stretch, so that items stay at the top.
        m_pListLayout->insertWidget(m_pListLayout->count() - 1, button);
        m_listItemBtns.append(button);
    }
}

void AccountSelectionWidget::OnAccountSeleted(vorn::grand_account::LoginUserInfo info)
{
    // A blocked login ignores the click entirely; the check box is read only when the choice goes
    // ahead.
    if (Account::GetInstance()->CheckLoginBlocked())
        return;
    // Only status 1 goes to the login helper. Any other status is logged, a tip is shown and the
    // page stays as it is.
    if (info.status == 1) {
        // The engine shows the choice's progress with it.
        AccountLoginHelper::GetInstance()->SetEnterprise(info, m_pDefaultCheckBox->isChecked());
        return;
    }
    ZV_LOG(4, kTag, "Identity of {} is not usable, status[{}].", info.partyName, info.status);
    ShowToastTip(kUnavailableIdentityTip, 0);
}
