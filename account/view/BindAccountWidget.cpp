/*
 * Builds the binding page: a mobile number field with a calling-code picker, an SMS code edit with
 * its send button, and a bind-and-login button. The send button, once its network check passes,
 * leads to OnGetVerifyCode, which validates the number and opens the window manager's robot check
 * dialog. The confirm button, or Enter in the code edit, leads to SlotOkBtnClicked, which hands
 * number, calling code and code to the login helper singleton. The back button only re-emits
 * ReturnLogin.
 */
#include "view/BindAccountWidget.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "view/LoginPageParts.h"
#include "view/LoginVerifyCodeBtn.h"
#include "view/PhoneNumberField.h"
#include "view/LoginPageLayout.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QVariant>
#include <QRegExpValidator>

namespace {
const char kTag[] = "BindAccountWidget";
const char kRegion[] = "account.view.cloud_login_view";
const int kInvalidNumberTip = 131175;
} // namespace

BindAccountWidget::BindAccountWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("BindAccountWidget"));
    auto* layout = LoginPageLayout::Column(this);

    m_pBackBtn = LoginPageParts::AddBackButtonRow(this, layout);

    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleLbl"));
    LoginPageLayout::Title(m_pTitleLbl);
    //: Title of the WeChat binding page.
    m_pTitleLbl->setText(ZV_TRKEY("account", "bind account"));
    layout->addWidget(m_pTitleLbl);
    layout->AddVSpecing(QStringLiteral("pV42Space"));

    m_pAccountEdit = new CompleterComboBox(this, QStringLiteral("AccountEdit"));
    m_pAccountEdit->setProperty("NoNeedComboBox", true);
    // PhoneNumberField wraps the edit and supplies the Number, CallingNumber and validity check
    // that the rest of this page relies on.
    m_pNumberField = new PhoneNumberField(m_pAccountEdit, QStringLiteral("BindAccountEditorComboBoxDropDown"));
    layout->addWidget(m_pAccountEdit);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pVerifyCodeEdit = new LineEdit(this, QStringLiteral("VerificationCodeEdit"));
    m_pVerifyCodeEdit->setPlaceholderText(ZV_TRKEY("account", "SMS Code"));
    m_pVerifyCodeEdit->setMaxLength(PhoneNumberField::kMaxInput);
    // Digits only, at most PhoneNumberField::kMaxInput of them. An empty text is still allowed,
    // and SlotEditTextChanged turns it into a disabled button.
    m_pVerifyCodeEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this));
    m_pVerifyCodeBtn = new LoginVerifyCodeBtn(m_pVerifyCodeEdit);
    m_pVerifyCodeEdit->AddWidget(m_pVerifyCodeBtn);
    LoginPageParts::OnEnterKey(m_pVerifyCodeEdit, [this]() { SlotOkBtnClicked(); });
    layout->addWidget(m_pVerifyCodeEdit);
    layout->AddVSpecing(QStringLiteral("pV32Space"));

    //: Button of the binding page.
    m_pOkBtn = new zvPushButton(ZV_TRKEY("account", "bind and login"), this, QStringLiteral("Dark"));
    m_pOkBtn->setFocusPolicy(Qt::NoFocus);
    // Starts disabled. Afterwards it follows only the code edit's text, through
    // SlotEditTextChanged; the number field has no say in it.
    m_pOkBtn->setEnabled(false);
    layout->addWidget(m_pOkBtn);
    layout->addStretch();

    // Applies the calling-code choice once with index 0, before any signal is connected.
    SlotNumComboBoxCurrentIndexChanged(0);

    connect(m_pVerifyCodeEdit, &QLineEdit::textChanged, this, &BindAccountWidget::SlotEditTextChanged);
    connect(m_pNumberField, &PhoneNumberField::SignalCallingCodePicked, this,
            &BindAccountWidget::SlotNumComboBoxCurrentIndexChanged);
    connect(m_pVerifyCodeBtn, &LoginVerifyCodeBtn::SignalClickAfterCheckNetwork, this,
            &BindAccountWidget::OnGetVerifyCode);
    connect(m_pOkBtn, &QPushButton::clicked, this, &BindAccountWidget::SlotOkBtnClicked);
    connect(m_pBackBtn, &QPushButton::clicked, this, &BindAccountWidget::ReturnLogin);
}

QString BindAccountWidget::CallingNumber() const
{
    return m_pNumberField->CallingNumber();
}

void BindAccountWidget::SlotEditTextChanged(QString strText)
{
    m_pOkBtn->setEnabled(!strText.isEmpty());
}

void BindAccountWidget::OnGetVerifyCode()
{
    const QString calling = CallingNumber();
    const QString number = m_pNumberField->Number();
    // A number that fails the field's own check stops here with a log line and tip
    // kInvalidNumberTip, and no dialog opens.
    if (!m_pNumberField->IsNumberValid()) {
        ZV_LOG(4, kTag, "Bind account: number refused for calling code {}.", calling);
        ShowToastTip(kInvalidNumberTip, 0);
        return;
    }
    // For calling code 86 an empty string goes to the dialog in place of the code. For example, 86
    // gives QString(), while 852 gives "852".
    AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(calling == QLatin1String("86") ? QString() : calling,
                                                          number, 2);
}

void BindAccountWidget::SlotNumComboBoxCurrentIndexChanged(int nIndex)
{
    // The pick is applied only where the region configuration lists shared_num_combox for this
    // view, and only while both the picker and the edit exist. Anywhere else, a picked code leaves
    // the field untouched.
    if (!RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion), QStringLiteral("shared_num_combox"))
        || !m_pNumberField->CallingCodeBox() || !m_pAccountEdit)
        return;
    m_pNumberField->SelectCallingCode(nIndex);
}

void BindAccountWidget::SlotOkBtnClicked()
{
    // A privacy-policy block stops the bind before the code is even looked at.
    if (Account::GetInstance()->CheckPrivacyPolicyBlocked())
        return;
    const QString code = m_pVerifyCodeEdit->text();
    if (code.isEmpty())
        return;
    ZV_LOG(8, kTag, "{}", "BindAccountWidget::SlotOkBtnClicked");
    // Number and calling code are read again at click time, so a change to either after the code
    // was sent is what goes to the helper.
    AccountLoginHelper::GetInstance()->CheckBindAccountCode(m_pNumberField->Number(), CallingNumber(), code);
}
