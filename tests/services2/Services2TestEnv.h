#pragma once

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "services/OemShmHandler.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QMutex>
#include <QMutexLocker>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A fresh world per test case: empty configuration, a temporary data root, a scripted SDK, no modules but
// a freshly initialised login engine, and every log line captured.
class Services2TestEnv
{
public:
    Services2TestEnv()
    {
        // Test mode keeps QStandardPaths away from the user's real locations.
        QStandardPaths::setTestModeEnabled(true);
        // One backend lives as long as this object; SetUp resets and reinstalls it rather than
        // making a new one.
        m_backend = std::make_shared<vorn::ScriptedBackend>();
    }
    ~Services2TestEnv() { TearDown(); }

    void SetUp()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        PublicEnv::Instance()->Reset();
        SetRootPath(m_dir->path());
        zv_router::StandIns::Instance().Reset();
        m_backend->Reset();
        vorn::SetBackend(m_backend);
        // Destroying every module before the engine is created leaves AccountLoginHelper as the
        // only module built by SetUp.
        DestroyModules();
        {
            QMutexLocker lock(&m_logMutex);
            m_logLines.clear();
        }
        auto& log = ui_base::log::LogWrapperManager::Instance();
        log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
        // The sink captures this, and TearDown swaps in an empty sink so the log manager stops
        // writing into an object that is being destroyed.
        log.SetSink([this](int, const QString& tag, int, const QString& line) {
            QMutexLocker lock(&m_logMutex);
            m_logLines.append(tag + QLatin1String(": ") + line);
        });
        AccountLoginHelper::CreateInstance()->InitModule();
    }

    void TearDown()
    {
        ModalPopMgr::GetInstance()->CloseEverything();
        ui_base::log::LogWrapperManager::Instance().SetSink({});
        DestroyModules();
        if (m_backend)
            m_backend->Reset();
    }

    static AccountLoginHelper* Engine() { return AccountLoginHelper::GetInstance(); }
    vorn::ScriptedBackend& Sdk() const { return *m_backend; }
    // Only valid after SetUp has made the temporary directory.
    QString DataDir() const { return m_dir->path(); }

    // Counts lines that contain the text, not occurrences, so a line holding it twice counts once.
    int CountLogged(const QString& text) const
    {
        QMutexLocker lock(&m_logMutex);
        int count = 0;
        for (const QString& line : m_logLines)
            count += line.contains(text) ? 1 : 0;
        return count;
    }
    bool Logged(const QString& text) const { return CountLogged(text) > 0; }

    // The SDK's logged-in and logged-out notices, as after an automatic login and a finished logout.
    static void NotifyLoggedIn()
    {
        emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
        // The state is checked right after emit, so the engine is expected to handle the signal
        // directly.
        QCOMPARE(Engine()->GetLoginState(), int32_t(AccountLoginHelper::Logged));
    }
    static void NotifyLoggedOut()
    {
        emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedOut();
        QCOMPARE(Engine()->GetLoginState(), int32_t(AccountLoginHelper::None));
    }
    // QTRY_COMPARE processes events and polls until no CWerrCallRetBase is live, and fails after
    // QTest's default timeout.
    static void WaitIdle() { QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 0); }

private:
    static void DestroyModules()
    {
        OemShmHandler::DestroyInstance();
        CheckLoginInfoExpireHelper::DestroyInstance();
        CountryCallingCodeHelper::DestroyInstance();
        AccountLoginHelper::DestroyInstance();
        AccountUrlHelper::DestroyInstance();
        AccountWindowMgr::DestroyInstance();
        AgreePrivacyPolicyHelper::DestroyInstance();
        AccountAbilityHelper::DestroyInstance();
        Account::DestroyInstance();
    }

    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    QScopedPointer<QTemporaryDir> m_dir;
    mutable QMutex m_logMutex;
    QStringList m_logLines;
};
