// Answers and notices that arrive for a login other than the one running, and attempts that must end.

#include "AccountTestEnv.h"
#include "SignedIn.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "view/CloudWechatLoginPage.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/ToastCenter.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/RemoteService.h"
#include "vorn/ScriptedBackend.h"

#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <string>
#include <vector>

using namespace vorn::grand_account;
using Mode = vorn::ScriptedBackend::AnswerMode;
using testsupport::CommonRecord;
using testsupport::ThirdPartyRecord;

namespace {

const QString kCancelLogin = QStringLiteral("CancelLogin");
const QString kLogout = QStringLiteral("Logout");
const QString kQueryInfo = QStringLiteral("QueryThirdPartyAuthInfoV3");
const QString kNonceOp = QStringLiteral("LoginByNonceId");
const QString kScanOp = QStringLiteral("LoginByLoginUserInfos");
const QString kSsoOp = QStringLiteral("QuerySsoAuthInfoV4");
const QString kLoginOp = QStringLiteral("Login");

namespace scan = vorn::login_scan_controller;

const QString kBindOp = QStringLiteral("login_scan_controller::BindWeChatMobile");
const QString kConfirmedInfoOp = QStringLiteral("login_scan_controller::GetWeChatLoginConfirmedInfo");
const QString kSetEnterpriseOp = QStringLiteral("SetEnterprise");
const QString kAutoLoginOp = QStringLiteral("CheckAndDoAutoLogin");
const QString kCheckFactorOp = QStringLiteral("CheckTwoFactorVerifyCode2");

GrandAccountObserverWerr* Bridge()
{
    return GrandAccountObserverWerr::SingleInstance().get();
}

void NotifyScan(scan::ScanStatus status)
{
    emit scan::LoginScanControllerObserverWerr::SingleInstance()->SignalOnScanStatusChange2(scan::SCAN_TYPE_WECHAT,
                                                                                            status, 900200, "");
}

LoginUserInfos Identities(int count)
{
    LoginUserInfos infos;
    infos.loginTicket = "scan-ticket";
    for (int i = 0; i < count; ++i) {
        LoginUserInfo info;
        info.accountId = "id-" + std::to_string(i + 1);
        info.status = 1;
        infos.accountInfos.push_back(info);
    }
    return infos;
}

bool ProgressUp()
{
    return modModalPop_GetIfPopExistID(AccountWindowMgr::kModalPopType,
                                       QString::fromLatin1(AccountWindowMgr::kLoginProgressPopId));
}

bool StartPasswordLogin()
{
    return AccountLoginHelper::GetInstance()->Login(QStringLiteral("user"), QStringLiteral("pw"),
                                                    AccountLoginHelper::PhonePassword, QString(), QString(), false);
}

std::string StringArg(const vorn::ScriptedBackend::Call& call, int index)
{
    return call.args.value(index).value<std::string>();
}

} // namespace

class tst_LoginAttempts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env.SetUp();
        // Progress windows are made (a hosted client leaves them to its host).
        PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
        ToastCenter::GetInstance()->ClearHistory();
    }
    void cleanup() { m_env.TearDown(); }

    void lateAnswerOfAbandonedLoginIsDropped_data();
    void lateAnswerOfAbandonedLoginIsDropped();
    void onlyLatestEnterpriseInfoQueryCounts();
    void loginWithoutIdentityEndsAttempt_data();
    void loginWithoutIdentityEndsAttempt();
    void privacyChangeCancelsLoginInSdk();
    void unansweredLoginDoesNotStandLater_data();
    void unansweredLoginDoesNotStandLater();
    void cancelledLoginInNoneStaysCancelled_data();
    void cancelledLoginInNoneStaysCancelled();
    void ssoAnswerAfterCancelSignsNobodyIn();
    void passwordDemandWhileLoggedLogsOutOnce();
    void proxyUserInfoIsMasked_data();
    void proxyUserInfoIsMasked();
    void failedPasswordSaveCanBeRetried();

    void lateBindingAnswerSignsNobodyIn_data();
    void lateBindingAnswerSignsNobodyIn();
    void progressClosesWhenLoginEndsWithoutFailure_data();
    void progressClosesWhenLoginEndsWithoutFailure();
    void autoLoginLeavesRunningScanOrSsoAlone_data();
    void autoLoginLeavesRunningScanOrSsoAlone();
    void failedScanLoginSpendsItsResult();
    void lateTwoFactorRejectionLeavesNewerLoginAlone();
    void newQrCodeLeavesLoginProgressAlone();
    void embeddedChoiceReportedAndSentOnce_data();
    void embeddedChoiceReportedAndSentOnce();
    void engineRunsWithoutWindowManager();

private:
    // Starts a login that keeps the state at None, its SDK call held; answers the held operation.
    QString StartLoginInNone(const QString& kind);

    testsupport::AccountTestEnv m_env;
};

QString tst_LoginAttempts::StartLoginInNone(const QString& kind)
{
    AccountLoginHelper* engine = m_env.Engine();
    if (kind == QLatin1String("nonce")) {
        m_env.Sdk().SetMode(kNonceOp, Mode::Later);
        AccountUrlHelper::GetInstance()->CheckNonceIdUrl(
            QStringLiteral("nonce-1"), QUrl(QStringLiteral("corvane://joinmeeting?nonceId=nonce-1&number=5")));
        return kNonceOp;
    }
    if (kind == QLatin1String("scan")) {
        m_env.Sdk().SetMode(kScanOp, Mode::Later);
        LoginUserInfos infos;
        LoginUserInfo one;
        one.accountId = "id-1";
        infos.accountInfos = {one};
        engine->WechatLoginByLoginUserInfos(infos);
        return kScanOp;
    }
    m_env.Sdk().SetMode(kSsoOp, Mode::Later);
    SsoAuthInfo info;
    info.username = "sso-user";
    info.credential = "sso-credential";
    m_env.Sdk().SetPayload(kSsoOp, QVariant::fromValue(info));
    engine->QuerySsoAuthInfo({Node{"ticket", "t-1"}}, QStringLiteral("cobalt"));
    return kSsoOp;
}

void tst_LoginAttempts::lateAnswerOfAbandonedLoginIsDropped_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("heldOp");
    QTest::newRow("password") << int(AccountLoginHelper::PhonePassword) << QStringLiteral("Login");
    QTest::newRow("enterprise account") << int(AccountLoginHelper::EnterpriseAccount)
                                        << QStringLiteral("LoginThirdParty");
}

void tst_LoginAttempts::lateAnswerOfAbandonedLoginIsDropped()
{
    QFETCH(int, type);
    QFETCH(QString, heldOp);
    AccountLoginHelper* engine = m_env.Engine();
    m_env.LoadHistory({CommonRecord("userB", "https://one.example", 10)},
                      {ThirdPartyRecord("userB", "https://one.example", 10)});
    engine->SetDispatcherHost(QStringLiteral("https://one.example"));
    m_env.Sdk().SetAnswer(heldOp, 901000, "wrong password");
    m_env.Sdk().SetMode(heldOp, Mode::Later);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);

    QVERIFY(engine->Login(QStringLiteral("userA"), QStringLiteral("pw"),
                          static_cast<AccountLoginHelper::LoginType>(type), QString(), QString(), false));
    QTRY_COMPARE(m_env.Sdk().PendingCount(heldOp), 1);
    engine->Logout();
    // Everything but the held answer has arrived.
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 1);
    // B logs in with the saved record; its own answer has not come yet.
    const QString byRecordOp = type == AccountLoginHelper::EnterpriseAccount
        ? QStringLiteral("LoginThirdPartyByHistory")
        : QStringLiteral("LoginByHistory");
    m_env.Sdk().SetMode(byRecordOp, Mode::Later);
    QVERIFY(engine->Login(QStringLiteral("userB"), QString(), static_cast<AccountLoginHelper::LoginType>(type),
                          QString(), QString(), true));
    QTRY_COMPARE(m_env.Sdk().PendingCount(byRecordOp), 1);

    QCOMPARE(m_env.Sdk().ReleasePending(heldOp), 1);
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 1);
    QVERIFY(engine->IsLogon());
    QCOMPARE(failed.count(), 0);
    QCOMPARE(engine->GetUserName(), QStringLiteral("userB"));
    QCOMPARE(engine->GetCommonHistorys().first().password, std::string("stored-pass"));
    QCOMPARE(engine->GetThirdPartyHistorys().first().password, std::string("stored-pass"));
    QVERIFY(m_env.Logged(QStringLiteral("Dropped the late answer of ")));
    m_env.Sdk().ReleasePending(byRecordOp);
    m_env.WaitIdle();
}

void tst_LoginAttempts::onlyLatestEnterpriseInfoQueryCounts()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy finished(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished);
    m_env.Sdk().SetMode(kQueryInfo, Mode::Later);
    ThirdPartyInfo first;
    first.partyId = "first";
    m_env.Sdk().SetAnswer(kQueryInfo, 900200, "", QVariant::fromValue(first));
    engine->RequestThirdPartyInfo(QStringLiteral("1"));
    QTRY_COMPARE(m_env.Sdk().PendingCount(kQueryInfo), 1);
    ThirdPartyInfo second;
    second.partyId = "second";
    m_env.Sdk().SetAnswer(kQueryInfo, 900200, "", QVariant::fromValue(second));
    engine->RequestThirdPartyInfo(QStringLiteral("2"));
    QTRY_COMPARE(m_env.Sdk().PendingCount(kQueryInfo), 2);

    // Both answers come; only the one to the second request counts.
    QCOMPARE(m_env.Sdk().ReleasePending(kQueryInfo), 2);
    m_env.WaitIdle();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(engine->GetThirdPartyInfo().partyId, std::string("second"));
    QVERIFY(!engine->IsQueryingThirdPartyInfo());
    QVERIFY(m_env.Logged(QStringLiteral("overtaken by a newer one")));
}

void tst_LoginAttempts::loginWithoutIdentityEndsAttempt_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("code");
    QTest::newRow("empty enterprise list") << QStringLiteral("enterprises") << 0;
    QTest::newRow("empty second-factor list") << QStringLiteral("factors") << 0;
    QTest::newRow("embedded, no usable identity") << QStringLiteral("embedded") << 131078;
}

void tst_LoginAttempts::loginWithoutIdentityEndsAttempt()
{
    QFETCH(QString, notice);
    QFETCH(int, code);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    m_env.WaitIdle();

    if (notice == QLatin1String("enterprises")) {
        emit Bridge()->SignalOnSelectingEnterprise(LoginUserInfos());
    } else if (notice == QLatin1String("factors")) {
        emit Bridge()->SignalOnNeedTwoFactorAuth(std::vector<AuthFactor>());
    } else {
        PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_sdk_imbed"), true);
        LoginUserInfos infos;
        LoginUserInfo disabled;
        disabled.accountId = "x";
        disabled.status = 0;
        infos.accountInfos = {disabled};
        emit Bridge()->SignalOnSelectingEnterprise(infos);
    }
    QVERIFY(engine->IsNone());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), code);
    m_env.WaitForCalls(kCancelLogin, 1);
    // The next login is taken.
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
}

void tst_LoginAttempts::privacyChangeCancelsLoginInSdk()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy success(engine, &AccountLoginHelper::SignalLoginSuccessed);
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    m_env.WaitIdle();

    AgreePrivacyPolicyHelper::GetInstance()->OnPrivacyPolicyChanged(PrivacyPolicyText());
    QVERIFY(engine->IsNone());
    m_env.WaitForCalls(kCancelLogin, 1);

    // The SDK had already finished the login: its notice does not sign the user in.
    emit Bridge()->SignalOnLoggedIn();
    QVERIFY(!engine->IsLogged());
    QCOMPARE(success.count(), 0);
    m_env.WaitForCalls(kLogout, 1);
    QVERIFY(m_env.Logged(QStringLiteral("Logged-in notice of a cancelled login, logging out.")));
}

void tst_LoginAttempts::unansweredLoginDoesNotStandLater_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("stands");
    QTest::newRow("deadline passed") << int(vorn::kServiceTimeoutCode) << false;
    QTest::newRow("connection dropped") << int(vorn::kServiceUnreachableCode) << false;
    QTest::newRow("wrong password") << 901000 << true;
}

// A sign-in reported as failed because the service was not heard may be finished there later; a user told it
// failed is not signed in behind that message, by that notice or by a second one of an earlier attempt.
void tst_LoginAttempts::unansweredLoginDoesNotStandLater()
{
    QFETCH(int, code);
    QFETCH(bool, stands);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy success(engine, &AccountLoginHelper::SignalLoginSuccessed);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    m_env.Sdk().SetAnswer(kLoginOp, code, "not heard");
    QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(),
                          QString(), false));
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(engine->IsNone());

    emit Bridge()->SignalOnLoggedIn();
    QCOMPARE(engine->IsLogged(), stands);
    QCOMPARE(success.count(), stands ? 1 : 0);
    if (stands)
        return;
    m_env.WaitForCalls(kLogout, 1);
    emit Bridge()->SignalOnLoggedIn();
    QVERIFY(!engine->IsLogged());
    m_env.WaitForCalls(kLogout, 2);
}

void tst_LoginAttempts::cancelledLoginInNoneStaysCancelled_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cancel");
    for (const char* kind : {"nonce", "scan", "sso"}) {
        QTest::addRow("%s, progress Cancel", kind) << kind << "progress";
        QTest::addRow("%s, privacy policy changed", kind) << kind << "privacy";
    }
}

void tst_LoginAttempts::cancelledLoginInNoneStaysCancelled()
{
    QFETCH(QString, kind);
    QFETCH(QString, cancel);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy success(engine, &AccountLoginHelper::SignalLoginSuccessed);
    const QString heldOp = StartLoginInNone(kind);
    QTRY_COMPARE(m_env.Sdk().PendingCount(heldOp), 1);
    QVERIFY(engine->IsNone());

    if (cancel == QLatin1String("progress"))
        AccountWindowMgr::GetInstance()->SlotCancelLogin();
    else
        AgreePrivacyPolicyHelper::GetInstance()->OnPrivacyPolicyChanged(PrivacyPolicyText());
    m_env.WaitForCalls(kCancelLogin, 1);
    QVERIFY(AccountUrlHelper::GetInstance()->GetPendingUrl().isEmpty());

    // The SDK answers success late, and then even reports the login done: nobody is signed in.
    QCOMPARE(m_env.Sdk().ReleasePending(heldOp), 1);
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(kLoginOp), 0);
    QVERIFY(engine->IsNone());
    emit Bridge()->SignalOnLoggedIn();
    QVERIFY(!engine->IsLogged());
    QCOMPARE(success.count(), 0);
    m_env.WaitForCalls(kLogout, 1);
}

void tst_LoginAttempts::ssoAnswerAfterCancelSignsNobodyIn()
{
    AccountLoginHelper* engine = m_env.Engine();
    StartLoginInNone(QStringLiteral("sso"));
    QTRY_COMPARE(m_env.Sdk().PendingCount(kSsoOp), 1);
    engine->Logout();

    // Long after the cancel, the sign-on result comes: it starts no login.
    m_env.Sdk().ReleasePending(kSsoOp);
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(kLoginOp), 0);
    QVERIFY(engine->IsNone());
    QVERIFY(!engine->IsAutoLogin());
    QVERIFY(m_env.Logged(QStringLiteral("Dropped the late answer of QuerySsoAuthInfoV4")));

    // A new sign-on afterwards runs to its login as usual.
    StartLoginInNone(QStringLiteral("sso"));
    QTRY_COMPARE(m_env.Sdk().PendingCount(kSsoOp), 1);
    m_env.Sdk().ReleasePending(kSsoOp);
    m_env.WaitForCalls(kLoginOp, 1);
    QVERIFY(engine->IsLogon());
    QCOMPARE(engine->GetAccountType(), int32_t(AccountLoginHelper::Sso));
    m_env.WaitIdle();
}

void tst_LoginAttempts::passwordDemandWhileLoggedLogsOutOnce()
{
    AccountLoginHelper* engine = m_env.Engine();
    m_env.LogIn();
    QSignalSpy logoutDone(engine, &AccountLoginHelper::SignalLogoutDone);

    emit Bridge()->SignalOnPasswordNeedSet();
    m_env.WaitForCalls(kCancelLogin, 1);
    emit Bridge()->SignalOnLoggedOut();
    QVERIFY(engine->IsNone());
    QCOMPARE(logoutDone.count(), 1);
    // The next logout is announced again.
    m_env.WaitIdle();
    m_env.LogIn();
    emit Bridge()->SignalOnLoggedOut();
    QCOMPARE(logoutDone.count(), 2);
}

void tst_LoginAttempts::proxyUserInfoIsMasked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("logged");
    QTest::newRow("user and password") << "user:s3cret@proxy.example:3128" << "******@proxy.example:3128";
    QTest::newRow("with scheme") << "http://user:s3cret@proxy.example" << "http://******@proxy.example";
    QTest::newRow("no user information") << "proxy.example" << "proxy.example";
}

void tst_LoginAttempts::proxyUserInfoIsMasked()
{
    QFETCH(QString, typed);
    QFETCH(QString, logged);
    m_env.Engine()->SetProxyHost(typed);
    QVERIFY(m_env.Logged(QStringLiteral("SetProxyHost: %1.").arg(logged)));
    for (const QString& line : m_env.LogLines())
        QVERIFY2(!line.contains(QLatin1String("s3cret")), qPrintable(line));
    // The SDK still gets the proxy as typed.
    QCOMPARE(m_env.Engine()->GetLoginParams().proxyHost, typed);
}

void tst_LoginAttempts::failedPasswordSaveCanBeRetried()
{
    AccountLoginHelper* engine = m_env.Engine();
    m_env.Sdk().SetPayload(QStringLiteral("CheckMobileVerifyCode"), QVariant::fromValue(std::string("cred-1")));
    QSignalSpy passed(engine, &AccountLoginHelper::SignalChangePasswordVerifyPassed);
    engine->VerifyMobileCode(QStringLiteral("+86"), QStringLiteral("13800000000"), QStringLiteral("123456"));
    QTRY_COMPARE(passed.count(), 1);

    const QString op = QStringLiteral("SetNewPassword");
    m_env.Sdk().SetAnswer(op, 900500, "busy");
    engine->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("Passw0rd!"));
    m_env.WaitForCalls(op, 1);
    m_env.WaitIdle();
    m_env.Sdk().SetAnswer(op, 900200);
    engine->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("Passw0rd!"));
    m_env.WaitForCalls(op, 2);
    m_env.WaitIdle();
    // Used up by the save that succeeded.
    engine->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("Passw0rd!"));
    m_env.WaitForCalls(op, 3);
    const QList<vorn::ScriptedBackend::Call> calls = m_env.Sdk().CallsOf(op);
    QCOMPARE(StringArg(calls.at(0), 2), std::string("cred-1"));
    QCOMPARE(StringArg(calls.at(1), 2), std::string("cred-1"));
    QCOMPARE(StringArg(calls.at(2), 2), std::string());
}

void tst_LoginAttempts::lateBindingAnswerSignsNobodyIn_data()
{
    QTest::addColumn<bool>("newLogin");
    QTest::newRow("after Back") << false;
    QTest::newRow("after a password login began") << true;
}

// A scanned identity without an account is bound to a number; the binding's answer comes after the user went
// back, or after another login began: it starts no scan login, and the newer login goes on untouched.
void tst_LoginAttempts::lateBindingAnswerSignsNobodyIn()
{
    QFETCH(bool, newLogin);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy bind(engine, &AccountLoginHelper::SignalNeedBindAccount);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    NotifyScan(scan::SCAN_STATUS_CONFIRMED);
    QCOMPARE(bind.count(), 1);
    m_env.Sdk().SetMode(kBindOp, Mode::Later);
    m_env.Sdk().SetPayload(kBindOp, QVariant::fromValue(Identities(1)));
    engine->CheckBindAccountCode(QStringLiteral("13800000000"), QStringLiteral("86"), QStringLiteral("123456"));
    QTRY_COMPARE(m_env.Sdk().PendingCount(kBindOp), 1);

    engine->Logout();
    if (newLogin) {
        m_env.Sdk().SetMode(kLoginOp, Mode::Later);
        QVERIFY(StartPasswordLogin());
        QTRY_COMPARE(m_env.Sdk().PendingCount(kLoginOp), 1);
    }
    m_env.Sdk().ReleasePending(kBindOp);
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), newLogin ? 1 : 0);
    QCOMPARE(m_env.Sdk().CallCount(kScanOp), 0);
    QCOMPARE(engine->GetLoginState(), int32_t(newLogin ? AccountLoginHelper::Logon : AccountLoginHelper::None));
    QCOMPARE(failed.count(), 0);
    QVERIFY(m_env.Logged(QStringLiteral("Dropped the late answer of login_scan_controller::BindWeChatMobile")));
    m_env.Sdk().ReleaseAll();
    m_env.WaitIdle();
}

void tst_LoginAttempts::progressClosesWhenLoginEndsWithoutFailure_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("no usable identity, logged out") << "logout";
    QTest::newRow("first factor without destination") << "factor";
}

// The signing-in window belongs to the login: however the login ends, it goes with it.
void tst_LoginAttempts::progressClosesWhenLoginEndsWithoutFailure()
{
    QFETCH(QString, end);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    QVERIFY(StartPasswordLogin());
    m_env.WaitIdle();
    QVERIFY(ProgressUp());
    if (end == QLatin1String("logout")) {
        // What the login widget does when no identity can be used.
        engine->Logout();
        QCOMPARE(failed.count(), 0);
    } else {
        AuthFactor factor;
        factor.type = FACTOR_TYPE_MOBILE;
        emit Bridge()->SignalOnNeedTwoFactorAuth({factor});
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toInt(), 0);
    }
    QVERIFY(engine->IsNone());
    QVERIFY(!ProgressUp());
}

void tst_LoginAttempts::autoLoginLeavesRunningScanOrSsoAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("scan confirmed, enterprise to choose") << "scan";
    QTest::newRow("sign-on link answered later") << "sso";
}

// The saved accounts arrive after a scan was confirmed or a sign-on link came: the stay-signed-in switch does
// not start an automatic login over the user's own.
void tst_LoginAttempts::autoLoginLeavesRunningScanOrSsoAlone()
{
    QFETCH(QString, kind);
    AccountLoginHelper* engine = m_env.Engine();
    if (kind == QLatin1String("scan")) {
        m_env.Sdk().SetPayload(kConfirmedInfoOp, QVariant::fromValue(Identities(2)));
        QSignalSpy select(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise);
        NotifyScan(scan::SCAN_STATUS_CONFIRMED);
        QCOMPARE(select.count(), 1);
    } else {
        StartLoginInNone(QStringLiteral("sso"));
        QTRY_COMPARE(m_env.Sdk().PendingCount(kSsoOp), 1);
    }
    m_env.LoadHistory({CommonRecord("13800000000", "https://one.example", 10)}, {}, true, 1);
    m_env.Sdk().ReleaseAll();
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 0);
    QCOMPARE(m_env.Sdk().CallCount(kAutoLoginOp), 0);
    if (kind == QLatin1String("scan")) {
        engine->SetEnterprise(engine->GetAccountList().at(1), false);
        m_env.WaitForCalls(kScanOp, 1);
    } else {
        m_env.WaitForCalls(kLoginOp, 1);
        QCOMPARE(engine->GetAccountType(), int32_t(AccountLoginHelper::Sso));
    }
    m_env.WaitIdle();
}

// A scan login that fails takes its confirmation and its result with it: the next enterprise choice, of a
// password login, goes to the SDK's selection, not to the spent scan ticket.
void tst_LoginAttempts::failedScanLoginSpendsItsResult()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    m_env.Sdk().SetPayload(kConfirmedInfoOp, QVariant::fromValue(Identities(2)));
    NotifyScan(scan::SCAN_STATUS_CONFIRMED);
    m_env.Sdk().SetAnswer(kScanOp, 900500, "ticket used");
    engine->SetEnterprise(engine->GetAccountList().at(1), false);
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(engine->IsNone());
    m_env.WaitIdle();

    QVERIFY(StartPasswordLogin());
    emit Bridge()->SignalOnSelectingEnterprise(Identities(2));
    engine->SetEnterprise(engine->GetAccountList().at(0), false);
    m_env.WaitForCalls(kSetEnterpriseOp, 1);
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(kScanOp), 1);
    QCOMPARE(m_env.Sdk().LastArgs(kSetEnterpriseOp).value(0).value<std::string>(), std::string("id-1"));
}

// A second factor rejected late, after the user went back and signed in again: the newer login keeps its
// progress window and hears nothing of the old code.
void tst_LoginAttempts::lateTwoFactorRejectionLeavesNewerLoginAlone()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy rejected(engine, &AccountLoginHelper::SignalCheckTwoFactorVerifyCodeFailed);
    QVERIFY(StartPasswordLogin());
    AuthFactor factor;
    factor.destination = "138****0000";
    emit Bridge()->SignalOnNeedTwoFactorAuth({factor});
    m_env.Sdk().SetMode(kCheckFactorOp, Mode::Later);
    m_env.Sdk().SetAnswer(kCheckFactorOp, 901000, "code wrong");
    engine->CheckTwoFactorVerifyCode2(0, QStringLiteral("123456"));
    QTRY_COMPARE(m_env.Sdk().PendingCount(kCheckFactorOp), 1);

    engine->Logout();
    m_env.Sdk().SetMode(kLoginOp, Mode::Later);
    QVERIFY(StartPasswordLogin());
    QTRY_COMPARE(m_env.Sdk().PendingCount(kLoginOp), 1);
    QVERIFY(ProgressUp());
    ToastCenter::GetInstance()->ClearHistory();

    m_env.Sdk().ReleasePending(kCheckFactorOp);
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 1);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(engine->IsLogon());
    QVERIFY(ProgressUp());
    QVERIFY(ToastCenter::GetInstance()->LastToasts().isEmpty());
    m_env.Sdk().ReleaseAll();
    m_env.WaitIdle();
}

// The scan page, hidden behind another way, gets a fresh code while a password login shows its progress: the
// progress stays. The progress shown while a code was prepared goes when the code comes.
void tst_LoginAttempts::newQrCodeLeavesLoginProgressAlone()
{
    AccountLoginHelper* engine = m_env.Engine();
    m_env.Sdk().SetPayload(QStringLiteral("login_scan_controller::GetLoginUrl"),
                           QVariant::fromValue(scan::LoginUriEx{"https://qr.corvane.local/l?t=1"}));
    CloudWechatLoginPage page;
    QVERIFY(engine->RefreshLoginUrl());
    QVERIFY(ProgressUp());
    QSignalSpy code(engine, &AccountLoginHelper::SignalCodeParpared);
    NotifyScan(scan::SCAN_STATUS_READY);
    QTRY_COMPARE(code.count(), 1);
    QVERIFY(!ProgressUp());

    QVERIFY(StartPasswordLogin());
    QVERIFY(ProgressUp());
    NotifyScan(scan::SCAN_STATUS_EXPIRED);
    NotifyScan(scan::SCAN_STATUS_READY);
    QTRY_COMPARE(code.count(), 2);
    QVERIFY(ProgressUp());
    m_env.WaitIdle();
}

void tst_LoginAttempts::embeddedChoiceReportedAndSentOnce_data()
{
    QTest::addColumn<int>("usable");
    QTest::newRow("no usable identity") << 0;
    QTest::newRow("one identity") << 1;
}

// Embedded in another application the engine makes the enterprise choice itself: a failure is reported once,
// and the one identity is sent once even when the login widget, told of the choice, picks it as well.
void tst_LoginAttempts::embeddedChoiceReportedAndSentOnce()
{
    QFETCH(int, usable);
    AccountLoginHelper* engine = m_env.Engine();
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_sdk_imbed"), true);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    // As the login widget does on SignalNeedSelecteEnterprise.
    int widgetReports = 0;
    connect(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise, this, [engine, &widgetReports]() {
        if (engine->GetAvailableAccounts().isEmpty()) {
            ++widgetReports;
            engine->Logout();
        } else if (engine->GetAccountList().size() == 1) {
            engine->SetEnterprise(engine->GetAccountList().first(), false);
        }
    });
    QVERIFY(StartPasswordLogin());
    LoginUserInfos infos = Identities(1);
    infos.accountInfos.front().status = usable ? 1 : 0;
    emit Bridge()->SignalOnSelectingEnterprise(infos);
    m_env.WaitIdle();
    disconnect(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise, this, nullptr);
    QCOMPARE(failed.count() + widgetReports, usable ? 0 : 1);
    QCOMPARE(m_env.Sdk().CallCount(kSetEnterpriseOp), usable);
}

// The engine reports and shows nothing itself: without a window manager a login runs and fails as ever.
void tst_LoginAttempts::engineRunsWithoutWindowManager()
{
    AccountWindowMgr::DestroyInstance();
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    QSignalSpy progress(engine, &AccountLoginHelper::SignalShowProgress);
    QSignalSpy closed(engine, &AccountLoginHelper::SignalCloseProgress);
    m_env.Sdk().SetAnswer(kLoginOp, 901000, "wrong password");
    QVERIFY(StartPasswordLogin());
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(progress.count(), 1);
    QVERIFY(closed.count() >= 1);
    QVERIFY(engine->IsNone());
    engine->ShowPendingKickOffline();
    m_env.WaitIdle();
}

QTEST_MAIN(tst_LoginAttempts)
#include "tst_loginattempts.moc"
