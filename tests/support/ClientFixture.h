/*
 * Builds the whole client for one test case: a data folder, reset process-wide state, one chosen
 * backend, the host window and the plugin library, and optionally a click through the privacy
 * dialog. Start must run before Account, Window or the sign-in helpers are of use. Stop undoes it
 * and also runs from the destructor. Captured log lines and the last verification code are read
 * and written under m_mutex. UseBackend, SetAnswerDelay and UseRemoteService take effect only at
 * the next Start.
 */
#pragma once

#include "HostMainWindow.h"
#include "MainPanel.h"

#include "login/AccountLoginHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PluginBase.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/dialog/ProgressDialog.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "vorn/LocalAccountService.h"
#include "vorn/RemoteService.h"
#include "zv_router/StandIns.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"
#include "zv_router/setting.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The client as it runs: a fresh data folder, the local account service, the host's main window and the
// plugin file loaded the way the host loads it. One per test case.
class ClientFixture
{
public:
    static QString Bin(const QString& name) { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

    explicit ClientFixture(const QString& dataDir = QString()) : m_strDataDir(dataDir)
    {
        // With no folder given, the fixture owns a temporary directory. A folder passed in is used
        // as is, so a later fixture can start on the same data.
        if (m_strDataDir.isEmpty()) {
            m_dir.reset(new QTemporaryDir);
            m_strDataDir = m_dir->path();
        }
    }
    ~ClientFixture() { Stop(); }

    bool Start(bool agreePolicy = true)
    {
        zv_router::StandIns::Instance().Reset();
        PublicEnv::Instance()->Reset();
        SetRootPath(m_strDataDir);
        PublicEnv::Instance()->Load(m_strDataDir, Bin("Resources/config/defaults.json"));
        auto& log = ui_base::log::LogWrapperManager::Instance();
        log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info
                         | ui_base::log::Debug);
        // Each line is stored as "tag: line", which is the text Logged and Lines search and
        // return.
        log.SetSink([this](int, const QString& tag, int, const QString& line) {
            QMutexLocker lock(&m_mutex);
            m_lines << tag + QLatin1String(": ") + line;
        });
        // UseBackend wins over UseRemoteService, which wins over the local service. Only the local
        // branch fills m_service and the code sink, so Service() and LastCode() stay empty
        // otherwise.
        if (m_remote) {
            vorn::SetBackend(m_remote);
        } else if (!m_remoteSettings.address.isEmpty()) {
            // As --account-service starts it: the remote backend, its device credential in the data folder, no
            // local service.
            vorn::RemoteServiceSettings settings = m_remoteSettings;
            // With no data folder in the settings, the device credential goes into this fixture's
            // folder.
            if (settings.dataFolder.isEmpty())
                settings.dataFolder = m_strDataDir;
            QString error;
            std::shared_ptr<vorn::Backend> remote = vorn::OpenRemoteService(settings, &error);
            // Returning here leaves no window or plugin. Stop still clears the backend and the
            // sink.
            if (!remote) {
                qWarning().noquote() << "No remote backend:" << error;
                return false;
            }
            vorn::SetBackend(remote);
        } else {
            m_service = std::make_shared<vorn::LocalAccountService>(m_strDataDir,
                                                                    Bin("Resources/data/demo_accounts.json"));
            // The delay is applied before the service becomes the backend, so even the first
            // request is delayed.
            m_service->SetAnswerDelay(m_nAnswerDelayMs);
            m_service->SetCodeSink([this](const QString&, const QString& code) {
                QMutexLocker lock(&m_mutex);
                m_strLastCode = code;
            });
            vorn::SetBackend(m_service);
        }
        m_window.reset(new HostMainWindow);
        zv_router::main_pannel::SetMainWindowWidget(m_window.get());
        // This receives null when a remote backend is in use.
        m_window->SetLocalService(m_service);
        m_plugin.reset(new PluginHost);
        // On failure the window exists but is not shown, and Stop cleans it up.
        if (!m_plugin->Load(Bin("libaccount.so"))) {
            qWarning() << m_plugin->ErrorString();
            return false;
        }
        m_window->SetPluginInfo(m_plugin->Plugin()->getPluginName());
        m_window->ConnectAccount();
        m_window->show();
        if (agreePolicy) {
            // As a person does: Agree on the plugin's agreement dialog.
            QPushButton* agree = nullptr;
            (void)QTest::qWaitFor([&agree]() {
                // For up to 3 seconds this looks for a visible agreement dialog and takes its
                // button named "Dark". Without one, agreement is set directly through the
                // interface, and either way Start fails if the interface does not report agreement
                // within 5 seconds.
                for (QWidget* w : QApplication::allWidgets()) {
                    if (w->inherits("AgreePrivacyPolicyDialog") && w->isVisible())
                        agree = w->findChild<QPushButton*>(QStringLiteral("Dark"));
                }
                return agree != nullptr;
            }, 3000);
            if (agree)
                agree->click();
            else
                Account()->SetAgreePrivacyPolicy(true);
            if (!QTest::qWaitFor([this]() { return Account()->HasAgreedPrivacyPolicy(); }, 5000))
                return false;
        }
        return true;
    }

    void Stop()
    {
        // The settings window is closed and the plugin unloaded while the host window still
        // exists. The sink is cleared last so the lambda holding this is not called afterwards,
        // and a second Stop finds nothing left to do.
        zv_router::setting::closeSettingWindow();
        if (m_plugin)
            m_plugin->Unload();
        m_plugin.reset();
        m_window.reset();
        zv_router::main_pannel::SetMainWindowWidget(nullptr);
        vorn::SetBackend(nullptr);
        m_service.reset();
        ui_base::log::LogWrapperManager::Instance().SetSink({});
    }

    // A backend in place of the local service (the remote one), from the next Start on.
    void UseBackend(std::shared_ptr<vorn::Backend> backend) { m_remote = std::move(backend); }

    // How long the local service takes to answer each request, from the next Start on (0 by default).
    void SetAnswerDelay(int ms) { m_nAnswerDelayMs = ms; }
    // From the next Start on, the client uses the corvane-accountd these settings name instead of the local
    // service (Service() is then null).
    void UseRemoteService(const vorn::RemoteServiceSettings& settings) { m_remoteSettings = settings; }

    zv_router::account::AccountInterface* Account() const { return zv_router::account::getInterface(); }
    HostMainWindow* Window() const { return m_window.get(); }
    vorn::LocalAccountService* Service() const { return m_service.get(); }
    QString DataDir() const { return m_strDataDir; }
    // Holds the most recent code the local service sent, or empty. ForgetCode lets a test wait for
    // a fresh one.
    QString LastCode()
    {
        QMutexLocker lock(&m_mutex);
        return m_strLastCode;
    }
    void ForgetCode()
    {
        QMutexLocker lock(&m_mutex);
        m_strLastCode.clear();
    }
    // Matches substrings across every "tag: line" entry captured since the last Start.
    bool Logged(const QString& text)
    {
        QMutexLocker lock(&m_mutex);
        for (const QString& line : m_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    QStringList Lines()
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

    // Account() must already answer, so Start comes first. The token algorithm is cleared, type 1
    // is used unless another is given, and the result is whatever Login returns.
    bool PasswordLogin(const QString& user, const QString& password, int type = 1)
    {
        auto* account = Account();
        account->SetAccountType(type);
        account->SetUserName(user);
        account->SetPassword(password);
        account->SetTokenAlgorithm(QString());
        return account->Login();
    }

    // Nothing of the sign-in left over the client: no progress window, no modal mask.
    static bool NothingBlocks()
    {
        // Three separate signs of a sign-in still in progress are checked: the LoginProgress
        // modal, a visible progress dialog and any visible widget named ModalMask.
        if (modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress")))
            return false;
        if (ProgressDialog* progress = AccountWindowMgr::GetInstance()->GetProgressDialog()) {
            if (progress->isVisible())
                return false;
        }
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("ModalMask") && widget->isVisible())
                return false;
        }
        return true;
    }

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_strDataDir;
    // Stays null unless the local service branch of Start ran.
    std::shared_ptr<vorn::LocalAccountService> m_service;
    std::shared_ptr<vorn::Backend> m_remote;
    std::unique_ptr<HostMainWindow> m_window;
    std::unique_ptr<PluginHost> m_plugin;
    QMutex m_mutex;
    QStringList m_lines;
    QString m_strLastCode;
    int m_nAnswerDelayMs = 0;
    vorn::RemoteServiceSettings m_remoteSettings;
};
