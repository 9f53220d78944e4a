#pragma once

#include "AccountTestEnv.h"

#include "services/AccountAbilityHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "zv_router/StandIns.h"

#include <QtTest>

#include <vector>

// The shared account set-up for the login pages, plus what the pages read besides the engine: the
// calling-code table that ships with the client, the built-in region table and an empty toast record.
class PageTestEnv
{
public:
    PageTestEnv() : m_env(Options()) {}

    void SetUp()
    {
        m_env.SetUp();
        RegionConfig::Instance().Reset();
        ToastCenter::GetInstance()->ClearHistory();
        CountryCallingCodeHelper::CreateInstance()->Load(QStringLiteral(SHIPPED_CALLING_CODES));
    }
    void TearDown() { m_env.TearDown(); }

    static AccountLoginHelper* Engine() { return AccountLoginHelper::GetInstance(); }
    vorn::ScriptedBackend& Sdk() const { return m_env.Sdk(); }
    void WaitForCalls(const QString& op, int count) const { m_env.WaitForCalls(op, count); }

    // Saved accounts through the start-up path; SignalLoadHistorysDone reaches the pages.
    void LoadHistory(const std::vector<vorn::grand_account::AccountHistoryParam>& common,
                     const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& thirdParty = {})
    {
        m_env.LoadHistory(common, thirdParty);
        testsupport::AccountTestEnv::WaitIdle();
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
    static testsupport::AccountTestEnv::Options Options()
    {
        testsupport::AccountTestEnv::Options options;
        options.pluginCatalogue = true;
        return options;
    }

    testsupport::AccountTestEnv m_env;
};
