#include "view/EnterpriseAuthLoginWidget.h"

#include "host/PublicEnv.h"
#include "view/LoginPageLayout.h"
#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/ConfigureServiceNotifier.h"
#include "zv_router/account.h"
#include "zv_router/configure_service.h"

#include <QKeyEvent>

namespace {
const char kTag[] = "EnterpriseAuthLoginWidget";
const char kRegion[] = "account.view.cloud_login_view";
const int kSuccess = 900200;
const int kMaxInput = 128;

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

EnterpriseAuthLoginWidget::EnterpriseAuthLoginWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("EnterpriseAuthLoginWidget"));
    auto* layout = LoginPageLayout::Column(this);

    auto* backRow = new zvHBoxLayout();
    m_pBackBtn = new zvPushButton(this, QStringLiteral("LeftArrowBtn"));
    m_pBackBtn->setFocusPolicy(Qt::NoFocus);
    m_pBackBtn->setToolTip(ZV_TRKEY("common", "Back"));
    backRow->addWidget(m_pBackBtn);
    backRow->addStretch();
    layout->addLayout(backRow);
    layout->AddVSpecing(QStringLiteral("pV20Space"));

    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleLbl"));
    layout->addWidget(m_pTitleLbl);
    layout->AddVSpecing(QStringLiteral("pV10Space"));
    m_pTipLbl = new zvLabel(this, QStringLiteral("TipLbl"));
    m_pTipLbl->setWordWrap(true);
    //: Hint on the enterprise account page.
    m_pTipLbl->setText(ZV_TRKEY("account", "Please enter enterprise account and password"));
    layout->addWidget(m_pTipLbl);
    layout->AddVSpecing(QStringLiteral("pV42Space"));

    m_pAccountEdit = new LineEdit(this, QStringLiteral("EnterpriseLoginAccountEdit"));
    //: Placeholder of the enterprise account field.
    m_pAccountEdit->setPlaceholderText(ZV_TRKEY("account", "Enterprise Account"));
    m_pAccountEdit->setMaxLength(kMaxInput);
    layout->addWidget(m_pAccountEdit);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pPasswordEdit = new SafePasswordEdit(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_ENTERPRISE"), this);
    m_pPasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    m_pPasswordEdit->setPlaceholderText(ZV_TRKEY("common", "Password"));
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pPasswordEdit->setMaxLength(kMaxInput);
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_login_forget_password"), true)
        && RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion),
                                                          QStringLiteral("cloud_login_forgot_password"))) {
        m_pForgetPasswordBtn = new zvPushButton(ZV_TRKEY("account", "Forgot Password?"), m_pPasswordEdit,
                                                QStringLiteral("ForgetPasswordBtn"));
        m_pForgetPasswordBtn->setFocusPolicy(Qt::NoFocus);
        m_pForgetPasswordBtn->setCursor(Qt::PointingHandCursor);
        m_pPasswordEdit->AddWidget(m_pForgetPasswordBtn);
        connect(m_pForgetPasswordBtn, &QPushButton::clicked, Account::GetInstance(),
                &Account::SlotOpenForgetPasswordUrl);
    }
    layout->addWidget(m_pPasswordEdit);
    layout->AddVSpecing(QStringLiteral("pV32Space"));

    m_pLoginBtn = new zvPushButton(ZV_TRKEY("common", "Sign In"), this, QStringLiteral("Dark"));
    m_pLoginBtn->setFocusPolicy(Qt::NoFocus);
    m_pLoginBtn->setEnabled(false);
    layout->addWidget(m_pLoginBtn);
    layout->addStretch();

    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished, this,
            &EnterpriseAuthLoginWidget::OnQueryThirdPartyAuthInfoFinished);
    connect(pLogin, &AccountLoginHelper::SignalHistoryChange, this, &EnterpriseAuthLoginWidget::OnHistoryChange);
    connect(pLogin, &AccountLoginHelper::SignalLoadHistorysDone, this, &EnterpriseAuthLoginWidget::ReloadAccount);
    connect(pLogin, &AccountLoginHelper::SignalLoginSuccessed, this, [this]() {
        if (!m_pPasswordEdit->IsPasswordSetted())
            m_pPasswordEdit->ClearPassword();
    });
    connect(zv_router::configure_service::getNotifier(),
            &zv_router::configure_service::ConfigureServiceNotifier::signalPartyLoginDomainChange, this,
            &EnterpriseAuthLoginWidget::ReloadAccount);
    connect(m_pAccountEdit, &QLineEdit::textChanged, this, [this]() {
        // The remembered sign-in belongs to the account it was shown with.
        if (m_pPasswordEdit->IsPasswordSetted() && m_pAccountEdit->text() != m_strSsoRecordAccount)
            m_pPasswordEdit->ClearPassword();
        RefreshSignInButton();
    });
    connect(m_pPasswordEdit, &QLineEdit::textChanged, this, &EnterpriseAuthLoginWidget::RefreshSignInButton);
    connect(m_pPasswordEdit, &PasswordEdit::OnPasswordVisiableBtnClicked, this, [this](bool bVisible) {
        m_pPasswordEdit->setEchoMode(bVisible ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(m_pLoginBtn, &QPushButton::clicked, this, &EnterpriseAuthLoginWidget::OnSignIn);
    connect(m_pBackBtn, &QPushButton::clicked, this, &EnterpriseAuthLoginWidget::ReturnLogin);
}

void EnterpriseAuthLoginWidget::ReloadAccount()
{
    m_strSsoRecordName.clear();
    m_strSsoRecordAccount.clear();
    m_pAccountEdit->clear();
    m_pPasswordEdit->ClearPassword();

    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    const QString domain = pLogin->GetThirdPartyDomain();
    if (domain.isEmpty())
        return;
    const vorn::grand_account::AccountHistoryParam* sso = nullptr;
    const QList<vorn::grand_account::AccountHistoryParam> ssoRecords = pLogin->GetSsoAccountHistorys();
    for (const auto& record : ssoRecords) {
        if (FromUtf8(record.username) == domain) {
            sso = &record;
            break;
        }
    }
    const vorn::grand_account::ThirdPartyAccountHistoryParam* third = nullptr;
    const QList<vorn::grand_account::ThirdPartyAccountHistoryParam> thirdRecords = pLogin->GetThirdPartyHistorys();
    for (const auto& record : thirdRecords) {
        if (FromUtf8(record.authUrl) == domain) {
            third = &record;
            break;
        }
    }
    if (!sso || (third && third->lastLoginTime > sso->lastLoginTime))
        return;
    // The saved single sign-on names the enterprise by its user name; the person is its account id.
    const QString account = !sso->accountId.empty() ? FromUtf8(sso->accountId) : FromUtf8(sso->username);
    m_strSsoRecordName = FromUtf8(sso->username);
    m_strSsoRecordAccount = account;
    m_pAccountEdit->setText(account);
    if (!sso->password.empty())
        m_pPasswordEdit->SetRememberedSignIn();
    RefreshSignInButton();
    ZV_LOG(8, kTag, "Reload: saved single sign-on of {} offered.", m_strSsoRecordName);
}

void EnterpriseAuthLoginWidget::OnQueryThirdPartyAuthInfoFinished(int nCode)
{
    if (nCode != kSuccess)
        return;
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    const vorn::grand_account::ThirdPartyInfo info = pLogin->GetThirdPartyInfo();
    if (info.authType == 1) {
        ZV_LOG(8, kTag, "Enterprise {} signs on in the browser.", info.partyName);
        pLogin->SetAutoLogin(true);
        pLogin->SsoLogin(info, zv_router::account::GetUserInfo().thirdPartyDomain);
        return;
    }
    m_strTitleText = FromUtf8(info.partyName);
    RefreshTitle();
}

void EnterpriseAuthLoginWidget::RefreshTitle()
{
    const int width = qMax(1, m_pTitleLbl->width()) * 2;
    m_pTitleLbl->setText(m_pTitleLbl->fontMetrics().elidedText(m_strTitleText, Qt::ElideRight, width));
    m_pTitleLbl->setToolTip(m_strTitleText);
}

void EnterpriseAuthLoginWidget::OnHistoryChange()
{
    if (AccountLoginHelper::GetInstance()->GetAccountType() == AccountLoginHelper::EnterpriseAccount
        && m_pPasswordEdit->IsPasswordSetted())
        m_pPasswordEdit->ClearPassword();
}

void EnterpriseAuthLoginWidget::RefreshSignInButton()
{
    m_pLoginBtn->setEnabled(!m_pAccountEdit->text().isEmpty() && !m_pPasswordEdit->text().isEmpty());
}

void EnterpriseAuthLoginWidget::OnSignIn()
{
    const QString account = m_pAccountEdit->text().trimmed();
    if (account.isEmpty() || m_pPasswordEdit->text().isEmpty())
        return;
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    pLogin->SetAutoLogin(true);
    if (m_pPasswordEdit->IsPasswordSetted() && !m_strSsoRecordName.isEmpty()) {
        // The mask stands for the saved single sign-on: the engine signs in with that record's token.
        pLogin->Login(m_strSsoRecordName, QString(), AccountLoginHelper::Sso, QString(), pLogin->GetThirdPartyDomain(),
                      true);
        return;
    }
    const QString password = m_pPasswordEdit->GetPassword();
    if (password.isEmpty())
        return;
    pLogin->Login(account, password, AccountLoginHelper::EnterpriseAccount, QString(), pLogin->GetThirdPartyDomain(),
                  false);
}

void EnterpriseAuthLoginWidget::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pLoginBtn->isEnabled()) {
        OnSignIn();
        return;
    }
    QFrame::keyPressEvent(event);
}

void EnterpriseAuthLoginWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (!m_strTitleText.isEmpty())
        RefreshTitle();
}
