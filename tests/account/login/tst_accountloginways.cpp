/*
 * Drives AccountLoginHelper through its ways in other than the password: SMS and second-factor
 * codes, password reset with a verified credential, QR-code scan notices, single sign-on and nonce
 * login. init builds a fresh AccountTestEnv for each test function and cleanup tears it down. Each
 * test scripts the SDK on m_env.Sdk() with SetAnswer or SetPayload, makes the engine act, then
 * reads the recorded call arguments and watches the engine's signals through QSignalSpy. Scan and
 * two-factor notices are delivered by emitting signals on the singleton observer bridges, and
 * their effects are checked right after the emit. SDK-backed calls are awaited with WaitForCalls,
 * WaitIdle or QTRY_*, and several tests end by checking that the secret input never reached the
 * log.
 */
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
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <string>

using namespace vorn::grand_account;
namespace scan = vorn::login_scan_controller;

namespace {

// Process-wide scan observer bridge; emitting its SignalOnScanStatusChange2 is how these tests
// deliver scan notices to the engine.
scan::LoginScanControllerObserverWerr* ScanBridge()
{
    return scan::LoginScanControllerObserverWerr::SingleInstance().get();
}

// Gives one entry per id, each with status 1, plus the fixed ticket "ticket" that confirmedScan
// later expects back in LoginByLoginUserInfos; an empty list still carries the ticket.
LoginUserInfos IdentitiesNamed(std::initializer_list<const char*> ids)
{
    LoginUserInfos infos;
    for (const char* id : ids) {
        LoginUserInfo info;
        info.accountId = id;
        info.status = 1;
        infos.accountInfos.push_back(info);
    }
    infos.loginTicket = "ticket";
    return infos;
}

QString LastToastText()
{
    const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
    return toasts.isEmpty() ? QStringLiteral("<none>") : toasts.last().strText;
}

} // namespace

// Codes, second factor, QR-code scan, single sign-on and nonce: the ways in besides the password.
class tst_AccountLoginWays : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so call counts, spies and toast checks only see what the
    // current test caused.
    void init()
    {
        m_env.SetUp();
        ToastCenter::GetInstance()->ClearHistory();
    }
    void cleanup() { m_env.TearDown(); }

    void smsBusinessType_data();
    void smsBusinessType();
    void twoFactorAnswers_data();
    void twoFactorAnswers();
    void twoFactorDemandWhileLogged();
    void verifyCodeForPasswordFails_data();
    void verifyCodeForPasswordFails();
    void newPasswordUsesVerifiedCredential();
    void scanNoticeOfOtherTypeOnlyUpdatesState();
    void confirmedScan_data();
    void confirmedScan();
    void refreshLoginUrl_data();
    void refreshLoginUrl();
    void ssoResultLogsInWithTypeSso();
    void failedNonceLoginReturnsToNone();

private:
    // Holds the engine, the scripted SDK and the Logged() log check; these are set up by init and
    // torn down by cleanup.
    testsupport::AccountTestEnv m_env;
};

// Maps the caller type given to SendMobileVerifyCode to the SmsBusinessType the SDK must receive:
// 0 gives 2, 1 gives 1, 2 gives 3. The mapping is not the identity, so each row is needed.
void tst_AccountLoginWays::smsBusinessType_data()
{
    QTest::addColumn<int>("callerType");
    QTest::addColumn<int>("businessType");
    QTest::newRow("sms login") << 0 << 2;
    QTest::newRow("password setting") << 1 << 1;
    QTest::newRow("wechat binding") << 2 << 3;
}

void tst_AccountLoginWays::smsBusinessType()
{
    QFETCH(int, callerType);
    QFETCH(int, businessType);
    AccountLoginHelper* engine = m_env.Engine();
    // The answer is a failure code plus an extra result value 0. The engine must report that value
    // through SignalSendMachineVerifyCode and the code through SignalSendVerifyCodeFailed.
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::SendMobileVerifyCode), 901020, "", QVariant::fromValue(int32_t(0)));
    QSignalSpy machine(engine, &AccountLoginHelper::SignalSendMachineVerifyCode);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalSendVerifyCodeFailed);

    engine->SendMobileVerifyCode(QStringLiteral("86"), QStringLiteral("13800000000"), QStringLiteral("check"),
                                 callerType);
    // QTRY waits for the asynchronous answer. By the time the failure arrives, the machine-check
    // signal has already fired, so both spies are settled.
    QTRY_COMPARE(failed.count(), 1);
    const QVariantList args = m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SendMobileVerifyCode));
    // Argument 2 of the recorded call carries the business type; in the "wechat binding" row,
    // caller type 2 must arrive as 3.
    QCOMPARE(int(args.value(2).value<SmsBusinessType>()), businessType);
    // The robot-check result reaches the dialog before the failure.
    QCOMPARE(machine.count(), 1);
    QCOMPARE(failed.first().first().toInt(), 901020);
}

// Each answer code selects at most one reaction: 901057 changes the code type, 901022 fails, and
// the accepted 900200 raises neither signal.
void tst_AccountLoginWays::twoFactorAnswers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("typeChanged");
    QTest::addColumn<int>("failed");
    QTest::newRow("accepted") << 900200 << 0 << 0;
    QTest::newRow("code type must change") << 901057 << 1 << 0;
    QTest::newRow("wrong code") << 901022 << 0 << 1;
}

void tst_AccountLoginWays::twoFactorAnswers()
{
    QFETCH(int, code);
    QFETCH(int, typeChanged);
    QFETCH(int, failed);
    AccountLoginHelper* engine = m_env.Engine();
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::CheckTwoFactorVerifyCode2), code);
    QSignalSpy changed(engine, &AccountLoginHelper::SignalVerifyCodeTypeChanged);
    QSignalSpy failure(engine, &AccountLoginHelper::SignalCheckTwoFactorVerifyCodeFailed);

    engine->CheckTwoFactorVerifyCode2(FACTOR_TYPE_MOBILE, QStringLiteral("246810"));
    // The spies are read only after the call was made and the idle wait let its answer be handled.
    m_env.WaitForCalls(QString(vorn::op::grand_account::CheckTwoFactorVerifyCode2), 1);
    m_env.WaitIdle();
    QCOMPARE(changed.count(), typeChanged);
    QCOMPARE(failure.count(), failed);
    // The entered code must not appear anywhere in the log.
    QVERIFY(!m_env.Logged(QStringLiteral("246810")));
}

void tst_AccountLoginWays::twoFactorDemandWhileLogged()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    QSignalSpy needVerify(engine, &AccountLoginHelper::SignalNeedVerify);
    QSignalSpy logoutDone(engine, &AccountLoginHelper::SignalLogoutDone);
    auto* bridge = GrandAccountObserverWerr::SingleInstance().get();

    // With no session and an empty factor list, the demand ends as a login failure with code 0,
    // not as a verify request.
    emit bridge->SignalOnNeedTwoFactorAuth({});
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), 0);

    // When logged in, a demand with one email factor logs out first (state none, one
    // SignalLogoutDone), then raises SignalNeedVerify and keeps the factor for the dialog.
    m_env.LogIn();
    AuthFactor factor;
    factor.type = FACTOR_TYPE_EMAIL;
    factor.destination = "a***@example.com";
    emit bridge->SignalOnNeedTwoFactorAuth({factor});
    QVERIFY(engine->IsNone());
    QCOMPARE(logoutDone.count(), 1);
    QCOMPARE(needVerify.count(), 1);
    QCOMPARE(engine->GetAuthFactors().size(), size_t(1));
    QCOMPARE(engine->GetAuthFactors().front().type, FACTOR_TYPE_EMAIL);
}

// Neither code has a host tip text. Code 0 gets the bare "Verification code error" text, and any
// other code gets it with the code in parentheses: 901999 gives base + "(901999)".
void tst_AccountLoginWays::verifyCodeForPasswordFails_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withNumber");
    QTest::newRow("code 0") << 0 << false;
    QTest::newRow("code without host text") << 901999 << true;
}

void tst_AccountLoginWays::verifyCodeForPasswordFails()
{
    QFETCH(int, code);
    QFETCH(bool, withNumber);
    // Precondition of both rows. If the host table had a text for the code, the toast would use
    // that text instead, as verifyCodeFailurePrefersHostTip shows.
    QVERIFY(ConvertToTip(code).isEmpty());
    AccountLoginHelper* engine = m_env.Engine();
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::CheckMobileVerifyCode), code);
    QSignalSpy passed(engine, &AccountLoginHelper::SignalChangePasswordVerifyPassed);

    engine->VerifyMobileCode(QStringLiteral("86"), QStringLiteral("13800000000"), QStringLiteral("1234"));
    m_env.WaitForCalls(QString(vorn::op::grand_account::CheckMobileVerifyCode), 1);
    const QString base = zvTranslateMgr::Tr(QStringLiteral("ui_business_unit.Verification code error"));
    QTRY_COMPARE(LastToastText(), withNumber ? base + QStringLiteral("(%1)").arg(code) : base);
    QCOMPARE(passed.count(), 0);
    // The check is tagged SMS_BUSINESS_SET_PASSWORD at argument 2, because VerifyMobileCode serves
    // the password-reset flow.
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::CheckMobileVerifyCode)).value(2).value<SmsBusinessType>(),
             SMS_BUSINESS_SET_PASSWORD);
}

void tst_AccountLoginWays::newPasswordUsesVerifiedCredential()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy returned(engine, &AccountLoginHelper::SignalReturnLoginPage);
    // Without a prior successful VerifyMobileCode, the save sends an empty credential at argument
    // 2, and the default answer returns to the login page with true.
    engine->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("new-secret"));
    m_env.WaitForCalls(QString(vorn::op::grand_account::SetNewPassword), 1);
    QVERIFY(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetNewPassword)).value(2).value<std::string>().empty());
    QTRY_COMPARE(returned.count(), 1);
    QCOMPARE(returned.first().first().toBool(), true);

    // A successful check stores its payload "cred-1" as the credential for the next
    // SetNewPassword.
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::CheckMobileVerifyCode), QVariant::fromValue(std::string("cred-1")));
    QSignalSpy passed(engine, &AccountLoginHelper::SignalChangePasswordVerifyPassed);
    engine->VerifyMobileCode(QStringLiteral("86"), QStringLiteral("13800000000"), QStringLiteral("1234"));
    QTRY_COMPARE(passed.count(), 1);
    // The second save answers 901300. The stored credential is still sent, and this time the
    // return-to-login signal carries false.
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::SetNewPassword), 901300);
    engine->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("new-secret"));
    m_env.WaitForCalls(QString(vorn::op::grand_account::SetNewPassword), 2);
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetNewPassword)).value(2).value<std::string>(),
             std::string("cred-1"));
    QTRY_COMPARE(returned.count(), 2);
    QCOMPARE(returned.last().first().toBool(), false);
    // The new password must never be logged.
    QVERIFY(!m_env.Logged(QStringLiteral("new-secret")));
}

void tst_AccountLoginWays::scanNoticeOfOtherTypeOnlyUpdatesState()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy scanned(engine, &AccountLoginHelper::SignalScanned);
    QSignalSpy error(engine, &AccountLoginHelper::SignalAccountLoginError);
    // SCAN_TYPE_APP notices, even one carrying an error code and message, only overwrite the
    // stored scan state. They raise no scan signal and no error.
    emit ScanBridge()->SignalOnScanStatusChange2(scan::SCAN_TYPE_APP, scan::SCAN_STATUS_SCANNED, 900200, "");
    emit ScanBridge()->SignalOnScanStatusChange2(scan::SCAN_TYPE_APP, scan::SCAN_STATUS_SCANNED, 901000, "bad");
    QCOMPARE(engine->GetScanState(), int32_t(scan::SCAN_STATUS_SCANNED));
    QCOMPARE(scanned.count(), 0);
    QCOMPARE(error.count(), 0);

    // Under SCAN_TYPE_WECHAT the same status is handled in full. A READY notice whose code is not
    // 900200 (here 0) raises SignalAccountLoginError and still stores READY.
    emit ScanBridge()->SignalOnScanStatusChange2(scan::SCAN_TYPE_WECHAT, scan::SCAN_STATUS_SCANNED, 900200, "");
    QCOMPARE(scanned.count(), 1);
    emit ScanBridge()->SignalOnScanStatusChange2(scan::SCAN_TYPE_WECHAT, scan::SCAN_STATUS_READY, 0, "");
    QCOMPARE(error.count(), 1);
    QCOMPARE(engine->GetScanState(), int32_t(scan::SCAN_STATUS_READY));
}

// The number of confirmed identities picks the route: zero asks for account binding, exactly one
// logs in directly, and two ask the user to pick an enterprise.
void tst_AccountLoginWays::confirmedScan_data()
{
    QTest::addColumn<QStringList>("identities");
    QTest::addColumn<int>("needBind");
    QTest::addColumn<int>("needSelect");
    QTest::addColumn<int>("logins");
    QTest::newRow("no identity") << QStringList() << 1 << 0 << 0;
    QTest::newRow("one identity") << QStringList{QStringLiteral("a")} << 0 << 0 << 1;
    QTest::newRow("two identities") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 0 << 1 << 0;
}

void tst_AccountLoginWays::confirmedScan()
{
    QFETCH(QStringList, identities);
    QFETCH(int, needBind);
    QFETCH(int, needSelect);
    QFETCH(int, logins);
    AccountLoginHelper* engine = m_env.Engine();
    // Starts from the helper only for its ticket, then adds the row's identities with default
    // status.
    LoginUserInfos infos = IdentitiesNamed({});
    for (const QString& id : identities) {
        LoginUserInfo info;
        info.accountId = id.toStdString();
        infos.accountInfos.push_back(info);
    }
    m_env.Sdk().SetPayload(QString(vorn::op::login_scan_controller::GetWeChatLoginConfirmedInfo),
                           QVariant::fromValue(infos));
    QSignalSpy bind(engine, &AccountLoginHelper::SignalNeedBindAccount);
    QSignalSpy select(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise);

    // A confirmed WECHAT scan fetches the confirmed info scripted above and branches on its
    // identity count.
    emit ScanBridge()->SignalOnScanStatusChange2(scan::SCAN_TYPE_WECHAT, scan::SCAN_STATUS_CONFIRMED, 900200, "");
    QCOMPARE(bind.count(), needBind);
    QCOMPARE(select.count(), needSelect);
    // The single-identity row must reach exactly one direct login.
    m_env.WaitForCalls(QString(vorn::op::grand_account::LoginByLoginUserInfos), logins);

    if (needSelect) {
        // The choice logs in with the scan's result, not through the SDK's enterprise selection.
        engine->SetEnterprise(engine->GetAccountList().at(1), true);
        // Choosing "b" (index 1) sends the scan login with the stored ticket, the chosen id and
        // the flag true.
        m_env.WaitForCalls(QString(vorn::op::grand_account::LoginByLoginUserInfos), 1);
        const QVariantList args = m_env.Sdk().LastArgs(QString(vorn::op::grand_account::LoginByLoginUserInfos));
        QCOMPARE(args.value(0).value<LoginUserInfos>().loginTicket, std::string("ticket"));
        QCOMPARE(args.value(1).value<std::string>(), std::string("b"));
        QCOMPARE(args.value(2).toBool(), true);
        QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::SetEnterprise)), 0);
    }
}

// RefreshLoginUrl acts on the stored scan state: closed (0) opens a new URL, server error (2) and
// expired (6) refresh it, and scanned (4) sends nothing. An empty expectedOp means no SDK call is
// expected.
void tst_AccountLoginWays::refreshLoginUrl_data()
{
    QTest::addColumn<int>("scanState");
    QTest::addColumn<QString>("expectedOp");
    QTest::newRow("closed opens") << 0 << QString(vorn::op::login_scan_controller::OpenWeChatLoginUrl);
    QTest::newRow("server error refreshes") << 2 << QString(vorn::op::login_scan_controller::RefreshLoginUrl);
    QTest::newRow("expired refreshes") << 6 << QString(vorn::op::login_scan_controller::RefreshLoginUrl);
    QTest::newRow("scanned waits") << 4 << QString();
}

void tst_AccountLoginWays::refreshLoginUrl()
{
    QFETCH(int, scanState);
    QFETCH(QString, expectedOp);
    AccountLoginHelper* engine = m_env.Engine();
    // Another scan type sets the stored state without any reaction.
    emit ScanBridge()->SignalOnScanStatusChange2(scan::SCAN_TYPE_APP, static_cast<scan::ScanStatus>(scanState), 900200,
                                                 "");
    // Drops any calls caused by the notice, so only RefreshLoginUrl's own call is counted.
    m_env.Sdk().ClearCalls();
    // While not logged in, RefreshLoginUrl returns true in every row, even when it sends nothing.
    QVERIFY(engine->RefreshLoginUrl());
    QCOMPARE(m_env.Sdk().Calls().size(), expectedOp.isEmpty() ? 0 : 1);
    if (!expectedOp.isEmpty())
        QCOMPARE(m_env.Sdk().Calls().first().op, expectedOp);

    // Once logged in, it returns false and makes no SDK call, whatever state was stored.
    m_env.LogIn();
    m_env.Sdk().ClearCalls();
    QVERIFY(!engine->RefreshLoginUrl());
    QCOMPARE(m_env.Sdk().Calls().size(), 0);
}

void tst_AccountLoginWays::ssoResultLogsInWithTypeSso()
{
    AccountLoginHelper* engine = m_env.Engine();
    SsoAuthInfo info;
    info.username = "sso-user";
    info.credential = "sso-credential";
    info.tokenAlgorithm = "sso-alg";
    // This is the answer to QuerySsoAuthInfoV4. Its credential becomes the password of the Login
    // call that follows.
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::QuerySsoAuthInfoV4), QVariant::fromValue(info));
    QSignalSpy autoLogin(engine, &AccountLoginHelper::SignalAutoLoginStateChanged);

    // The engine must then log in with account type SSO and domain "acme", switch itself to Sso
    // and auto-login, and fire exactly one auto-login change.
    engine->QuerySsoAuthInfo({Node{"domain", "acme"}, Node{"code", "c"}}, QStringLiteral("acme"));
    m_env.WaitForCalls(QString(vorn::op::grand_account::Login), 1);
    const LoginParams params = m_env.Sdk().LastArgs(QString(vorn::op::grand_account::Login)).value(0).value<LoginParams>();
    QCOMPARE(params.accountType, int32_t(ACCOUNT_TYPE_SSO));
    QCOMPARE(params.thirdPartyDomain, std::string("acme"));
    QCOMPARE(params.password, std::string("sso-credential"));
    QCOMPARE(engine->GetAccountType(), int32_t(AccountLoginHelper::Sso));
    QVERIFY(engine->IsAutoLogin());
    QCOMPARE(autoLogin.count(), 1);
    QVERIFY(!m_env.Logged(QStringLiteral("sso-credential")));
}

void tst_AccountLoginWays::failedNonceLoginReturnsToNone()
{
    AccountLoginHelper* engine = m_env.Engine();
    // A failing nonce login must come back as SignalLoginFailed with the same code and leave the
    // state at none.
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::LoginByNonceId), 901400);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);

    engine->LoginByNonceId(QStringLiteral("nonce-secret"));
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), 901400);
    QVERIFY(engine->IsNone());
    // The nonce reaches the SDK unchanged, yet it never appears in the log.
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::LoginByNonceId)).value(0).value<std::string>(),
             std::string("nonce-secret"));
    QVERIFY(!m_env.Logged(QStringLiteral("nonce-secret")));
}

// Generates main() for this test object. The moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(tst_AccountLoginWays)
#include "tst_accountloginways.moc"
