#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorn {
class LocalAccountService;
}

// The client's main window. It stands in for the host's main panel: it tells which plugin is loaded and
// which logic modules it registered, offers a small sign-in panel that talks to the account plugin
// through the router (as another plugin would), and the developer menu of the local account service.
class HostMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostMainWindow(QWidget* parent = nullptr);

    void SetPluginInfo(const QString& pluginName, const QString& file, const QStringList& modules);
    void SetPluginError(const QString& error);
    // Enables the developer menu; the window does not own the service.
    void SetLocalService(std::weak_ptr<vorn::LocalAccountService> service);
    // Connects the sign-in panel to the account interface once the plugin has registered it.
    void ConnectAccount();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildServiceMenu();
    void Retranslate();
    void RefreshAccountState();
    void SignIn();
    void SignOut();
    void KickOffline();
    void MakeNonceLink();

    QLabel* m_pTitle = nullptr;
    QLabel* m_pDetail = nullptr;
    QListWidget* m_pModules = nullptr;
    QComboBox* m_pLoginType = nullptr;
    QLineEdit* m_pUserName = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QLineEdit* m_pEnterprise = nullptr;
    QCheckBox* m_pStaySignedIn = nullptr;
    QPushButton* m_pSignIn = nullptr;
    QPushButton* m_pSignOut = nullptr;
    QLabel* m_pAccountState = nullptr;
    QMenu* m_pServiceMenu = nullptr;
    std::weak_ptr<vorn::LocalAccountService> m_service;
    QString m_strPluginName;
    QString m_strPluginFile;
    QString m_strError;
    bool m_bLoginAfterEnterpriseQuery = false;
};
