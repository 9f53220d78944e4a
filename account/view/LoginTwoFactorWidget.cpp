/*
 * Second-factor login page. It asks for either a code sent to the account's mobile number or
 * e-mail, or for the account's password. SetAuthFactor decides which field is visible and what the
 * hint says. OnOkBtnClicked sends the trimmed input to AccountLoginHelper. The helper's failure
 * signals come back as toasts, and a send failure also resets the code button. A shadow is painted
 * around the transparent frame, and the contents margins follow the shadow's width.
 */
#include "view/LoginTwoFactorWidget.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "view/LoginPageParts.h"
#include "view/LoginVerifyCodeBtn.h"
#include "view/LoginPageLayout.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
const char kTag[] = "LoginTwoFactorWidget";
// Factor type values as this page uses them. Any value not listed gets the generic "sent to %1"
// hint and the code field.
const int kMobileFactor = 0;
const int kEmailFactor = 1;
const int kPasswordFactor = 3;
const int kMaxInput = 128;
} // namespace

LoginTwoFactorWidget::LoginTwoFactorWidget(QWidget* parent) : QFrame(parent), m_shadow(8, 8)
{
    setObjectName(QStringLiteral("LoginTwoFactorWidget"));
    // The frame's background is transparent, so only what ShadowRectPainter draws in paintEvent
    // shows around the content.
    setAttribute(Qt::WA_TranslucentBackground, true);

    auto* outer = LoginPageLayout::Column(this);
    auto* content = new QFrame(this);
    content->setObjectName(QStringLiteral("Content"));
    outer->addWidget(content);
    auto* layout = LoginPageLayout::Column(content);

    m_pBackBtn = LoginPageParts::AddBackButtonRow(content, layout);

    m_pTitleLbl = new zvLabel(content, QStringLiteral("TitleText"));
    LoginPageLayout::Title(m_pTitleLbl);
    //: Title of the second-factor page.
    m_pTitleLbl->setText(ZV_TRKEY("account", "Login Authentication"));
    layout->addWidget(m_pTitleLbl);
    layout->AddVSpecing(QStringLiteral("pV20Space"));

    m_pHintLbl = new zvLabel(content, QStringLiteral("VerifyCodeWillSendTo"));
    m_pHintLbl->setWordWrap(true);
    layout->addWidget(m_pHintLbl);
    layout->AddVSpecing(QStringLiteral("pV10Space"));

    m_pPasswordEdit = LoginPageParts::MakePasswordField(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_TWO_FACTORS_PASSWORD"),
                                                        content, QStringLiteral("Edit"));
    layout->addWidget(m_pPasswordEdit);
    layout->AddVSpecing(QStringLiteral("pV42Space"));

    m_pCodeEdit = new LineEdit(content, QStringLiteral("Edit"));
    m_pCodeEdit->setPlaceholderText(ZV_TRKEY("account", "SMS Code"));
    m_pCodeEdit->setMaxLength(kMaxInput);
    // The code button is a child of the code field and sits inside it through AddWidget.
    m_pVerifyCodeBtn = new LoginVerifyCodeBtn(m_pCodeEdit);
    m_pVerifyCodeBtn->setObjectName(QStringLiteral("VerifyCodeBtn"));
    m_pVerifyCodeBtn->setFocusPolicy(Qt::NoFocus);
    m_pVerifyCodeBtn->setEnabled(true);
    m_pCodeEdit->AddWidget(m_pVerifyCodeBtn);
    layout->addWidget(m_pCodeEdit);
    layout->AddVSpecing(QStringLiteral("pV32Space"));

    m_pOkBtn = new zvPushButton(ZV_TRKEY("common", "Login"), content, QStringLiteral("Dark"));
    m_pOkBtn->setFocusPolicy(Qt::NoFocus);
    // The button starts disabled; OnTextChanged enables it once a field has text.
    m_pOkBtn->setEnabled(false);
    layout->addWidget(m_pOkBtn);
    layout->addStretch();

    // m_nFactorType starts at 3, the password factor. The page therefore opens showing the
    // password field and a hint with an empty destination until the login widget calls
    // SetAuthFactor.
    SetAuthFactor(m_nFactorType, QString());

    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalSendTwoFactorVerifyCodeFailed, this,
            &LoginTwoFactorWidget::OnSendTwoFactorVerifyCodeFailed);
    connect(pLogin, &AccountLoginHelper::SignalCheckTwoFactorVerifyCodeFailed, this,
            &LoginTwoFactorWidget::OnCheckTwoFactorVerifyCodeFailed);
    connect(m_pPasswordEdit, &QLineEdit::textChanged, this, &LoginTwoFactorWidget::OnTextChanged);
    connect(m_pCodeEdit, &QLineEdit::textChanged, this, &LoginTwoFactorWidget::OnTextChanged);
    connect(m_pVerifyCodeBtn, &LoginVerifyCodeBtn::SignalClickAfterCheckNetwork, this,
            &LoginTwoFactorWidget::OnGetVerifyCode);
    connect(m_pOkBtn, &QPushButton::clicked, this, &LoginTwoFactorWidget::OnOkBtnClicked);
    // The back button's click is forwarded straight to the ReturnLogin signal.
    connect(m_pBackBtn, &QPushButton::clicked, this, &LoginTwoFactorWidget::ReturnLogin);
}

void LoginTwoFactorWidget::SetShadowWidth(int width)
{
    m_shadow.SetShadowWidth(width);
    // The margins use the width the painter reports after the set, so the content sits inside the
    // painted shadow on all four sides.
    const int w = m_shadow.ShadowWidth();
    setContentsMargins(w, w, w, w);
    update();
}

void LoginTwoFactorWidget::SetRoundRadius(int radius)
{
    m_shadow.SetRoundRadius(radius);
    update();
}

void LoginTwoFactorWidget::SetAuthFactor(int type, const QString& destination)
{
    m_nFactorType = type;
    const bool bPassword = type == kPasswordFactor;
    // Only one input is visible at a time. This choice also decides which field OnOkBtnClicked
    // reads.
    m_pPasswordEdit->setVisible(bPassword);
    m_pCodeEdit->setVisible(!bPassword);
    // Whole sentences, so that each language puts the destination where it belongs.
    if (bPassword)
        //: Second factor by password; %1 is the account.
        m_pHintLbl->setText(ZV_TRKEY("account", "Please enter %1's password"), destination);
    else if (type == kMobileFactor)
        //: Second factor by SMS; %1 is the calling code and the partly hidden mobile number.
        m_pHintLbl->setText(ZV_TRKEY("account", "The code will be sent to the mobile number %1"),
                            LoginPageParts::UnbrokenNumber(destination));
    else if (type == kEmailFactor)
        //: Second factor by e-mail; %1 is the partly hidden address.
        m_pHintLbl->setText(ZV_TRKEY("account", "The code will be sent to the e-mail address %1"), destination);
    else
        //: Second factor of another kind; %1 is where the code goes.
        m_pHintLbl->setText(ZV_TRKEY("account", "The code will be sent to %1"), destination);
}

void LoginTwoFactorWidget::Reset()
{
    m_pPasswordEdit->ClearPassword();
    m_pCodeEdit->clear();
    // The code button also goes back to ready, which stops any running countdown.
    m_pVerifyCodeBtn->Reset();
}

void LoginTwoFactorWidget::OnTextChanged(const QString& text)
{
    // The button follows the text of whichever field changed.
    m_pOkBtn->setEnabled(!text.isEmpty());
}

void LoginTwoFactorWidget::OnGetVerifyCode()
{
    // A code request first goes through the robot-check dialog. The code button's countdown starts
    // only when the helper reports that a code was sent.
    AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(QString(), QString(), 3);
}

void LoginTwoFactorWidget::OnOkBtnClicked()
{
    // A blocked login stops here, before the input is read or logged.
    if (Account::GetInstance()->CheckLoginBlocked())
        return;
    const QString text = m_nFactorType == kPasswordFactor ? m_pPasswordEdit->GetPassword() : m_pCodeEdit->text();
    // This check also covers Enter from keyPressEvent, which calls this function even while the OK
    // button is disabled. Whitespace-only input sends nothing.
    if (text.trimmed().isEmpty())
        return;
    ZV_LOG(8, kTag, "{}: factor type[{}]", "LoginTwoFactorWidget::OnOkBtnClicked", m_nFactorType);
    // The check is a step of the login's attempt, which shows its progress.
    AccountLoginHelper::GetInstance()->CheckTwoFactorVerifyCode2(m_nFactorType, text.trimmed());
}

QString LoginTwoFactorWidget::FailureText(int nCode, const QString& fallbackKey)
{
    // Text from ConvertToTip wins. The fallback is used only when that text is empty.
    const QString hostText = ConvertToTip(nCode);
    if (!hostText.isEmpty())
        return hostText;
    QString text = zvTranslateMgr::Tr(fallbackKey);
    // Example: code 1002 with an empty host text gives the fallback's translation followed by
    // "(1002)". A code of 0 or less adds nothing.
    if (nCode > 0)
        text += QStringLiteral("(%1)").arg(nCode);
    return text;
}

void LoginTwoFactorWidget::OnSendTwoFactorVerifyCodeFailed(int nCode)
{
    ZV_LOG(4, kTag, "Send two factor verify code failed[{}].", nCode);
    // Resetting the button lets the user ask for a new code right away.
    m_pVerifyCodeBtn->Reset();
    _ShowTipInfo tip;
    tip.nTipType = 2;
    //: Toast when a second-factor code could not be sent; a code in parentheses may follow.
    tip.strText = FailureText(nCode, ZV_TRKEY("account", "Failed to get verification code"));
    ShowToastTip(tip);
}

void LoginTwoFactorWidget::OnCheckTwoFactorVerifyCodeFailed(int nCode)
{
    ZV_LOG(4, kTag, "Check two factor verify code failed[{}].", nCode);
    // The check failed, so the progress dialog from the login attempt is closed before the toast
    // appears.
    AccountWindowMgr::GetInstance()->CloseProcessDialog(
        QStringLiteral("LoginTwoFactorWidget::OnCheckTwoFactorVerifyCodeFailed"));
    _ShowTipInfo tip;
    tip.nTipType = 2;
    tip.strText = FailureText(nCode, ZV_TRKEY("ui_business_unit", "Verification code error"));
    ShowToastTip(tip);
}

void LoginTwoFactorWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnOkBtnClicked();
    // After running the submit path, the key is still handed to QFrame.
    QFrame::keyPressEvent(event);
}

void LoginTwoFactorWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The painter's rectangle is set again on each paint, so the shadow follows resizes.
    m_shadow.setPainterTotalRct(rect());
    m_shadow.paint(&painter);
}
