/*
 * Covers AccountLoginHelper's verification and scan handling: second-factor send answers and their
 * signal order, password demands, failed-code toasts, one-shot verified credentials, secret
 * masking in the log, each WECHAT scan status, login URL checks, the meeting guard, scan and
 * enterprise logins, mobile binding and the browser step of single sign-on. init builds a fresh
 * AccountTestEnv, clears toasts and routes https URLs to a BrowserSink; cleanup removes the
 * handler, closes a leftover password dialog and tears the env down. Notices come by emitting on
 * the observer bridges, and SDK answers are scripted before the engine acts.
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
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <string>

using namespace vorn::grand_account;
namespace scan = vorn::login_scan_controller;

namespace {

// These operation names are built once and shared by several tests.
const QString kLoginByInfos = QString(vorn::op::grand_account::LoginByLoginUserInfos);
const QString kConfirmedInfo = QString(vorn::op::login_scan_controller::GetWeChatLoginConfirmedInfo);
const QString kCloseLoginUrl = QString(vorn::op::login_scan_controller::CloseLoginUrl);
// This is the modal id that cleanup looks for, so a password dialog raised in one test does not
// carry over to the next.
const QString kNeedPasswordPop = QStringLiteral("NeedSetPasswordDialog");

// Account observer singleton. Emitting its signals delivers the two-factor, password and
// enterprise notices to the engine.
GrandAccountObserverWerr* Bridge()
{
    return GrandAccountObserverWerr::SingleInstance().get();
}

// Scan observer singleton; ScanNotice emits on it.
scan::LoginScanControllerObserverWerr* ScanBridge()
{
    return scan::LoginScanControllerObserverWerr::SingleInstance().get();
}

// Sends a WECHAT scan notice. By default the code is 900200 with no message, which raises no
// error.
void ScanNotice(int status, int code = 900200, const std::string& message = {})
{
    emit ScanBridge()->SignalOnScanStatusChange2(scan::SCAN_TYPE_WECHAT, static_cast<scan::ScanStatus>(status), code,
                                                 message);
}

// Gives identities named id-0, id-1 and so on, each with status 1, plus the ticket "scan-ticket".
// A count of 0 gives an empty list that still carries the ticket, which the binding tests read as
// nothing bound.
LoginUserInfos Identities(int count)
{
    LoginUserInfos infos;
    for (int i = 0; i < count; ++i) {
        LoginUserInfo info;
        info.accountId = "id-" + std::to_string(i);
        info.status = 1;
        infos.accountInfos.push_back(info);
    }
    infos.loginTicket = "scan-ticket";
    return infos;
}

} // namespace

// Catches what the client would hand to the system browser.
class BrowserSink : public QObject
{
    Q_OBJECT
public:
    // Holds every URL handed over, in order. init clears it, so only the current test's URLs
    // remain.
    QList<QUrl> opened;
public slots:
    // setUrlHandler names this method by the string "open", so it must stay a slot for
    // QDesktopServices to invoke it.
    void open(const QUrl& url) { opened << url; }
};

// Second factors, password demands, verification-code texts, the QR-code scan, enterprise choice and the
// browser half of single sign-on.
class tst_AccountVerifyScan : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env.SetUp();
        ToastCenter::GetInstance()->ClearHistory();
        // For the rest of the test, https links go to m_browser rather than to the system browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        m_browser.opened.clear();
    }
    void cleanup()
    {
        // Removes the handler before m_env is torn down, so no later test sends links to this
        // object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Closes the dialog only if it is still up.
        if (modModalPop_GetIfPopExistID(0, kNeedPasswordPop))
            modModalPop_CloseMaskChild(0, kNeedPasswordPop);
        m_env.TearDown();
    }

    void sendTwoFactorCodeAnswer_data();
    void sendTwoFactorCodeAnswer();
    void twoFactorDemandWhileLoggedLogsOutFirst();
    void passwordDemand_data();
    void passwordDemand();
    void verifyCodeFailurePrefersHostTip();
    void verifiedCredentialServesOnePasswordChange();
    void secretsAreMaskedInTheLog_data();
    void secretsAreMaskedInTheLog();
    void scanStatuses_data();
    void scanStatuses();
    void scanErrorToast_data();
    void scanErrorToast();
    void readyQrCodeBringsLoginUrl_data();
    void readyQrCodeBringsLoginUrl();
    void confirmedScanBlockedByGuard();
    void scanLoginAnswer_data();
    void scanLoginAnswer();
    void enterpriseChoiceAfterPasswordLogin_data();
    void enterpriseChoiceAfterPasswordLogin();
    void wechatBinding_data();
    void wechatBinding();
    void ssoPageOpensInBrowser_data();
    void ssoPageOpensInBrowser();

private:
    testsupport::AccountTestEnv m_env;
    // Registered for https in init and unregistered in cleanup.
    BrowserSink m_browser;
};

// The same answer codes are fed to the plain finish slot and then to the machine-verified send.
void tst_AccountVerifyScan::sendTwoFactorCodeAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("typeChanged");
    QTest::addColumn<int>("failed");
    QTest::newRow("sent") << 900200 << 0 << 0;
    QTest::newRow("code type must change") << 901057 << 1 << 0;
    QTest::newRow("refused") << 901022 << 0 << 1;
}

void tst_AccountVerifyScan::sendTwoFactorCodeAnswer()
{
    QFETCH(int, code);
    QFETCH(int, typeChanged);
    QFETCH(int, failed);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy changed(engine, &AccountLoginHelper::SignalVerifyCodeTypeChanged);
    QSignalSpy failure(engine, &AccountLoginHelper::SignalSendTwoFactorVerifyCodeFailed);

    // Calls the finish slot directly, with no SDK round trip. Only 901057 raises the type change,
    // and it passes that code on; only the refused row raises the send failure.
    engine->OnSendTwoFactorVerifyCodeFinished(code, "msg", "a***@example.com");
    QCOMPARE(changed.count(), typeChanged);
    if (typeChanged)
        QCOMPARE(changed.first().first().toInt(), 901057);
    QCOMPARE(failure.count(), failed);

    // The robot-checked send answers through the machine-check slot: the check result always comes first.
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify), code, "",
                          QVariant::fromValue(int32_t(3)));
    // Both signals are recorded into one list, which checks their order and not just their counts.
    QStringList order;
    connect(engine, &AccountLoginHelper::SignalSendMachineVerifyCode, this,
            [&order](int res) { order << QStringLiteral("machine %1").arg(res); });
    connect(engine, &AccountLoginHelper::SignalSendVerifyCodeFailed, this,
            [&order](int c) { order << QStringLiteral("failed %1").arg(c); });
    engine->SendTwoFactorVerifyCodeByHumanMachineVerify(FACTOR_TYPE_MOBILE, QStringLiteral("robot-data"));
    // Waits for the first signal, then lets any later one arrive before comparing.
    QTRY_VERIFY(!order.isEmpty());
    m_env.WaitIdle();
    // "machine 3" echoes the extra result value 3 scripted above. A failure entry follows only
    // when the code is not 900200, so the accepted row expects the machine line alone.
    QStringList expected{QStringLiteral("machine 3")};
    if (code != 900200)
        expected << QStringLiteral("failed %1").arg(code);
    QCOMPARE(order, expected);
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify)).value(0).value<FactorType>(),
             FACTOR_TYPE_MOBILE);
}

void tst_AccountVerifyScan::twoFactorDemandWhileLoggedLogsOutFirst()
{
    AccountLoginHelper* engine = m_env.Engine();
    m_env.LogIn();
    // Records the number of history reads so far, so the demand can be checked to cause exactly
    // one more.
    const int historyReads = m_env.Sdk().CallCount(QString(vorn::op::grand_account::GetAccountHistoryByType));
    QStringList order;
    // The lambdas read the state at emit time. The expected list shows the state is already 0 when
    // logout finishes, and still 0, with both factors stored, when the verify request fires.
    connect(engine, &AccountLoginHelper::SignalLogoutDone, this, [&order, engine]() {
        order << QStringLiteral("logout done, state %1").arg(engine->GetLoginState());
    });
    connect(engine, &AccountLoginHelper::SignalNeedVerify, this, [&order, engine]() {
        order << QStringLiteral("need verify, state %1, factors %2")
                     .arg(engine->GetLoginState())
                     .arg(engine->GetAuthFactors().size());
    });

    AuthFactor mobile;
    mobile.type = FACTOR_TYPE_MOBILE;
    mobile.destination = "138****0000";
    AuthFactor email;
    email.type = FACTOR_TYPE_EMAIL;
    email.destination = "a***@example.com";
    emit Bridge()->SignalOnNeedTwoFactorAuth({mobile, email});
    QCOMPARE(order, (QStringList{QStringLiteral("logout done, state 0"), QStringLiteral("need verify, state 0, factors 2")}));
    // The logout also clears the user name before the verify dialog is asked for.
    QVERIFY(engine->GetUserName().isEmpty());
    m_env.WaitForCalls(QString(vorn::op::grand_account::GetAccountHistoryByType), historyReads + 1);
    m_env.WaitIdle();
}

void tst_AccountVerifyScan::passwordDemand_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("while logging in") << false;
    QTest::newRow("logged in") << true;
}

void tst_AccountVerifyScan::passwordDemand()
{
    QFETCH(bool, loggedIn);
    AccountLoginHelper* engine = m_env.Engine();
    if (loggedIn) {
        m_env.LogIn();
    } else {
        // Starts an SMS-code login without completing a session, so the engine is mid-login rather
        // than logged.
        QVERIFY(engine->Login(QStringLiteral("13800000000"), QStringLiteral("1234"), AccountLoginHelper::SmsCode,
                              QString(), QString(), false));
        m_env.WaitIdle();
    }
    // Drops earlier calls, so the CancelLogin and history reads counted below come only from the
    // demand.
    m_env.Sdk().ClearCalls();
    QSignalSpy logoutDone(engine, &AccountLoginHelper::SignalLogoutDone);
    QSignalSpy returned(engine, &AccountLoginHelper::SignalReturnLoginPage);

    emit Bridge()->SignalOnPasswordNeedSet();
    m_env.WaitIdle();
    // Both cases show the need-set-password modal; they differ only in how the session is ended.
    QVERIFY(m_env.Logged(QStringLiteral("ShowModalTextDialogInMnd:NeedSetPasswordDialog")));
    if (loggedIn) {
        // The SDK's logged-out notice brings the state down; the engine only cancels.
        QVERIFY(engine->IsLogged());
        QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::CancelLogin)), 1);
        QCOMPARE(logoutDone.count(), 1);
        QCOMPARE(returned.count(), 1);
        QCOMPARE(returned.first().first().toBool(), false);
        QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::GetAccountHistoryByType)), 1);
    } else {
        // When the demand arrives mid-login, the attempt simply drops to none. There is no
        // CancelLogin, no logout signal and no return-page signal.
        QVERIFY(engine->IsNone());
        QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::CancelLogin)), 0);
        QCOMPARE(logoutDone.count(), 0);
        QCOMPARE(returned.count(), 0);
    }
}

void tst_AccountVerifyScan::verifyCodeFailurePrefersHostTip()
{
    // 901009 has a host tip text, checked non-empty. That text alone becomes the toast, with tip
    // type 2 and no code suffix.
    const QString hostTip = ConvertToTip(901009);
    QVERIFY(!hostTip.isEmpty());
    AccountLoginHelper* engine = m_env.Engine();
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::CheckMobileVerifyCode), 901009);

    engine->VerifyMobileCode(QStringLiteral("86"), QStringLiteral("13800000000"), QStringLiteral("1234"));
    m_env.WaitIdle();
    const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().strText, hostTip);
    QCOMPARE(toasts.first().nTipType, 2);
    // The finish handler closes the progress dialog the check opened, whatever the result.
    QVERIFY(m_env.Logged(QStringLiteral("CloseProcessDialog,id:AccountLoginHelper::OnVerifyMobileCodeToSetPasswordFinished")));
}

void tst_AccountVerifyScan::verifiedCredentialServesOnePasswordChange()
{
    AccountLoginHelper* engine = m_env.Engine();
    // A successful check stores "cred-7" as the credential for the next password save.
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::CheckMobileVerifyCode), QVariant::fromValue(std::string("cred-7")));
    QSignalSpy passed(engine, &AccountLoginHelper::SignalChangePasswordVerifyPassed);
    engine->VerifyMobileCode(QStringLiteral("86"), QStringLiteral("13800000000"), QStringLiteral("1234"));
    QTRY_COMPARE(passed.count(), 1);

    const QString op = QString(vorn::op::grand_account::SetNewPassword);
    engine->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("New-Pass-1"));
    // The first save carries cred-7, with check type PASSWORD_CHECK_SMS_CREDENTIAL at argument 3.
    m_env.WaitForCalls(op, 1);
    // Used up once the save has succeeded.
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().LastArgs(op).value(2).value<std::string>(), std::string("cred-7"));
    QCOMPARE(m_env.Sdk().LastArgs(op).value(3).value<PasswordCheckType>(), PASSWORD_CHECK_SMS_CREDENTIAL);
    // A second save without a new verification goes out with an empty credential.
    engine->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("New-Pass-2"));
    m_env.WaitForCalls(op, 2);
    QVERIFY(m_env.Sdk().LastArgs(op).value(2).value<std::string>().empty());
    m_env.WaitIdle();
}

// Each row names an engine method and the exact log line it must write, with the secret replaced
// by six asterisks. In the "new password" row, region and phone are passed as one string, hence
// "86 13800000000".
void tst_AccountVerifyScan::secretsAreMaskedInTheLog_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("line");
    QTest::newRow("new password") << "SetNewPassword" << "SetNewPassword,86 13800000000,******";
    QTest::newRow("sms code") << "VerifyMobileCode" << "VerifyMobileCode,86,13800000000,******";
    QTest::newRow("second factor") << "CheckTwoFactorVerifyCode2"
                                   << "Try to CheckTwoFactorVerifyCode2, type: 0, code: ******";
    QTest::newRow("binding code") << "CheckBindAccountCode"
                                  << "Try to CheckBindAccountCode,strPhone13800000000,strRegionCode:86,strVerifyCode:******";
}

void tst_AccountVerifyScan::secretsAreMaskedInTheLog()
{
    QFETCH(QString, operation);
    QFETCH(QString, line);
    AccountLoginHelper* engine = m_env.Engine();
    // Each row uses a different secret, so a leak from any one method is caught by the final
    // check.
    const QString secret = QStringLiteral("secret-%1").arg(operation);
    if (operation == QString(vorn::op::grand_account::SetNewPassword))
        engine->SetNewPassword(QStringLiteral("86 13800000000"), secret);
    else if (operation == QLatin1String("VerifyMobileCode"))
        engine->VerifyMobileCode(QStringLiteral("86"), QStringLiteral("13800000000"), secret);
    else if (operation == QString(vorn::op::grand_account::CheckTwoFactorVerifyCode2))
        engine->CheckTwoFactorVerifyCode2(FACTOR_TYPE_MOBILE, secret);
    else
        engine->CheckBindAccountCode(QStringLiteral("13800000000"), QStringLiteral("86"), secret);
    m_env.WaitIdle();
    // The expected line is logged with the "AccountLoginHelper: " prefix, and the raw secret
    // appears nowhere.
    QVERIFY(m_env.Logged(QStringLiteral("AccountLoginHelper: ") + line));
    QVERIFY(!m_env.Logged(secret));
}

// Closed (0) and expired (6) both raise the expired signal and close the progress dialog. Server
// error (2) and scanned (4) raise their own signals, while preparing (1) and the unknown 9 only
// store the state.
void tst_AccountVerifyScan::scanStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("closesProgress");
    QTest::newRow("0 closed") << 0 << "expired" << true;
    QTest::newRow("1 preparing") << 1 << QString() << false;
    QTest::newRow("2 server error") << 2 << "server error" << false;
    QTest::newRow("4 scanned") << 4 << "scanned" << false;
    QTest::newRow("6 expired") << 6 << "expired" << true;
    QTest::newRow("9 unknown") << 9 << QString() << false;
}

void tst_AccountVerifyScan::scanStatuses()
{
    QFETCH(int, status);
    QFETCH(QString, signal);
    QFETCH(bool, closesProgress);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy expired(engine, &AccountLoginHelper::SignalScannedExpired);
    QSignalSpy serverError(engine, &AccountLoginHelper::SignalScannedServerError);
    QSignalSpy scanned(engine, &AccountLoginHelper::SignalScanned);
    QSignalSpy error(engine, &AccountLoginHelper::SignalAccountLoginError);
    // The code is being prepared, its progress up: a closed or expired code takes that progress away.
    QVERIFY(engine->RefreshLoginUrl());

    // The status is stored as given, even 9, and none of these notices counts as an error.
    ScanNotice(status);
    QCOMPARE(engine->GetScanState(), int32_t(status));
    QCOMPARE(expired.count(), signal == QLatin1String("expired") ? 1 : 0);
    QCOMPARE(serverError.count(), signal == QLatin1String("server error") ? 1 : 0);
    QCOMPARE(scanned.count(), signal == QLatin1String("scanned") ? 1 : 0);
    QCOMPARE(error.count(), 0);
    // The progress dialog is closed only for the closed and expired rows.
    QCOMPARE(m_env.Logged(QStringLiteral("CloseProcessDialog,id:AccountLoginHelper::SlotScanStatusChanged,Closed or Expired")),
             closesProgress);
}

// The toast text falls back in order: the host tip for the code, then the server message, then the
// code in parentheses, e.g. "(901777)".
void tst_AccountVerifyScan::scanErrorToast_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("host tip first") << 900400 << "server said no" << ConvertToTip(900400);
    QTest::newRow("then the message") << 901777 << "server said no" << "server said no";
    QTest::newRow("then the code") << 901777 << QString() << "(901777)";
    // Nothing to say: the toast request carries no text and nothing goes up, the page still hears of it.
    QTest::newRow("code 0, no message") << 0 << QString() << QString();
}

void tst_AccountVerifyScan::scanErrorToast()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, text);
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy error(engine, &AccountLoginHelper::SignalAccountLoginError);
    QSignalSpy scanned(engine, &AccountLoginHelper::SignalScanned);

    // In every row, a scanned notice with one of these codes is an error: SignalAccountLoginError
    // fires instead of SignalScanned, yet the state still moves to scanned.
    ScanNotice(scan::SCAN_STATUS_SCANNED, code, message.toStdString());
    QCOMPARE(error.count(), 1);
    QCOMPARE(scanned.count(), 0);
    QCOMPARE(engine->GetScanState(), int32_t(scan::SCAN_STATUS_SCANNED));
    const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
    if (text.isEmpty()) {
        QVERIFY(toasts.isEmpty());
        QVERIFY(m_env.Logged(QStringLiteral("Toast without text ignored")));
    } else {
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().strText, text);
        // The toast is plain text: tip code 0 even though a code was given, and tip type 2.
        QCOMPARE(toasts.first().nTipCode, 0);
        QCOMPARE(toasts.first().nTipType, 2);
    }
}

// Only an https address leads to SignalCodeParpared. The empty, javascript: and file: addresses
// are each logged with their own reason. For a usable URL, the logged copy has its ticket value
// masked.
void tst_AccountVerifyScan::readyQrCodeBringsLoginUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    QTest::newRow("url") << "https://scan.corvane.local/qr?ticket=qr-secret-1"
                         << "GetLoginUrl:data:https://scan.corvane.local/qr?ticket=******";
    QTest::newRow("empty url") << QString() << "GetLoginUrl gave no usable url (empty)";
    QTest::newRow("not a web address") << "javascript:alert(1)" << "GetLoginUrl gave no usable url (malformed)";
    QTest::newRow("file address") << "file://scan.corvane.local/qr" << "GetLoginUrl gave no usable url (not a web address)";
}

void tst_AccountVerifyScan::readyQrCodeBringsLoginUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    AccountLoginHelper* engine = m_env.Engine();
    scan::LoginUriEx uri;
    uri.url = url.toStdString();
    uri.type = scan::SCAN_TYPE_WECHAT;
    // A READY notice makes the engine call GetLoginUrl for the WECHAT type, and this payload is
    // its answer.
    m_env.Sdk().SetPayload(QString(vorn::op::login_scan_controller::GetLoginUrl), QVariant::fromValue(uri));
    QSignalSpy prepared(engine, &AccountLoginHelper::SignalCodeParpared);

    ScanNotice(scan::SCAN_STATUS_READY);
    QTRY_VERIFY(m_env.Logged(logged));
    // An absence cannot be proven with QTRY, so rejected URLs get a short fixed wait before the
    // signal count is checked.
    if (!url.startsWith(QLatin1String("https://"))) {
        QTest::qWait(50);
        QCOMPARE(prepared.count(), 0);
    } else {
        QTRY_COMPARE(prepared.count(), 1);
        QCOMPARE(prepared.first().first().toString(), url);
    }
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::login_scan_controller::GetLoginUrl)).value(0).value<scan::ScanType>(),
             scan::SCAN_TYPE_WECHAT);
    // The ticket value must never be logged.
    QVERIFY(!m_env.Logged(QStringLiteral("qr-secret-1")));
}

void tst_AccountVerifyScan::confirmedScanBlockedByGuard()
{
    AccountLoginHelper* engine = m_env.Engine();
    // Marks the client as in a meeting, which the guard must treat as "no login".
    zv_router::StandIns::Instance().SetValue(QStringLiteral("meeting.IsInMeeting"), true);
    m_env.Sdk().SetPayload(kConfirmedInfo, QVariant::fromValue(Identities(1)));
    // Sends a scanned notice first and then drops its calls, so the counts below reflect only the
    // confirm.
    ScanNotice(scan::SCAN_STATUS_SCANNED);
    m_env.Sdk().ClearCalls();

    // The blocked confirm does not fetch the confirmed info. It closes the login URL once and sets
    // the state to CLOSED.
    ScanNotice(scan::SCAN_STATUS_CONFIRMED);
    QVERIFY(m_env.Logged(QStringLiteral("CheckUnloginMeetingOrNoAgreement no login")));
    QCOMPARE(m_env.Sdk().CallCount(kConfirmedInfo), 0);
    QCOMPARE(m_env.Sdk().CallCount(kCloseLoginUrl), 1);
    QCOMPARE(engine->GetScanState(), int32_t(scan::SCAN_STATUS_CLOSED));
    // Even after the queue drains, no scan login is sent.
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(kLoginByInfos), 0);
}

// In a scan login, 902018 counts as a failure, unlike the enterprise choice below where it does
// not; 901055 is ignored in both.
void tst_AccountVerifyScan::scanLoginAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("fails");
    QTest::newRow("accepted") << 900200 << false;
    QTest::newRow("ignored") << 901055 << false;
    QTest::newRow("refused") << 901300 << true;
    QTest::newRow("cancelled is a failure here") << 902018 << true;
}

void tst_AccountVerifyScan::scanLoginAnswer()
{
    QFETCH(int, code);
    QFETCH(bool, fails);
    AccountLoginHelper* engine = m_env.Engine();
    m_env.Sdk().SetPayload(kConfirmedInfo, QVariant::fromValue(Identities(1)));
    m_env.Sdk().SetAnswer(kLoginByInfos, code);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);

    // With one identity, the login goes out directly with id-0 and the flag false, inside a
    // progress dialog.
    ScanNotice(scan::SCAN_STATUS_CONFIRMED);
    m_env.WaitForCalls(kLoginByInfos, 1);
    m_env.WaitIdle();
    const QVariantList args = m_env.Sdk().LastArgs(kLoginByInfos);
    QCOMPARE(args.value(1).value<std::string>(), std::string("id-0"));
    QCOMPARE(args.value(2).toBool(), false);
    QVERIFY(m_env.Logged(QStringLiteral("ShowProcessDialog,id:ScanLoginHelper::SlotScanStatusChanged,Confirmed")));
    QVERIFY(m_env.Logged(QStringLiteral("WechatLoginByLoginUserInfos,code:%1").arg(code)));
    QCOMPARE(failed.count(), fails ? 1 : 0);
    if (fails)
        QCOMPARE(failed.first().first().toInt(), code);
    // The state is none afterwards in every row; only the failure signal tells the rows apart.
    QVERIFY(engine->IsNone());
}

void tst_AccountVerifyScan::enterpriseChoiceAfterPasswordLogin_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("fails");
    QTest::newRow("accepted") << 900200 << false;
    QTest::newRow("cancelled") << 902018 << false;
    QTest::newRow("ignored") << 901055 << false;
    QTest::newRow("refused") << 901300 << true;
}

void tst_AccountVerifyScan::enterpriseChoiceAfterPasswordLogin()
{
    QFETCH(int, code);
    QFETCH(bool, fails);
    AccountLoginHelper* engine = m_env.Engine();
    // A phone-password login is started first, so the enterprise notice arrives mid-login.
    QVERIFY(engine->Login(QStringLiteral("13800000000"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword,
                          QString(), QString(), false));
    m_env.WaitIdle();
    QSignalSpy select(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    QSignalSpy returned(engine, &AccountLoginHelper::SignalReturnLoginPage);
    // Two identities fill the engine's account list and ask the user to choose.
    emit Bridge()->SignalOnSelectingEnterprise(Identities(2));
    QCOMPARE(select.count(), 1);
    QCOMPARE(engine->GetAccountList().size(), 2);

    // Without a confirmed scan the SDK's own selection is used.
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::SetEnterprise), code);
    engine->SetEnterprise(engine->GetAccountList().at(1), true);
    m_env.WaitForCalls(QString(vorn::op::grand_account::SetEnterprise), 1);
    m_env.WaitIdle();
    const QVariantList args = m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetEnterprise));
    QCOMPARE(args.value(0).value<std::string>(), std::string("id-1"));
    QCOMPARE(args.value(1).toBool(), true);
    QCOMPARE(m_env.Sdk().CallCount(kLoginByInfos), 0);
    QCOMPARE(failed.count(), fails ? 1 : 0);
    QCOMPARE(returned.count(), fails ? 1 : 0);
    // A refused choice fails the login, returns to the login page with false, cancels the SDK
    // login and drops to none. The other rows end with IsLogon true.
    if (fails) {
        QCOMPARE(failed.first().first().toInt(), code);
        QCOMPARE(returned.first().first().toBool(), false);
        QVERIFY(engine->IsNone());
        QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::CancelLogin)), 1);
    } else {
        QVERIFY(engine->IsLogon());
    }
}

// After a successful bind, the identity count picks the route as a confirmed scan does: one logs
// in, two ask to select, zero asks to bind. A refused bind only shows a toast.
void tst_AccountVerifyScan::wechatBinding_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("identities");
    QTest::addColumn<int>("logins");
    QTest::addColumn<int>("needBind");
    QTest::addColumn<int>("needSelect");
    QTest::newRow("bound to one identity") << 900200 << 1 << 1 << 0 << 0;
    QTest::newRow("bound to two identities") << 900200 << 2 << 0 << 0 << 1;
    QTest::newRow("still nothing bound") << 900200 << 0 << 0 << 1 << 0;
    QTest::newRow("refused") << 901003 << 1 << 0 << 0 << 0;
}

void tst_AccountVerifyScan::wechatBinding()
{
    QFETCH(int, code);
    QFETCH(int, identities);
    QFETCH(int, logins);
    QFETCH(int, needBind);
    QFETCH(int, needSelect);
    AccountLoginHelper* engine = m_env.Engine();
    // The bind answer carries both the code and the identities it found.
    m_env.Sdk().SetAnswer(QString(vorn::op::login_scan_controller::BindWeChatMobile), code, "",
                          QVariant::fromValue(Identities(identities)));
    QSignalSpy bind(engine, &AccountLoginHelper::SignalNeedBindAccount);
    QSignalSpy select(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise);

    // CheckBindAccountCode passes phone, region and code to BindWeChatMobile as arguments 0, 1 and
    // 2.
    engine->CheckBindAccountCode(QStringLiteral("13800000000"), QStringLiteral("86"), QStringLiteral("2468"));
    m_env.WaitForCalls(QString(vorn::op::login_scan_controller::BindWeChatMobile), 1);
    m_env.WaitIdle();
    const QVariantList args = m_env.Sdk().LastArgs(QString(vorn::op::login_scan_controller::BindWeChatMobile));
    QCOMPARE(args.value(0).value<std::string>(), std::string("13800000000"));
    QCOMPARE(args.value(1).value<std::string>(), std::string("86"));
    QCOMPARE(args.value(2).value<std::string>(), std::string("2468"));
    // The log line records the code, the empty message and the identity count.
    QVERIFY(m_env.Logged(QStringLiteral("BindWeChatMobile,nCode:%1,strMessage:,info size:%2").arg(code).arg(identities)));
    QCOMPARE(m_env.Sdk().CallCount(kLoginByInfos), logins);
    if (logins)
        QCOMPARE(m_env.Sdk().LastArgs(kLoginByInfos).value(1).value<std::string>(), std::string("id-0"));
    QCOMPARE(bind.count(), needBind);
    QCOMPARE(select.count(), needSelect);
    // A refused bind shows one toast that carries the code and its host tip text.
    if (code != 900200) {
        const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().nTipCode, code);
        QCOMPARE(toasts.first().strText, ConvertToTip(code));
    }
}

// 900200 comes with a page URL to open. 901500 comes with the message "no sso" and opens nothing.
void tst_AccountVerifyScan::ssoPageOpensInBrowser_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("opened");
    QTest::newRow("page url") << 900200 << 1;
    QTest::newRow("no page") << 901500 << 0;
}

void tst_AccountVerifyScan::ssoPageOpensInBrowser()
{
    QFETCH(int, code);
    QFETCH(int, opened);
    AccountLoginHelper* engine = m_env.Engine();
    // The state value in this URL must never reach the log.
    const QString page = QStringLiteral("https://sso.cobalt.example/login?state=state-secret-3");
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::GetSsoUrl), code, "no sso", QVariant::fromValue(page.toStdString()));
    ThirdPartyInfo info;
    info.partyId = "party-1";
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);

    // SsoLogin asks GetSsoUrl with the party info and the domain, then opens the page. The https
    // handler sends it to m_browser, and the check right after the call shows this happens without
    // waiting.
    engine->SsoLogin(info, QStringLiteral("cobalt"));
    QCOMPARE(m_browser.opened.size(), opened);
    if (opened)
        QCOMPARE(m_browser.opened.first(), QUrl(page));
    else
        QVERIFY(m_env.Logged(QStringLiteral("OpenSSOUrl failed[%1 no sso]!").arg(code)));
    const QVariantList args = m_env.Sdk().LastArgs(QString(vorn::op::grand_account::GetSsoUrl));
    QCOMPARE(args.value(0).value<ThirdPartyInfo>().partyId, std::string("party-1"));
    QCOMPARE(args.value(1).value<std::string>(), std::string("cobalt"));
    QVERIFY(m_env.Logged(QStringLiteral("AccountLoginHelper::SsoLogin: thirdPartyDomain[cobalt]")));
    // In both rows the engine only opens or logs. It raises no login failure and stays at none.
    QCOMPARE(failed.count(), 0);
    QVERIFY(engine->IsNone());
    QVERIFY(!m_env.Logged(QStringLiteral("state-secret-3")));
}

// Generates main() for this test object; the moc include is needed for the Q_OBJECT classes in
// this file.
QTEST_MAIN(tst_AccountVerifyScan)
#include "tst_accountverifyscan.moc"
