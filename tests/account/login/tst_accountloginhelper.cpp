#include "AccountTestEnv.h"
#include "vorn/Operations.h"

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
#include "vorn/login_scan_controller.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QDir>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <string>

using namespace vorn::grand_account;
using vorn::SdkAnswer;
using Mode = vorn::ScriptedBackend::AnswerMode;
using testsupport::CommonRecord;
using testsupport::ThirdPartyRecord;

// Lets LoginState be stored in a QVariant, which QSignalSpy and data-driven columns need for
// signals that carry it.
Q_DECLARE_METATYPE(AccountLoginHelper::LoginState)

namespace {

// Operation names are turned into QString once, because the scripted backend's answer, wait and
// count helpers are keyed by QString.
const QString kLogin = QString(vorn::op::grand_account::Login);
const QString kLoginByHistory = QString(vorn::op::grand_account::LoginByHistory);
const QString kLoginThirdParty = QString(vorn::op::grand_account::LoginThirdParty);
const QString kLoginThirdPartyByHistory = QString(vorn::op::grand_account::LoginThirdPartyByHistory);
const QString kCancelLogin = QString(vorn::op::grand_account::CancelLogin);
const QString kLogout = QString(vorn::op::grand_account::Logout);
const QString kSetAutoLogin = QString(vorn::op::grand_account::SetAutoLogin);
const QString kCloseLoginUrl = QString(vorn::op::login_scan_controller::CloseLoginUrl);
const QString kSetDispatcherHost = QString(vorn::op::grand_account::SetDispatcherHost);

// Tests emit this object's signals directly to play SDK notices. The raw pointer is used only
// within one statement, while the singleton keeps ownership.
GrandAccountObserverWerr* Bridge()
{
    return GrandAccountObserverWerr::SingleInstance().get();
}

// Fills in only the id and the status. In the tests below, status 1 marks an identity as usable;
// "a" with 1 is available and "b" with 0 is not.
LoginUserInfo Identity(const char* accountId, int32_t status)
{
    LoginUserInfo info;
    info.accountId = accountId;
    info.status = status;
    return info;
}

// Wraps the identities, in the given order, into the container that the bridge's
// enterprise-selection signal and the user-info payload carry.
LoginUserInfos Identities(std::initializer_list<LoginUserInfo> list)
{
    LoginUserInfos infos;
    infos.accountInfos = list;
    return infos;
}

} // namespace

// Every slot is one test case. The engine under test is always reached through m_env.Engine().
class tst_AccountLoginHelper : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and every data row. Each row
    // therefore starts with a fresh engine, empty history and zeroed backend call counts.
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void loginIsRefusedUnlessNone_data();
    void loginIsRefusedUnlessNone();
    void loginMapsTypeToSdkAccountType_data();
    void loginMapsTypeToSdkAccountType();
    void loginByRecordUsesRecordOfCurrentServer_data();
    void loginByRecordUsesRecordOfCurrentServer();
    void enterpriseAccountLogin();
    void loginAnswer_data();
    void loginAnswer();
    void enterpriseAccountLoginFailure();
    void rejectedPasswordClearsOnlyRecordOfCurrentServer_data();
    void rejectedPasswordClearsOnlyRecordOfCurrentServer();
    void firstLoginThenSilentRelogin();
    void logoutByState_data();
    void logoutByState();
    void kickOfflineIsShownOnce_data();
    void kickOfflineIsShownOnce();
    void dispatcherHostCompletion_data();
    void dispatcherHostCompletion();
    void dispatcherHostOnlyChangesInNone();
    void getDispatcherHost_data();
    void getDispatcherHost();
    void enterpriseSelection();
    void enterpriseSelectionWhenEmbedded_data();
    void enterpriseSelectionWhenEmbedded();
    void thirdPartyInfoQuery_data();
    void thirdPartyInfoQuery();
    void lockTimeText_data();
    void lockTimeText();
    void secretsNeverReachTheLog();

private:
    // Owns the engine, the scripted SDK, the log capture and the data directory for the current
    // test.
    testsupport::AccountTestEnv m_env;
};

// Rows choose whether the first login is still waiting (Logon) or already confirmed (Logged) when
// the second login arrives.
void tst_AccountLoginHelper::loginIsRefusedUnlessNone_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("logon") << false;
    QTest::newRow("logged") << true;
}

void tst_AccountLoginHelper::loginIsRefusedUnlessNone()
{
    QFETCH(bool, loggedIn);
    AccountLoginHelper* engine = m_env.Engine();
    QVERIFY(engine->Login(QStringLiteral("first"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    // Waiting for the backend to receive the first call makes sure the optional logged-in notice
    // below comes after the engine entered Logon.
    m_env.WaitForCalls(kLogin, 1);
    if (loggedIn)
        emit Bridge()->SignalOnLoggedIn();
    const int32_t state = engine->GetLoginState();

    QVERIFY(!engine->Login(QStringLiteral("second"), QStringLiteral("pw2"), AccountLoginHelper::EmailPassword,
                           QString(), QString(), false));
    QCOMPARE(engine->GetLoginState(), state);
    QCOMPARE(engine->GetUserName(), QStringLiteral("first"));
    // Account type 1 is PhonePassword from the first call. The refused EmailPassword login must
    // not overwrite it, nor the user name.
    QCOMPARE(engine->GetAccountType(), 1);
    QVERIFY(m_env.Logged(QStringLiteral("AccountLoginHelper::Login ignore login, current state:%1").arg(state)));
    // Letting queued work finish first means a second SDK login, had one been dispatched, would
    // show in the count.
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(kLogin), 1);
}

// Engine login type mapped to SDK accountType: 1→0, 2→1, 3→2, 7→6. Types 5, 6 and the unknown 42
// fall back to 0. Type 4, enterprise, is left out because it goes through the third-party
// operation instead. Only type 7 forwards the domain.
void tst_AccountLoginHelper::loginMapsTypeToSdkAccountType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sdkType");
    QTest::addColumn<QString>("sentDomain");
    const QString none;
    QTest::newRow("phone password") << 1 << 0 << none;
    QTest::newRow("e-mail") << 2 << 1 << none;
    QTest::newRow("sms code") << 3 << 2 << none;
    QTest::newRow("five") << 5 << 0 << none;
    QTest::newRow("six") << 6 << 0 << none;
    QTest::newRow("sso carries the domain") << 7 << 6 << QStringLiteral("acme.example");
    QTest::newRow("unknown") << 42 << 0 << none;
}

void tst_AccountLoginHelper::loginMapsTypeToSdkAccountType()
{
    QFETCH(int, type);
    QFETCH(int, sdkType);
    QFETCH(QString, sentDomain);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);

    // The domain "acme.example" is passed for every row, so an empty sentDomain proves the engine
    // dropped it for every type except 7.
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("secret"),
                          static_cast<AccountLoginHelper::LoginType>(type), QStringLiteral("alg"),
                          QStringLiteral("acme.example"), false));
    QVERIFY(engine->IsLogon());
    QVERIFY(engine->IsLoginByUser());
    m_env.WaitForCalls(kLogin, 1);

    // LastArgs(op).value(0) is the first argument of the most recent call to that operation, here
    // the LoginParams struct wrapped in a QVariant.
    const LoginParams params = m_env.Sdk().LastArgs(kLogin).value(0).value<LoginParams>();
    QCOMPARE(params.accountType, sdkType);
    QCOMPARE(QString::fromStdString(params.thirdPartyDomain), sentDomain);
    QCOMPARE(params.username, std::string("user"));
    QCOMPARE(params.password, std::string("secret"));
    QCOMPARE(params.tokenAlgorithm, std::string("alg"));
    QVERIFY(!params.isPasswordEncrypted && !params.forceLogin);
    // The SDK accepted the call; the state waits for its logged-in notice.
    m_env.WaitIdle();
    QVERIFY(engine->IsLogon());
    QCOMPARE(failed.count(), 0);
}

// The same phone number has saved records on two servers. The third server has none, so that row
// must fall back to a plain login with the typed password.
void tst_AccountLoginHelper::loginByRecordUsesRecordOfCurrentServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expectedOp");
    QTest::addColumn<QString>("expectedHost");
    QTest::newRow("first server") << QStringLiteral("https://one.example") << kLoginByHistory
                                  << QStringLiteral("https://one.example");
    QTest::newRow("second server") << QStringLiteral("https://two.example") << kLoginByHistory
                                   << QStringLiteral("https://two.example");
    QTest::newRow("no record on this server") << QStringLiteral("https://three.example") << kLogin << QString();
}

void tst_AccountLoginHelper::loginByRecordUsesRecordOfCurrentServer()
{
    QFETCH(QString, server);
    QFETCH(QString, expectedOp);
    QFETCH(QString, expectedHost);
    AccountLoginHelper* engine = m_env.Engine();
    m_env.LoadHistory({CommonRecord("13800000000", "https://one.example", 10),
                       CommonRecord("13800000000", "https://two.example", 5)},
                      {});
    // Done while still in None, where the host may change. The current host decides which saved
    // record the login picks.
    engine->SetDispatcherHost(server);

    // The trailing true asks for login by saved record. The typed password "typed" must only reach
    // the SDK when no record matches the current host.
    QVERIFY(engine->Login(QStringLiteral("13800000000"), QStringLiteral("typed"), AccountLoginHelper::PhonePassword,
                          QString(), QString(), true));
    m_env.WaitForCalls(expectedOp, 1);
    if (expectedOp == kLoginByHistory) {
        const AccountHistoryParam record = m_env.Sdk().LastArgs(kLoginByHistory).value(0).value<AccountHistoryParam>();
        QCOMPARE(QString::fromStdString(record.dispatcherHost), expectedHost);
        QCOMPARE(m_env.Sdk().CallCount(kLogin), 0);
        QVERIFY(m_env.Logged(QStringLiteral("login by record")));
    } else {
        QCOMPARE(m_env.Sdk().LastArgs(kLogin).value(0).value<LoginParams>().password, std::string("typed"));
        QCOMPARE(m_env.Sdk().CallCount(kLoginByHistory), 0);
        // The expected text, including its double space, is matched exactly as the engine logs it.
        QVERIFY(m_env.Logged(QStringLiteral("login  by record,but find no history")));
    }
}

// First stores third-party auth info through a query, then logs in with an enterprise name that
// has no saved record. The login must use the stored party id and auth URL plus the given domain.
// A second login with a name that has a record on this server must switch to the by-history
// operation.
void tst_AccountLoginHelper::enterpriseAccountLogin()
{
    AccountLoginHelper* engine = m_env.Engine();
    m_env.LoadHistory({}, {ThirdPartyRecord("staff", "https://one.example", 3)});
    engine->SetDispatcherHost(QStringLiteral("https://one.example"));
    ThirdPartyInfo info;
    info.partyId = "party-7";
    info.authUrl = "https://auth.example";
    // SetPayload sets what the scripted query returns, so the engine stores party-7 and its auth
    // URL once the finished signal arrives.
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::QueryThirdPartyAuthInfoV3), QVariant::fromValue(info));
    QSignalSpy queried(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished);
    engine->RequestThirdPartyInfo(QStringLiteral("1234"));
    // QTRY_COMPARE spins the event loop until the asynchronous query reports back, or until its
    // timeout expires.
    QTRY_COMPARE(queried.count(), 1);

    QVERIFY(engine->Login(QStringLiteral("other"), QStringLiteral("pw"), AccountLoginHelper::EnterpriseAccount,
                          QString(), QStringLiteral("acme"), true));
    m_env.WaitForCalls(kLoginThirdParty, 1);
    const LoginThirdPartyParams params =
        m_env.Sdk().LastArgs(kLoginThirdParty).value(0).value<LoginThirdPartyParams>();
    QCOMPARE(params.partyId, std::string("party-7"));
    QCOMPARE(params.authUrl, std::string("https://auth.example"));
    QCOMPARE(params.thirdPartyDomain, std::string("acme"));
    QVERIFY(params.verifyCode.empty());
    QVERIFY(m_env.Logged(QStringLiteral("login domain by record,but find no history")));

    // Back to None, then by the saved enterprise account of this server.
    engine->ResetStateToNone();
    // Empty domain and user "staff", which has a record on one.example, so the saved record is
    // used instead of the earlier third-party data.
    QVERIFY(engine->Login(QStringLiteral("staff"), QStringLiteral("pw"), AccountLoginHelper::EnterpriseAccount,
                          QString(), QString(), true));
    m_env.WaitForCalls(kLoginThirdPartyByHistory, 1);
    // The count is still 1, from the first login, so the record path did not also call the plain
    // third-party login.
    QCOMPARE(m_env.Sdk().CallCount(kLoginThirdParty), 1);
}

// Columns: the SDK answer code, the state after it, and whether it raises the failure signal, the
// history-change signal and the close-login-URL call. 900200 and 901055 leave Logon in place, and
// 902018 returns to None silently. 901000 and 901009 fail with all three effects. An unlisted code
// fails and closes the URL but leaves history alone.
void tst_AccountLoginHelper::loginAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<bool>("failureSignal");
    QTest::addColumn<bool>("historyChange");
    QTest::addColumn<bool>("closesQrCode");
    QTest::newRow("accepted") << 900200 << int(AccountLoginHelper::Logon) << false << false << false;
    QTest::newRow("cancelled") << 902018 << int(AccountLoginHelper::None) << false << false << false;
    QTest::newRow("ignored") << 901055 << int(AccountLoginHelper::Logon) << false << false << false;
    QTest::newRow("wrong password") << 901000 << int(AccountLoginHelper::None) << true << true << true;
    QTest::newRow("wrong password, locked") << 901009 << int(AccountLoginHelper::None) << true << true << true;
    QTest::newRow("unknown code passes through") << 123456 << int(AccountLoginHelper::None) << true << false << true;
}

void tst_AccountLoginHelper::loginAnswer()
{
    QFETCH(int, code);
    QFETCH(int, stateAfter);
    QFETCH(bool, failureSignal);
    QFETCH(bool, historyChange);
    QFETCH(bool, closesQrCode);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    QSignalSpy history(engine, &AccountLoginHelper::SignalHistoryChange);
    // Scripts the result code and description that the backend returns for the next login call.
    m_env.Sdk().SetAnswer(kLogin, code, "answer");
    // Clears earlier recorded calls, such as any close-login-URL made during set-up, so the counts
    // below only reflect this login's answer.
    m_env.Sdk().ClearCalls();

    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    m_env.WaitForCalls(kLogin, 1);
    m_env.WaitIdle();
    QCOMPARE(engine->GetLoginState(), stateAfter);
    QCOMPARE(failed.count(), failureSignal ? 1 : 0);
    // The first argument of the failure signal is the SDK code, passed through unchanged, 123456
    // included.
    if (failureSignal)
        QCOMPARE(failed.first().first().toInt(), code);
    QCOMPARE(history.count(), historyChange ? 1 : 0);
    QCOMPARE(m_env.Sdk().CallCount(kCloseLoginUrl), closesQrCode ? 1 : 0);
}

// The enterprise path treats every non-success code as a failure, unlike the plain login path.
void tst_AccountLoginHelper::enterpriseAccountLoginFailure()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    // No special codes on this path: even 902018 and 901055 are failures.
    for (int code : {902018, 901055}) {
        m_env.Sdk().SetAnswer(kLoginThirdParty, code);
        // This Login succeeds on the second pass only because the first failure returned the
        // engine to None. Login is refused in any other state.
        QVERIFY(engine->Login(QStringLiteral("staff"), QStringLiteral("pw"), AccountLoginHelper::EnterpriseAccount,
                              QString(), QString(), false));
        QTRY_VERIFY(engine->IsNone());
        QTRY_COMPARE(failed.count(), 1);
        // takeFirst empties the spy, so the next iteration can expect a count of exactly 1 again.
        QCOMPARE(failed.takeFirst().first().toInt(), code);
    }
}

// Row values are engine login types: 1 uses the common history, 4 (EnterpriseAccount) uses the
// third-party history.
void tst_AccountLoginHelper::rejectedPasswordClearsOnlyRecordOfCurrentServer_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("common account") << 1;
    QTest::newRow("enterprise account") << 4;
}

void tst_AccountLoginHelper::rejectedPasswordClearsOnlyRecordOfCurrentServer()
{
    QFETCH(int, type);
    AccountLoginHelper* engine = m_env.Engine();
    // Both kinds of history hold the same user on both servers. The rejected password must wipe
    // only one record: the one on the current server, of the kind this login used.
    m_env.LoadHistory({CommonRecord("user", "https://one.example", 10),
                       CommonRecord("user", "https://two.example", 5)},
                      {ThirdPartyRecord("user", "https://one.example", 10),
                       ThirdPartyRecord("user", "https://two.example", 5)});
    engine->SetDispatcherHost(QStringLiteral("two.example"));
    m_env.Sdk().SetAnswer(kLogin, 901000);
    m_env.Sdk().SetAnswer(kLoginThirdParty, 901000);
    QSignalSpy history(engine, &AccountLoginHelper::SignalHistoryChange);

    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"),
                          static_cast<AccountLoginHelper::LoginType>(type), QString(), QString(), false));
    QTRY_COMPARE(history.count(), 1);

    QList<QPair<std::string, std::string>> common;
    for (const AccountHistoryParam& r : engine->GetCommonHistorys())
        common.append({r.password, r.tokenAlgorithm});
    QList<QPair<std::string, std::string>> third;
    for (const ThirdPartyAccountHistoryParam& r : engine->GetThirdPartyHistorys())
        third.append({r.password, r.tokenAlgorithm});
    // "stored-pass" and "stored-credential" are the secrets the record helpers put into each
    // record. A cleared record has both emptied.
    const QPair<std::string, std::string> kept{"stored-pass", "stored-credential"};
    const QPair<std::string, std::string> cleared{"", ""};
    const bool bEnterprise = type == AccountLoginHelper::EnterpriseAccount;
    // Lists follow load order, one.example first. Example for type 1: common becomes {kept,
    // cleared} and third stays {kept, kept}.
    QCOMPARE(common, (QList<QPair<std::string, std::string>>{kept, bEnterprise ? kept : cleared}));
    QCOMPARE(third, (QList<QPair<std::string, std::string>>{kept, bEnterprise ? cleared : kept}));
}

// The first logged-in notice runs the full per-login set-up. A second notice while Logged counts
// as a silent relogin: it emits the relogin signal instead of success, but still announces service
// ownership and fetches history.
void tst_AccountLoginHelper::firstLoginThenSilentRelogin()
{
    AccountLoginHelper* engine = m_env.Engine();
    LoginUserInfos infos = Identities({Identity("a", 1), Identity("b", 0)});
    // The user-info query returns two identities, only "a" usable, so the account list holds 2 and
    // the available list holds 1.
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::GetLoginUserInfos), QVariant::fromValue(infos));
    QSignalSpy success(engine, &AccountLoginHelper::SignalLoginSuccessed);
    QSignalSpy relogin(engine, &AccountLoginHelper::SignalReloginSuccessed);
    QSignalSpy ownership(Account::GetInstance(), &Account::signalServiceOwershipChanged);
    const QDir users(QDir(m_env.DataDir()).filePath(QStringLiteral("users")));

    m_env.LogIn();
    QCOMPARE(success.count(), 1);
    QCOMPARE(relogin.count(), 0);
    QCOMPARE(ownership.count(), 1);
    QVERIFY(users.exists());
    // The account list is filled by an asynchronous user-info query after login, hence the polling
    // compare.
    QTRY_COMPARE(engine->GetAccountList().size(), 2);
    QCOMPARE(engine->GetAvailableAccounts().size(), 1);
    QCOMPARE(engine->GetAvailableAccounts().first().accountId, std::string("a"));
    m_env.WaitForCalls(QString(vorn::op::grand_account::GetAccountHistoryByType), 1);

    // The silent relogin does not repeat the per-login set-up, which made the working directory.
    QVERIFY(QDir(users).removeRecursively());
    emit Bridge()->SignalOnLoggedIn();
    QVERIFY(engine->IsLogged());
    QCOMPARE(success.count(), 1);
    QCOMPARE(relogin.count(), 1);
    QCOMPARE(ownership.count(), 2);
    QVERIFY(!users.exists());
    m_env.WaitForCalls(QString(vorn::op::grand_account::GetAccountHistoryByType), 2);
}

// Columns: the state before Logout, then the expected CancelLogin, Logout and SetAutoLogin calls.
// Before confirmation the engine cancels instead of logging out. In None the logged-out handling
// runs twice (two SetAutoLogin calls). When Logged it only asks the SDK and waits for the notice.
void tst_AccountLoginHelper::logoutByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("cancelCalls");
    QTest::addColumn<int>("logoutCalls");
    QTest::addColumn<int>("logoutHandlings");
    QTest::newRow("none") << int(AccountLoginHelper::None) << 1 << 0 << 2;
    QTest::newRow("logon") << int(AccountLoginHelper::Logon) << 1 << 0 << 1;
    QTest::newRow("logged") << int(AccountLoginHelper::Logged) << 0 << 1 << 0;
}

void tst_AccountLoginHelper::logoutByState()
{
    QFETCH(int, state);
    QFETCH(int, cancelCalls);
    QFETCH(int, logoutCalls);
    QFETCH(int, logoutHandlings);
    AccountLoginHelper* engine = m_env.Engine();
    if (state == AccountLoginHelper::Logged) {
        m_env.LogIn();
    } else if (state == AccountLoginHelper::Logon) {
        QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword,
                              QString(), QString(), false));
        m_env.WaitForCalls(kLogin, 1);
    }
    // The proxy is set after the state is reached, so the test can check that it survives the
    // context reset done by logout.
    engine->SetProxyHost(QStringLiteral("proxy.example"));
    engine->SetProxyPort(3128);
    QSignalSpy logoutDone(engine, &AccountLoginHelper::SignalLogoutDone);
    // Settle pending work, then clear, so the waits below count only calls made by Logout itself.
    m_env.WaitIdle();
    m_env.Sdk().ClearCalls();

    engine->Logout();
    m_env.WaitForCalls(kCancelLogin, cancelCalls);
    m_env.WaitForCalls(kLogout, logoutCalls);
    // Every logged-out handling turns automatic login off.
    m_env.WaitForCalls(kSetAutoLogin, logoutHandlings);
    // No row reports logout done at this point. Logged stays Logged until the SDK notice, and the
    // other states are already None.
    QCOMPARE(logoutDone.count(), 0);
    QCOMPARE(engine->GetLoginState(), int32_t(state == AccountLoginHelper::Logged ? state : AccountLoginHelper::None));

    if (state == AccountLoginHelper::Logged) {
        // The logged-out notice finishes the logout: state None, one done signal, auto login
        // turned off and history fetched again.
        emit Bridge()->SignalOnLoggedOut();
        QVERIFY(engine->IsNone());
        QCOMPARE(logoutDone.count(), 1);
        m_env.WaitForCalls(kSetAutoLogin, 1);
        m_env.WaitForCalls(QString(vorn::op::grand_account::GetAccountHistoryByType), 1);
    }
    // The context is emptied except the server and the proxy.
    const AccountLoginHelper::LoginContext context = engine->GetLoginParams();
    QVERIFY(context.userName.isEmpty() && context.password.isEmpty());
    QCOMPARE(context.proxyHost, QStringLiteral("proxy.example"));
    QCOMPARE(context.proxyPort, uint16_t(3128));
    QVERIFY(engine->GetAccountList().isEmpty());
    QVERIFY(!engine->IsAutoLogin());
}

// 901016 is kept as the pending kick code. 902109 is dropped, so the pending code stays at 900200,
// which the engine uses to mean nothing pending.
void tst_AccountLoginHelper::kickOfflineIsShownOnce_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pending");
    QTest::newRow("forced logout") << 901016 << 901016;
    QTest::newRow("silent code") << 902109 << 900200;
}

void tst_AccountLoginHelper::kickOfflineIsShownOnce()
{
    QFETCH(int, code);
    QFETCH(int, pending);
    AccountLoginHelper* engine = m_env.Engine();
    emit Bridge()->SignalOnKickedOffline(code, "desc", "message");
    QCOMPARE(engine->GetPendingKickOfflineCode(), pending);

    // Showing resets the pending code to 900200, so the second call finds nothing and the dialog
    // is logged at most once.
    engine->ShowPendingKickOffline();
    QCOMPARE(engine->GetPendingKickOfflineCode(), 900200);
    const QString dialogShown = QStringLiteral("Show Force Logout Dialog");
    QCOMPARE(m_env.CountLogged(dialogShown), pending == 900200 ? 0 : 1);
    engine->ShowPendingKickOffline();
    QCOMPARE(m_env.CountLogged(dialogShown), pending == 900200 ? 0 : 1);
}

void tst_AccountLoginHelper::dispatcherHostCompletion_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("configuredScheme");
    QTest::addColumn<QString>("stored");
    QTest::newRow("bare host") << QStringLiteral("cloud.example") << QString() << QStringLiteral("https://cloud.example");
    QTest::newRow("bare host and port") << QStringLiteral("cloud.example:8443") << QString()
                                        << QStringLiteral("https://cloud.example:8443");
    QTest::newRow("configured scheme") << QStringLiteral("cloud.example") << QStringLiteral("http")
                                       << QStringLiteral("http://cloud.example");
    QTest::newRow("own scheme kept") << QStringLiteral("http://cloud.example:8080") << QString()
                                     << QStringLiteral("http://cloud.example:8080");
}

void tst_AccountLoginHelper::dispatcherHostCompletion()
{
    QFETCH(QString, host);
    QFETCH(QString, configuredScheme);
    QFETCH(QString, stored);
    AccountLoginHelper* engine = m_env.Engine();
    if (!configuredScheme.isEmpty())
        PublicEnv::Instance()->SetValue(QStringLiteral("general.service_cloud_scheme"), configuredScheme);
    QSignalSpy changed(engine, &AccountLoginHelper::SignalDispatcherHostChanged);

    // One call must store the completed host, pass that same string to the SDK, close the login
    // URL once and emit one change signal.
    engine->SetDispatcherHost(host);
    QCOMPARE(engine->GetLoginDispatcherHost(), stored);
    QCOMPARE(m_env.Sdk().LastArgs(kSetDispatcherHost).value(0).value<std::string>(), stored.toStdString());
    QCOMPARE(m_env.Sdk().CallCount(kCloseLoginUrl), 1);
    QCOMPARE(changed.count(), 1);
}

// The host is only accepted in None. Changes attempted in Logon and after the logged-in notice are
// dropped without an SDK call or a signal.
void tst_AccountLoginHelper::dispatcherHostOnlyChangesInNone()
{
    AccountLoginHelper* engine = m_env.Engine();
    engine->SetDispatcherHost(QStringLiteral("first.example"));
    // The spy is attached after the accepted first change, so it counts only the two refused ones.
    QSignalSpy changed(engine, &AccountLoginHelper::SignalDispatcherHostChanged);
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    m_env.WaitForCalls(kLogin, 1);

    engine->SetDispatcherHost(QStringLiteral("second.example"));
    emit Bridge()->SignalOnLoggedIn();
    engine->SetDispatcherHost(QStringLiteral("third.example"));
    QCOMPARE(engine->GetLoginDispatcherHost(), QStringLiteral("https://first.example"));
    QCOMPARE(m_env.Sdk().CallCount(kSetDispatcherHost), 1);
    QCOMPARE(changed.count(), 0);
}

// The engine returns the SDK's host only on 900200 and only when it contains a host part. "https:"
// alone and any other code give an empty string.
void tst_AccountLoginHelper::getDispatcherHost_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sdkHost");
    QTest::addColumn<QString>("expected");
    QTest::newRow("host") << 900200 << QStringLiteral("https://cloud.example") << QStringLiteral("https://cloud.example");
    QTest::newRow("scheme without host") << 900200 << QStringLiteral("https:") << QString();
    QTest::newRow("refused") << 900500 << QStringLiteral("https://cloud.example") << QString();
}

void tst_AccountLoginHelper::getDispatcherHost()
{
    QFETCH(int, code);
    QFETCH(QString, sdkHost);
    QFETCH(QString, expected);
    // The fourth argument is the payload that the scripted GetDispatcherHost returns with the
    // code.
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::GetDispatcherHost), code, "", QVariant::fromValue(sdkHost.toStdString()));
    QCOMPARE(m_env.Engine()->GetDispatcherHost(), expected);
}

// An empty identity list fails the login with code 0 and asks nobody to choose. A non-empty list
// is stored in order and shown for selection without an automatic SetEnterprise. A SetEnterprise
// answer of 902018 is ignored, while any other failure code fails the login and returns to the
// login page.
void tst_AccountLoginHelper::enterpriseSelection()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    QSignalSpy needSelect(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise);

    emit Bridge()->SignalOnSelectingEnterprise(LoginUserInfos());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), 0);
    QCOMPARE(needSelect.count(), 0);

    emit Bridge()->SignalOnSelectingEnterprise(Identities({Identity("x", 0), Identity("y", 1)}));
    QCOMPARE(needSelect.count(), 1);
    QCOMPARE(engine->GetAccountList().size(), 2);
    QCOMPARE(engine->GetAccountList().at(1).accountId, std::string("y"));
    // Shown to the user, not chosen by the engine.
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::SetEnterprise)), 0);

    // The choice: a refusal logs out and fails the login, 902018 is ignored.
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::SetEnterprise), 902018);
    engine->SetEnterprise(engine->GetAccountList().at(1), true);
    m_env.WaitForCalls(QString(vorn::op::grand_account::SetEnterprise), 1);
    m_env.WaitIdle();
    QCOMPARE(failed.count(), 1);
    // Created after the ignored 902018 attempt, so its single count belongs to the code 123
    // refusal.
    QSignalSpy returned(engine, &AccountLoginHelper::SignalReturnLoginPage);
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::SetEnterprise), 123);
    engine->SetEnterprise(engine->GetAccountList().at(1), true);
    QTRY_COMPARE(failed.count(), 2);
    QCOMPARE(failed.last().first().toInt(), 123);
    QCOMPARE(returned.count(), 1);
    // Arguments of SetEnterprise: the chosen account id, then the flag passed to SetEnterprise,
    // here true.
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetEnterprise)).value(0).value<std::string>(), std::string("y"));
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetEnterprise)).value(1).toBool(), true);
}

void tst_AccountLoginHelper::enterpriseSelectionWhenEmbedded_data()
{
    QTest::addColumn<bool>("anyAvailable");
    QTest::newRow("first available chosen") << true;
    QTest::newRow("none available") << false;
}

// With general.enable_sdk_imbed set, the engine picks the first identity with status 1 itself and
// calls SetEnterprise with false, staying in Logon. When no identity is usable, it cancels the
// login and returns to None.
void tst_AccountLoginHelper::enterpriseSelectionWhenEmbedded()
{
    QFETCH(bool, anyAvailable);
    AccountLoginHelper* engine = m_env.Engine();
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_sdk_imbed"), true);
    QSignalSpy needSelect(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise);
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    m_env.WaitForCalls(kLogin, 1);

    emit Bridge()->SignalOnSelectingEnterprise(
        Identities({Identity("x", 0), Identity("y", anyAvailable ? 1 : 0), Identity("z", anyAvailable ? 1 : 0)}));
    // Without a usable identity the login is over and reported once: nobody is asked to choose.
    QCOMPARE(needSelect.count(), anyAvailable ? 1 : 0);
    if (anyAvailable) {
        m_env.WaitForCalls(QString(vorn::op::grand_account::SetEnterprise), 1);
        QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetEnterprise)).value(0).value<std::string>(),
                 std::string("y"));
        QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetEnterprise)).value(1).toBool(), false);
        QVERIFY(engine->IsLogon());
    } else {
        m_env.WaitForCalls(kCancelLogin, 1);
        QVERIFY(engine->IsNone());
        QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::SetEnterprise)), 0);
        QVERIFY(m_env.Logged(QStringLiteral("AccountLoginHelper::OnNeedSelecteEnterprise: account unavaliable!")));
    }
}

// With zms_version_app 0 the query sends the stored domain and an empty number. With 1 it sends
// the number and an empty domain. A refusal still finishes with its code, but the stored info is
// not replaced, so it stays empty here.
void tst_AccountLoginHelper::thirdPartyInfoQuery_data()
{
    QTest::addColumn<int>("zmsVersion");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sentNumber");
    QTest::addColumn<QString>("sentDomain");
    QTest::newRow("cloud, by domain") << 0 << 900200 << QString() << QStringLiteral("acme");
    QTest::newRow("meeting server, by number") << 1 << 900200 << QStringLiteral("1234") << QString();
    QTest::newRow("refused keeps the old answer") << 0 << 901003 << QString() << QStringLiteral("acme");
}

void tst_AccountLoginHelper::thirdPartyInfoQuery()
{
    QFETCH(int, zmsVersion);
    QFETCH(int, code);
    QFETCH(QString, sentNumber);
    QFETCH(QString, sentDomain);
    AccountLoginHelper* engine = m_env.Engine();
    PublicEnv::Instance()->SetValue(QStringLiteral("general.zms_version_app"), zmsVersion);
    engine->SetThirdPartyDomain(QStringLiteral("acme"));
    ThirdPartyInfo info;
    info.partyId = "new-party";
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::QueryThirdPartyAuthInfoV3), code, "", QVariant::fromValue(info));
    // Later mode holds the answer until ReleasePending, which lets the test observe the
    // in-progress flag and the sent arguments before completion.
    m_env.Sdk().SetMode(QString(vorn::op::grand_account::QueryThirdPartyAuthInfoV3), Mode::Later);
    QSignalSpy finished(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished);

    engine->RequestThirdPartyInfo(QStringLiteral("1234"));
    QVERIFY(engine->IsQueryingThirdPartyInfo());
    QTRY_COMPARE(m_env.Sdk().PendingCount(QString(vorn::op::grand_account::QueryThirdPartyAuthInfoV3)), 1);
    const QVariantList args = m_env.Sdk().LastArgs(QString(vorn::op::grand_account::QueryThirdPartyAuthInfoV3));
    QCOMPARE(QString::fromStdString(args.value(0).value<std::string>()), sentNumber);
    QCOMPARE(QString::fromStdString(args.value(1).value<std::string>()), sentDomain);

    m_env.Sdk().ReleasePending(QString(vorn::op::grand_account::QueryThirdPartyAuthInfoV3));
    QTRY_COMPARE(finished.count(), 1);
    // The finished signal's first argument is the SDK code, whether it means success or refusal.
    QCOMPARE(finished.first().first().toInt(), code);
    QVERIFY(!engine->IsQueryingThirdPartyInfo());
    QCOMPARE(engine->GetThirdPartyInfo().partyId, code == 900200 ? std::string("new-party") : std::string());
}

// lockTime 30 with unit 0, 1 or 2 reads as seconds, minutes or hours. Any other unit, such as 9,
// is formatted as minutes.
void tst_AccountLoginHelper::lockTimeText_data()
{
    QTest::addColumn<int>("timeUnit");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("seconds") << 0 << QStringLiteral("30 seconds") << QStringLiteral("30秒");
    QTest::newRow("minutes") << 1 << QStringLiteral("30 minutes") << QStringLiteral("30分钟");
    QTest::newRow("hours") << 2 << QStringLiteral("30 hours") << QStringLiteral("30小时");
    QTest::newRow("unknown unit counts as minutes") << 9 << QStringLiteral("30 minutes") << QStringLiteral("30分钟");
}

void tst_AccountLoginHelper::lockTimeText()
{
    QFETCH(int, timeUnit);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    zvTranslateMgr* translations = zvTranslateMgr::GetInstance();
    // Resetting before and after keeps catalogs and the chosen language from leaking into other
    // tests. Before SetCurLang the English text is expected.
    translations->Reset();
    translations->AddCatalog(QStringLiteral(":/i18n/account"));
    OperationFrequentInfo info;
    info.lockTime = 30;
    info.timeUnit = static_cast<TimeUnit>(timeUnit);
    // The operation-frequent notice is what stores the lock time and unit that GetLockTimeText
    // formats.
    emit Bridge()->SignalOnLoginFailedByOperationFrequent(info);

    QCOMPARE(m_env.Engine()->GetLockTimeText(), english);
    QVERIFY(translations->SetCurLang(QStringLiteral("zh_CN")));
    QCOMPARE(m_env.Engine()->GetLockTimeText(), chinese);
    translations->Reset();
}

// Plants six distinct secrets, history passwords and token values plus typed ones, each containing
// "pass-" or "credential-". It then runs a rejected login by record, which also clears a record,
// and scans every captured log line for either marker. User names must still appear.
void tst_AccountLoginHelper::secretsNeverReachTheLog()
{
    AccountLoginHelper* engine = m_env.Engine();
    AccountHistoryParam common = CommonRecord("user", "https://one.example", 1);
    common.password = "history-pass-1";
    common.tokenAlgorithm = "history-credential-1";
    ThirdPartyAccountHistoryParam third = ThirdPartyRecord("staff", "https://one.example", 1);
    third.password = "history-pass-2";
    third.tokenAlgorithm = "history-credential-2";
    m_env.LoadHistory({common}, {third});
    engine->SetDispatcherHost(QStringLiteral("https://one.example"));
    // Both the by-history and the plain login are scripted to reject, so whichever path the engine
    // takes ends in None.
    m_env.Sdk().SetAnswer(kLoginByHistory, 901000);
    engine->SetPassword(QStringLiteral("typed-pass-3"));
    engine->SetTokenAlgorithm(QStringLiteral("typed-credential-4"));
    m_env.Sdk().SetAnswer(kLogin, 901000);
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("typed-pass-5"), AccountLoginHelper::SmsCode,
                          QStringLiteral("typed-credential-6"), QString(), true));
    m_env.WaitForCalls(kLoginByHistory, 1);
    QTRY_VERIFY(engine->IsNone());
    QVERIFY(m_env.Logged(QStringLiteral("clear record password,username:user")));

    QVERIFY(m_env.Logged(QStringLiteral("username[user]")));
    QVERIFY(m_env.Logged(QStringLiteral("username[staff]")));
    // QVERIFY2 prints the offending line, so a failure shows which message leaked.
    for (const QString& line : m_env.LogLines()) {
        for (const char* secret : {"pass-", "credential-"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
}

// QTEST_MAIN supplies main(). The .moc include is needed because this Q_OBJECT class is declared
// in the .cpp file itself.
QTEST_MAIN(tst_AccountLoginHelper)
#include "tst_accountloginhelper.moc"
