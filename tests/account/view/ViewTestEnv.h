#pragma once

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QScopedPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// A fresh world per test case for the login pages: empty configuration, a scripted SDK, the privacy policy
// agreed, the calling-code table that ships with the client, and an engine with the given saved accounts.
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
        zv_router::StandIns::Instance().Reset();
        m_backend->Reset();
        vorn::SetBackend(m_backend);
        DestroyModules();
        ui_base::log::LogWrapperManager::Instance().SetSink([](int, const QString& t, int, const QString& l) { if (qEnvironmentVariableIsSet("VIEW_LOG")) qInfo("%s: %s", qPrintable(t), qPrintable(l)); });
        RegionConfig::Instance().Reset();
        zvTranslateMgr::GetInstance()->Reset();
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
        ToastCenter::GetInstance()->ClearHistory();
        AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, std::string(),
                                                                                 true);
        CountryCallingCodeHelper::CreateInstance()->Load(QStringLiteral(SHIPPED_CALLING_CODES));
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

    // Saved accounts through the start-up path; SignalLoadHistorysDone reaches the pages.
    void LoadHistory(const std::vector<vorn::grand_account::AccountHistoryParam>& common,
                     const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& thirdParty = {})
    {
        m_backend->SetPayload(QStringLiteral("GetAccountHistoryByType"), QVariant::fromValue(common));
        m_backend->SetPayload(QStringLiteral("GetThirdPartyAccountHistory"), QVariant::fromValue(thirdParty));
        m_backend->SetPayload(QStringLiteral("GetAutoLogin"), QVariant::fromValue(false));
        m_backend->SetPayload(QStringLiteral("GetLogoutFlag"),
                              QVariant::fromValue(vorn::grand_account::LAST_LOGIN_NONE));
        Engine()->InitAccountHistorys();
        QTRY_COMPARE(Engine()->GetLoadAccountHistoryDataFlag(), 0);
        QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 0);
    }

    // A saved account as the service keeps it: a device token, never a password.
    static vorn::grand_account::AccountHistoryParam Saved(const char* user, int32_t accountType, int64_t time = 1)
    {
        vorn::grand_account::AccountHistoryParam record;
        record.username = user;
        record.accountType = accountType;
        record.lastLoginTime = time;
        record.password = "device-token-0123";
        record.tokenAlgorithm = "device-token";
        // Saved for the server the engine will use, so that the engine finds it.
        record.dispatcherHost = AccountLoginHelper::ToDispatcherUrl(mod_CloudHost()).toString().toStdString();
        return record;
    }

    static QList<int> ToastCodes()
    {
        QList<int> codes;
        for (const _ShowTipInfo& tip : ToastCenter::GetInstance()->LastToasts())
            codes << tip.nTipCode;
        return codes;
    }
    static QStringList ToastTexts()
    {
        QStringList texts;
        for (const _ShowTipInfo& tip : ToastCenter::GetInstance()->LastToasts())
            texts << tip.strText;
        return texts;
    }

private:
    static void DestroyModules()
    {
        AccountLoginHelper::DestroyInstance();
        CountryCallingCodeHelper::DestroyInstance();
        AccountUrlHelper::DestroyInstance();
        AccountWindowMgr::DestroyInstance();
        AgreePrivacyPolicyHelper::DestroyInstance();
        AccountAbilityHelper::DestroyInstance();
        Account::DestroyInstance();
    }

    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    QScopedPointer<QTemporaryDir> m_dir;
};
