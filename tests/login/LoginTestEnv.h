#pragma once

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
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

// A fresh world for each test case: empty configuration and data root, a scripted SDK, freshly created
// modules and the engine connected to the SDK's notices.
class LoginTestEnv
{
public:
    using Mode = vorn::ScriptedBackend::AnswerMode;

    LoginTestEnv()
    {
        // Test mode makes QStandardPaths return test-specific locations, so no case touches the
        // user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        // One backend object serves every case; SetUp resets it instead of creating a new one.
        m_backend = std::make_shared<vorn::ScriptedBackend>();
    }

    ~LoginTestEnv() { TearDown(); }

    void SetUp()
    {
        // Replacing the pointer deletes the previous temporary folder and its files.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        PublicEnv::Instance()->Reset();
        SetRootPath(m_dir->path());
        zv_router::StandIns::Instance().Reset();
        m_backend->Reset();
        vorn::SetBackend(m_backend);
        // Modules left from a previous case are destroyed before new ones are created on the new
        // root.
        DestroyModules();

        {
            QMutexLocker lock(&m_logMutex);
            m_logLines.clear();
        }
        auto& log = ui_base::log::LogWrapperManager::Instance();
        // Only these four levels reach the sink; anything below Info is not captured.
        log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
        // The sink captures this object, so it must be cleared before the object goes away, as
        // TearDown does. Each line is stored as "tag: text".
        log.SetSink([this](int, const QString& tag, int, const QString& line) {
            QMutexLocker lock(&m_logMutex);
            m_logLines.append(tag + QLatin1String(": ") + line);
        });

        // Agreement is recorded before the engine is created, so its login guard lets the first
        // login through.
        AgreePrivacy();
        m_engine = AccountLoginHelper::CreateInstance();
        m_engine->InitModule();
    }

    void TearDown()
    {
        // The sink is cleared first, so log lines written while modules are destroyed never reach
        // a destroyed object.
        ui_base::log::LogWrapperManager::Instance().SetSink({});
        DestroyModules();
        // The engine is owned by its singleton and was just destroyed, so the stale pointer is
        // cleared.
        m_engine = nullptr;
        if (m_backend)
            m_backend->Reset();
    }

    AccountLoginHelper* Engine() const { return m_engine; }
    vorn::ScriptedBackend& Sdk() const { return *m_backend; }
    // Valid only after SetUp has created the folder.
    QString DataDir() const { return m_dir->path(); }

    QStringList LogLines() const
    {
        QMutexLocker lock(&m_logMutex);
        // Returns a copy, so callers can iterate without holding the lock while new lines arrive.
        return m_logLines;
    }
    bool Logged(const QString& text) const
    {
        for (const QString& line : LogLines()) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    int CountLogged(const QString& text) const
    {
        int count = 0;
        for (const QString& line : LogLines())
            count += line.contains(text) ? 1 : 0;
        return count;
    }

    void WaitForCalls(const QString& op, int count) const { QTRY_COMPARE(m_backend->CallCount(op), count); }
    // Every answer the SDK has given so far has been delivered (call objects delete themselves after delivery).
    static void WaitIdle() { QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 0); }

    // Loads the saved accounts through the start-up path and waits for the decision.
    void LoadHistory(const std::vector<vorn::grand_account::AccountHistoryParam>& common,
                     const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& thirdParty,
                     bool bAutoLogin = false, int32_t lastLoginType = 0)
    {
        // Answers are keyed by the name of the SDK operation. They must be in place before
        // InitAccountHistorys asks for them.
        m_backend->SetPayload(QStringLiteral("GetAccountHistoryByType"), QVariant::fromValue(common));
        m_backend->SetPayload(QStringLiteral("GetThirdPartyAccountHistory"), QVariant::fromValue(thirdParty));
        m_backend->SetPayload(QStringLiteral("GetAutoLogin"), QVariant::fromValue(bAutoLogin));
        m_backend->SetPayload(QStringLiteral("GetLogoutFlag"),
                              QVariant::fromValue(static_cast<vorn::grand_account::LastLoginType>(lastLoginType)));
        m_engine->InitAccountHistorys();
        // The load flag returns to 0 once the history decision is made.
        QTRY_COMPARE(m_engine->GetLoadAccountHistoryDataFlag(), 0);
    }

    // A password login that the SDK accepts, finished by its logged-in notice.
    void LogIn(const QString& userName = QStringLiteral("13800000000"))
    {
        // The count is taken first, so this works after earlier logins in the same case.
        const int before = m_backend->CallCount(QStringLiteral("Login"));
        QVERIFY(m_engine->Login(userName, QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                                QString(), false));
        WaitForCalls(QStringLiteral("Login"), before + 1);
        // The SDK's logged-in notice is emitted by hand; only then does the engine move to Logged.
        emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
        QCOMPARE(m_engine->GetLoginState(), int32_t(AccountLoginHelper::Logged));
        WaitIdle();
    }

    static vorn::grand_account::AccountHistoryParam Common(const char* user, const char* host, int64_t time,
                                                           int32_t accountType = 0)
    {
        vorn::grand_account::AccountHistoryParam record;
        record.username = user;
        record.dispatcherHost = host;
        record.lastLoginTime = time;
        record.accountType = accountType;
        // Fixed credentials, so tests can check whether these exact strings appear in logs or
        // answers.
        record.password = "stored-pass";
        record.tokenAlgorithm = "stored-credential";
        return record;
    }

    static vorn::grand_account::ThirdPartyAccountHistoryParam ThirdParty(const char* user, const char* host,
                                                                         int64_t time)
    {
        // Unlike Common, this record has no account type field to set.
        vorn::grand_account::ThirdPartyAccountHistoryParam record;
        record.username = user;
        record.dispatcherHost = host;
        record.lastLoginTime = time;
        record.password = "stored-pass";
        record.tokenAlgorithm = "stored-credential";
        return record;
    }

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

    // The guard of every login lets us pass once the SDK has told the privacy module about the agreement.
    static void AgreePrivacy()
    {
        AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, std::string(),
                                                                                 true);
    }

    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    QScopedPointer<QTemporaryDir> m_dir;
    // Not owned here: AccountLoginHelper::DestroyInstance frees it.
    AccountLoginHelper* m_engine = nullptr;
    // Mutable, so the const LogLines can lock it.
    mutable QMutex m_logMutex;
    QStringList m_logLines;
};
