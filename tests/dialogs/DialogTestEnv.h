/*
 * Builds and tears down the account plugin's singletons around each dialog test, and captures log
 * output. The constructor switches Qt's standard paths to test mode and sends every enabled log
 * line into m_logLines. Reset() must run before each case: it destroys the previous modules, then
 * rebuilds from a new temporary root, a new scripted backend and an agreed privacy policy. LogIn()
 * drives the engine to the Logged state, and WaitIdle() and Settle() let pending answers and
 * deferred deletes finish before checks.
 */
#pragma once

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "plugin/AccountImpl.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/network/CNetWorkValidSync.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"
#include "zv_router/account.h"

#include <QApplication>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

// The state every dialog test case starts from: a fresh scripted SDK, empty configuration, fresh modules with
// the login engine listening to the SDK, the plugin's router interface registered, English with the plugin's
// catalogue, no pops. Log lines are kept for the checks on secrets.
class DialogTestEnv
{
public:
    DialogTestEnv()
    {
        // Test mode points QStandardPaths at test-only folders, so no case reads or writes the
        // user's real configuration.
        QStandardPaths::setTestModeEnabled(true);
        auto& log = ui_base::log::LogWrapperManager::Instance();
        log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
        // Each line is stored as "level|tag|text", for example level 4, tag "login" and text
        // "done" give "4|login|done"; the third argument is ignored.
        log.SetSink([this](int level, const QString& tag, int, const QString& line) {
            m_logLines << QString::number(level) + QLatin1Char('|') + tag + QLatin1Char('|') + line;
        });
    }

    ~DialogTestEnv()
    {
        // Modules go first so the lines they log while shutting down still reach a live sink.
        DestroyModules();
        // The sink lambda captures this, and the log manager is a singleton that outlives the
        // fixture, so the sink must be detached here.
        ui_base::log::LogWrapperManager::Instance().SetSink({});
    }

    void Reset()
    {
        // Old modules are destroyed first so nothing from the previous case still holds the old
        // root or backend.
        DestroyModules();
        // The reset deletes the previous temporary directory, so each case starts with an empty
        // configuration.
        m_dir.reset(new QTemporaryDir);
        // On failure, QVERIFY only returns from Reset; the calling test keeps running.
        QVERIFY(m_dir->isValid());
        SetRootPath(m_dir->path());
        PublicEnv::Instance()->Reset();
        zv_router::StandIns::Instance().Reset();
        // An empty provider replaces whatever a previous case installed.
        CNetWorkValidSync::getInstance()->SetOnlineProvider({});
        zvTranslateMgr::GetInstance()->Reset();
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
        m_backend = std::make_shared<vorn::ScriptedBackend>();
        // The backend is installed before InitModule so the engine listens to this backend and not
        // an old one.
        vorn::SetBackend(m_backend);

        // The login guard lets a login pass once the privacy policy counts as agreed.
        AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, std::string(),
                                                                                 true);
        // The order matters: InitModule runs only after the backend, the catalogue and the agreed
        // policy are in place.
        AccountLoginHelper::GetInstance()->InitModule();
        m_pInterface.reset(new AccountImpl);
        // The router gets a raw pointer owned by m_pInterface, so DestroyModules unregisters it
        // before resetting.
        zv_router::account::registerInterface(m_pInterface.data());
        // Setup's own lines are dropped, so the checks on secrets see only what the test itself
        // caused.
        m_logLines.clear();
    }

    vorn::ScriptedBackend& Sdk() { return *m_backend; }
    AccountLoginHelper* Engine() { return AccountLoginHelper::GetInstance(); }
    QStringList LogLines() const { return m_logLines; }

    bool AnyLogContains(const QString& text) const
    {
        for (const QString& line : m_logLines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    // A password login accepted by the SDK and finished by its logged-in notice; the SDK's current identity
    // carries `mobile`.
    void LogIn(const std::string& mobile)
    {
        vorn::grand_account::CurrentLoginInfo current;
        current.accountId = "id-1";
        current.mobile = mobile;
        current.isNameSet = true;
        m_backend->SetPayload(QStringLiteral("GetCurrentLoginInfo"), QVariant::fromValue(current));
        // The typed account differs from `mobile`, so anything that later shows `mobile` came from
        // the SDK's current identity.
        QVERIFY(Engine()->Login(QStringLiteral("other 000"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword,
                                QString(), QString(), false));
        QTRY_COMPARE(m_backend->CallCount(QStringLiteral("Login")), 1);
        // The state is compared right after the emit without waiting, so the engine's slot must
        // run during this emit.
        emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
        QCOMPARE(Engine()->GetLoginState(), int32_t(AccountLoginHelper::Logged));
        WaitIdle();
    }

    // Every SDK answer given so far has reached its slot.
    static void WaitIdle() { QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 0); }

    static void Settle()
    {
        QCoreApplication::processEvents();
        // processEvents does not run deferred deletes at this level, so they are sent explicitly;
        // the last pass handles events posted by destructors.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private:
    void DestroyModules()
    {
        // Pops are closed before the modules they may use are destroyed.
        ModalPopMgr::GetInstance()->CloseEverything();
        // The interface is unregistered before it is deleted, so the router never points at a
        // freed object.
        zv_router::account::unregisterInterface();
        m_pInterface.reset();
        AccountWindowMgr::DestroyInstance();
        AccountLoginHelper::DestroyInstance();
        AccountUrlHelper::DestroyInstance();
        AgreePrivacyPolicyHelper::DestroyInstance();
        AccountAbilityHelper::DestroyInstance();
        Account::DestroyInstance();
        Settle();
    }

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<AccountImpl> m_pInterface;
    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    QStringList m_logLines;
};
