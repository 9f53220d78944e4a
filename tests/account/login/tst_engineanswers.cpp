// Every SDK call the login engine makes, answered after its attempt ended: after Cancel, after Back, after a
// logout and after a newer attempt began. The rows come from the engine's own list of calls, so a call added
// there without a way to start it here fails.

#include "AccountTestEnv.h"
#include "EventLoop.h"
#include "SignalCounts.h"
#include "SignedIn.h"

#include "login/AccountLoginHelper.h"
#include "login/EngineSdkCall.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/ToastCenter.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/account.h"

#include <QMetaMethod>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace vorn::grand_account;
using Engine = AccountLoginHelper;
using Mode = vorn::ScriptedBackend::AnswerMode;
namespace scan = vorn::login_scan_controller;
namespace calls = engine_sdk_call;

namespace {

const char kServer[] = "https://one.example";

bool StartPasswordLogin()
{
    return Engine::GetInstance()->Login(QStringLiteral("13800000000"), QStringLiteral("pw"), Engine::PhonePassword,
                                        QString(), QString(), false);
}

void NeedSecondFactor()
{
    AuthFactor factor;
    factor.destination = "138****0000";
    emit GrandAccountObserverWerr::SingleInstance()->SignalOnNeedTwoFactorAuth({factor});
}

void NotifyScan(scan::ScanStatus status)
{
    emit scan::LoginScanControllerObserverWerr::SingleInstance()->SignalOnScanStatusChange2(scan::SCAN_TYPE_WECHAT,
                                                                                            status, 900200, "");
}

LoginUserInfos OneIdentity()
{
    LoginUserInfos infos;
    LoginUserInfo info;
    info.accountId = "id-1";
    info.status = 1;
    infos.accountInfos = {info};
    return infos;
}

// How the engine comes to make a call. `answer` is what the held answer brings when it finally comes: what
// would do the most (a failure to report, or a result to sign in with). `signedIn`: the call belongs to a
// signed-in session. `worker`: an immediate call the engine runs on a worker; it is held inside the SDK.
struct Trigger
{
    std::function<void(testsupport::AccountTestEnv&)> start;
    vorn::SdkAnswer answer{900500, "late answer", {}};
    bool signedIn = false;
    bool worker = false;
};

const std::map<QString, Trigger>& Triggers()
{
    using Env = testsupport::AccountTestEnv;
    static const std::map<QString, Trigger> triggers{
        {"Login", {[](Env&) { StartPasswordLogin(); }}},
        {"LoginByHistory", {[](Env& env) {
             env.LoadHistory({testsupport::CommonRecord("13800000000", kServer, 10)}, {});
             Engine::GetInstance()->SetDispatcherHost(QString::fromLatin1(kServer));
             Engine::GetInstance()->Login(QStringLiteral("13800000000"), QString(), Engine::PhonePassword, QString(),
                                          QString(), true);
         }}},
        {"LoginThirdParty", {[](Env&) {
             Engine::GetInstance()->Login(QStringLiteral("zhang.wei"), QStringLiteral("pw"), Engine::EnterpriseAccount,
                                          QString(), QStringLiteral("acme"), false);
         }}},
        {"LoginThirdPartyByHistory", {[](Env& env) {
             env.LoadHistory({}, {testsupport::ThirdPartyRecord("zhang.wei", kServer, 10)});
             Engine::GetInstance()->SetDispatcherHost(QString::fromLatin1(kServer));
             Engine::GetInstance()->Login(QStringLiteral("zhang.wei"), QString(), Engine::EnterpriseAccount, QString(),
                                          QString(), true);
         }}},
        {"CheckAndDoAutoLogin",
         {[](Env& env) { env.LoadHistory({testsupport::CommonRecord("13800000000", kServer, 10)}, {}, true, 1); }}},
        {"LoginByLoginUserInfos", {[](Env&) { Engine::GetInstance()->WechatLoginByLoginUserInfos(OneIdentity()); }}},
        {"SetEnterprise", {[](Env&) {
             StartPasswordLogin();
             Engine::GetInstance()->SetEnterprise(OneIdentity().accountInfos.front(), false);
         }}},
        {"QuerySsoAuthInfoV4",
         {[](Env&) {
              Engine::GetInstance()->QuerySsoAuthInfo({Node{"ticket", "t-1"}}, QStringLiteral("cobalt"));
          },
          {900200, "", QVariant::fromValue(SsoAuthInfo{"sso-user", "sso-credential", "alg"})}}},
        {"LoginByNonceId", {[](Env&) { Engine::GetInstance()->LoginByNonceId(QStringLiteral("nonce-1")); }}},
        {"QueryThirdPartyAuthInfoV3",
         {[](Env&) { Engine::GetInstance()->RequestThirdPartyInfo(QStringLiteral("100001")); },
          {900200, "", QVariant::fromValue(ThirdPartyInfo())}}},
        {"QueryThirdPartyAuthInfoByMailSuffix",
         {[](Env&) { Engine::GetInstance()->RequestThirdPartyInfoByMailSuffix(QStringLiteral("cobalt.example")); }}},
        {"login_scan_controller::GetLoginUrl",
         {[](Env&) {
              Engine::GetInstance()->RefreshLoginUrl();
              NotifyScan(scan::SCAN_STATUS_READY);
          },
          {900200, "", QVariant::fromValue(scan::LoginUriEx{"https://qr.corvane.local/l?t=1"})},
          false,
          true}},
        {"GetLoginUserInfos",
         {[](Env&) {
              StartPasswordLogin();
              testsupport::NotifyLoggedIn();
          },
          {900200, "", QVariant::fromValue(OneIdentity())},
          true,
          true}},
        {"SendMobileVerifyCode", {[](Env&) {
             Engine::GetInstance()->SendMobileVerifyCode(QStringLiteral("86"), QStringLiteral("13800000000"),
                                                         QStringLiteral("check"), 0);
         }}},
        {"SendTwoFactorVerifyCodeByHumanMachineVerify", {[](Env&) {
             StartPasswordLogin();
             NeedSecondFactor();
             Engine::GetInstance()->SendTwoFactorVerifyCodeByHumanMachineVerify(0, QStringLiteral("check"));
         }}},
        {"CheckTwoFactorVerifyCode2", {[](Env&) {
             StartPasswordLogin();
             NeedSecondFactor();
             Engine::GetInstance()->CheckTwoFactorVerifyCode2(0, QStringLiteral("123456"));
         }}},
        {"login_scan_controller::BindWeChatMobile",
         {[](Env&) {
              NotifyScan(scan::SCAN_STATUS_CONFIRMED);
              Engine::GetInstance()->CheckBindAccountCode(QStringLiteral("13800000000"), QStringLiteral("86"),
                                                          QStringLiteral("123456"));
          },
          {900200, "", QVariant::fromValue(OneIdentity())}}},
        {"CheckMobileVerifyCode", {[](Env&) {
             Engine::GetInstance()->VerifyMobileCode(QStringLiteral("86"), QStringLiteral("13800000000"),
                                                     QStringLiteral("123456"));
         }}},
        {"SetNewPassword", {[](Env&) {
             Engine::GetInstance()->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("Pass-1"));
         }}},
        {"GetAutoLogin", {[](Env&) { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"GetLogoutFlag", {[](Env&) { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"GetAccountHistoryByType", {[](Env&) { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"GetThirdPartyAccountHistory", {[](Env&) { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"SetAutoLogin", {[](Env&) { Engine::GetInstance()->SetAutoLogin(true); }}},
        {"DelAccountHistory", {[](Env&) {
             Engine::GetInstance()->DelAccountHistory({testsupport::CommonRecord("13800000000", kServer, 1)});
         }}},
        {"ClearAllThirdPartyAccountHistory", {[](Env&) { Engine::GetInstance()->ClearAllThirdPartyAccountHistory(); }}},
        {"Logout", {[](Env&) { Engine::GetInstance()->Logout(); }, {}, true}},
        {"CancelLogin", {[](Env&) {
             StartPasswordLogin();
             Engine::GetInstance()->Logout();
         }}},
    };
    return triggers;
}

// The calls that sign in or out, out of the effects.
QStringList SignInCalls(const QStringList& effects)
{
    static const QStringList ops{"Login",
                                 "LoginByHistory",
                                 "LoginThirdParty",
                                 "LoginThirdPartyByHistory",
                                 "CheckAndDoAutoLogin",
                                 "LoginByLoginUserInfos",
                                 "SetEnterprise",
                                 "LoginByNonceId",
                                 "QuerySsoAuthInfoV4",
                                 "Logout",
                                 "CancelLogin"};
    QStringList found;
    for (const QString& line : effects) {
        if (line.startsWith(QLatin1String("call ")) && ops.contains(line.mid(5)))
            found << line;
    }
    return found;
}

bool ProgressUp()
{
    return modModalPop_GetIfPopExistID(AccountWindowMgr::kModalPopType,
                                       QString::fromLatin1(AccountWindowMgr::kLoginProgressPopId));
}

} // namespace

class tst_EngineAnswers : public QObject
{
    Q_OBJECT

public:
    tst_EngineAnswers() : m_env(Options()) { }

private slots:
    void init();
    void cleanup();

    void answerAfterItsAttemptEnded_data();
    void answerAfterItsAttemptEnded();

private:
    static testsupport::AccountTestEnv::Options Options()
    {
        testsupport::AccountTestEnv::Options options;
        options.routerInterface = true;
        return options;
    }
    // What an answer could change: every engine signal, the toasts, the modal windows, the state, the calls.
    QStringList Effects() const;
    void End(const QString& how);

    testsupport::AccountTestEnv m_env;
    testsupport::SignalCounts m_signals;
    // The call of the newer attempt's login, held; another than the one under test.
    QString m_strNewerOp;
};

void tst_EngineAnswers::init()
{
    m_env.SetUp();
    PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
    ToastCenter::GetInstance()->ClearHistory();
}

void tst_EngineAnswers::cleanup()
{
    m_signals.Clear();
    m_env.Sdk().ReleaseAll();
    m_env.TearDown();
}

QStringList tst_EngineAnswers::Effects() const
{
    testsupport::Settle();
    QStringList effects;
    effects << m_signals.Lines();
    for (const _ShowTipInfo& toast : ToastCenter::GetInstance()->LastToasts())
        effects << QStringLiteral("toast %1 %2").arg(toast.nTipCode).arg(toast.strText);
    for (const QString& id : ModalPopMgr::GetInstance()->PopIds(AccountWindowMgr::kModalPopType))
        effects << QStringLiteral("window ") + id;
    effects << QStringLiteral("state %1").arg(Engine::GetInstance()->GetLoginState())
            << QStringLiteral("running %1").arg(Engine::GetInstance()->IsLoginRunning());
    for (const vorn::ScriptedBackend::Call& call : m_env.Sdk().Calls())
        effects << QStringLiteral("call ") + call.op;
    return effects;
}

void tst_EngineAnswers::End(const QString& how)
{
    Engine* engine = Engine::GetInstance();
    if (how == QLatin1String("Cancel")) {
        AccountWindowMgr::GetInstance()->SlotCancelLogin();
    } else if (how == QLatin1String("Back")) {
        // What the login widget does for the back button of every secondary page.
        engine->Logout();
    } else if (how == QLatin1String("logout")) {
        zv_router::account::Logout();
        emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedOut();
    } else {
        // The user goes back and signs in again; a login in None is simply replaced.
        if (!engine->IsNone())
            engine->Logout();
    }
    // Signed in, the SDK confirms the logout with its notice.
    if (engine->IsLogged())
        emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedOut();
    if (how == QLatin1String("newer attempt")) {
        m_env.Sdk().SetMode(m_strNewerOp, Mode::Later);
        if (m_strNewerOp == QLatin1String("Login"))
            QVERIFY(StartPasswordLogin());
        else
            QVERIFY(engine->Login(QStringLiteral("li.na"), QStringLiteral("pw"), Engine::EnterpriseAccount, QString(),
                                  QStringLiteral("acme"), false));
    }
}

void tst_EngineAnswers::answerAfterItsAttemptEnded_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("end");
    for (const calls::Entry& entry : calls::kCalls) {
        for (const char* end : {"Cancel", "Back", "logout", "newer attempt"})
            QTest::addRow("%s after %s", entry.op, end) << QString::fromLatin1(entry.op) << QString::fromLatin1(end);
    }
}

void tst_EngineAnswers::answerAfterItsAttemptEnded()
{
    QFETCH(QString, op);
    QFETCH(QString, end);
    const auto found = Triggers().find(op);
    if (found == Triggers().end())
        QFAIL(qPrintable(QStringLiteral("the engine calls %1, which has no row here").arg(op)));
    const Trigger& trigger = found->second;
    if (trigger.signedIn && end == QLatin1String("Cancel"))
        QSKIP("signed in: no progress window offers Cancel");
    const calls::Entry* entry = &calls::kCalls[calls::IndexOf(op.toStdString())];
    m_strNewerOp = op == QLatin1String("Login") ? QStringLiteral("LoginThirdParty") : QStringLiteral("Login");
    Engine* engine = Engine::GetInstance();
    if (trigger.signedIn && op != QLatin1String("GetLoginUserInfos"))
        m_env.LogIn();

    // The answer is held in the SDK until the attempt is over.
    auto gate = std::make_shared<QSemaphore>();
    if (trigger.worker) {
        const vorn::SdkAnswer answer = trigger.answer;
        m_env.Sdk().SetResponder(op, [gate, answer](const QVariantList&) {
            gate->tryAcquire(1, 10000);
            return answer;
        });
    } else {
        m_env.Sdk().SetAnswer(op, trigger.answer);
        m_env.Sdk().SetMode(op, Mode::Later);
    }
    trigger.start(m_env);
    if (!trigger.worker)
        QTRY_VERIFY2(m_env.Sdk().PendingCount(op) > 0, qPrintable(op + QLatin1String(" was never called")));
    else
        QTRY_VERIFY2(m_env.Sdk().CallCount(op) > 0, qPrintable(op + QLatin1String(" was never called")));
    // The trigger's other calls have all been answered (they run on workers) before the attempt ends.
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), m_env.Sdk().PendingCount());
    const quint64 attempt = engine->CurrentAttempt();

    m_signals.Watch(engine);
    End(end);
    QVERIFY(engine->CurrentAttempt() != attempt);
    // The attempt's progress went with it; a newer attempt shows its own.
    QCOMPARE(ProgressUp(), end == QLatin1String("newer attempt"));
    if (end == QLatin1String("newer attempt"))
        QTRY_COMPARE(m_env.Sdk().PendingCount(m_strNewerOp), 1);
    // Everything but the held answers has arrived.
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), m_env.Sdk().PendingCount());
    ToastCenter::GetInstance()->ClearHistory();
    const QStringList before = Effects();

    if (trigger.worker)
        gate->release();
    else
        m_env.Sdk().ReleasePending(op);
    CWerrCallRetBase::TaskPool()->waitForDone(10000);
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), end == QLatin1String("newer attempt") ? 1 : 0);
    testsupport::Settle();
    const QStringList after = Effects();
    if (entry->scope == calls::Scope::Attempt) {
        // Nothing at all: no signal, no toast, no window opened or closed, no state change, no further call.
        QCOMPARE(after, before);
        QVERIFY(m_env.Logged(QStringLiteral("Dropped the late answer of %1").arg(op)));
    } else {
        // A data answer brings its data; it signs nobody in or out and shows nothing.
        for (const QString& line : after) {
            if (line.startsWith(QLatin1String("toast")) || line.startsWith(QLatin1String("window"))
                || line.startsWith(QLatin1String("state")) || line.startsWith(QLatin1String("running"))
                || line.startsWith(QLatin1String("SignalLogin")) || line.startsWith(QLatin1String("SignalLogout")))
                QVERIFY2(before.contains(line), qPrintable(line));
        }
        QCOMPARE(SignInCalls(after), SignInCalls(before));
    }
    QCOMPARE(ProgressUp(), end == QLatin1String("newer attempt"));
    m_env.Sdk().ReleaseAll();
    m_env.WaitIdle();
}

QTEST_MAIN(tst_EngineAnswers)
#include "tst_engineanswers.moc"
