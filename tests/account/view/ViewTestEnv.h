#pragma once

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "view/LoginWayWidget.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A fresh world per test case for the login interface: empty configuration, built-in region table, English,
// a scripted SDK, fresh modules, stand-ins reset, and every log line captured.
class ViewTestEnv
{
public:
    ViewTestEnv()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_backend = std::make_shared<vorn::ScriptedBackend>();
    }
    ~ViewTestEnv() { TearDown(); }

    void SetUp()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        PublicEnv::Instance()->Reset();
        SetRootPath(m_dir->path());
        RegionConfig::Instance().Reset();
        zvTranslateMgr::GetInstance()->Reset();
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
        zv_router::StandIns::Instance().Reset();
        m_backend->Reset();
        vorn::SetBackend(m_backend);
        LoginWayWidget::SetPageFactory({});
        DestroyModules();
        {
            QMutexLocker lock(&m_logMutex);
            m_logLines.clear();
        }
        auto& log = ui_base::log::LogWrapperManager::Instance();
        log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
        log.SetSink([this](int, const QString& tag, int, const QString& line) {
            QMutexLocker lock(&m_logMutex);
            m_logLines.append(tag + QLatin1String(": ") + line);
        });
        AccountLoginHelper::CreateInstance()->InitModule();
    }

    void TearDown()
    {
        ModalPopMgr::GetInstance()->CloseEverything();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui_base::log::LogWrapperManager::Instance().SetSink({});
        LoginWayWidget::SetPageFactory({});
        DestroyModules();
        if (m_backend)
            m_backend->Reset();
    }

    vorn::ScriptedBackend& Sdk() const { return *m_backend; }
    static AccountLoginHelper* Engine() { return AccountLoginHelper::GetInstance(); }

    void SetAgreed(bool bAgreed)
    {
        AgreePrivacyPolicyHelper* privacy = AgreePrivacyPolicyHelper::GetInstance();
        m_backend->SetPayload(QStringLiteral("GetAgreePrivacyPolicy"), bAgreed);
        privacy->SetAgreePrivacyPolicy(bAgreed);
        QTRY_COMPARE(privacy->HasAgreePrivacyPolicy(), bAgreed);
    }

    static void SetRegion(const QString& region, const QStringList& actions)
    {
        QJsonObject regions;
        regions.insert(region, QJsonArray::fromStringList(actions));
        QJsonObject table;
        table.insert(QStringLiteral("regions"), regions);
        QVERIFY(RegionConfig::Instance().SetTable(table));
    }

    int CountLogged(const QString& text) const
    {
        QMutexLocker lock(&m_logMutex);
        int count = 0;
        for (const QString& line : m_logLines)
            count += line.contains(text) ? 1 : 0;
        return count;
    }
    bool Logged(const QString& text) const { return CountLogged(text) > 0; }

private:
    static void DestroyModules()
    {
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
