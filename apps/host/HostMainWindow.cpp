/*
 * Holds the client's top-level window, which switches its central widget between the account
 * plugin's home window and a stack holding either the main panel or a fallback label.
 * ConnectAccount wires the plugin's login, relogin, logout and info signals and registers the
 * settings plugin once. It then picks the first view from the login state. Login success destroys
 * the home window and shows MainPanel; logout drops the panel and brings back a home window. The
 * settings plugin receives m_service when ConnectAccount first creates it, so a service set
 * afterwards does not reach it.
 */
#include "HostMainWindow.h"

#include "AccountSignalLog.h"
#include "HostAboutDialog.h"
#include "HostSettingPlugin.h"
#include "MainPanel.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/StandIns.h"
#include "zv_router/account.h"
#include "zv_router/setting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

#include <functional>

namespace {

constexpr char kTag[] = "HostMainWindow";
constexpr int kLogged = 2;
// Longer than a plain tip: it explains why the drop-downs are empty.
constexpr int kSavedAccountsAwayToastMs = 6000;

zv_router::account::AccountInterface* Account()
{
    return zv_router::account::getInterface();
}

QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}

} // namespace

static void InitClientCatalog()
{
    // Registers the resources compiled into the library; this must happen before the style sheet
    // and catalog below are read from them.
    Q_INIT_RESOURCE(client);
    Q_INIT_RESOURCE(client_i18n);
    zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/client"));
}

HostMainWindow::HostMainWindow(QWidget* parent) : QMainWindow(parent)
{
    // Loads the catalog once per process, however many windows are built.
    static bool s_catalog = false;
    if (!s_catalog) {
        s_catalog = true;
        InitClientCatalog();
    }
    setObjectName(QStringLiteral("HostMainWindow"));
    // A missing sheet is only logged; the window goes on unstyled.
    if (!ColorScheme::Instance()->ApplySheet(this, QStringLiteral(":/client/style/client.qss")))
        ZV_LOG(4, kTag, "The client's style sheet is missing.");
    m_pStack = new QStackedWidget(this);
    m_pStack->setObjectName(QStringLiteral("HostStack"));
    m_pHomeMissing = new QLabel(m_pStack);
    m_pHomeMissing->setObjectName(QStringLiteral("HomeWindowMissing"));
    m_pHomeMissing->setAlignment(Qt::AlignCenter);
    m_pHomeMissing->setWordWrap(true);
    m_pStack->addWidget(m_pHomeMissing);
    setCentralWidget(m_pStack);
    m_pSignalLog = new AccountSignalLog(this);
    resize(960, 640);
    // The plugin's About entries reach the host's About box through the router.
    zv_router::StandIns::Instance().SetHandler(QStringLiteral("about.ShowDialog"), [this](const QVariantList&) {
        ShowAbout();
        return QVariant();
    });
    Retranslate();
}

HostMainWindow::~HostMainWindow()
{
    // The settings window is parented here; the About handler points here.
    zv_router::setting::closeSettingWindow();
    zv_router::StandIns::Instance().SetHandler(QStringLiteral("about.ShowDialog"), nullptr);
}

void HostMainWindow::ShowAbout()
{
    // Parented to this window; each call opens a new dialog.
    auto* dialog = new HostAboutDialog(this);
    dialog->show();
}

void HostMainWindow::SetLocalService(std::weak_ptr<vorn::LocalAccountService> service)
{
    m_service = std::move(service);
    // The sink is installed only if the service is alive right now; an expired pointer is just
    // stored.
    if (const auto locked = m_service.lock()) {
        // Told on the service's thread; shown on this one, while the window is there.
        QPointer<HostMainWindow> self(this);
        locked->SetSavedAccountsAwaySink([self]() {
            // Posted to the application object rather than to the window, so the post works even
            // while the window is going away; the QPointer check then drops it. The check on
            // instance() covers a call after the application is gone.
            if (QCoreApplication* app = QCoreApplication::instance()) {
                QMetaObject::invokeMethod(
                    app, [self]() {
                        if (self)
                            self->ShowSavedAccountsAway();
                    },
                    Qt::QueuedConnection);
            }
        });
    }
}

void HostMainWindow::ShowSavedAccountsAway()
{
    _ShowTipInfo tip;
    tip.nTipType = 2;
    tip.nDurationMs = kSavedAccountsAwayToastMs;
    tip.strText = Tr("client.Saved sign-ins could not be read; they are kept until the key that opens them is "
                     "back.");
    ShowToastTip(tip);
}

void HostMainWindow::ConnectAccount()
{
    auto* account = Account();
    if (!account) {
        ZV_LOG(4, kTag, "ConnectAccount: no account interface is registered.");
        Retranslate();
        return;
    }
    m_pSignalLog->Attach(account);
    using Iface = zv_router::account::AccountInterface;
    // Drops every earlier connection from the account to this window, so repeated ConnectAccount
    // calls do not deliver each signal twice.
    disconnect(account, nullptr, this, nullptr);
    connect(account, &Iface::signalLoginSuccessed, this, &HostMainWindow::ShowMainPanel);
    connect(account, &Iface::signalReloginSuccessed, this, [this]() {
        if (m_pPanel)
            m_pPanel->Refresh();
    });
    connect(account, &Iface::signalLogoutDone, this, &HostMainWindow::OnLogoutDone);
    connect(account, &Iface::signalAccountAdditionalInfoChanged, this, [this]() {
        if (m_pPanel)
            m_pPanel->Refresh();
    });
    // Created and registered only on the first call; later calls keep the same plugin.
    if (!m_pSettingPlugin) {
        m_pSettingPlugin = new HostSettingPlugin(m_service, this);
        zv_router::setting::registerIntoSettingLogic(m_pSettingPlugin);
    }
    if (account->GetLoginState() == kLogged)
        ShowMainPanel();
    else
        ShowHomeWindow();
}

void HostMainWindow::ShowHomeWindow()
{
    // Removed from the stack at once but deleted later, so a signal being delivered to the panel
    // can finish.
    if (m_pPanel) {
        m_pStack->removeWidget(m_pPanel);
        m_pPanel->deleteLater();
        m_pPanel = nullptr;
    }
    // The plugin is asked for a home window only when none exists; it stays until ShowMainPanel
    // destroys it, and the filter catches its close.
    if (!m_pHomeWindow) {
        auto* account = Account();
        QWidget* home = account ? account->CreateHomeWindow() : nullptr;
        if (home) {
            m_pHomeWindow = home;
            home->installEventFilter(this);
        } else {
            ZV_LOG(4, kTag, "The account plugin offered no home window.");
        }
    }
    if (m_pHomeWindow) {
        ShowInCentre(m_pHomeWindow);
        m_pHomeWindow->show();
    } else {
        // With no home window, the label shows the reason set by Retranslate.
        m_pStack->setCurrentWidget(m_pHomeMissing);
        ShowInCentre(m_pStack);
    }
    ZV_LOG(8, kTag, "Home window shown.");
}

void HostMainWindow::ShowInCentre(QWidget* widget)
{
    QWidget* current = centralWidget();
    if (current == widget)
        return;
    // Taken out rather than replaced: setCentralWidget would delete the one it replaces.
    if (current) {
        // takeCentralWidget releases the widget without deleting it.
        takeCentralWidget();
        current->hide();
        // The stack stays with this window (taking gave it no parent); the home window is on its way out.
        if (current == m_pStack)
            m_pStack->setParent(this);
    }
    // Already a child of this window, so the layout takes it without moving it.
    if (widget->parentWidget() != this)
        widget->setParent(this);
    setCentralWidget(widget);
    widget->show();
}

void HostMainWindow::ShowMainPanel()
{
    // Destroying the home window is what lets the plugin close its signing-in progress window.
    if (m_pHomeWindow) {
        QWidget* home = m_pHomeWindow;
        m_pHomeWindow = nullptr;
        home->removeEventFilter(this);
        // The home window is taken out only if it is the current central widget.
        if (centralWidget() == home)
            takeCentralWidget();
        home->hide();
        home->deleteLater();
    }
    if (!m_pPanel) {
        // Created on the first login into the stack, and only refreshed on later ones.
        m_pPanel = new MainPanel(m_pStack);
        m_pStack->addWidget(m_pPanel);
    } else {
        m_pPanel->Refresh();
    }
    m_pStack->setCurrentWidget(m_pPanel);
    ShowInCentre(m_pStack);
    ZV_LOG(8, kTag, "Main panel shown.");
}

void HostMainWindow::OnLogoutDone()
{
    ShowHomeWindow();
    // Notices held while signing out (forced logout, changed policy) are shown over the home window.
    QTimer::singleShot(0, this, []() {
        if (auto* account = Account())
            account->ShowPendingNotices();
    });
}

bool HostMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The home window's own title bar closes its window: that is the user closing the client.
    if (watched == m_pHomeWindow && event->type() == QEvent::Close) {
        // The close is ignored to keep the home window alive, and the main window's close is
        // queued so this filter returns first.
        event->ignore();
        QTimer::singleShot(0, this, &QWidget::close);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void HostMainWindow::SetPluginInfo(const QString& pluginName)
{
    m_strPluginName = pluginName;
    // Setting the plugin name clears an earlier error.
    m_strError.clear();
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
    setWindowTitle(Tr("client.Corvane"));
    // An error wins, then "loading" while no plugin name is set, and otherwise the plugin is
    // loaded but gave no window.
    if (!m_strError.isEmpty())
        m_pHomeMissing->setText(Tr("client.The account plugin could not be loaded: %1").arg(m_strError));
    else if (m_strPluginName.isEmpty())
        m_pHomeMissing->setText(Tr("client.Loading the account plugin..."));
    else
        m_pHomeMissing->setText(Tr("client.The sign-in window is not available."));
}
