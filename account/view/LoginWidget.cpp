/*
 * Builds the home window's login area and decides which page of its right-hand stack is on top.
 * The constructor lays out a left column with the broadcast banner and the animation label, and a
 * right frame whose stacked layout starts with only the cloud login page. The other pages are made
 * by MadePage the first time they are asked for and go into the same stack. The slots that pick a
 * page are reached only through the signals Init connects, and every page change runs through
 * SetCurrentPage, which also queues a focus move into the new page. The banner's text, visibility
 * and closed state are shared by UpdateBroadcastTip, ShowBanner and OnBroadcastTipClosed through
 * m_strBannerMsgId and m_bBannerClosed.
 */
#include "view/LoginWidget.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountAbilityHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "view/AccountSelectionWidget.h"
#include "view/BindAccountWidget.h"
#include "view/CloudLoginWidget.h"
#include "view/CloudMovieLabel.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/LoginPageParts.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/SetPasswordPage.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalMaskWidget.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/BroadcastTip.h"
#include "ui_base/widget/zvDragWidget.h"
#include "zv_router/account.h"
#include "zv_router/ztms.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {

const char kTag[] = "LoginWidget";
// PublicEnv key holding the id of the banner message the user closed last; a message in "ONCE"
// mode with that id stays hidden on later updates, across runs of the widget.
const char kClosedMsgIdKey[] = "general.home_closed_text_msg_id";
// Tip code for the toast AccountLoaded shows when the engine has no available account;
// ConvertToTip turns it into the toast's text.
const int kNoAvailableIdentityTip = 0x20006;
// The only code OnQueryThirdPartyAuthInfoFinished treats as success; any other code is logged and
// shown as a toast.
const int kResultOk = 900200;

// Shortcut to the login helper singleton, whose signals drive most of the page changes here.
AccountLoginHelper* Engine()
{
    return AccountLoginHelper::GetInstance();
}

} // namespace

LoginWidget::LoginWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LoginWidget"));
    setFocusPolicy(Qt::ClickFocus);
    auto* mainLayout = new zvVBoxLayout(this, QStringLiteral("LoginMainLayout"));
    auto* dragWidget = new zvDragWidget(this, QStringLiteral("LoginDragWidget"));
    mainLayout->addWidget(dragWidget, 1);
    auto* dragLayout = new zvHBoxLayout(dragWidget, QStringLiteral("LoginDragLayout"));
    // Breathing room between the window's edges and the two halves.
    dragLayout->setContentsMargins(24, 0, 40, 8);
    dragLayout->setAlignment(Qt::AlignHCenter);

    auto* leftFrame = new QFrame(dragWidget);
    leftFrame->setObjectName(QStringLiteral("LeftContentFrame"));
    auto* leftLayout = new zvVBoxLayout(leftFrame, QStringLiteral("LeftContentLayout"));
    m_pBroadcastTip = new BroadcastTip(leftFrame, QStringLiteral("HomeBroadcastTip"));
    // The banner keeps its space in the layout while hidden, so the animation frame below it does
    // not jump each time the banner appears or disappears.
    QSizePolicy bannerPolicy = m_pBroadcastTip->sizePolicy();
    bannerPolicy.setRetainSizeWhenHidden(true);
    m_pBroadcastTip->setSizePolicy(bannerPolicy);
    m_pBroadcastTip->hide();
    // m_pBroadcastTip is a QPointer, so the raw pointer is taken with data() for the connection.
    connect(m_pBroadcastTip.data(), &BroadcastTip::CloseTip, this, &LoginWidget::OnBroadcastTipClosed);
    auto* movieFrame = new QFrame(leftFrame);
    movieFrame->setObjectName(QStringLiteral("MovieFrame"));
    auto* movieLayout = new zvVBoxLayout(movieFrame);
    m_pMovieLabel = new CloudMovieLabel(movieFrame);
    movieLayout->addWidget(m_pMovieLabel, 0, Qt::AlignCenter);
    leftLayout->addWidget(m_pBroadcastTip, 0, Qt::AlignHCenter);
    leftLayout->addWidget(movieFrame, 0, Qt::AlignHCenter);
    leftLayout->addStretch(1);

    m_pRightFrame = new QFrame(dragWidget);
    m_pRightFrame->setObjectName(QStringLiteral("RightContentFrame"));
    m_pStackedLayout = new zvStackedLayout(m_pRightFrame, QStringLiteral("LoginPageStack"));
    // The cloud login page is the only page made here and is the stack's first page; all the
    // others come from MadePage.
    m_pCloudLoginWidget = new CloudLoginWidget(m_pRightFrame);
    m_pStackedLayout->addWidget(m_pCloudLoginWidget);

    dragLayout->addWidget(leftFrame);
    dragLayout->addStretch(1);
    dragLayout->addWidget(m_pRightFrame);
}

// Takes the member pointer by reference: the first call makes the page inside the right frame,
// adds it to the stack, connects its ReturnLogin to OnReturnLogin and stores it; later calls
// return the stored page. Any Page type used here needs a constructor taking a parent widget and a
// ReturnLogin signal.
template <class Page>
Page* LoginWidget::MadePage(Page*& page)
{
    if (!page) {
        page = new Page(m_pRightFrame);
        m_pStackedLayout->addWidget(page);
        connect(page, &Page::ReturnLogin, this, &LoginWidget::OnReturnLogin);
    }
    return page;
}

EnterpriseAuthLoginWidget* LoginWidget::GetEnterprisePage()
{
    return MadePage(m_pEnterpriseAuthLoginWidget);
}

AccountSelectionWidget* LoginWidget::GetSelectionPage()
{
    return MadePage(m_pAccountSelectionWidget);
}

LoginTwoFactorWidget* LoginWidget::GetTwoFactorPage()
{
    return MadePage(m_pLoginTwoFactorWidget);
}

BindAccountWidget* LoginWidget::GetBindPage()
{
    return MadePage(m_pBindAccountWidget);
}

SetPasswordPage* LoginWidget::GetSetPasswordPage()
{
    return MadePage(m_pSetPasswordPage);
}

void LoginWidget::Init()
{
    ZV_LOG(8, kTag, "{}", "LoginWidget::Init");
    // A second call would deliver every signal twice.
    if (m_bInited) {
        // A repeated call still refreshes the banner and brings back the cloud login page, so its
        // visible result matches the first call.
        ZV_LOG(4, kTag, "LoginWidget::Init again: the signals stay connected once.");
        UpdateBroadcastTip();
        ShowCloudLoginWidget();
        return;
    }
    m_bInited = true;
    AccountLoginHelper* engine = Engine();
    // A switched account and a request to select an enterprise both end in AccountLoaded, which
    // chooses between the selection page and picking the only identity directly.
    connect(engine, &AccountLoginHelper::SignalSwitchAccount, this, &LoginWidget::AccountLoaded);
    connect(engine, &AccountLoginHelper::SignalLogoutDone, this, &LoginWidget::ShowCloudLoginWidget);
    connect(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise, this, &LoginWidget::AccountLoaded);
    connect(engine, &AccountLoginHelper::SignalNeedBindAccount, this, &LoginWidget::ShowBindAccountWidget);
    connect(engine, &AccountLoginHelper::SignalNeedVerify, this, &LoginWidget::OnNeedVerify);
    connect(engine, &AccountLoginHelper::SignalReturnLoginPage, this, &LoginWidget::ShowCloudLoginWidget);
    connect(AccountAbilityHelper::GetInstance(), &AccountAbilityHelper::signalQueryTenantModeFinished, this,
            &LoginWidget::OnQueryTenantModeFinished);
    connect(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished, this,
            &LoginWidget::OnQueryThirdPartyAuthInfoFinished);
    connect(engine, &AccountLoginHelper::SignalDispatcherHostChanged, this, &LoginWidget::OnDispatcherHostChanged);
    connect(zv_router::ztms::getNotifier(), &zv_router::ztms::ZtmsNotifier::UpdateStaticTextMsg, this,
            &LoginWidget::UpdateBroadcastTip);
    connect(AccountWindowMgr::GetInstance(), &AccountWindowMgr::SignalShowSetPasswordPage, this,
            &LoginWidget::ShowSetPasswordPage);
    connect(AgreePrivacyPolicyHelper::GetInstance(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged,
            this, &LoginWidget::OnPrivacySettingChanged);
    UpdateBroadcastTip();
    ShowCloudLoginWidget();
}

QWidget* LoginWidget::CurrentPage() const
{
    return m_pStackedLayout ? m_pStackedLayout->currentWidget() : nullptr;
}

// Does nothing without a stack or a page. Setting the page that is already current is passed on to
// the stack, but only a real change moves the focus.
void LoginWidget::SetCurrentPage(QWidget* page)
{
    if (!m_pStackedLayout || !page)
        return;
    const bool bChanged = page != CurrentPage();
    m_pStackedLayout->SetCurrentPage(page);
    if (!bChanged)
        return;
    // The keyboard follows the page that replaced the one in use, once prompts that end with the change are gone.
    QPointer<QWidget> shown(page);
    // Queued so that it runs after the current event handling; the QPointer drops the move if the
    // page is deleted meanwhile, and the checks drop it if another page took its place or the page
    // is not visible.
    QMetaObject::invokeMethod(
        this,
        [this, shown]() {
            if (!shown || shown != CurrentPage() || !shown->isVisible())
                return;
            const QWidget* focus = QApplication::focusWidget();
            const ModalMaskWidget* mask = ModalMaskWidget::FindOn(window());
            // A prompt counts as open only when this window's modal mask is visible and holds at
            // least one pop-up.
            const bool bPromptUp = mask && mask->isVisible() && mask->PopCount() > 0;
            // Left alone: the focus already in the page, in another window, or in a prompt over this one.
            if (focus && (shown->isAncestorOf(focus) || focus->window() != window() || bPromptUp))
                return;
            // The login-way pages know their own first field; the other pages take the generic one.
            if (shown == m_pCloudLoginWidget)
                m_pCloudLoginWidget->FocusCurrentPage();
            else
                LoginPageParts::FocusFirstField(shown);
        },
        Qt::QueuedConnection);
}

// Reads the engine's account state after a switch or an enterprise request. With no available
// account, logs out, shows the tip and stays. With more than one identity, shows the selection
// page filled with all of them; with exactly one, that identity is passed to SetEnterprise with no
// page change here. An empty identity list with available accounts changes nothing.
void LoginWidget::AccountLoaded()
{
    AccountLoginHelper* engine = Engine();
    if (engine->GetAvailableAccounts().isEmpty()) {
        ZV_LOG(4, kTag, "AccountLoaded: no available identity.");
        zv_router::account::Logout();
        _ShowTipInfo tip;
        tip.nTipCode = kNoAvailableIdentityTip;
        tip.strText = ConvertToTip(kNoAvailableIdentityTip);
        tip.nTipType = 2;
        ShowToastTip(tip);
        return;
    }
    const QList<vorn::grand_account::LoginUserInfo> all = engine->GetAccountList();
    ZV_LOG(8, kTag, "AccountLoaded: identities[{}].", all.size());
    if (all.size() > 1) {
        // GetSelectionPage makes the page if needed, so m_pAccountSelectionWidget is set before
        // the next line fills it.
        SetCurrentPage(GetSelectionPage());
        m_pAccountSelectionWidget->SetAccountList(all);
        AccountWindowMgr::GetInstance()->CloseProcessDialog(QStringLiteral("LoginWidget::AccountLoaded"));
    } else if (all.size() == 1) {
        engine->SetEnterprise(all.first(), false);
    }
}

// With "general.enable_sdk_imbed" set, the result is ignored and the process dialog is left open.
// Otherwise mode 1 shows the enterprise page and asks the engine for third-party info with an
// empty argument, mode 2 only shows the page, and any other mode keeps the current page; the
// dialog is closed in all three cases.
void LoginWidget::OnQueryTenantModeFinished()
{
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_sdk_imbed"), false))
        return;
    const int32_t mode = AccountAbilityHelper::GetInstance()->GetTenantServiceFeatureMode();
    ZV_LOG(8, kTag, "OnQueryTenantModeFinished: mode[{}].", mode);
    if (mode == 1) {
        ShowEnterpriseAuthLoginWidget();
        Engine()->RequestThirdPartyInfo(QString());
    } else if (mode == 2) {
        ShowEnterpriseAuthLoginWidget();
    }
    AccountWindowMgr::GetInstance()->CloseProcessDialog(QStringLiteral("LoginWidget::OnQueryTenantModeFinished"));
}

void LoginWidget::OnQueryThirdPartyAuthInfoFinished(int nCode)
{
    AccountWindowMgr::GetInstance()->CloseProcessDialog(QStringLiteral("LoginWidget::OnQueryThirdPartyAuthInfoFinished"));
    if (nCode == kResultOk) {
        // Taken before ShowEnterpriseAuthLoginWidget, which makes the page when it does not exist
        // yet.
        const bool bMadeNow = !m_pEnterpriseAuthLoginWidget;
        ShowEnterpriseAuthLoginWidget();
        // A page made inside this emission is not among its receivers yet: it gets the answer from here.
        if (bMadeNow)
            m_pEnterpriseAuthLoginWidget->OnQueryThirdPartyAuthInfoFinished(nCode);
        return;
    }
    ZV_LOG(4, kTag, "OnQueryThirdPartyAuthInfoFinished failed[{}].", nCode);
    // On failure the current page stays and the failing code itself goes to the toast.
    ShowToastTip(nCode, 0);
}

void LoginWidget::ShowCloudLoginWidget()
{
    if (m_pCloudLoginWidget)
        SetCurrentPage(m_pCloudLoginWidget);
}

void LoginWidget::ShowEnterpriseAuthLoginWidget()
{
    // GetEnterprisePage makes the page on first use; ReloadAccount runs before the page is shown.
    GetEnterprisePage()->ReloadAccount();
    SetCurrentPage(m_pEnterpriseAuthLoginWidget);
}

void LoginWidget::ShowBindAccountWidget()
{
    SetCurrentPage(GetBindPage());
}

void LoginWidget::ShowSetPasswordPage()
{
    // Reset each time the page is shown, so it never opens with input left from an earlier visit.
    GetSetPasswordPage()->ResetPage();
    SetCurrentPage(m_pSetPasswordPage);
}

void LoginWidget::ShowLoginTwoFactorWidget()
{
    AccountWindowMgr::GetInstance()->CloseProcessDialog(QStringLiteral("LoginWidget::ShowLoginTwoFactorWidget"));
    SetCurrentPage(GetTwoFactorPage());
}

// Only the first factor the engine returns is used. An empty list, or a first factor without
// destination, is logged and keeps the current page.
void LoginWidget::OnNeedVerify()
{
    const std::vector<vorn::grand_account::AuthFactor> factors = Engine()->GetAuthFactors();
    if (factors.empty() || factors.front().destination.empty()) {
        ZV_LOG(4, kTag, "OnNeedVerify: no factor to verify.");
        return;
    }
    // The page is shown first, since this call is what makes it on first use; filling it on the
    // next lines needs the pointer set.
    ShowLoginTwoFactorWidget();
    const vorn::grand_account::AuthFactor& factor = factors.front();
    m_pLoginTwoFactorWidget->SetAuthFactor(static_cast<int>(factor.type), QString::fromStdString(factor.destination));
    m_pLoginTwoFactorWidget->Reset();
}

void LoginWidget::OnDispatcherHostChanged()
{
    // Only the enterprise page is left for the cloud login page; while the enterprise page was
    // never made or is not on top, a host change does nothing here.
    if (m_pEnterpriseAuthLoginWidget && CurrentPage() == m_pEnterpriseAuthLoginWidget)
        ShowCloudLoginWidget();
}

void LoginWidget::OnReturnLogin()
{
    // sender() is null when the slot is called directly, which logs an empty name. The engine logs
    // out before the cloud login page is shown.
    ZV_LOG(8, kTag, "ReturnLogin from [{}].", sender() ? sender()->objectName() : QString());
    Engine()->Logout();
    ShowCloudLoginWidget();
}

void LoginWidget::OnPrivacySettingChanged()
{
    // Nothing happens while the privacy policy is not agreed or the label does not exist.
    if (m_pMovieLabel && AgreePrivacyPolicyHelper::GetInstance()->HasAgreePrivacyPolicy())
        m_pMovieLabel->SetPlayCount(3, true);
}

// Reads the current static text message, stores its id, and picks the Chinese text and link when
// the language is zh_CN, the other pair otherwise. A "ONCE" message is hidden only when its id
// equals the stored closed id; any other mode stays as it is once closed in this widget's life.
// For example, closing "ONCE" message "a" stores "a": an update with "a" hides it, an update with
// "b" shows "b".
void LoginWidget::UpdateBroadcastTip()
{
    if (!m_pBroadcastTip)
        return;
    const zv_router::ztms::StaticTextMessage message = zv_router::ztms::GetStaticTextMessageList();
    m_strBannerMsgId = message.id;
    // Without an id a message could neither be told apart nor stay closed.
    if (message.id.isEmpty()) {
        if (!message.textCn.isEmpty() || !message.textOther.isEmpty())
            ZV_LOG(4, kTag, "Banner message without id ignored.");
        m_pBroadcastTip->hide();
        return;
    }
    const bool zh = mod_PublicEnvLanguage() == QLatin1String("zh_CN");
    const QString text = zh ? message.textCn : message.textOther;
    const QString url = zh ? message.urlCn : message.urlOther;
    if (message.displayMode == QLatin1String("ONCE")) {
        if (message.id == PublicEnv::Instance()->GetString(QString::fromLatin1(kClosedMsgIdKey)))
            m_pBroadcastTip->hide();
        else
            ShowBanner(text, url);
        return;
    }
    if (m_bBannerClosed)
        return;
    ShowBanner(text, url);
}

void LoginWidget::ShowBanner(const QString& text, const QString& url)
{
    // Hidden without a message id or when the message is outside its time window; with an empty
    // text the banner is also hidden, with its text and link still set.
    if (m_strBannerMsgId.isEmpty() || !zv_router::ztms::IsTextInTime()) {
        m_pBroadcastTip->hide();
        return;
    }
    m_pBroadcastTip->SetTipText(text);
    m_pBroadcastTip->SetOpenUrl(url);
    m_pBroadcastTip->setVisible(!text.isEmpty());
}

void LoginWidget::OnBroadcastTipClosed()
{
    if (!m_pBroadcastTip)
        return;
    ZV_LOG(8, kTag, "Banner [{}] closed.", m_strBannerMsgId);
    // Stored in PublicEnv so the same "ONCE" message stays closed later; m_bBannerClosed keeps
    // messages in other modes closed until this widget is gone.
    PublicEnv::Instance()->SetValue(QString::fromLatin1(kClosedMsgIdKey), m_strBannerMsgId);
    m_bBannerClosed = true;
    m_pBroadcastTip->hide();
}

void LoginWidget::customEvent(QEvent* event)
{
    // A language change re-runs UpdateBroadcastTip so the banner switches between its two texts;
    // every event still goes on to QFrame.
    if (event->type() == zvTranslateMgr::GetLangChangdEvent())
        UpdateBroadcastTip();
    QFrame::customEvent(event);
}
