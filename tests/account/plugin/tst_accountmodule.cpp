/*
 * Drives the Account singleton against a ScriptedBackend SDK and checks what it sends to the SDK,
 * which toasts it raises, which URLs it hands to the browser and which working folders it creates.
 * init gives each case a fresh backend, a reset PublicEnv, StandIns and toast history, the
 * temporary directory as root path, English as language and newly created account modules. cleanup
 * uninitialises Account, resets the modules and detaches the backend. https URLs go to UrlSink,
 * installed once for the run. Each data-driven case pairs a _data table with a body that fetches
 * its columns.
 */
#include "ModuleReset.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/grand_account.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/account.h"
#include "zv_router/AccountNotifier.h"
#include "zv_router/StandIns.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Receives the URLs the client would open in the system browser.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Every https URL handed to QDesktopServices, in call order; init clears it so each case sees
    // only its own URLs.
    QList<QUrl> urls;
public slots:
    // setUrlHandler names this slot by string, so it must stay a public slot called open taking a
    // const QUrl&, or the handler would not be found.
    void open(const QUrl& url) { urls << url; }
};

class tst_AccountModule : public QObject
{
    Q_OBJECT

    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    // Created once with the test object and reused as root path by every case, so folders made by
    // one case are still there in later ones.
    QTemporaryDir m_dir;
    UrlSink m_sink;

    // Takes the first argument of each recorded SetLanguage call as text, in call order, so a case
    // can compare the whole sequence of languages sent to the SDK.
    QStringList SetLanguageCalls() const
    {
        QStringList langs;
        for (const auto& call : m_backend->CallsOf("SetLanguage"))
            langs << QString::fromStdString(call.args.value(0).value<std::string>());
        return langs;
    }

private slots:
    void initTestCase()
    {
        // After this, QDesktopServices::openUrl with an https URL calls m_sink.open instead of
        // starting the system browser.
        QDesktopServices::setUrlHandler("https", &m_sink, "open");
    }

    void init()
    {
        // A new backend per case keeps calls recorded by earlier cases out of CallsOf, CallCount
        // and LastArgs.
        m_backend = std::make_shared<vorn::ScriptedBackend>();
        vorn::SetBackend(m_backend);
        PublicEnv::Instance()->Reset();
        // MakeWorkingDir builds its users/... folders under this path, which the working-dir cases
        // compare against.
        SetRootPath(m_dir.path());
        zv_router::StandIns::Instance().Reset();
        ToastCenter::GetInstance()->ClearHistory();
        // Sets a known starting language, which languageReachesSdkAtStartAndOnEachChange expects
        // as the first SetLanguage argument.
        zvTranslateMgr::GetInstance()->SetCurLang("en");
        m_sink.urls.clear();
        // Reset comes before create so each case gets module instances built against this case's
        // backend and environment.
        testsupport::ResetAccountModules();
        testsupport::CreateAccountModules();
    }

    void cleanup()
    {
        // Clears the sink joinGate installs, whose lambda captures a list that is local to that
        // case.
        ui_base::log::LogWrapperManager::Instance().SetSink({});
        // Runs before ResetAccountModules so it acts on the instance the case used.
        Account::GetInstance()->UninitModule();
        testsupport::ResetAccountModules();
        // Detached only after the module has been uninitialised and reset.
        vorn::SetBackend(nullptr);
    }

    void languageReachesSdkAtStartAndOnEachChange()
    {
        // InitModule sends the current language once. Each later SetCurLang adds one SetLanguage
        // call, and switching back to en also counts, so the calls are en, zh_CN, en: three in
        // total.
        Account::CreateInstance()->InitModule();
        QCOMPARE(SetLanguageCalls(), QStringList{"en"});
        zvTranslateMgr::GetInstance()->SetCurLang("zh_CN");
        QCOMPARE(SetLanguageCalls(), QStringList({"en", "zh_CN"}));
        zvTranslateMgr::GetInstance()->SetCurLang("en");
        QCOMPARE(SetLanguageCalls().size(), 3);
        // InitModule also sets the call bit rate exactly once; its argument is compared as the raw
        // integer.
        QCOMPARE(m_backend->CallCount("sip_account::SetCallBitRate"), 1);
        QCOMPARE(m_backend->LastArgs("sip_account::SetCallBitRate").value(0).toInt(), 0x140000);
    }

    // Empty address: tip 420001 and nothing opened. Otherwise type=mobile is appended, joined with
    // & when the address already has a query and with ? when it has none.
    void forgetPasswordPage_data()
    {
        QTest::addColumn<QUrl>("configured");
        QTest::addColumn<int>("toast");
        QTest::addColumn<QString>("opened");
        QTest::newRow("empty url") << QUrl() << 420001 << QString();
        QTest::newRow("url with query") << QUrl("https://account.example.test/forget?lang=en") << 0
                                        << "https://account.example.test/forget?lang=en&type=mobile";
        QTest::newRow("url without query") << QUrl("https://account.example.test/forget") << 0
                                           << "https://account.example.test/forget?type=mobile";
    }
    void forgetPasswordPage()
    {
        QFETCH(QUrl, configured);
        QFETCH(int, toast);
        QFETCH(QString, opened);
        // The slot reads the forget-password address from StandIns under
        // configure_service.ForgetPassword.
        zv_router::StandIns::Instance().SetValue("configure_service.ForgetPassword", QVariant::fromValue(configured));
        Account::GetInstance()->SlotOpenForgetPasswordUrl();
        const auto toasts = ToastCenter::GetInstance()->LastToasts();
        // A non-zero toast column selects the error path (exactly one toast, no URL); zero means
        // exactly one URL and no toast.
        if (toast) {
            QCOMPARE(toasts.size(), 1);
            QCOMPARE(toasts.first().nTipCode, toast);
            QVERIFY(m_sink.urls.isEmpty());
        } else {
            QVERIFY(toasts.isEmpty());
            QCOMPARE(m_sink.urls.size(), 1);
            QCOMPARE(m_sink.urls.first().toString(), opened);
        }
    }

    void forgetPasswordNeedsMeetingServerInServerBuilds()
    {
        // No address is configured here either, yet the expected tip is 131157 rather than the
        // empty-address code 420001, so the check on this setting must come before the address
        // check.
        PublicEnv::Instance()->SetValue("general.zms_version_app", 1);
        Account::GetInstance()->SlotOpenForgetPasswordUrl();
        QCOMPARE(ToastCenter::GetInstance()->LastToasts().value(0).nTipCode, 131157);
        QVERIFY(m_sink.urls.isEmpty());
    }

    // The folder is account@server, with each * turned into . and a / in the server turned into _.
    // So a*b with ../evil gives a.b@.._evil, which stays a single folder under users.
    void workingDirFromLoginInfo_data()
    {
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("expected");
        QTest::newRow("account number") << "id-1" << "138****0000" << "corvane.local" << "138....0000@corvane.local";
        QTest::newRow("server text with a slash stays one folder")
            << "id-2" << "a*b" << "../evil" << "a.b@.._evil";
    }
    void workingDirFromLoginInfo()
    {
        QFETCH(QString, accountId);
        QFETCH(QString, account);
        QFETCH(QString, server);
        QFETCH(QString, expected);
        vorn::grand_account::LoginUserInfo info;
        info.accountId = accountId.toStdString();
        info.account = account.toStdString();
        info.server = server.toStdString();
        // The login info comes from the GetCurrentLoginInfo payload. UpdateCurrentLoginInfo has to
        // pull it in before MakeWorkingDir reads it.
        m_backend->SetPayload("GetCurrentLoginInfo", QVariant::fromValue(info));
        AccountAbilityHelper::GetInstance()->UpdateCurrentLoginInfo();
        Account::GetInstance()->MakeWorkingDir();
        const QString dir = QDir(m_dir.path()).filePath("users/" + expected);
        QCOMPARE(Account::GetInstance()->GetUserWorkDir(), dir);
        // MakeWorkingDir also creates a file subfolder inside the user folder.
        QVERIFY(QFileInfo(dir + "/file").isDir());
    }

    // With no account id, the folder comes from AccountLoginHelper's user name and dispatcher
    // host. Only the host name of the dispatcher URL is kept (scheme, port and path are dropped),
    // and each * in the user name becomes a dot.
    void workingDirFromLoginContextWithoutAccountId()
    {
        AccountLoginHelper::GetInstance()->SetUserName("+86 138*0000");
        AccountLoginHelper::GetInstance()->SetDispatcherHost("https://acc.example.test:8443/x");
        Account::GetInstance()->MakeWorkingDir();
        QCOMPARE(Account::GetInstance()->GetUserWorkDir(),
                 QDir(m_dir.path()).filePath("users/+86 138.0000@acc.example.test"));
    }

    void logoutResetClearsWorkDirAndKeepAlive()
    {
        Account* account = Account::GetInstance();
        // The spy is attached before MakeWorkingDir, so emissions from both calls count; exactly
        // one emission, carrying false, is expected.
        QSignalSpy keepAlive(account, &Account::signalKeepAliveStateChanged);
        account->MakeWorkingDir();
        account->ResetForLogout();
        QVERIFY(account->GetUserWorkDir().isEmpty());
        QCOMPARE(keepAlive.count(), 1);
        QCOMPARE(keepAlive.first().first().toBool(), false);
        QCOMPARE(zv_router::StandIns::Instance().CallCount("schedule.UnInit"), 1);
    }

    // With meeting.IsInMeeting true and nobody signed in, the check blocks and shows one toast.
    // With it false, CheckInMeetingBlocked returns false.
    void inMeetingGuardOnlyBlocksWhenNobodyIsSignedIn()
    {
        zv_router::StandIns::Instance().SetValue("meeting.IsInMeeting", true);
        QVERIFY(Account::GetInstance()->CheckInMeetingBlocked());
        QCOMPARE(ToastCenter::GetInstance()->LastToasts().size(), 1);
        zv_router::StandIns::Instance().SetValue("meeting.IsInMeeting", false);
        QVERIFY(!Account::GetInstance()->CheckInMeetingBlocked());
    }
    // Rows fix the order of checks. A multi-party talk blocks even in OEM builds,
    // general.enable_oem skips the privacy check, and each refusal writes the log line given in
    // its row.
    void joinGate_data()
    {
        QTest::addColumn<bool>("oem");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<bool>("multiTalk");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("agreed") << false << true << false << true << QString();
        QTest::newRow("not agreed") << false << false << false << false
                                    << "Ignore joinmeeting because of no HasAgreePrivacyPolicy.";
        QTest::newRow("not agreed, oem build") << true << false << false << true << QString();
        QTest::newRow("in a multi-party talk") << false << true << true << false
                                               << "Ignore joinmeeting, only support one.";
        QTest::newRow("oem build in a multi-party talk") << true << false << true << false
                                                         << "Ignore joinmeeting, only support one.";
    }
    void joinGate()
    {
        QFETCH(bool, oem);
        QFETCH(bool, agreed);
        QFETCH(bool, multiTalk);
        QFETCH(bool, allowed);
        QFETCH(QString, logLine);
        QStringList lines;
        // Captures every log line written while the case runs; cleanup removes this sink because
        // the lambda refers to the local list.
        ui_base::log::LogWrapperManager::Instance().SetSink(
            [&lines](int, const QString&, int, const QString& line) { lines << line; });
        PublicEnv::Instance()->SetValue("general.enable_oem", oem);
        // Feeds a successful agreement answer directly to the helper, setting its agreed state
        // without an SDK round trip.
        AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, agreed);
        zv_router::StandIns::Instance().SetValue("meeting.CheckIsInMultiTalk", multiTalk);

        QCOMPARE(Account::GetInstance()->CheckJoinMeetingAllowed(), allowed);
        // Toast 902108 is expected exactly when the build is not OEM and the policy is not agreed,
        // whatever the multi-party state.
        const bool privacyToast = !oem && !agreed;
        const auto toasts = ToastCenter::GetInstance()->LastToasts();
        QCOMPARE(toasts.size(), privacyToast ? 1 : 0);
        if (privacyToast)
            QCOMPARE(toasts.first().nTipCode, 902108);
        if (!logLine.isEmpty())
            QVERIFY2(lines.contains(logLine), qPrintable(lines.join('\n')));
    }

    // Being in a meeting blocks login without a privacy toast. A missing agreement blocks both
    // checks and makes CheckLoginBlocked raise 902108 as well.
    void loginGuardsBlockInMeetingOrWithoutAgreement_data()
    {
        QTest::addColumn<bool>("inMeeting");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<bool>("privacyBlocked");
        QTest::addColumn<bool>("loginBlocked");
        QTest::newRow("free") << false << true << false << false;
        QTest::newRow("in meeting") << true << true << false << true;
        QTest::newRow("not agreed") << false << false << true << true;
    }
    void loginGuardsBlockInMeetingOrWithoutAgreement()
    {
        QFETCH(bool, inMeeting);
        QFETCH(bool, agreed);
        QFETCH(bool, privacyBlocked);
        QFETCH(bool, loginBlocked);
        zv_router::StandIns::Instance().SetValue("meeting.IsInMeeting", inMeeting);
        AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, agreed);
        QCOMPARE(Account::GetInstance()->CheckPrivacyPolicyBlocked(), privacyBlocked);
        // History is cleared between the two checks so the toast search sees only what
        // CheckLoginBlocked raised.
        ToastCenter::GetInstance()->ClearHistory();
        QCOMPARE(Account::GetInstance()->CheckLoginBlocked(), loginBlocked);
        bool privacyToast = false;
        for (const auto& toast : ToastCenter::GetInstance()->LastToasts())
            privacyToast = privacyToast || toast.nTipCode == 902108;
        QCOMPARE(privacyToast, privacyBlocked);
    }

    // enterpriseType 0 yields an account by user. Only partyFlag 1 yields has-party, so type 1
    // with flag 2 yields neither.
    void scheduleAccountFollowsLoginInfo_data()
    {
        QTest::addColumn<int>("enterpriseType");
        QTest::addColumn<int>("partyFlag");
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("hasParty");
        QTest::newRow("personal") << 0 << 0 << true << false;
        QTest::newRow("enterprise with party") << 2 << 1 << false << true;
        QTest::newRow("other party flag") << 1 << 2 << false << false;
    }
    void scheduleAccountFollowsLoginInfo()
    {
        QFETCH(int, enterpriseType);
        QFETCH(int, partyFlag);
        QFETCH(bool, byUser);
        QFETCH(bool, hasParty);
        vorn::grand_account::LoginUserInfo info;
        info.accountId = "id-1";
        info.enterpriseType = enterpriseType;
        info.partyFlag = partyFlag;
        m_backend->SetPayload("GetCurrentLoginInfo", QVariant::fromValue(info));
        AccountAbilityHelper::GetInstance()->UpdateCurrentLoginInfo();
        Account* account = Account::GetInstance();
        // EnsureActionPool must come before ApplyScheduleAccount; the pointer passed to
        // schedule.SetActionPool is compared with GetActionPool.
        account->EnsureActionPool();
        account->ApplyScheduleAccount();
        auto& standIns = zv_router::StandIns::Instance();
        QCOMPARE(standIns.LastArgs("schedule.SetActionPool").value(0).value<void*>(),
                 static_cast<void*>(account->GetActionPool()));
        QCOMPARE(standIns.LastArgs("schedule.SetAccountByUser").value(0).toBool(), byUser);
        QCOMPARE(standIns.LastArgs("schedule.SetAccountHasParty").value(0).toBool(), hasParty);
    }

    // After InitModule, observer signals reach the module. SignalOnVmr leads to one
    // schedule.ResetPersonVmr call, keep-alive changes are re-emitted by Account with their value,
    // and additional-info changes are forwarded to AccountNotifier.
    void sdkNoticesAfterInit()
    {
        Account* account = Account::CreateInstance();
        account->InitModule();
        // The spies attach after InitModule, so anything emitted during initialisation is not
        // counted.
        QSignalSpy keepAlive(account, &Account::signalKeepAliveStateChanged);
        QSignalSpy additional(zv_router::account::getNotifier(),
                              &zv_router::account::AccountNotifier::signalAccountAdditionalInfoChanged);
        auto bridge = vorn::grand_account::GrandAccountObserverWerr::SingleInstance();

        emit bridge->SignalOnVmr();
        QCOMPARE(zv_router::StandIns::Instance().CallCount("schedule.ResetPersonVmr"), 1);
        emit bridge->SignalOnMeetingAccountKeepAliveStateChanged(true);
        QCOMPARE(keepAlive.count(), 1);
        QCOMPARE(keepAlive.first().first().toBool(), true);
        emit bridge->SignalOnAdditionalInfoChanged();
        QCOMPARE(additional.count(), 1);

        // UninitModule calls schedule.UnInit once and drops the action pool, leaving GetActionPool
        // null.
        account->UninitModule();
        QCOMPARE(zv_router::StandIns::Instance().CallCount("schedule.UnInit"), 1);
        QVERIFY(!account->GetActionPool());
    }
};

// Creates the application object and runs the private slots in declaration order, with init and
// cleanup around each case.
QTEST_MAIN(tst_AccountModule)
#include "tst_accountmodule.moc"
