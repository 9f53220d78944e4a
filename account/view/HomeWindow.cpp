/*
 * The window shown before sign-in. In embedded-SDK mode the constructor stops after the main
 * layout and the meeting-state connection, so every child getter returns null. Otherwise it stacks
 * the title bar, the login widget and a bottom row of the agreement checkbox and the share and
 * join shortcuts. Starting either shortcut disables the other one until the meeting state returns
 * to idle.
 */
#include "view/HomeWindow.h"

#include "plugin/Account.h"
#include "services/AccountUrlHelper.h"
#include "view/HomeTitleBar.h"
#include "view/LoginWidget.h"
#include "view/UserAgreementAndPrivacyPolicyCheckbox.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/widget/IconTextButton.h"
#include "ui_base/widget/zvLabel.h"
#include "vorn/event_track.h"
#include "zv_router/event_track.h"
#include "zv_router/meeting.h"

#include <QStyle>
#include <QUrl>

namespace {
const char kTag[] = "HomeWindow";
// Room for the two halves of the login area side by side.
const QSize kMinimumSize(880, 600);
} // namespace

HomeWindow::HomeWindow(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("HomeWindow"));
    m_pMainLayout = new zvVBoxLayout(this, QStringLiteral("HomeMainLayout"));
    // Connected before the embedded-SDK return, so the handler also runs when the buttons do not
    // exist; SetButtonState ignores null buttons.
    connect(zv_router::meeting::getNotifier(), &zv_router::meeting::MeetingNotifier::SignalMeetingStateChanged, this,
            &HomeWindow::OnMeetingStateChanged);
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_sdk_imbed"), false)) {
        ZV_LOG(8, kTag, "Embedded SDK mode: the home window stays empty.");
        return;
    }
    // Only the full window has the minimum size; the empty embedded one keeps none.
    setMinimumSize(kMinimumSize);

    m_pTitleBar = new HomeTitleBar(this);
    // The bar's constructor shows a maximise button, but this window hides it.
    m_pTitleBar->ShowMaxBtn(false);
    m_pTitleBar->ShowRightMargin(true);
    m_pMainLayout->addWidget(m_pTitleBar);
    m_pTitleBar->SetTargetWindow(this);

    m_pLoginWidget = new LoginWidget(this);
    // Init runs before the login widget enters the layout.
    m_pLoginWidget->Init();
    m_pMainLayout->addWidget(m_pLoginWidget, 1);

    m_pAgreementBox = new UserAgreementAndPrivacyPolicyCheckbox(this);

    m_pShareBtn = new IconTextButton(this, IconTextButton::LeftToRight, QStringLiteral("BeforeLoginShareJoinBtn"));
    m_pShareBtn->setText(QStringLiteral("account.before login share screen"));
    m_pShareBtn->SetAdaptiveTextWidth(true);
    connect(m_pShareBtn, &QPushButton::clicked, this, &HomeWindow::OnShareClicked);

    auto* separator = new zvLabel(this, QStringLiteral("SperateLine"));

    m_pJoinBtn = new IconTextButton(this, IconTextButton::LeftToRight, QStringLiteral("BeforeLoginJoinBtn"));
    m_pJoinBtn->setText(QStringLiteral("common.Join Meeting"));
    m_pJoinBtn->SetAdaptiveTextWidth(true);
    connect(m_pJoinBtn, &QPushButton::clicked, this, &HomeWindow::OnJoinClicked);

    // Made without a parent; addLayout below gives it to the main layout.
    auto* bottom = new zvHBoxLayout(nullptr, QStringLiteral("HomeBottomLayout"));
    bottom->AddHSpecing(QStringLiteral("pH20Space"));
    bottom->addWidget(m_pAgreementBox, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    bottom->addWidget(m_pShareBtn, 0, Qt::AlignVCenter);
    bottom->addWidget(separator, 0, Qt::AlignVCenter);
    bottom->addWidget(m_pJoinBtn, 0, Qt::AlignVCenter);
    bottom->AddHSpecing(QStringLiteral("pH32Space"));
    m_pMainLayout->addLayout(bottom);
    m_pMainLayout->AddVSpecing(QStringLiteral("pV12Space"));
}

HomeWindow::~HomeWindow()
{
    // At shut-down the window manager may be gone already; then there is no progress window either.
    if (AccountWindowMgr::HasInstance())
        AccountWindowMgr::GetInstance()->CloseProcessDialog(QStringLiteral("HomeWindow::~HomeWindow"));
}

// Setting the state property alone does not change the look; RefreshStyle applies the style again
// so that style rules keyed on the state take effect.
void HomeWindow::SetButtonState(IconTextButton* button, const QString& state, bool bEnabled)
{
    if (!button)
        return;
    button->setProperty("state", state);
    button->setEnabled(bEnabled);
    button->RefreshStyle();
}

void HomeWindow::OnJoinClicked()
{
    if (!Account::GetInstance()->CheckJoinMeetingAllowed())
        return;
    // Joining disables the share shortcut, not the join one, so a second flow cannot start from
    // the other button; OnMeetingStateChanged enables both again.
    SetButtonState(m_pShareBtn, QStringLiteral("disabled"), false);
    zv_router::event_track::SetAttributesValue(QStringLiteral("JoinMeetingClick_serviceType"),
                                               vorn::event_track::BuriedPointAttributesValue::notLoginJoinMeeting);
    // An empty URL starts joining without a meeting link.
    AccountUrlHelper::GetInstance()->HandleJoinMeetingUrl(QUrl());
}

void HomeWindow::OnShareClicked()
{
    if (!Account::GetInstance()->CheckJoinMeetingAllowed())
        return;
    SetButtonState(m_pJoinBtn, QStringLiteral("disabled"), false);
    zv_router::meeting::showPreMeetingDialog(zv_router::meeting::PreMeetingPageShareScreen);
}

void HomeWindow::OnMeetingStateChanged()
{
    const int32_t state = zv_router::meeting::GetMeetingState().value;
    ZV_LOG(8, kTag, "Meeting state changed[{}].", state);
    // Only the idle state re-enables the shortcuts; every other state leaves them as they are.
    if (state != zv_router::meeting::MeetingStateIdle)
        return;
    SetButtonState(m_pShareBtn, QString(), true);
    SetButtonState(m_pJoinBtn, QString(), true);
}
