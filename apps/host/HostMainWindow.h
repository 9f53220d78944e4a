#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

class AccountSignalLog;
class HostSettingPlugin;
#include "MainPanel.h"
class QLabel;
class QStackedWidget;

namespace vorn {
class LocalAccountService;
}

// The client's main window, the host the account plugin was written for. It talks to the plugin only
// through the router, as another plugin would: before sign-in it shows the plugin's home window, after a
// sign-in (any way in) it destroys that window, which lets the plugin close its signing-in progress, and
// shows the main panel; sign-out, a forced logout or a failed relogin bring the home window back. It has no
// menu bar: About is in the home window's menu and in Settings, the embedded account service's controls on
// the settings window's developer page.
class HostMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostMainWindow(QWidget* parent = nullptr);
    ~HostMainWindow() override;

    void SetPluginInfo(const QString& pluginName);
    void SetPluginError(const QString& error);
    // For the settings window's developer page; the window does not own the service.
    void SetLocalService(std::weak_ptr<vorn::LocalAccountService> service);
    // Connects to the account interface once the plugin has registered it and shows the view that fits
    // the login state.
    void ConnectAccount();

    // Null while not shown.
    QWidget* HomeWindow() const { return m_pHomeWindow.data(); }
    MainPanel* Panel() const { return m_pPanel.data(); }
    AccountSignalLog* SignalLog() const { return m_pSignalLog; }
    void ShowAbout();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Retranslate();
    void ShowHomeWindow();
    void ShowMainPanel();
    void ShowInCentre(QWidget* widget);
    void OnLogoutDone();
    void ShowSavedAccountsAway();

    // The main panel and the note shown when the plugin offers no home window. The home window itself
    // is the central widget while it shows: the plugin makes it a child of this window, and moving a
    // polished tree to another parent would polish it all again.
    QStackedWidget* m_pStack = nullptr;
    QLabel* m_pHomeMissing = nullptr;
    QPointer<QWidget> m_pHomeWindow;
    QPointer<MainPanel> m_pPanel;
    AccountSignalLog* m_pSignalLog = nullptr;
    HostSettingPlugin* m_pSettingPlugin = nullptr;
    std::weak_ptr<vorn::LocalAccountService> m_service;
    QString m_strPluginName;
    QString m_strError;
};
