/*
 * Signs in with an enterprise account and password or with a saved single sign-on for the current
 * third-party domain. ReloadAccount fills the account field from the saved single sign-on records
 * when no newer third-party record of that domain exists, and hands the name to RememberedSignIn,
 * whose mask then stands in for the password. m_bEdited keeps typed input when the histories
 * reload. The domain query's success answer sets the elided title and, for auth type 1, starts
 * sign-on in the browser. OnSignIn picks the Sso login with the remembered record, or the
 * EnterpriseAccount login with the typed password.
 */
#include "view/EnterpriseAuthLoginWidget.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "view/LoginPageLayout.h"
#include "view/LoginPageParts.h"
#include "view/RememberedSignIn.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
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
const int kSuccess = 900200;
// Both fields are limited to this many characters.
const int kMaxInput = 128;

using Parts = LoginPageParts;
} // namespace

EnterpriseAuthLoginWidget::EnterpriseAuthLoginWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("EnterpriseAuthLoginWidget"));
    auto* layout = LoginPageLayout::Column(this);

    m_pBackBtn = Parts::AddBackButtonRow(this, layout);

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

    m_pPasswordEdit = Parts::MakePasswordField(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_ENTERPRISE"), this);
    m_pForgetPasswordBtn = Parts::AddForgetPasswordButton(m_pPasswordEdit);
    // The forget-password button is wired up only when AddForgetPasswordButton returns one.
    if (m_pForgetPasswordBtn)
        connect(m_pForgetPasswordBtn, &QPushButton::clicked, Account::GetInstance(),
                &Account::SlotOpenForgetPasswordUrl);
    m_pRemembered = new RememberedSignIn(m_pPasswordEdit, this);
    layout->addWidget(m_pPasswordEdit);
    layout->AddVSpecing(QStringLiteral("pV32Space"));

    m_pLoginBtn = new zvPushButton(ZV_TRKEY("common", "Sign In"), this, QStringLiteral("Dark"));
    m_pLoginBtn->setFocusPolicy(Qt::NoFocus);
    // Disabled until both fields hold text; RefreshSignInButton keeps this up to date.
    m_pLoginBtn->setEnabled(false);
    layout->addWidget(m_pLoginBtn);
    layout->addStretch();

    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished, this,
            &EnterpriseAuthLoginWidget::OnQueryThirdPartyAuthInfoFinished);
    connect(pLogin, &AccountLoginHelper::SignalHistoryChange, this, &EnterpriseAuthLoginWidget::OnHistoryChange);
    connect(pLogin, &AccountLoginHelper::SignalLoadHistorysDone, this, &EnterpriseAuthLoginWidget::OnHistoryReloaded);
    // textEdited fires only for user input, so a text set by ReloadAccount does not mark the page
    // as edited.
    connect(m_pAccountEdit, &QLineEdit::textEdited, this, [this]() { m_bEdited = true; });
    connect(m_pPasswordEdit, &QLineEdit::textEdited, this, [this]() { m_bEdited = true; });
    connect(zv_router::configure_service::getNotifier(),
            &zv_router::configure_service::ConfigureServiceNotifier::signalPartyLoginDomainChange, this,
            &EnterpriseAuthLoginWidget::ReloadAccount);
    connect(m_pAccountEdit, &QLineEdit::textChanged, this, [this]() {
        // The remembered sign-in belongs to the account it was shown with.
        if (m_pRemembered->IsShown() && m_pAccountEdit->text() != m_pRemembered->UserName())
            m_pRemembered->Forget();
        RefreshSignInButton();
    });
    connect(m_pPasswordEdit, &QLineEdit::textChanged, this, &EnterpriseAuthLoginWidget::RefreshSignInButton);
    connect(m_pLoginBtn, &QPushButton::clicked, this, &EnterpriseAuthLoginWidget::OnSignIn);
    // Leaving the page ends a sign-on in the browser: its ticket must not sign in when its link comes late.
    connect(m_pBackBtn, &QPushButton::clicked, this, []() { AccountLoginHelper::GetInstance()->EndSsoAttempt(); });
    connect(m_pBackBtn, &QPushButton::clicked, this, &EnterpriseAuthLoginWidget::ReturnLogin);
}

void EnterpriseAuthLoginWidget::OnHistoryReloaded()
{
    // Typed input outlives a history reload; a domain change calls ReloadAccount directly and
    // clears it regardless.
    if (m_bEdited) {
        ZV_LOG(8, kTag, "History reloaded: the typed sign-in stays.");
        return;
    }
    ReloadAccount();
}

void EnterpriseAuthLoginWidget::ReloadAccount()
{
    // Everything is reset first, so with no domain or no usable record the page ends up with an
    // empty account field.
    m_bEdited = false;
    m_pRemembered->Forget();
    m_pAccountEdit->clear();

    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    const QString domain = pLogin->GetThirdPartyDomain();
    if (domain.isEmpty())
        return;
    const vorn::grand_account::AccountHistoryParam* sso = nullptr;
    // The lists are kept in locals, so the pointers found in the loops stay valid until the
    // function returns.
    const QList<vorn::grand_account::AccountHistoryParam> ssoRecords = pLogin->GetSsoAccountHistorys();
    for (const auto& record : ssoRecords) {
        if (Parts::FromUtf8(record.username) == domain) {
            sso = &record;
            break;
        }
    }
    const vorn::grand_account::ThirdPartyAccountHistoryParam* third = nullptr;
    const QList<vorn::grand_account::ThirdPartyAccountHistoryParam> thirdRecords = pLogin->GetThirdPartyHistorys();
    for (const auto& record : thirdRecords) {
        if (Parts::FromUtf8(record.authUrl) == domain) {
            third = &record;
            break;
        }
    }
    // Example: a single sign-on saved at time 100 and a third-party record of the same domain at
    // 200 means the newer third-party sign-in wins, and the field stays empty.
    if (!sso || (third && third->lastLoginTime > sso->lastLoginTime))
        return;
    // The saved single sign-on is named after the enterprise: that name, not an internal account id, is what
    // the mask signs in with and what the field shows.
    const QString name = Parts::FromUtf8(sso->username);
    m_pAccountEdit->setText(name);
    // The mask is offered only when the record holds a saved password.
    m_pRemembered->Take(name, !sso->password.empty());
    RefreshSignInButton();
    ZV_LOG(8, kTag, "Reload: saved single sign-on of {} offered.", name);
}

void EnterpriseAuthLoginWidget::OnQueryThirdPartyAuthInfoFinished(int nCode)
{
    // Any answer but kSuccess leaves the title and sign-on state unchanged.
    if (nCode != kSuccess)
        return;
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    const vorn::grand_account::ThirdPartyInfo info = pLogin->GetThirdPartyInfo();
    // The page stays behind the browser as well: it names the enterprise either way, by the domain when the
    // answer has no name.
    m_strTitleText = info.partyName.empty() ? pLogin->GetThirdPartyDomain() : Parts::FromUtf8(info.partyName);
    RefreshTitle();
    // Auth type 1 turns on auto login and starts single sign-on with the current user info's
    // third-party domain; any other type leaves sign-in to the fields.
    if (info.authType == 1) {
        ZV_LOG(8, kTag, "Enterprise {} signs on in the browser.", info.partyName);
        pLogin->SetAutoLogin(true);
        pLogin->SsoLogin(info, zv_router::account::GetUserInfo().thirdPartyDomain);
    }
}

void EnterpriseAuthLoginWidget::RefreshTitle()
{
    // The text is elided to twice the label's width, and at least 2 pixels while the label has no
    // width; the tooltip keeps the full name.
    const int width = qMax(1, m_pTitleLbl->width()) * 2;
    m_pTitleLbl->setText(m_pTitleLbl->fontMetrics().elidedText(m_strTitleText, Qt::ElideRight, width));
    m_pTitleLbl->setToolTip(m_strTitleText);
}

void EnterpriseAuthLoginWidget::OnHistoryChange()
{
    // A history change while an enterprise sign-in has a set password drops the remembered mask.
    if (AccountLoginHelper::GetInstance()->GetAccountType() == AccountLoginHelper::EnterpriseAccount
        && m_pPasswordEdit->IsPasswordSetted())
        m_pRemembered->Forget();
}

void EnterpriseAuthLoginWidget::RefreshSignInButton()
{
    m_pLoginBtn->setEnabled(!m_pAccountEdit->text().isEmpty() && !m_pPasswordEdit->text().isEmpty());
}

void EnterpriseAuthLoginWidget::OnSignIn()
{
    const QString account = m_pAccountEdit->text().trimmed();
    // A whitespace-only account or an empty password field makes the call do nothing; Enter and
    // the button both land here.
    if (account.isEmpty() || m_pPasswordEdit->text().isEmpty())
        return;
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    pLogin->SetAutoLogin(true);
    // With the mask on show the password field's text is not read; the remembered user name signs
    // in through the Sso type.
    if (m_pRemembered->IsShown()) {
        // The mask stands for the saved single sign-on: the engine signs in with that record's token.
        pLogin->Login(m_pRemembered->UserName(), QString(), AccountLoginHelper::Sso, QString(),
                      pLogin->GetThirdPartyDomain(), true);
        return;
    }
    const QString password = m_pPasswordEdit->GetPassword();
    // The field may hold text while GetPassword is empty; then nothing is sent.
    if (password.isEmpty())
        return;
    pLogin->Login(account, password, AccountLoginHelper::EnterpriseAccount, QString(), pLogin->GetThirdPartyDomain(),
                  false);
}

void EnterpriseAuthLoginWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter signs in only when the button is enabled; other keys go to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pLoginBtn->isEnabled()) {
        OnSignIn();
        return;
    }
    QFrame::keyPressEvent(event);
}

void EnterpriseAuthLoginWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The title is elided again for the new width, once a name has been set.
    if (!m_strTitleText.isEmpty())
        RefreshTitle();
}
