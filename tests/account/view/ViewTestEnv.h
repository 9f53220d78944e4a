/*
 * Wraps AccountTestEnv with options that leave the privacy policy unagreed, start the engine and
 * load the plugin catalogue, and adds resets for state the login views keep outside it. SetUp and
 * TearDown both reset the region table and the login-way page factory, so changes a test makes to
 * them do not reach the next test. TearDown also closes modals and visible top-level windows and
 * runs deferred deletes. The destructor calls TearDown as well, so it runs a second time after an
 * explicit call.
 */
#pragma once

#include "AccountTestEnv.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "view/LoginWayWidget.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The shared account set-up (fresh modules, scripted SDK, log capture, the plugin's catalogue in English,
// policy not yet agreed) plus what the login interface adds: the built-in region table, the real
// login-way pages, and no windows left over.
class ViewTestEnv
{
public:
    ViewTestEnv() : m_env(Options()) {}
    ~ViewTestEnv() { TearDown(); }

    void SetUp()
    {
        RegionConfig::Instance().Reset();
        LoginWayWidget::SetPageFactory({});
        m_env.SetUp();
    }

    void TearDown()
    {
        // Modals are closed before the window sweep.
        ModalPopMgr::GetInstance()->CloseEverything();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                w->close();
        }
        // Deferred deletes are flushed so widgets scheduled for deletion are gone before the
        // shared environment is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginWayWidget::SetPageFactory({});
        m_env.TearDown();
        RegionConfig::Instance().Reset();
    }

    vorn::ScriptedBackend& Sdk() const { return m_env.Sdk(); }
    static AccountLoginHelper* Engine() { return AccountLoginHelper::GetInstance(); }
    bool Logged(const QString& text) const { return m_env.Logged(text); }
    int CountLogged(const QString& text) const { return m_env.CountLogged(text); }

    // Sets both the scripted SDK payload and the helper, then waits until the helper reports the
    // new value.
    void SetAgreed(bool bAgreed)
    {
        AgreePrivacyPolicyHelper* privacy = AgreePrivacyPolicyHelper::GetInstance();
        Sdk().SetPayload(QStringLiteral("GetAgreePrivacyPolicy"), bAgreed);
        privacy->SetAgreePrivacyPolicy(bAgreed);
        QTRY_COMPARE(privacy->HasAgreePrivacyPolicy(), bAgreed);
    }

    // Replaces the whole table with one region: SetRegion("r", {"a"}) loads {"regions": {"r":
    // ["a"]}}; a rejected table fails the calling test.
    static void SetRegion(const QString& region, const QStringList& actions)
    {
        QJsonObject regions;
        regions.insert(region, QJsonArray::fromStringList(actions));
        QJsonObject table;
        table.insert(QStringLiteral("regions"), regions);
        QVERIFY(RegionConfig::Instance().SetTable(table));
    }

private:
    static testsupport::AccountTestEnv::Options Options()
    {
        testsupport::AccountTestEnv::Options options;
        options.agreePrivacy = false;
        options.startEngine = true;
        options.pluginCatalogue = true;
        return options;
    }

    testsupport::AccountTestEnv m_env;
};
