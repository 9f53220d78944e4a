// Every SDK operation the plugin calls, answered badly on purpose: with a failure code, twice, after the
// module that asked is gone, or never. Nothing may crash, a repeated answer may change nothing, and a
// progress window never stays up without a way out.

#include "AccountTestEnv.h"
#include "EventLoop.h"
#include "FaultBackend.h"
#include "ModuleReset.h"
#include "SignalCounts.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountHistoryMigrationHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/dialog/ProgressDialog.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/GrandAccountObserverWerr.h"

#include <QMetaMethod>
#include <QThreadPool>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using testsupport::FaultBackend;
using Engine = AccountLoginHelper;

namespace {

// Set to false by Start for every case.
const QString kAppHostedKey = QStringLiteral("general.app_hosted_opened");
// Set to 50 by every Start; VerifyWayOut waits with QTRY_VERIFY until the progress window's cancel
// button is visible.
const QString kCancelAfterKey = QStringLiteral("account.progress_cancel_after_ms");

// Several triggers begin with this login, so that their operation runs while a login is under way.
void StartPasswordLogin()
{
    Engine::GetInstance()->Login(QStringLiteral("13800000000"), QStringLiteral("pw"), Engine::PhonePassword,
                                 QString(), QString(), false);
}

// What makes the plugin call each operation. Steps run on a freshly set-up plugin with the privacy policy
// agreed; `logIn` signs in first (with every answer sound).
struct Trigger
{
    // Runs after Start has installed the fault backend, so only calls it causes can meet the
    // fault.
    std::function<void()> start;
    // When true, Start signs in through m_env before the fault backend is installed, so the
    // sign-in itself meets no fault.
    bool logIn = false;
};

// Keys are the operation names FaultBackend counts. std::map keeps them sorted, which fixes the
// row order in faultyAnswer_data. Some operations share a trigger (InitAccountHistorys serves five
// of them), since one call makes the plugin issue each.
const std::map<QString, Trigger>& Triggers()
{
    static const std::map<QString, Trigger> triggers{
        {"Login", {StartPasswordLogin}},
        {"LoginThirdParty",
         {[] {
             Engine::GetInstance()->Login(QStringLiteral("zhang.wei"), QStringLiteral("pw"), Engine::EnterpriseAccount,
                                          QString(), QStringLiteral("acme"), false);
         }}},
        {"LoginByNonceId",
         {[] {
             AccountUrlHelper::GetInstance()->HandleSchemeUrl(
                 QUrl(QStringLiteral("corvane://joinmeeting?nonceId=n-1&number=123")), {QStringLiteral("joinmeeting")});
         }}},
        // A nonce link while signed in: the user joins as themself and the link's nonce is spent.
        {"DiscardNonceId",
         {[] {
              AccountUrlHelper::GetInstance()->HandleSchemeUrl(
                  QUrl(QStringLiteral("corvane://joinmeeting?nonceId=n-2&number=123")), {QStringLiteral("joinmeeting")});
          },
          true}},
        {"QuerySsoAuthInfoV4",
         {[] {
             AccountUrlHelper::GetInstance()->HandleSchemeUrl(
                 QUrl(QStringLiteral("corvane://ssologin?ticket=t-1&domain=cobalt")), {QStringLiteral("ssologin")});
         }}},
        {"SetEnterprise",
         {[] {
             StartPasswordLogin();
             vorn::grand_account::LoginUserInfo info;
             info.accountId = "acc-2";
             Engine::GetInstance()->SetEnterprise(info, false);
         }}},
        {"Logout", {[] { Engine::GetInstance()->Logout(); }, true}},
        {"CancelLogin",
         {[] {
             // Logging out while the login is still pending is what should issue CancelLogin;
             // Start fails the row if it never does.
             StartPasswordLogin();
             Engine::GetInstance()->Logout();
         }}},
        {"GetAccountHistoryByType", {[] { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"GetThirdPartyAccountHistory", {[] { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"GetAutoLogin", {[] { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"GetLogoutFlag", {[] { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"SetAutoLogin", {[] { Engine::GetInstance()->SetAutoLogin(true); }}},
        {"DelAccountHistory",
         {[] {
             vorn::grand_account::AccountHistoryParam record;
             record.username = "13800000000";
             Engine::GetInstance()->DelAccountHistory({record});
         }}},
        {"ClearAllThirdPartyAccountHistory", {[] { Engine::GetInstance()->ClearAllThirdPartyAccountHistory(); }}},
        {"SendMobileVerifyCode",
         {[] {
             Engine::GetInstance()->SendMobileVerifyCode(QStringLiteral("86"), QStringLiteral("13800000000"),
                                                         QStringLiteral("check"), 0);
         }}},
        {"SendTwoFactorVerifyCodeByHumanMachineVerify",
         {[] { Engine::GetInstance()->SendTwoFactorVerifyCodeByHumanMachineVerify(1, QStringLiteral("check")); }}},
        {"CheckTwoFactorVerifyCode2",
         {[] {
             StartPasswordLogin();
             Engine::GetInstance()->CheckTwoFactorVerifyCode2(1, QStringLiteral("123456"));
         }}},
        {"CheckMobileVerifyCode",
         {[] {
             Engine::GetInstance()->VerifyMobileCode(QStringLiteral("86"), QStringLiteral("13800000000"),
                                                     QStringLiteral("123456"));
         }}},
        {"SetNewPassword",
         {[] { Engine::GetInstance()->SetNewPassword(QStringLiteral("13800000000"), QStringLiteral("Pass-1234")); }}},
        {"QueryThirdPartyAuthInfoV3", {[] { Engine::GetInstance()->RequestThirdPartyInfo(QStringLiteral("100001")); }}},
        {"QueryThirdPartyAuthInfoByMailSuffix",
         {[] { Engine::GetInstance()->RequestThirdPartyInfoByMailSuffix(QStringLiteral("li.na@cobalt.example")); }}},
        {"login_scan_controller::BindWeChatMobile",
         {[] {
             Engine::GetInstance()->CheckBindAccountCode(QStringLiteral("13800000000"), QStringLiteral("86"),
                                                         QStringLiteral("123456"));
         }}},
        {"GetAgreePrivacyPolicy", {[] { AgreePrivacyPolicyHelper::GetInstance()->GetAgreePrivacyPolicy(); }}},
        {"SetAgreePrivacyPolicy", {[] { AgreePrivacyPolicyHelper::GetInstance()->SetAgreePrivacyPolicy(true); }}},
        {"common_info::QueryServiceTicket", {[] { AccountAbilityHelper::GetInstance()->UpdateServiceTicket(); }}},
        {"common_info::QueryFreeConferenceAbility",
         {[] { AccountAbilityHelper::GetInstance()->UpdateFreeConfAbility(); }}},
        {"common_info::QueryPartyInviteInfo", {[] { AccountAbilityHelper::GetInstance()->QueryPartyInviteInfo(); }}},
        {"common_info::QueryPersonalConferenceConfig",
         {[] { AccountAbilityHelper::GetInstance()->UpdateAccountConfConfigInfo(); }}},
        {"common_info::QueryServiceTicketAvailable",
         {[] { AccountAbilityHelper::GetInstance()->UpdateAccountConfConfigInfo(); }}},
        {"common_info::QueryEnterpriseConferenceConfig",
         {[] { AccountAbilityHelper::GetInstance()->QueryEnterpriseConferenceConfig(); }}},
        {"common_info::QueryServiceFeature", {[] { AccountAbilityHelper::GetInstance()->GetServiceFeature(); }}},
        {"common_info::QueryMetaInfo", {[] { AccountAbilityHelper::GetInstance()->QueryMetaInfo(); }}},
        {"common_info::QueryPartyPackageConfig",
         {[] { AccountAbilityHelper::GetInstance()->UpdatePartyPackageConfig(); }}},
        // Immediate operations can only fail.
        {"GetDispatcherHost", {[] { Engine::GetInstance()->InitAccountHistorys(); }}},
        {"GetSsoUrl",
         {[] { Engine::GetInstance()->SsoLogin(vorn::grand_account::ThirdPartyInfo(), QStringLiteral("cobalt")); }}},
        {"login_scan_controller::OpenWeChatLoginUrl", {[] { Engine::GetInstance()->RefreshLoginUrl(); }}},
        {"GetLoginUserInfos", {[] {}, true}},
    };
    return triggers;
}

// Operations answered within the call. faultyAnswer_data gives these only a Fail row, since Twice,
// Held and Never need an answer that arrives later.
bool IsImmediate(const QString& op)
{
    return op == QLatin1String("GetDispatcherHost") || op == QLatin1String("GetSsoUrl")
        || op == QLatin1String("login_scan_controller::OpenWeChatLoginUrl") || op == QLatin1String("GetLoginUserInfos");
}

// True while AccountWindowMgr's login progress pop-up is registered with the modal pop manager.
bool ProgressUp()
{
    return modModalPop_GetIfPopExistID(AccountWindowMgr::kModalPopType,
                                       QString::fromLatin1(AccountWindowMgr::kLoginProgressPopId));
}

} // namespace

class tst_SdkFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void faultyAnswer_data();
    void faultyAnswer();
    void migrationAnswers_data();
    void migrationAnswers();

private:
    // Sets the plugin up afresh with `fault` on `op` and runs the trigger of `op`.
    void Start(const QString& op, FaultBackend::Fault fault);
    // What the plugin did: signals of the engine, toasts, SDK calls made, login state, progress window.
    QStringList Effects() const;
    // A progress window still up must offer its cancel button, which logs out for good.
    void VerifyWayOut();

    // Supplies the ScriptedBackend SDK that the fault backend wraps; every Start tears it down and
    // sets it up again.
    testsupport::AccountTestEnv m_env;
    // Replaced on each Start and released in cleanup after the environment is torn down.
    std::shared_ptr<FaultBackend> m_fault;
    // Counts the engine's signals from the last Start onward.
    testsupport::SignalCounts m_signals;
};

void tst_SdkFaults::init()
{
}

void tst_SdkFaults::cleanup()
{
    m_signals.Clear();
    m_env.TearDown();
    m_fault.reset();
}

void tst_SdkFaults::Start(const QString& op, FaultBackend::Fault fault)
{
    // Work of the case before must not reach this one's SDK.
    CWerrCallRetBase::TaskPool()->waitForDone(10000);
    // Start runs twice in a Twice case, so the full reset happens here rather than in init.
    m_signals.Clear();
    m_env.TearDown();
    m_env.SetUp();
    PublicEnv::Instance()->SetValue(kAppHostedKey, false);
    PublicEnv::Instance()->SetValue(kCancelAfterKey, 50);
    ToastCenter::GetInstance()->ClearHistory();

    const Trigger& trigger = Triggers().at(op);
    if (trigger.logIn)
        m_env.LogIn();

    // The environment owns the SDK object, so this shared_ptr has a deleter that does nothing.
    std::shared_ptr<vorn::Backend> inner(&m_env.Sdk(), [](vorn::Backend*) {});
    m_fault = std::make_shared<FaultBackend>(inner);
    // Only op is faulted; every other operation passes through to the inner SDK.
    m_fault->Inject(op, fault);
    vorn::SetBackend(m_fault);

    // Watching starts just before the trigger, so Effects reports only signals caused by the
    // operation and its fault.
    m_signals.Watch(Engine::GetInstance());
    trigger.start();
    // The GetLoginUserInfos trigger is empty; its call comes from UpdateLoginUserInfos on the
    // already signed-in plugin.
    if (op == QLatin1String("GetLoginUserInfos"))
        Engine::GetInstance()->UpdateLoginUserInfos();
    // Fails the row if the trigger never reaches op, so no row can pass without its fault being
    // exercised.
    QTRY_VERIFY2(m_fault->CallCount(op) > 0, qPrintable(op + QLatin1String(" was never called")));
}

// Waits for SDK tasks and queued events first. It then lists engine signals, toasts as code and
// text, the operations the inner SDK recorded (sorted so thread timing cannot reorder them), the
// login state and whether the progress window is up.
QStringList tst_SdkFaults::Effects() const
{
    CWerrCallRetBase::TaskPool()->waitForDone(10000);
    testsupport::Settle();
    QStringList effects;
    effects << m_signals.Lines();
    for (const _ShowTipInfo& toast : ToastCenter::GetInstance()->LastToasts())
        effects << QStringLiteral("toast %1 %2").arg(toast.nTipCode).arg(toast.strText);
    QStringList calls;
    for (const vorn::ScriptedBackend::Call& call : m_env.Sdk().Calls())
        calls << call.op;
    calls.sort();
    effects << calls;
    effects << QStringLiteral("state %1").arg(Engine::GetInstance()->GetLoginState())
            << QStringLiteral("progress %1").arg(ProgressUp());
    return effects;
}

// Does nothing when no progress window is up. Otherwise the cancel button must become visible, one
// click must close the window, and the user must end up signed out.
void tst_SdkFaults::VerifyWayOut()
{
    if (!ProgressUp())
        return;
    ProgressDialog* progress = AccountWindowMgr::GetInstance()->GetProgressDialog();
    QVERIFY(progress);
    QTRY_VERIFY(progress->CancelButton()->isVisibleTo(progress));
    QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!ProgressUp());
    QVERIFY(!Engine::GetInstance()->IsLogon());
}

// Each operation gets a Fail row; operations answered later also get Twice, Held and Never rows,
// four in all.
void tst_SdkFaults::faultyAnswer_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("fault");

    for (const auto& entry : Triggers()) {
        const QString& op = entry.first;
        QTest::addRow("%s fails", qPrintable(op)) << op << int(FaultBackend::Fail);
        if (IsImmediate(op))
            continue;
        QTest::addRow("%s answers twice", qPrintable(op)) << op << int(FaultBackend::Twice);
        QTest::addRow("%s answers its gone receiver", qPrintable(op)) << op << int(FaultBackend::Held);
        QTest::addRow("%s never answers", qPrintable(op)) << op << int(FaultBackend::Never);
    }
}

void tst_SdkFaults::faultyAnswer()
{
    QFETCH(QString, op);
    QFETCH(int, fault);

    switch (fault) {
    case FaultBackend::Fail:
        // After a failure answer the plugin must come to rest, and any progress window left up
        // must still be cancellable.
        Start(op, FaultBackend::Fail);
        testsupport::WaitIdle();
        testsupport::Settle();
        VerifyWayOut();
        break;
    case FaultBackend::Twice: {
        // The same steps with one sound answer set the expectation.
        Start(op, FaultBackend::NoFault);
        testsupport::WaitIdle();
        testsupport::Settle();
        // Captured from the sound run; the Twice run must match it entry for entry, so a repeated
        // answer changes nothing visible.
        const QStringList once = Effects();
        Start(op, FaultBackend::Twice);
        testsupport::WaitIdle();
        testsupport::Settle();
        const QStringList twice = Effects();
        QVERIFY2(twice == once, qPrintable(QStringLiteral("once: %1\ntwice: %2").arg(once.join(", "), twice.join(", "))));
        break;
    }
    case FaultBackend::Held:
        // The answer is held back while the modules are destroyed. Releasing it afterwards makes
        // it arrive for a receiver that is gone, which must not crash.
        Start(op, FaultBackend::Held);
        testsupport::ResetAccountModules();
        m_fault->ReleaseHeld();
        testsupport::Settle();
        testsupport::WaitIdle();
        break;
    case FaultBackend::Never:
        // The call is left open; the only check is that any progress window still offers its way
        // out.
        Start(op, FaultBackend::Never);
        testsupport::Settle();
        VerifyWayOut();
        // The tear-down ends the plugin with the call still open.
        break;
    }
}

// The history migration talks to the SDK through its own helper rather than a module.
void tst_SdkFaults::migrationAnswers_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("fault");
    for (const char* op : {"SetAccountHistory", "SetThirdPartyAccountHistory"}) {
        QTest::addRow("%s fails", op) << op << int(FaultBackend::Fail);
        QTest::addRow("%s answers twice", op) << op << int(FaultBackend::Twice);
        QTest::addRow("%s answers its gone receiver", op) << op << int(FaultBackend::Held);
        QTest::addRow("%s never answers", op) << op << int(FaultBackend::Never);
    }
}

// The old account.record holds one phone record and one third-party record, so the migration has
// to issue both SetAccountHistory and SetThirdPartyAccountHistory.
void tst_SdkFaults::migrationAnswers()
{
    QFETCH(QString, op);
    QFETCH(int, fault);

    m_env.SetUp();
    PublicEnv::Instance()->SetValue(
        QStringLiteral("account.record"),
        QStringLiteral(R"({"accounts":[{"strUserName":"13800000000","strHost":"account.corvane.local"},)"
                       R"({"bThirdParty":true,"strThirdPartyDomain":"acme","strThirdPartyUserName":"zhang.wei"}]})"));
    // m_env owns the SDK, so the wrapper's shared_ptr must not delete it.
    std::shared_ptr<vorn::Backend> inner(&m_env.Sdk(), [](vorn::Backend*) {});
    m_fault = std::make_shared<FaultBackend>(inner);
    m_fault->Inject(op, FaultBackend::Fault(fault));
    vorn::SetBackend(m_fault);

    // Owned by the case and deleted by hand in each branch; in Held it is deleted before the
    // answer is released.
    auto* helper = new AccountHistoryMigrationHelper;
    QSignalSpy done(helper, &AccountHistoryMigrationHelper::DataMigrationDone);
    helper->Start();
    // Must return false under each of the four faults.
    QVERIFY(!helper->SetHistoryToSdk());
    QTRY_VERIFY(m_fault->CallCount(op) > 0);

    switch (fault) {
    case FaultBackend::Fail:
    case FaultBackend::Twice:
        // Done once, and the old record is gone either way.
        QTRY_COMPARE(done.count(), 1);
        testsupport::Settle();
        // Checked again after settling, so a second answer cannot raise a second
        // DataMigrationDone.
        QCOMPARE(done.count(), 1);
        QVERIFY(!PublicEnv::Instance()->Contains(QStringLiteral("account.record")));
        delete helper;
        break;
    case FaultBackend::Held:
        delete helper;
        // Released after the delete, so the answer reaches a helper that no longer exists.
        m_fault->ReleaseHeld();
        testsupport::Settle();
        break;
    case FaultBackend::Never:
        // Without an answer, DataMigrationDone is never emitted.
        testsupport::Settle();
        QCOMPARE(done.count(), 0);
        delete helper;
        break;
    }
}

// Creates the application object and runs the private slots, with each row of a data-driven slot
// run on its own.
QTEST_MAIN(tst_SdkFaults)
#include "tst_sdkfaults.moc"
