/*
 * Builds the first sign-in page: a top frame whose stacked layout holds one page per login way, an
 * "Others" divider, and the LoginWayWidget row of way buttons below it. LoginWayWidget fills the
 * stack through InitLoginWays at construction and again each time AccountLoginHelper reports that
 * the histories are loaded. A button click in that row switches the stack to the page it hands
 * over. Its button-count signal hides or shows the divider.
 */
#include "view/CloudLoginWidget.h"

#include "login/AccountLoginHelper.h"
#include "ui_base/translate/TrKey.h"
#include "view/LoginWayWidget.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/widget/UICommon.h"
#include "ui_base/widget/zvLabel.h"

CloudLoginWidget::CloudLoginWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CloudLoginWidget"));
    auto* layout = new zvVBoxLayout(this, QStringLiteral("CloudLoginLayout"));

    // The stacked layout lives on the top frame, so the pages LoginWayWidget adds take the space
    // above the stretch.
    m_pTopFrame = new QFrame(this);
    m_pTopFrame->setObjectName(QStringLiteral("TopFrame"));
    m_pLoginWayStack = new zvStackedLayout(m_pTopFrame, QStringLiteral("LoginWayStack"));

    m_pMidLine = new QFrame(this);
    m_pMidLine->setObjectName(QStringLiteral("MidLine"));
    auto* midLayout = new zvHBoxLayout(m_pMidLine, QStringLiteral("MidLineLayout"));
    auto* leftLine = new zvLabel(m_pMidLine, QStringLiteral("HLine"));
    auto* otherLbl = new zvLabel(m_pMidLine, QStringLiteral("OtherLbl"));
    //: Divider above the buttons of the other ways to sign in.
    otherLbl->setText(ZV_TRKEY("account", "Others"));
    otherLbl->setAlignment(Qt::AlignCenter);
    auto* rightLine = new zvLabel(m_pMidLine, QStringLiteral("HLine"));
    // Both side lines get stretch 1 and the label 0, so the lines share the leftover width equally
    // and the text stays centred.
    midLayout->addWidget(leftLine, 1, Qt::AlignVCenter);
    midLayout->addWidget(otherLbl, 0, Qt::AlignVCenter);
    midLayout->addWidget(rightLine, 1, Qt::AlignVCenter);

    m_pLoginWayWidget = new LoginWayWidget(this);

    layout->addWidget(m_pTopFrame);
    layout->addStretch(1);
    layout->addWidget(m_pMidLine);
    layout->AddVSpecing(QStringLiteral("pV24Space"));
    layout->addWidget(m_pLoginWayWidget);
    layout->AddVSpecing(QStringLiteral("pV28Space"));

    // Each login-way button sends the page it stands for, and the stack shows that page.
    connect(m_pLoginWayWidget, &LoginWayWidget::SignalBtnClick, this, &CloudLoginWidget::SlotCurrentPageChanged);
    connect(m_pLoginWayWidget, &LoginWayWidget::SignalRefreshAllBtn, this, &CloudLoginWidget::SlotRefreshAllBtn);
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLoadHistorysDone, this,
            &CloudLoginWidget::SlotHistoryDone);
    // The stack only exists from the lines above, so the ways can be filled in only now;
    // SlotHistoryDone repeats this once the saved histories arrive.
    m_pLoginWayWidget->InitLoginWays(m_pLoginWayStack);
}

void CloudLoginWidget::setVisible(bool visible)
{
    // Hiding always goes through; a show is dropped when UICommon_ShowsWithParent(this) returns
    // true.
    if (visible && UICommon_ShowsWithParent(this))
        return;
    QFrame::setVisible(visible);
}

void CloudLoginWidget::SlotCurrentPageChanged(QWidget* pWidget)
{
    // A null page leaves the stack on its current page.
    if (!pWidget)
        return;
    m_pLoginWayStack->SetCurrentPage(pWidget);
}

void CloudLoginWidget::FocusCurrentPage()
{
    // Only a non-null page mapped to the current way gets focus; otherwise nothing happens.
    if (LoginPageBase* page = m_pLoginWayWidget->Pages().value(m_pLoginWayWidget->CurrentWay()))
        page->FocusFirstField();
}

void CloudLoginWidget::SlotHistoryDone()
{
    m_pLoginWayWidget->InitLoginWays(m_pLoginWayStack);
}

void CloudLoginWidget::SlotRefreshAllBtn(int nBtnSize)
{
    // With no buttons left (count 0 or less) the divider has nothing to divide and is hidden; it
    // is shown again only if it was hidden.
    if (nBtnSize < 1)
        m_pMidLine->hide();
    else if (m_pMidLine->isHidden())
        m_pMidLine->show();
}
