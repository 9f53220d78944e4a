#pragma once

// The usual start of an account test case, put together from the pieces beside it: modules reset, the
// scripted world, log capture and, by choice, the privacy agreement, a started engine, the plugin's
// catalogue in English and the plugin's router interface.

#include "HistoryRecords.h"
#include "LogCapture.h"
#include "ScriptedWorld.h"

#include "login/AccountLoginHelper.h"

#include <QScopedPointer>

class AccountImpl;

namespace testsupport {

class AccountTestEnv
{
public:
    struct Options
    {
        bool agreePrivacy = true;
        bool startEngine = true;
        bool pluginCatalogue = false;
        bool routerInterface = false;
    };

    AccountTestEnv();
    explicit AccountTestEnv(const Options& options);
    ~AccountTestEnv();

    void SetUp();
    void TearDown();

    static AccountLoginHelper* Engine() { return AccountLoginHelper::GetInstance(); }
    vorn::ScriptedBackend& Sdk() const { return m_world.Sdk(); }
    QString DataDir() const { return m_world.DataDir(); }
    const LogCapture& Log() const { return m_log; }

    QStringList LogLines() const { return m_log.Lines(); }
    bool Logged(const QString& text) const { return m_log.Logged(text); }
    int CountLogged(const QString& text) const { return m_log.Count(text); }

    void WaitForCalls(const QString& op, int count) const { m_world.WaitForCalls(op, count); }
    static void WaitIdle();
    static void Settle();

    void LogIn(const QString& userName = QStringLiteral("13800000000"));
    void LoadHistory(const std::vector<vorn::grand_account::AccountHistoryParam>& common,
                     const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& thirdParty,
                     bool bAutoLogin = false, int32_t lastLoginType = 0);

private:
    void DropInterface();

    Options m_options;
    ScriptedWorld m_world;
    LogCapture m_log;
    QScopedPointer<AccountImpl> m_pInterface;
};

} // namespace testsupport
