#pragma once

#include "FakeBrowserView.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/window/TopWindowProvider.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"
#include "zv_router/browser_service.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The start state of every robot-check case: empty configuration, a scripted SDK, a fresh login engine,
// fresh router stand-ins, English with the plugin's catalogue, no pops, and browser views made by the test
// (the latest one kept in View()). Log lines are collected.
class RobotTestEnv
{
public:
    RobotTestEnv()
    {
        m_host.setObjectName(QStringLiteral("TestHostWindow"));
        m_host.resize(900, 700);
    }

    ~RobotTestEnv() { TearDown(); }

    void SetUp()
    {
        DestroyModules();
        PublicEnv::Instance()->Reset();
        SetRootPath(m_dir.path());
        zv_router::StandIns::Instance().Reset();
        zvTranslateMgr::GetInstance()->Reset();
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
        m_backend = std::make_shared<vorn::ScriptedBackend>();
        vorn::SetBackend(m_backend);
        m_logLines.clear();
        auto& log = ui_base::log::LogWrapperManager::Instance();
        log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
        log.SetSink([this](int, const QString& tag, int, const QString& line) {
            m_logLines << tag + QLatin1String(": ") + line;
        });
        zv_router::browser_service::SetViewFactory(
            [this](QWidget* parent, const QString&, float, const QString&) -> CBrowserViewBase* {
                m_view = new FakeBrowserView(parent);
                return m_view;
            });
        TopWindowProvider::Set([this]() -> QWidget* { return &m_host; });
        // The engine passes its guard only once the privacy policy is agreed.
        AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode,
                                                                                 std::string(), true);
        AccountLoginHelper::CreateInstance()->InitModule();
    }

    void TearDown()
    {
        DestroyModules();
        zv_router::browser_service::SetViewFactory({});
        TopWindowProvider::Set({});
        ui_base::log::LogWrapperManager::Instance().SetSink({});
    }

    vorn::ScriptedBackend& Sdk() { return *m_backend; }
    FakeBrowserView* View() const { return m_view; }
    QWidget* Host() { return &m_host; }

    bool Logged(const QString& text) const
    {
        for (const QString& line : m_logLines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    // Every SDK answer so far has reached its slot.
    static void WaitIdle() { QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 0); }

    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private:
    void DestroyModules()
    {
        ModalPopMgr::GetInstance()->CloseEverything();
        AccountWindowMgr::DestroyInstance();
        AccountLoginHelper::DestroyInstance();
        AccountUrlHelper::DestroyInstance();
        AgreePrivacyPolicyHelper::DestroyInstance();
        AccountAbilityHelper::DestroyInstance();
        Account::DestroyInstance();
        Settle();
        if (m_backend)
            m_backend->Reset();
    }

    QTemporaryDir m_dir;
    QWidget m_host;
    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    QPointer<FakeBrowserView> m_view;
    QStringList m_logLines;
};
