#include "HostMainWindow.h"

#include "vorn/LocalAccountService.h"
#include "zv_router/account.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Login types of the account plugin's engine.
constexpr int kPhonePassword = 1;
constexpr int kEmailPassword = 2;
constexpr int kEnterpriseAccount = 4;

zv_router::account::AccountInterface* Account()
{
    return zv_router::account::getInterface();
}

} // namespace

HostMainWindow::HostMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HostMainWindow"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    m_pTitle = new QLabel(central);
    m_pTitle->setObjectName(QStringLiteral("HostTitle"));
    QFont titleFont = m_pTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_pTitle->setFont(titleFont);
    m_pDetail = new QLabel(central);
    m_pDetail->setObjectName(QStringLiteral("HostDetail"));
    m_pDetail->setWordWrap(true);
    m_pDetail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pModules = new QListWidget(central);
    m_pModules->setObjectName(QStringLiteral("HostModules"));

    auto* signInBox = new QGroupBox(central);
    signInBox->setObjectName(QStringLiteral("HostSignInBox"));
    auto* form = new QFormLayout(signInBox);
    m_pLoginType = new QComboBox(signInBox);
    m_pUserName = new QLineEdit(signInBox);
    m_pPassword = new QLineEdit(signInBox);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pEnterprise = new QLineEdit(signInBox);
    m_pStaySignedIn = new QCheckBox(signInBox);
    m_pSignIn = new QPushButton(signInBox);
    m_pSignIn->setObjectName(QStringLiteral("Dark"));
    m_pSignOut = new QPushButton(signInBox);
    m_pSignOut->setObjectName(QStringLiteral("Light"));
    m_pAccountState = new QLabel(signInBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pSignIn);
    buttons->addWidget(m_pSignOut);
    buttons->addStretch(1);
    form->addRow(QString(), m_pLoginType);
    form->addRow(QString(), m_pUserName);
    form->addRow(QString(), m_pPassword);
    form->addRow(QString(), m_pEnterprise);
    form->addRow(QString(), m_pStaySignedIn);
    form->addRow(buttons);
    form->addRow(m_pAccountState);
    connect(m_pSignIn, &QPushButton::clicked, this, &HostMainWindow::SignIn);
    connect(m_pPassword, &QLineEdit::returnPressed, this, &HostMainWindow::SignIn);
    connect(m_pSignOut, &QPushButton::clicked, this, &HostMainWindow::SignOut);
    connect(m_pLoginType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this]() { m_pEnterprise->setEnabled(m_pLoginType->currentData().toInt() == kEnterpriseAccount); });

    auto* columns = new QHBoxLayout;
    columns->addWidget(m_pModules, 1);
    columns->addWidget(signInBox, 1);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pDetail);
    layout->addLayout(columns, 1);
    setCentralWidget(central);
    resize(900, 560);
    BuildServiceMenu();
    Retranslate();
    RefreshAccountState();
}

void HostMainWindow::BuildServiceMenu()
{
    m_pServiceMenu = menuBar()->addMenu(QString());
    m_pServiceMenu->setEnabled(false);
    auto addAction = [this](std::function<void(vorn::LocalAccountService&)> act) {
        QAction* action = m_pServiceMenu->addAction(QString());
        connect(action, &QAction::triggered, this, [this, act]() {
            if (auto service = m_service.lock())
                act(*service);
        });
        return action;
    };
    addAction([this](vorn::LocalAccountService&) { KickOffline(); })->setObjectName(QStringLiteral("KickOffline"));
    addAction([](vorn::LocalAccountService& s) { s.ChangePrivacyPolicy(); })
        ->setObjectName(QStringLiteral("ChangePrivacyPolicy"));
    addAction([](vorn::LocalAccountService& s) { s.FailRelogin(901009); })->setObjectName(QStringLiteral("FailRelogin"));
    addAction([](vorn::LocalAccountService& s) { s.ChangeUserInfo(); })->setObjectName(QStringLiteral("ChangeUserInfo"));
    addAction([this](vorn::LocalAccountService&) { MakeNonceLink(); })->setObjectName(QStringLiteral("MakeNonceLink"));
}

void HostMainWindow::MakeNonceLink()
{
    auto service = m_service.lock();
    if (!service)
        return;
    bool ok = false;
    const QString number = QInputDialog::getText(this, tr("Nonce link"), tr("Meeting number:"), QLineEdit::Normal,
                                                 QStringLiteral("123456789"), &ok);
    if (!ok)
        return;
    const QString link = service->MakeNonceLink(number);
    if (link.isEmpty())
        return;
    // Opening the link is what a browser would do with it: hand it to the plugin.
    if (auto* account = Account())
        account->HandleSchemeUrl(QUrl(link), {QStringLiteral("joinmeeting")});
}

void HostMainWindow::KickOffline()
{
    auto service = m_service.lock();
    if (!service)
        return;
    bool ok = false;
    const int code = QInputDialog::getInt(this, tr("Kick offline"), tr("Result code of the forced logout:"), 901009,
                                          0, 999999, 1, &ok);
    if (ok)
        service->KickOffline(code);
}

void HostMainWindow::SetLocalService(std::weak_ptr<vorn::LocalAccountService> service)
{
    m_service = std::move(service);
    m_pServiceMenu->setEnabled(!m_service.expired());
}

void HostMainWindow::ConnectAccount()
{
    auto* account = Account();
    if (!account)
        return;
    using Iface = zv_router::account::AccountInterface;
    for (auto signal : {&Iface::signalLoginSuccessed, &Iface::signalReloginSuccessed, &Iface::signalLogoutDone})
        connect(account, signal, this, &HostMainWindow::RefreshAccountState);
    connect(account, &Iface::signalLoginFailed, this, &HostMainWindow::RefreshAccountState);
    // The host shows notices held while signing out (forced logout) once the logout has settled.
    connect(account, &Iface::signalLogoutDone, this, [this]() {
        QTimer::singleShot(0, this, []() {
            if (auto* a = Account())
                a->ShowPendingNotices();
        });
    });
    connect(account, &Iface::signalQueryThirdPartyAuthInfoFinished, this, [this](int code) {
        if (!m_bLoginAfterEnterpriseQuery)
            return;
        m_bLoginAfterEnterpriseQuery = false;
        if (code == 900200 && Account())
            Account()->Login();
    });
    RefreshAccountState();
}

void HostMainWindow::SignIn()
{
    auto* account = Account();
    if (!account)
        return;
    const int type = m_pLoginType->currentData().toInt();
    account->SetAccountType(type);
    account->SetUserName(m_pUserName->text().trimmed());
    account->SetPassword(m_pPassword->text());
    account->SetTokenAlgorithm(QString());
    account->SetAutoLogin(m_pStaySignedIn->isChecked());
    m_pPassword->clear();
    if (type == kEnterpriseAccount) {
        m_bLoginAfterEnterpriseQuery = true;
        account->SetThirdPartyDomain(m_pEnterprise->text().trimmed());
        account->RequestThirdPartyInfo(m_pEnterprise->text().trimmed());
        return;
    }
    account->Login();
    RefreshAccountState();
}

void HostMainWindow::SignOut()
{
    if (auto* account = Account())
        account->Logout();
}

void HostMainWindow::RefreshAccountState()
{
    auto* account = Account();
    const int state = account ? account->GetLoginState() : 0;
    if (state == 2) {
        const auto info = account->GetLoginUserInfo();
        m_pAccountState->setText(tr("Signed in as %1 (%2).")
                                     .arg(QString::fromStdString(info.displayName), QString::fromStdString(info.partyName)));
    } else if (state == 1) {
        m_pAccountState->setText(tr("Signing in..."));
    } else {
        m_pAccountState->setText(tr("Not signed in."));
    }
    m_pSignIn->setEnabled(account && state == 0);
    m_pSignOut->setEnabled(account && state != 0);
}

void HostMainWindow::SetPluginInfo(const QString& pluginName, const QString& file, const QStringList& modules)
{
    m_strPluginName = pluginName;
    m_strPluginFile = file;
    m_strError.clear();
    m_pModules->clear();
    m_pModules->addItems(modules);
    Retranslate();
}

void HostMainWindow::SetPluginError(const QString& error)
{
    m_strError = error;
    Retranslate();
}

void HostMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QMainWindow::changeEvent(event);
}

void HostMainWindow::Retranslate()
{
    setWindowTitle(tr("Corvane"));
    const int type = m_pLoginType->currentData().isValid() ? m_pLoginType->currentData().toInt() : kPhonePassword;
    m_pLoginType->blockSignals(true);
    m_pLoginType->clear();
    m_pLoginType->addItem(tr("Mobile number and password"), kPhonePassword);
    m_pLoginType->addItem(tr("E-mail and password"), kEmailPassword);
    m_pLoginType->addItem(tr("Enterprise account"), kEnterpriseAccount);
    m_pLoginType->setCurrentIndex(qMax(0, m_pLoginType->findData(type)));
    m_pLoginType->blockSignals(false);
    m_pEnterprise->setEnabled(type == kEnterpriseAccount);
    m_pUserName->setPlaceholderText(tr("+86 13800000000 or name@example.com"));
    m_pPassword->setPlaceholderText(tr("Password"));
    m_pEnterprise->setPlaceholderText(tr("Enterprise number or domain"));
    m_pStaySignedIn->setText(tr("Stay signed in"));
    m_pSignIn->setText(tr("Sign in"));
    m_pSignOut->setText(tr("Sign out"));
    m_pServiceMenu->setTitle(tr("Local service"));
    const QList<QAction*> actions = m_pServiceMenu->actions();
    const QStringList texts{tr("Kick this session offline..."), tr("Change the privacy policy"),
                            tr("Fail the next relogin"), tr("Change the user information"),
                            tr("Open a nonce join link...")};
    for (int i = 0; i < actions.size() && i < texts.size(); ++i)
        actions.at(i)->setText(texts.at(i));
    if (!m_strError.isEmpty()) {
        m_pTitle->setText(tr("The account plugin could not be loaded"));
        m_pDetail->setText(m_strError);
        return;
    }
    if (m_strPluginName.isEmpty()) {
        m_pTitle->setText(tr("Loading the account plugin..."));
        m_pDetail->clear();
        return;
    }
    m_pTitle->setText(tr("The %1 plugin is loaded").arg(m_strPluginName));
    m_pDetail->setText(tr("From %1. Its logic modules, in the order they were created:").arg(m_strPluginFile));
}
