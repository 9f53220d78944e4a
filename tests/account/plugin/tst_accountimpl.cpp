/*
 * Tests AccountImpl against a scripted SDK backend and log capture provided by AccountTestEnv.
 * init sets up the environment, initialises the ability helper and builds a fresh AccountImpl.
 * cleanup destroys it, closes any forced-logout dialog, uninitialises the Account module if it
 * exists and tears the environment down. Each test scripts SDK payloads or error answers,
 * optionally logs in through the environment, then checks ability flags, signal relays, the logout
 * reset, pending notices, log contents or setter rules.
 */
#include "AccountTestEnv.h"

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
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/common_info.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <string>
#include <vector>

namespace {

using vorn::grand_account::GrandAccountObserverWerr;
using vorn::grand_account::LoginUserInfo;
using vorn::grand_account::LoginUserInfos;

// Builds an identity whose accountId and account are both the given id, on a fixed server;
// partyFlag is the only field the tests vary.
LoginUserInfo Identity(const char* accountId, int32_t partyFlag)
{
    LoginUserInfo info;
    info.accountId = accountId;
    info.account = accountId;
    info.server = "corvane.local";
    info.partyFlag = partyFlag;
    return info;
}

} // namespace

class tst_AccountImpl : public QObject
{
    Q_OBJECT

    testsupport::AccountTestEnv m_env;
    // Recreated in every init and reset first in cleanup, so each test row starts with an
    // AccountImpl that has seen no earlier signals or settings.
    QScopedPointer<AccountImpl> m_impl;

    // What the SDK answers about the signed-in identity and the enterprise's settings.
    void ScriptAccount(int32_t partyFlag, bool thirdParty, bool restricted)
    {
        // Every later read of the current login info returns this identity until the payload is
        // replaced.
        m_env.Sdk().SetPayload("GetCurrentLoginInfo", QVariant::fromValue(Identity("id-1", partyFlag)));
        // The first value follows thirdParty; the last, 120, is what
        // logoutResetsEnterpriseConferenceConfig reads back as maxConfTime before logging out.
        vorn::common_info::EnterpriseConferenceConfig config{thirdParty ? 1 : 0, 1, 1, 120};
        m_env.Sdk().SetPayload("common_info::QueryEnterpriseConferenceConfig", QVariant::fromValue(config));
        vorn::grand_account::AdditionalInfo additional;
        // In the switchesWhenLoggedIn table this flag turns off only the resource menu, leaving
        // the info entry and invite enabled.
        additional.enterpriseResourceRestricted = restricted;
        m_env.Sdk().SetPayload("GetAdditionalInfo", QVariant::fromValue(additional));
    }

    void SetSwitches(bool resource, bool invite)
    {
        PublicEnv::Instance()->SetValue("general.enable_info_menu_enterprise_resource", resource);
        PublicEnv::Instance()->SetValue("general.enable_contact_page_invite_colleagues", invite);
    }

private slots:
    void init()
    {
        m_env.SetUp();
        AccountAbilityHelper::CreateInstance()->InitModule();
        m_impl.reset(new AccountImpl);
    }

    void cleanup()
    {
        m_impl.reset();
        // Closes a KickOffDialog left open by a test, so a modal from one test cannot show up in
        // the next; this runs before the Account module is uninitialised.
        modModalPop_CloseMaskChild(0, QStringLiteral("KickOffDialog"));
        // Account is only uninitialised when an instance exists, so tests that never touch it
        // still clean up without creating it.
        if (Account::HasInstance())
            Account::GetInstance()->UninitModule();
        m_env.TearDown();
    }

    void nothingIsEnabledWithoutUser_data()
    {
        QTest::addColumn<bool>("switches");
        QTest::newRow("switches on") << true;
        QTest::newRow("switches off") << false;
    }
    void nothingIsEnabledWithoutUser()
    {
        // Both rows use the same value for both switches, showing the result does not depend on
        // them while nobody is logged in.
        QFETCH(bool, switches);
        SetSwitches(switches, switches);
        ScriptAccount(1, false, false);
        AccountAbilityHelper::GetInstance()->UpdateCurrentLoginInfo();
        // The identity is loaded, as the read-back partyFlag of 1 shows, yet every check below
        // stays false: abilities require a login, not just a loaded identity.
        QCOMPARE(m_impl->GetLoginUserInfo().partyFlag, 1);

        QVERIFY(!m_impl->IsLogged());
        QCOMPARE(m_impl->GetLoginState(), 0);
        QVERIFY(!m_impl->IsEnterpriseResourceMenuEnabled());
        QVERIFY(!m_impl->IsEnterpriseResourceInfoEnabled());
        QVERIFY(!m_impl->IsInviteColleaguesEnabled());
    }

    // Each row changes one input from "all allowed": resource switch off clears menu and info;
    // restricted clears only the menu; enterprise sign-on clears all three; partyFlag 0 and invite
    // switch off each clear only invite.
    void switchesWhenLoggedIn_data()
    {
        QTest::addColumn<bool>("resourceSwitch");
        QTest::addColumn<bool>("inviteSwitch");
        QTest::addColumn<int>("partyFlag");
        QTest::addColumn<bool>("thirdParty");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("invite");
        QTest::newRow("all allowed") << true << true << 1 << false << false << true << true << true;
        QTest::newRow("resource switch off") << false << true << 1 << false << false << false << false << true;
        QTest::newRow("resources restricted") << true << true << 1 << false << true << false << true << true;
        QTest::newRow("enterprise sign-on") << true << true << 1 << true << false << false << false << false;
        QTest::newRow("no party") << true << true << 0 << false << false << true << true << false;
        QTest::newRow("invite switch off") << true << false << 1 << false << false << true << true << false;
    }
    void switchesWhenLoggedIn()
    {
        QFETCH(bool, resourceSwitch);
        QFETCH(bool, inviteSwitch);
        QFETCH(int, partyFlag);
        QFETCH(bool, thirdParty);
        QFETCH(bool, restricted);
        QFETCH(bool, menu);
        QFETCH(bool, info);
        QFETCH(bool, invite);
        SetSwitches(resourceSwitch, inviteSwitch);
        ScriptAccount(partyFlag, thirdParty, restricted);
        m_env.LogIn();
        // The enterprise config arrives asynchronously; waiting until the helper reports the
        // scripted third-party value ensures the abilities below are read after it has landed.
        QTRY_COMPARE(AccountAbilityHelper::GetInstance()->IsEnableEnterpriseThirdParty(), thirdParty);

        QVERIFY(m_impl->IsLogged());
        // Login state 2 after LogIn, against 0 with no user or after logout.
        QCOMPARE(m_impl->GetLoginState(), 2);
        QCOMPARE(m_impl->IsEnterpriseResourceMenuEnabled(), menu);
        QCOMPARE(m_impl->IsEnterpriseResourceInfoEnabled(), info);
        QCOMPARE(m_impl->IsInviteColleaguesEnabled(), invite);
    }

    void logoutResetsEnterpriseConferenceConfig()
    {
        ScriptAccount(1, true, false);
        m_env.LogIn();
        // Waits for the scripted config (maxConfTime 120) to arrive, so the reset after logout is
        // visible as a change.
        QTRY_COMPARE(m_impl->GetEnterpriseConferenceConfig().maxConfTime, 120);
        QSignalSpy logoutDone(m_impl.data(), &AccountImpl::signalLogoutDone);
        // The spy is attached first, then ConnectSignals wires the relays, so the logout
        // completion is counted.
        m_impl->ConnectSignals();

        m_impl->Logout();
        // Logout must reach the SDK as exactly one "Logout" call; the test then raises the
        // observer's logged-out signal itself to complete the flow.
        m_env.WaitForCalls("Logout", 1);
        emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedOut();

        QCOMPARE(logoutDone.count(), 1);
        QCOMPARE(m_impl->GetLoginState(), 0);
        const vorn::common_info::EnterpriseConferenceConfig config = m_impl->GetEnterpriseConferenceConfig();
        // Every config field returns to its default after logout: the three flags to 0 and
        // maxConfTime to -1, and the identity is cleared too.
        QCOMPARE(config.enableEnterpriseThirdParty, 0);
        QCOMPARE(config.enableCloudRecord, 0);
        QCOMPARE(config.enableLiveStream, 0);
        QCOMPARE(config.maxConfTime, -1);
        QVERIFY(m_impl->GetLoginUserInfo().accountId.empty());
    }

    void pendingForcedLogoutIsShownOnce()
    {
        m_env.LogIn();
        // A kick-off notice arrives while logged in and is followed by logout; the notice is held
        // and shown only when ShowPendingNotices is called.
        emit GrandAccountObserverWerr::SingleInstance()->SignalOnKickedOffline(901016, "desc", "message");
        emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedOut();

        m_impl->ShowPendingNotices();
        QVERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("KickOffDialog")));
        modModalPop_CloseMaskChild(0, QStringLiteral("KickOffDialog"));
        // Closing the dialog may finish later, so the check polls until it is gone.
        QTRY_VERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("KickOffDialog")));

        // A second call finds nothing pending: the notice is consumed once shown, which the single
        // "Show Force Logout Dialog" log line also proves.
        m_impl->ShowPendingNotices();
        QVERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("KickOffDialog")));
        QCOMPARE(m_env.CountLogged(QStringLiteral("Show Force Logout Dialog")), 1);
    }

    void relaysModuleSignals()
    {
        using Iface = zv_router::account::AccountInterface;
        m_impl->ConnectSignals();
        // Each signature is the relay's name on AccountInterface, spelled as declared there,
        // including signalServiceOwershipChanged.
        const QList<QByteArray> relayed{
            "signalLoginFailed(int)", "signalSwitchAccount()", "signalLoginSuccessed()", "signalReloginSuccessed()",
            "signalLogoutDone()", "signalDispatcherHostChanged()", "signalQueryThirdPartyAuthInfoFinished(int)",
            "signalAccountEventDone()", "signalKeepAliveStateChanged(bool)", "signalAccountAdditionalInfoChanged()",
            "signalServiceOwershipChanged()", "signalQueryPartyInviteInfoFinished(vorn::common_info::PartyInviteInfo)",
            "signalConfConfigInfoUpdateFinished()", "signalQueryTenantModeFinished()",
            "signalAgreePrivacyPolicySettingChanged()"};
        QHash<QByteArray, QSharedPointer<QSignalSpy>> spies;
        for (const QByteArray& signature : relayed) {
            // Fails early with the signature as message if the interface lacks that signal,
            // instead of a silent spy connection failure.
            const int index = Iface::staticMetaObject.indexOfSignal(signature);
            QVERIFY2(index >= 0, signature.constData());
            // The "2" prefix is what Qt's SIGNAL() macro adds, letting the spy connect by a string
            // signature.
            spies.insert(signature, QSharedPointer<QSignalSpy>::create(
                                        m_impl.data(), QByteArray("2" + signature).constData()));
        }

        // The signals come from four sources: the login helper engine, the Account singleton, the
        // ability helper and the privacy policy helper, each emitted once.
        AccountLoginHelper* engine = m_env.Engine();
        Account* account = Account::GetInstance();
        AccountAbilityHelper* ability = AccountAbilityHelper::GetInstance();
        emit engine->SignalLoginFailed(901003);
        emit engine->SignalSwitchAccount();
        emit engine->SignalLoginSuccessed();
        emit engine->SignalReloginSuccessed();
        emit engine->SignalLogoutDone();
        emit engine->SignalDispatcherHostChanged();
        emit engine->SignalQueryThirdPartyAuthInfoFinished(420001);
        emit account->signalAccountEventDone();
        emit account->signalKeepAliveStateChanged(true);
        emit account->signalAccountAdditionalInfoChanged();
        emit account->signalServiceOwershipChanged();
        vorn::common_info::PartyInviteInfo invite;
        emit ability->signalQueryPartyInviteInfoFinished(invite);
        emit ability->signalConfConfigInfoUpdateFinished();
        emit ability->signalQueryTenantModeFinished();
        emit AgreePrivacyPolicyHelper::GetInstance()->signalAgreePrivacyPolicySettingChanged();

        // Exactly one emission per relay shows each source signal is forwarded once, not
        // duplicated.
        for (const QByteArray& signature : relayed)
            QVERIFY2(spies.value(signature)->count() == 1, signature.constData());
        // Arguments are forwarded unchanged: the error codes and the keep-alive value come through
        // as emitted.
        QCOMPARE(spies.value("signalLoginFailed(int)")->first().first().toInt(), 901003);
        QCOMPARE(spies.value("signalQueryThirdPartyAuthInfoFinished(int)")->first().first().toInt(), 420001);
        QCOMPARE(spies.value("signalKeepAliveStateChanged(bool)")->first().first().toBool(), true);
    }

    void sdkReadsAnswerEmptyOnFailure()
    {
        vorn::grand_account::AdditionalInfo additional;
        additional.additionalFlag = true;
        m_env.Sdk().SetPayload("GetAdditionalInfo", QVariant::fromValue(additional));
        LoginUserInfo current = Identity("id-1", 0);
        current.token = "session-token";
        m_env.Sdk().SetPayload("GetCurrentLoginInfo", QVariant::fromValue(current));
        // On success both reads pass the SDK data straight through: the flag and the token.
        QVERIFY(m_impl->GetAdditionalInfoFlag());
        QCOMPARE(m_impl->GetAccountToken(), QStringLiteral("session-token"));

        // From here both SDK reads fail with code 901002 and message "refused", so the same calls
        // must return false and an empty token.
        m_env.Sdk().SetAnswer("GetAdditionalInfo", 901002, "refused");
        m_env.Sdk().SetAnswer("GetCurrentLoginInfo", 901002, "refused");
        QVERIFY(!m_impl->GetAdditionalInfoFlag());
        QVERIFY(m_impl->GetAccountToken().isEmpty());
        // The additional-info failure logs code and message, while the token failure logs only the
        // code.
        QVERIFY(m_env.Logged(QStringLiteral("AccountImpl: GetAdditionalInfo failed[901002 refused]!")));
        QVERIFY(m_env.Logged(QStringLiteral("AccountImpl: GetAccountToken failed[901002]!")));
        // Scans the log from both the successful and failing reads, so the token must never be
        // written on either path.
        for (const QString& line : m_env.LogLines())
            QVERIFY2(!line.contains("session-token"), qPrintable(line));
    }

    void setLoginUserInfosReplacesTheList()
    {
        LoginUserInfos first;
        first.accountInfos = {Identity("a", 0), Identity("b", 1)};
        m_impl->SetLoginUserInfos(first);
        LoginUserInfos second;
        second.accountInfos = {Identity("c", 1), Identity("d", 0), Identity("e", 0)};
        // The second call replaces the list instead of appending: three entries, c first and e
        // last, with no trace of a or b.
        m_impl->SetLoginUserInfos(second);
        const std::vector<LoginUserInfo> list = m_impl->GetLoginUserInfoList();
        QCOMPARE(int(list.size()), 3);
        QCOMPARE(QString::fromStdString(list[0].accountId), QStringLiteral("c"));
        QCOMPARE(QString::fromStdString(list[2].accountId), QStringLiteral("e"));
    }
    void proxyPortOutOfRangeIsIgnored()
    {
        // 3128 is kept; 70000 is above 65535 and -1 is below 0, so both are ignored with one log
        // line each and the stored port stays 3128.
        m_impl->SetProxyPort(3128);
        m_impl->SetProxyPort(70000);
        m_impl->SetProxyPort(-1);
        QCOMPARE(m_impl->GetLoginParams().proxyPort, uint16_t(3128));
        QCOMPARE(m_env.CountLogged(QStringLiteral("out of range, ignored.")), 2);
    }
};

QTEST_MAIN(tst_AccountImpl)
#include "tst_accountimpl.moc"
