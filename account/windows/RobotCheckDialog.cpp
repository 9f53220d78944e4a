/*
 * Shows a web-based human check in an embedded browser view before a verification code is sent.
 * The provider setting picks the page's area and the "Region" property. The page's posted messages
 * are parsed by RobotCheckMessage. The check data from an Ok message is passed to
 * AccountLoginHelper to send either a mobile code or a two-factor code. The helper's
 * SignalSendMachineVerifyCode result is then posted back to the page under the last recorded sno,
 * and a result of 1 closes the modal.
 */
#include "windows/RobotCheckDialog.h"

#include "windows/RobotCheckMessage.h"
#include "view/LoginPageLayout.h"

#include "login/AccountLoginHelper.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/HighDpiMgr.h"
#include "zv_browser/CBrowserViewBase.h"
#include "zv_router/browser_service.h"
#include "zv_router/configure_service.h"

#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

namespace {

const char* const kTag = "RobotCheckDialog";
const char* const kMessageTag = "RobotCheckFrame";
const char* const kMessageStep = "RobotCheckDialog::SlotWebMessageGet";

} // namespace

// A "account.machine_verify_type" value of 1 (the value also passed to GetInt as its second
// argument) selects ProviderGoogle; any other value selects ProviderAli.
RobotCheckDialog::RobotCheckDialog(QString countryCode, QString phoneNumber, int usageType, QWidget* parent)
    : MessageDialog(QString(), parent, false, false, false, false, true),
      m_strCountryCode(std::move(countryCode)),
      m_strPhoneNumber(std::move(phoneNumber)),
      m_nUsageType(usageType),
      m_nProvider(PublicEnv::Instance()->GetInt(QStringLiteral("account.machine_verify_type"), 1) == 1
                      ? ProviderGoogle
                      : ProviderAli)
{
    setObjectName(QStringLiteral("RobotCheckDialog"));
    // Closing deletes the dialog, and with it the browser view that the frame's layout took as a
    // child.
    setAttribute(Qt::WA_DeleteOnClose);
    HighDpiMgr::Register(this, "RobotCheckDialog");
    setProperty("Region", ProviderRegion(m_nProvider));
    // The number is personal data: only its presence is logged.
    ZV_LOG(8, kTag, "RobotCheckDialog:usageType[{}],provider[{}],hasNumber[{}].", m_nUsageType, m_nProvider,
           !m_strPhoneNumber.isEmpty());

    //: Title of the dialog that shows the human check before a verification code is sent.
    SetTitle(ZV_TRKEY("account", "please finish safe verify"));
    if (TitleBar())
        TitleBar()->ShowBtnCtrlBox(false);

    QWidget* content = GetContentBox();
    auto* mainLayout = new zvVBoxLayout();
    mainLayout->setAlignment(Qt::AlignLeft);
    LoginPageLayout::DialogSides(mainLayout);

    m_pWebViewFrame = new QFrame(content);
    m_pWebViewFrame->setObjectName(QStringLiteral("WebViewFrame"));
    auto* frameLayout = new zvVBoxLayout(m_pWebViewFrame);
    // The view is created without a parent; adding it to frameLayout reparents it into the frame.
    const zv_router::Result<CBrowserViewBase*> view =
        zv_router::browser_service::CreateBrowserView(nullptr, QString(), 1.0f, QStringLiteral("CBrowserView"));
    if (view.ok() && view.value) {
        m_pBrowserView = view.value;
        frameLayout->addWidget(m_pBrowserView);
        // The page lies on the dialog's box: the box's colour, in either look, is the page's background and
        // tells the page which look to take.
        const auto boxColour = [this]() {
            QPalette palette = m_pBrowserView->palette();
            palette.setColor(QPalette::Window, ColorScheme::Color("surface"));
            m_pBrowserView->setPalette(palette);
        };
        boxColour();
        // Connecting with this as the context ends the connection when the dialog is destroyed.
        // The lambda uses m_pBrowserView, which is set only in this branch.
        connect(ColorScheme::Instance(), &ColorScheme::SignalChanged, this, boxColour);
    } else {
        // Without a view the dialog still offers its buttons, so the user can leave.
        ZV_LOG(4, kTag, "CreateBrowserView failed[{}]!", view.code);
        // A failed result may still carry a view, which is freed here; deleting null does nothing.
        delete view.value;
    }
    mainLayout->addWidget(m_pWebViewFrame);
    // The page ends where the buttons' row begins only with room between them.
    mainLayout->AddVSpecing(QStringLiteral("pV16Space"));
    mainLayout->addStretch(1);

    auto* buttonRow = new zvHBoxLayout();
    buttonRow->addStretch(1);
    m_pCancelBtn = new zvPushButton(content, QStringLiteral("Light"));
    m_pCancelBtn->setText(ZV_TRKEY("common", "Cancel"));
    // TabFocus keeps a click on a button from taking keyboard focus away from the page.
    m_pCancelBtn->setFocusPolicy(Qt::TabFocus);
    buttonRow->addWidget(m_pCancelBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH16Space"));
    m_pReloadBtn = new zvPushButton(content, QStringLiteral("Dark"));
    m_pReloadBtn->setText(ZV_TRKEY("common", "Browser Reload"));
    m_pReloadBtn->setFocusPolicy(Qt::TabFocus);
    buttonRow->addWidget(m_pReloadBtn);
    SetEscapeButton(m_pCancelBtn);
    mainLayout->addLayout(buttonRow);
    mainLayout->AddVSpecing(QStringLiteral("pV16Space"));
    GetContentLayout()->addLayout(mainLayout);

    connect(m_pCancelBtn, &QPushButton::clicked, this, &RobotCheckDialog::SlotCancel);
    connect(m_pReloadBtn, &QPushButton::clicked, this, &RobotCheckDialog::SlotReload);
    // Every send result the helper reports reaches this dialog while it exists, whichever dialog
    // started the send.
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalSendMachineVerifyCode, this,
            &RobotCheckDialog::SlotSendMachineVerifyCode);

    LoadPage();
}

CBrowserViewBase* RobotCheckDialog::GetBrowserView() const
{
    return m_pBrowserView;
}

QRect RobotCheckDialog::ProviderRect(int provider)
{
    // This is the area passed to LoadUrlInRect; every provider other than ProviderGoogle gets the
    // second rectangle.
    return provider == ProviderGoogle ? QRect(0, 0, 304, 490) : QRect(0, 0, 332, 234);
}

QString RobotCheckDialog::ProviderRegion(int provider)
{
    return provider == ProviderGoogle ? QStringLiteral("google") : QStringLiteral("ali");
}

std::string RobotCheckDialog::PageUrl()
{
    const zv_router::Result<QUrl> url = zv_router::configure_service::GetHumanMachineVerifyUrl();
    if (!url.ok())
        ZV_LOG(4, kTag, "GetHumanMachineVerifyUrl failed[{}]!", url.code);
    // The view takes a std::string, so the URL is converted with the local 8-bit encoding.
    return url.value.toString().toLocal8Bit().toStdString();
}

void RobotCheckDialog::LoadPage()
{
    if (!m_pBrowserView)
        return;
    const QRect rect = ProviderRect(m_nProvider);
    m_pBrowserView->LoadUrlInRect(PageUrl(), rect.x(), rect.y(), rect.width(), rect.height());
    // LoadPage runs only from the constructor, so this connection is made once. SlotReload reuses
    // it and does not reconnect.
    connect(m_pBrowserView, &CBrowserViewBase::SignalNotifyMessage, this, &RobotCheckDialog::SlotWebMessageGet);
}

void RobotCheckDialog::SlotReload()
{
    ZV_LOG(8, kTag, "RobotCheckDialog::SlotReload");
    if (m_pBrowserView)
        m_pBrowserView->LoadUrl(PageUrl());
}

void RobotCheckDialog::SlotCancel()
{
    ZV_LOG(8, kTag, "RobotCheckDialog::SlotCancel");
    emit SignalCloseModal();
}

// NotJson and NotObject leave m_nSno unchanged. NotPostMessage still records the sno, so a later
// reply answers the latest message that carried one.
void RobotCheckDialog::SlotWebMessageGet(const QString& message)
{
    const RobotCheckMessage parsed = RobotCheckMessage::Parse(message);
    switch (parsed.status) {
    case RobotCheckMessage::NotJson:
        ZV_LOG(4, kMessageTag, "{} json parse failed, reason:{}", kMessageStep, parsed.nJsonError);
        return;
    case RobotCheckMessage::NotObject:
        ZV_LOG(4, kMessageTag, "{} json is not object", kMessageStep);
        return;
    case RobotCheckMessage::NotPostMessage:
        m_nSno = parsed.nSno;
        ZV_LOG(4, kMessageTag, "is not postMessage");
        return;
    case RobotCheckMessage::Ok:
        m_nSno = parsed.nSno;
        break;
    }
    // The check result is a credential of sorts: it is handed on, never logged.
    const QString& data = parsed.strData;

    AccountLoginHelper* helper = AccountLoginHelper::GetInstance();
    // PhoneLogin, SetPassword and BindAccount send a mobile code to the stored country code and
    // number. TwoFactor sends a code to the first authentication factor. Any other usage type
    // sends nothing.
    switch (m_nUsageType) {
    case PhoneLogin:
    case SetPassword:
    case BindAccount:
        helper->SendMobileVerifyCode(m_strCountryCode, m_strPhoneNumber, data, m_nUsageType);
        break;
    case TwoFactor: {
        const std::vector<vorn::grand_account::AuthFactor> factors = helper->GetAuthFactors();
        // With no factor, nothing is sent and the dialog stays open.
        if (factors.empty()) {
            ZV_LOG(4, kTag, "RobotCheckDialog: no authentication factor to send a code to.");
            break;
        }
        helper->SendTwoFactorVerifyCodeByHumanMachineVerify(static_cast<int>(factors.front().type), data);
        break;
    }
    default:
        ZV_LOG(4, kTag, "RobotCheckDialog: usage type {} sends nothing.", m_nUsageType);
        break;
    }
}

// This posts the result back to the page as JSON. For example, nRes 1 with m_nSno 7 gives
// {"sno":7,"data":{"verifyResult":1}}.
void RobotCheckDialog::SlotSendMachineVerifyCode(int nRes)
{
    ZV_LOG(8, kTag, "RobotCheckDialog::SlotSendMachineVerifyCode,sno[{}],res[{}].", m_nSno, nRes);
    // The reply goes first: closing may take the view with it.
    if (m_pBrowserView) {
        QJsonObject data;
        data.insert(QStringLiteral("verifyResult"), nRes);
        QJsonObject reply;
        reply.insert(QStringLiteral("sno"), m_nSno);
        reply.insert(QStringLiteral("data"), data);
        m_pBrowserView->PostWebMessage(QString::fromUtf8(QJsonDocument(reply).toJson()));
    }
    // Only a result of 1 reports success on the helper's behalf and closes the dialog. Any other
    // result leaves it open, so the user can retry or reload.
    if (nRes == 1) {
        emit AccountLoginHelper::GetInstance()->SignalSendVerifyCodeSuccessed();
        emit SignalCloseModal();
    }
}
