/*
 * Builds the set-password form and runs its two steps. In the code step the code button asks the
 * window manager for a robot check, and Next sends the typed SMS code to the login engine. The
 * engine's SignalChangePasswordVerifyPassed switches to the password step, where every keystroke
 * re-runs the three rule expressions, marks the bullets and enables Save only when all pass. Both
 * steps' requests use the region code and number read by UpdateSendToText.
 */
#include "windows/SetPasswordFrame.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountAbilityHelper.h"
#include "ui_base/translate/TrKey.h"
#include "view/LoginVerifyCodeBtn.h"
#include "view/LoginPageLayout.h"
#include "view/LoginPageParts.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>

namespace {

const char* const kTag = "SetPasswordFrame";

// The SMS service's own calling code; numbers with it go without a prefix.
const char* const kHomeRegionCode = "86";
// Robot-check usage of this form: an SMS code for setting a password.
constexpr int kRobotCheckUsage = 1;

// The expressions are built once, on the first call. The array is indexed without a check, so rule
// must lie in 0 to RuleCount - 1. The length rule takes 8 to 64 characters of any kind. The mix
// rule rejects a text made only of digits, only of letters or only of the listed symbols
// ("12345678" fails, "abc12345" passes), and then checks just the first character. The charset
// rule allows nothing outside letters, digits and those symbols.
const QRegularExpression& RuleExpression(int rule)
{
    static const QRegularExpression kRules[SetPasswordFrame::RuleCount] = {
        QRegularExpression(QStringLiteral("^(.){8,64}$")),
        QRegularExpression(QStringLiteral("(?!^(\\d+|[a-zA-Z]+|[~!@#$%^&*?]+)$)^[\\w~!@#$%^&*?]")),
        QRegularExpression(QStringLiteral("^[a-zA-Z0-9~!@#$%^&*?]+$")),
    };
    return kRules[rule];
}

// A style sheet reads a dynamic property such as "Pass" only when the widget is polished, so
// unpolish and polish are needed to show a changed value.
void Repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

// Runs only while the login engine still exists. Any credential from a passed code check is
// dropped with the form.
SetPasswordFrame::~SetPasswordFrame()
{
    if (AccountLoginHelper::HasInstance())
        AccountLoginHelper::GetInstance()->ForgetVerifyCredential();
}

SetPasswordFrame::SetPasswordFrame(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("SetPasswordFrame"));

    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleText"));
    m_pTitleLbl->setText(ZV_TRKEY("account", "set password"));
    LoginPageLayout::Title(m_pTitleLbl);

    m_pSendToLbl = new zvLabel(this, QStringLiteral("VerifyCodeWillSendTo"));
    m_pSendToLbl->setWordWrap(true);

    m_pPasswordEdit = new SafePasswordEdit(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_SET_PASSWORD"), this);
    m_pPasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    m_pPasswordEdit->setPlaceholderText(ZV_TRKEY("common", "Password"));
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pPasswordEdit->hide();

    m_pCodeEdit = new LineEdit(this, QStringLiteral("Edit"));
    m_pCodeEdit->setPlaceholderText(ZV_TRKEY("account", "SMS Code"));
    // The code button is a child of the code field and sits inside it through AddWidget.
    m_pCodeBtn = new LoginVerifyCodeBtn(m_pCodeEdit);
    m_pCodeBtn->setObjectName(QStringLiteral("VerifyCodeBtn"));
    m_pCodeBtn->setFocusPolicy(Qt::TabFocus);
    m_pCodeBtn->setEnabled(true);
    m_pCodeEdit->AddWidget(m_pCodeBtn);

    m_pRulePanel = new QFrame(this);
    m_pRulePanel->setObjectName(QStringLiteral("PasswordFormat"));
    auto* ruleLayout = new zvVBoxLayout(m_pRulePanel);
    const char* const ruleKeys[RuleCount] = {
        //: First password rule, shown beside the new password.
        ZV_TRKEY_LIT("account", "password fomrat first"),
        //: Second password rule, shown beside the new password.
        ZV_TRKEY_LIT("account", "password fomrat second"),
        //: Third password rule, shown beside the new password.
        ZV_TRKEY_LIT("account", "password fomrat third")};
    // Bullets are appended in rule order, which UpdateRuleBullets relies on when it indexes them
    // by rule. Each starts as "no", and every row after the first gets spacing above it.
    for (int rule = 0; rule < RuleCount; ++rule) {
        if (rule > 0)
            ruleLayout->AddVSpecing(QStringLiteral("pV8Space"));
        auto* row = new zvHBoxLayout();
        auto* bullet = new zvLabel(m_pRulePanel, QStringLiteral("PointLbl"));
        bullet->setProperty("Pass", QStringLiteral("no"));
        auto* text = new zvLabel(m_pRulePanel, QStringLiteral("PasswordFormatLbl"));
        text->setWordWrap(true);
        text->setText(QString::fromLatin1(ruleKeys[rule]));
        row->addWidget(bullet);
        row->AddHSpecing(QStringLiteral("pH8Space"));
        row->addWidget(text, 1);
        row->addStretch();
        ruleLayout->addLayout(row);
        m_listRuleBullets << bullet;
    }
    m_pRulePanel->hide();

    m_pNextBtn = new zvPushButton(this, QStringLiteral("Dark"));
    m_pNextBtn->setFocusPolicy(Qt::TabFocus);
    m_pNextBtn->setText(ZV_TRKEY("common", "Next Step"));
    m_pNextBtn->setEnabled(false);

    auto* layout = LoginPageLayout::Column(this);
    layout->addWidget(m_pTitleLbl);
    layout->addWidget(m_pSendToLbl);
    layout->AddVSpecing(QStringLiteral("pV42Space"));
    layout->addWidget(m_pPasswordEdit);
    layout->addWidget(m_pCodeEdit);
    layout->AddVSpecing(QStringLiteral("pV16Space"));
    layout->addWidget(m_pRulePanel);
    layout->AddVSpecing(QStringLiteral("pV32Space"));
    layout->addWidget(m_pNextBtn);
    layout->addStretch(1);

    connect(m_pCodeBtn, &LoginVerifyCodeBtn::SignalClickAfterCheckNetwork, this, &SetPasswordFrame::OnGetCodeClicked);
    // Both fields feed one slot, which tells the steps apart by m_bPasswordStep rather than by
    // sender.
    connect(m_pCodeEdit, &QLineEdit::textChanged, this, &SetPasswordFrame::OnTextChanged);
    connect(m_pPasswordEdit, &QLineEdit::textChanged, this, &SetPasswordFrame::OnTextChanged);
    connect(m_pPasswordEdit, &PasswordEdit::OnPasswordVisiableBtnClicked, this,
            &SetPasswordFrame::OnPasswordVisibleChanged);
    connect(m_pNextBtn, &QPushButton::clicked, this, &SetPasswordFrame::OnNextClicked);

    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    connect(engine, &AccountLoginHelper::SignalChangePasswordVerifyPassed, this, &SetPasswordFrame::ShowPasswordStep);
    connect(engine, &AccountLoginHelper::SignalReturnLoginPage, this, &SetPasswordFrame::OnReturnLoginPage);
}

QVector<bool> SetPasswordFrame::CheckPasswordRules(const QString& password)
{
    QVector<bool> results(RuleCount);
    for (int rule = 0; rule < RuleCount; ++rule)
        results[rule] = RuleExpression(rule).match(password).hasMatch();
    return results;
}

// Keeps length / 3 characters in front and length / 3 + 1 at the end, and stars the rest. For
// example, "13812345678" keeps 3 and 4 and hides 4, giving "138****5678"; "1234" gives "1*34";
// three characters hide nothing, as hidden is 0. Lengths 1 and 2 are answered first, since for 1
// the split would hide nothing.
QString SetPasswordFrame::MaskPhone(const QString& phone)
{
    const int length = phone.length();
    if (length == 0)
        return phone;
    if (length == 1)
        return QStringLiteral("*");
    if (length == 2)
        return phone.left(1) + QLatin1Char('*');
    const int kept = length / 3;
    const int hidden = length - 2 * kept - 1;
    QString masked = phone;
    if (hidden > 0)
        masked.replace(kept, hidden, QString(hidden, QLatin1Char('*')));
    return masked;
}

void SetPasswordFrame::UpdateSendToText()
{
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    const bool bLogged = engine->GetLoginState() == AccountLoginHelper::Logged;
    const QString number = bLogged
        ? QString::fromStdString(AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo().mobile)
        : engine->GetUserName();

    // "852 91234567" splits into region 852 and number 91234567. A text without a blank counts as
    // a home-region number. An empty text gives one empty part, so the number is empty and the
    // generic label below is chosen.
    const QStringList parts = number.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() >= 2) {
        m_strRegionCode = parts.at(0);
        m_strPhone = parts.at(1);
    } else if (parts.size() == 1) {
        m_strRegionCode = QString::fromLatin1(kHomeRegionCode);
        m_strPhone = parts.at(0);
    }
    // The number is personal data: only its shape is logged.
    ZV_LOG(8, kTag, "UpdateSendToText: logged[{}], region[{}], digits[{}].", bLogged, m_strRegionCode,
           m_strPhone.length());
    if (m_strPhone.isEmpty()) {
        // A calling code alone tells the user nothing.
        //: Where the SMS goes when the account's mobile number is not known here.
        m_pSendToLbl->setText(ZV_TRKEY("account", "verify code will send to account mobile"));
        return;
    }
    //: Followed by a blank, the calling code with "+", a blank and the partly hidden mobile number.
    m_pSendToLbl->setText(ZV_TRKEY("account", "verify code will send to"),
                          LoginPageParts::UnbrokenNumber(QLatin1Char('+') + m_strRegionCode + QLatin1Char(' ')
                                                         + MaskPhone(m_strPhone)),
                          QString());
}

// m_bPasswordStep is cleared before the password, so any textChanged from the clearing takes the
// code-step branch of OnTextChanged. The button is disabled at the end whatever that slot did.
void SetPasswordFrame::ShowCodeStep()
{
    m_bPasswordStep = false;
    // A password typed before going back is not kept.
    m_pPasswordEdit->ClearPassword();
    m_pSendToLbl->show();
    m_pCodeEdit->show();
    m_pRulePanel->hide();
    m_pPasswordEdit->hide();
    m_pNextBtn->setEnabled(false);
    m_pNextBtn->setText(ZV_TRKEY("common", "Next Step"));
}

void SetPasswordFrame::ResetForm()
{
    ShowCodeStep();
    m_pCodeEdit->clear();
    m_pCodeBtn->Reset();
    UpdateSendToText();
}

void SetPasswordFrame::ShowPasswordStep()
{
    ZV_LOG(8, kTag, "ShowPasswordStep.");
    m_bPasswordStep = true;
    m_pSendToLbl->hide();
    m_pCodeEdit->hide();
    m_pRulePanel->show();
    m_pPasswordEdit->show();
    // Marks the bullets for whatever the field holds. Only OnTextChanged, on the next edit,
    // enables the button.
    UpdateRuleBullets(m_pPasswordEdit->text());
    m_pNextBtn->setEnabled(false);
    m_pNextBtn->setText(ZV_TRKEY("common", "Save"));
    m_pPasswordEdit->setFocus();
}

void SetPasswordFrame::keyPressEvent(QKeyEvent* event)
{
    const bool bSubmitKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With the button disabled the key is still accepted below, so it does nothing.
    if (bSubmitKey && m_pNextBtn->isEnabled())
        m_pNextBtn->click();
    QFrame::keyPressEvent(event);
    // The dialog around would otherwise press the same button a second time.
    if (bSubmitKey)
        event->accept();
}

// The prefix goes to the robot check as its country code: empty for 86, otherwise the code and a
// trailing blank. kRobotCheckUsage matches RobotCheckDialog::SetPassword. The SMS itself is
// requested once the check passes.
void SetPasswordFrame::OnGetCodeClicked()
{
    const QString code = AccountPrefix();
    ZV_LOG(8, kTag, "Get SMS code for setting password, code[{}].", code);
    AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(code, m_strPhone, kRobotCheckUsage);
}

void SetPasswordFrame::OnTextChanged(const QString& text)
{
    // In the code step only a non-empty code is needed. In the password step the password field's
    // text is checked, whichever field emitted.
    if (!m_bPasswordStep) {
        m_pNextBtn->setEnabled(!text.isEmpty());
        return;
    }
    m_pNextBtn->setEnabled(UpdateRuleBullets(m_pPasswordEdit->text()));
}

void SetPasswordFrame::OnNextClicked()
{
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    if (!m_bPasswordStep) {
        ZV_LOG(8, kTag, "Verify SMS code for setting password.");
        // simplified() trims and collapses blanks, so a code pasted with spaces around it still
        // matches.
        engine->VerifyMobileCode(m_strRegionCode.simplified(), m_strPhone, m_pCodeEdit->text().simplified());
        return;
    }
    ZV_LOG(8, kTag, "Save new password.");
    // The account goes as "13812345678" for region 86 and as "852 91234567" otherwise. The
    // password is passed unsimplified.
    engine->SetNewPassword(AccountPrefix() + m_strPhone, m_pPasswordEdit->text());
}

void SetPasswordFrame::OnPasswordVisibleChanged(bool bVisible)
{
    m_pPasswordEdit->setEchoMode(bVisible ? QLineEdit::Normal : QLineEdit::Password);
}

// Only the fields are cleared; the step stays as it is.
void SetPasswordFrame::OnReturnLoginPage(bool bClearEditor)
{
    if (!bClearEditor)
        return;
    m_pPasswordEdit->ClearPassword();
    m_pCodeEdit->clear();
}

QString SetPasswordFrame::AccountPrefix() const
{
    const QString region = m_strRegionCode.simplified();
    return region == QLatin1String(kHomeRegionCode) ? QString() : region + QLatin1Char(' ');
}

// Returns true only if no rule failed. An empty password fails all three.
bool SetPasswordFrame::UpdateRuleBullets(const QString& password)
{
    const QVector<bool> results = CheckPasswordRules(password);
    for (int rule = 0; rule < RuleCount; ++rule) {
        zvLabel* bullet = m_listRuleBullets.at(rule);
        bullet->setProperty("Pass", results.at(rule) ? QStringLiteral("yes") : QStringLiteral("no"));
        Repolish(bullet);
    }
    return !results.contains(false);
}
