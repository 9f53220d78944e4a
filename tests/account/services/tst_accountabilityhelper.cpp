/*
 * Drives the account-ability module through a scripted backend and checks what it caches, which
 * signals it emits and which follow-up queries it sends for each answer. Each test gets a fresh
 * settings root in a temporary directory, a new scripted backend and freshly created account
 * modules. Every query the module issues by itself is put on hold, so the test decides with Reply
 * when each answer arrives and with which code. Login, logout, user-info and dispatcher-host
 * signals are emitted directly to trigger the module's reactions. Signal spies, the backend's call
 * and pending counts, settings values and the toast history serve as the observed outputs.
 */
#include "services/AccountAbilityHelper.h"
#include "vorn/Operations.h"

#include "ModuleReset.h"

#include "login/AccountLoginHelper.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/toast/ToastTip.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

using namespace vorn::common_info;
using vorn::SdkAnswer;
using vorn::grand_account::LoginUserInfo;
using Mode = vorn::ScriptedBackend::AnswerMode;

namespace {

// Operation names as QString, the form in which the scripted backend's per-operation calls
// (SetMode, PendingCount, CallCount, ReleasePending) take them.
const QString kPersonalConfig = QString(vorn::op::common_info::QueryPersonalConferenceConfig);
const QString kTicketsAvailable = QString(vorn::op::common_info::QueryServiceTicketAvailable);
const QString kServiceTicket = QString(vorn::op::common_info::QueryServiceTicket);
const QString kFreeAbility = QString(vorn::op::common_info::QueryFreeConferenceAbility);
const QString kEnterpriseConfig = QString(vorn::op::common_info::QueryEnterpriseConferenceConfig);
const QString kServiceFeature = QString(vorn::op::common_info::QueryServiceFeature);
const QString kLanguages = QString(vorn::op::common_info::QueryInterpretationLanguages);
const QString kMetaInfo = QString(vorn::op::common_info::QueryMetaInfo);
const QString kPartyPackage = QString(vorn::op::common_info::QueryPartyPackageConfig);
const QString kCurrentLoginInfo = QString(vorn::op::grand_account::GetCurrentLoginInfo);
// Settings key that receives the customer service number, either from a successful
// meta-information answer or from the OEM number in metaInfo.
const QString kServiceNumberKey = QStringLiteral("general.service_cloud_service_number");

// Any code other than vorn::kSuccessCode is treated as a failure by these tests; this value is the
// one used wherever a failing answer is needed.
constexpr int kFailure = 902000;

// Builds a backend answer with the payload wrapped by QVariant::fromValue, so T must be known to
// Qt's meta-type system. The message is empty only on success, so Answer(kFailure, x) carries code
// kFailure and the text "refused".
template <class T>
SdkAnswer Answer(int32_t code, const T& payload)
{
    SdkAnswer answer;
    answer.code = code;
    answer.message = code == vorn::kSuccessCode ? "" : "refused";
    answer.payload = QVariant::fromValue(payload);
    return answer;
}

// Builds the identity the backend returns for the current-login query; enterpriseType and
// serviceKind decide which queries a login triggers in loginQueriesByAccountKind.
LoginUserInfo Identity(const char* accountId, int enterpriseType, int serviceKind)
{
    LoginUserInfo info;
    info.accountId = accountId;
    info.enterpriseType = enterpriseType;
    info.serviceKind = serviceKind;
    return info;
}

} // namespace

class tst_AccountAbilityHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void confConfigWaitsForBothAnswers_data();
    void confConfigWaitsForBothAnswers();
    void loginQueriesByAccountKind_data();
    void loginQueriesByAccountKind();
    void failedAnswerKeepsCache();
    void interpretationLanguagesReplacedWhateverTheCode();
    void serviceFeatureAnswer_data();
    void serviceFeatureAnswer();
    void currentLoginInfoKeptOnFailure();
    void logoutAndResetClearAccountData();
    void metaInfo_data();
    void metaInfo();
    void loginUserInfoChange_data();
    void loginUserInfoChange();

private:
    // Every test obtains its module here, so CreateInstance is always followed by InitModule
    // before any query or emitted signal; the test never deletes the module itself and leaves
    // teardown to ResetAccountModules in cleanup.
    AccountAbilityHelper* StartModule()
    {
        AccountAbilityHelper* module = AccountAbilityHelper::CreateInstance();
        module->InitModule();
        return module;
    }

    // Waits for the held call of `op` and answers it; the result reaches the module on the next event pass.
    bool Reply(const QString& op, const SdkAnswer& answer)
    {
        // qWaitFor keeps processing events until a call of op is held or its default timeout
        // passes; returning false makes the calling QVERIFY fail instead of releasing nothing.
        if (!QTest::qWaitFor([&] { return m_backend->PendingCount(op) > 0; }))
            return false;
        // Requires exactly one held call to be released, so a duplicate request for the same
        // operation also fails the check.
        const bool released = m_backend->ReleasePending(op, answer) == 1;
        // Processed before returning so that assertions right after Reply already see the module's
        // updated cache and emitted signals.
        QCoreApplication::processEvents();
        return released;
    }

    // Sets every query the module sends on its own to Later so calls wait for Reply. The
    // current-login query is absent here, so it is answered without being held, using whatever
    // payload or answer the test scripted.
    void HoldAll()
    {
        for (const QString& op : {kPersonalConfig, kTicketsAvailable, kServiceTicket, kFreeAbility, kEnterpriseConfig,
                                  kServiceFeature, kLanguages, kMetaInfo, kPartyPackage})
            m_backend->SetMode(op, Mode::Later);
    }

    // Replaced in each init so no stored setting leaks from one test into the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with vorn::SetBackend; kept here so tests can script answers and inspect calls.
    std::shared_ptr<vorn::ScriptedBackend> m_backend;
};

void tst_AccountAbilityHelper::initTestCase()
{
    // Makes QStandardPaths resolve to test locations, keeping the run away from the user's real
    // directories.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_AccountAbilityHelper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The root path is set, the environment reset and then loaded from the new directory, in that
    // order, so settings come from the temporary directory.
    SetRootPath(m_dir->path());
    PublicEnv::Instance()->Reset();
    PublicEnv::Instance()->Load(m_dir->path(), QString());
    m_backend = std::make_shared<vorn::ScriptedBackend>();
    vorn::SetBackend(m_backend);
    // Existing account modules are reset before new ones are created, so singletons from a
    // previous test cannot answer this one.
    testsupport::ResetAccountModules();
    // The module reaches the engine for the login state; the others exist as at plugin load.
    testsupport::CreateAccountModules();
    // Cleared so LastToasts only reports toasts raised during this test.
    ToastCenter::GetInstance()->ClearHistory();
    // Done after the backend is installed, since the modes are set on that backend.
    HoldAll();
}

void tst_AccountAbilityHelper::cleanup()
{
    // Modules are reset while the backend is still installed; only then is the backend detached
    // and released.
    testsupport::ResetAccountModules();
    vorn::SetBackend(nullptr);
    m_backend.reset();
    PublicEnv::Instance()->Reset();
    m_dir.reset();
}

// Rows vary the codes and which answer arrives first; "both fail" also answers the tickets query
// first.
void tst_AccountAbilityHelper::confConfigWaitsForBothAnswers_data()
{
    QTest::addColumn<int>("personalCode");
    QTest::addColumn<int>("ticketsCode");
    QTest::addColumn<bool>("ticketsFirst");
    QTest::newRow("both succeed") << int(vorn::kSuccessCode) << int(vorn::kSuccessCode) << false;
    QTest::newRow("tickets answer first") << int(vorn::kSuccessCode) << int(vorn::kSuccessCode) << true;
    QTest::newRow("personal fails") << kFailure << int(vorn::kSuccessCode) << false;
    QTest::newRow("both fail") << kFailure << kFailure << true;
}

// The finished signal must come exactly once and only after both answers, whatever their order or
// codes; a second update while both are pending must send no new calls.
void tst_AccountAbilityHelper::confConfigWaitsForBothAnswers()
{
    QFETCH(int, personalCode);
    QFETCH(int, ticketsCode);
    QFETCH(bool, ticketsFirst);
    AccountAbilityHelper* module = StartModule();
    QSignalSpy finished(module, &AccountAbilityHelper::signalConfConfigInfoUpdateFinished);

    module->UpdateAccountConfConfigInfo();
    module->UpdateAccountConfConfigInfo();  // refused: still waiting
    auto info = module->GetAccountConfConfigInfo();
    QVERIFY(info.bPersonalConfigPending && info.bServiceTicketAvailablePending);
    QTRY_COMPARE(m_backend->PendingCount(kPersonalConfig), 1);
    QTRY_COMPARE(m_backend->PendingCount(kTicketsAvailable), 1);
    QCOMPARE(m_backend->CallCount(kPersonalConfig), 1);
    QCOMPARE(m_backend->CallCount(kTicketsAvailable), 1);
    // The ticket-availability query is expected to carry the list {7, 8, 16} as its first
    // argument.
    QCOMPARE(m_backend->LastArgs(kTicketsAvailable).value(0).value<std::vector<int32_t>>(),
             (std::vector<int32_t>{7, 8, 16}));

    PersonalConferenceConfig personal;
    personal.enableWaitingRoom = true;
    personal.maxConfTime = 45;
    ServiceTicketAvailable ticket;
    ticket.packageId = "pkg-1";
    ServiceTicketAvailableList available;
    available.tickets = {ticket, ticket};

    if (ticketsFirst)
        QVERIFY(Reply(kTicketsAvailable, Answer(ticketsCode, available)));
    else
        QVERIFY(Reply(kPersonalConfig, Answer(personalCode, personal)));
    // One answer alone must not finish the update.
    QCOMPARE(finished.count(), 0);
    if (ticketsFirst)
        QVERIFY(Reply(kPersonalConfig, Answer(personalCode, personal)));
    else
        QVERIFY(Reply(kTicketsAvailable, Answer(ticketsCode, available)));
    QCOMPARE(finished.count(), 1);

    info = module->GetAccountConfConfigInfo();
    QVERIFY(!info.bPersonalConfigPending && !info.bServiceTicketAvailablePending);
    // A failed answer leaves its part at defaults: received flag false, maxConfTime 0 and an empty
    // ticket list; a successful tickets answer with two copies gives size 2.
    QCOMPARE(info.bPersonalConfigReceived, personalCode == vorn::kSuccessCode);
    QCOMPARE(info.bServiceTicketAvailableReceived, ticketsCode == vorn::kSuccessCode);
    QCOMPARE(info.personalConferenceConfig.maxConfTime, personalCode == vorn::kSuccessCode ? 45 : 0);
    QCOMPARE(int(info.vecServiceTicketAvailable.size()), ticketsCode == vorn::kSuccessCode ? 2 : 0);

    // Idle again: a new request goes out.
    module->UpdateAccountConfConfigInfo();
    // QTRY because the repeated calls may go out on a later event pass.
    QTRY_COMPARE(m_backend->CallCount(kPersonalConfig), 2);
    QTRY_COMPARE(m_backend->CallCount(kTicketsAvailable), 2);
}

// Rows: enterprise type 0 with serviceKind 1 adds the service-ticket query, serviceKind 0 adds the
// free-ability query, and enterprise type 2 adds neither.
void tst_AccountAbilityHelper::loginQueriesByAccountKind_data()
{
    QTest::addColumn<int>("enterpriseType");
    QTest::addColumn<int>("serviceKind");
    QTest::addColumn<int>("ticketQueries");
    QTest::addColumn<int>("freeQueries");
    QTest::newRow("licensed personal") << 0 << 1 << 1 << 0;
    QTest::newRow("free personal") << 0 << 0 << 0 << 1;
    QTest::newRow("enterprise") << 2 << 1 << 0 << 0;
}

void tst_AccountAbilityHelper::loginQueriesByAccountKind()
{
    QFETCH(int, enterpriseType);
    QFETCH(int, serviceKind);
    QFETCH(int, ticketQueries);
    QFETCH(int, freeQueries);
    // Set before the module starts so UpdateCurrentLoginInfo stores this identity, which the login
    // reaction then uses to choose its queries.
    m_backend->SetPayload(kCurrentLoginInfo, QVariant::fromValue(Identity("acc-1", enterpriseType, serviceKind)));
    AccountAbilityHelper* module = StartModule();
    module->UpdateCurrentLoginInfo();

    emit AccountLoginHelper::GetInstance()->SignalLoginSuccessed();

    // Enterprise and personal configuration, available tickets, languages, the plan query if any, and
    // the meta information from the start.
    const int expected = 4 + ticketQueries + freeQueries + 1;
    // PendingCount without an operation counts all held calls; for "licensed personal" that is 4 +
    // 1 + 0 + 1 = 6.
    QTRY_COMPARE(m_backend->PendingCount(), expected);
    QCOMPARE(m_backend->CallCount(kEnterpriseConfig), 1);
    QCOMPARE(m_backend->CallCount(kPersonalConfig), 1);
    QCOMPARE(m_backend->CallCount(kTicketsAvailable), 1);
    QCOMPARE(m_backend->CallCount(kLanguages), 1);
    QCOMPARE(m_backend->CallCount(kServiceTicket), ticketQueries);
    QCOMPARE(m_backend->CallCount(kFreeAbility), freeQueries);
}

// Failed answers must leave cached tickets, free ability and enterprise configuration unchanged,
// and change signals must fire only for the successful answer.
void tst_AccountAbilityHelper::failedAnswerKeepsCache()
{
    AccountAbilityHelper* module = StartModule();
    QSignalSpy ticketsChanged(module, &AccountAbilityHelper::signalServiceTicketChanged);
    QSignalSpy abilityChanged(module, &AccountAbilityHelper::signalFreeConferenceAbilityChanged);

    ServiceTicketInfo ticket;
    ticket.ticketId = "t-1";
    module->UpdateServiceTicket();
    QVERIFY(Reply(kServiceTicket, Answer(vorn::kSuccessCode, std::vector<ServiceTicketInfo>{ticket, ticket})));
    QCOMPARE(module->GetServiceTickets().size(), 2);
    module->UpdateServiceTicket();
    QVERIFY(Reply(kServiceTicket, Answer(kFailure, std::vector<ServiceTicketInfo>{})));
    QCOMPARE(module->GetServiceTickets().size(), 2);
    QCOMPARE(ticketsChanged.count(), 1);

    // -1 is the value before any answer has arrived.
    QCOMPARE(module->GetFreeConferenceAbility().maxParticipants, -1);
    module->UpdateFreeConfAbility();
    // A successful answer gives maxParticipants 100 and maxMinutes 40, as checked after the
    // failing answer below.
    QVERIFY(Reply(kFreeAbility, Answer(vorn::kSuccessCode, FreeConferenceAbilityInfo{100, 40})));
    module->UpdateFreeConfAbility();
    QVERIFY(Reply(kFreeAbility, Answer(kFailure, FreeConferenceAbilityInfo{})));
    QCOMPARE(module->GetFreeConferenceAbility().maxParticipants, 100);
    QCOMPARE(module->GetFreeConferenceAbility().maxMinutes, 40);
    QCOMPARE(abilityChanged.count(), 1);

    module->QueryEnterpriseConferenceConfig();
    // A successful answer turns third-party on and sets maxConfTime 90; the following failure must
    // not undo either.
    QVERIFY(Reply(kEnterpriseConfig, Answer(vorn::kSuccessCode, EnterpriseConferenceConfig{1, 0, 1, 90})));
    module->QueryEnterpriseConferenceConfig();
    QVERIFY(Reply(kEnterpriseConfig, Answer(kFailure, EnterpriseConferenceConfig{})));
    QVERIFY(module->IsEnableEnterpriseThirdParty());
    QCOMPARE(module->GetEnterpriseConferenceConfig().maxConfTime, 90);

    const QString inviteOp = QString(vorn::op::common_info::QueryPartyInviteInfo);
    // The invite query is not part of HoldAll, so it is held here before being issued.
    m_backend->SetMode(inviteOp, Mode::Later);
    QSignalSpy invite(module, &AccountAbilityHelper::signalQueryPartyInviteInfoFinished);
    PartyInviteInfo party;
    party.inviteCode = "X1";
    module->QueryPartyInviteInfo();
    // A failed invite answer emits nothing; the successful one emits once, carrying the payload's
    // invite code.
    QVERIFY(Reply(inviteOp, Answer(kFailure, party)));
    QCOMPARE(invite.count(), 0);
    module->QueryPartyInviteInfo();
    QVERIFY(Reply(inviteOp, Answer(vorn::kSuccessCode, party)));
    QCOMPARE(invite.count(), 1);
    QCOMPARE(QString::fromStdString(invite.at(0).at(0).value<PartyInviteInfo>().inviteCode), QStringLiteral("X1"));
}

// Unlike the other caches, the language list is replaced by any answer, so a failing answer with
// an empty list leaves it empty.
void tst_AccountAbilityHelper::interpretationLanguagesReplacedWhateverTheCode()
{
    AccountAbilityHelper* module = StartModule();
    InterpretationLanguages english;
    english.code = "en";
    module->QueryInterpretationLanguages();
    QVERIFY(Reply(kLanguages, Answer(vorn::kSuccessCode, std::vector<InterpretationLanguages>{english, english})));
    QCOMPARE(int(module->GetInterpretationLanguages().size()), 2);

    module->QueryInterpretationLanguages();
    QVERIFY(Reply(kLanguages, Answer(kFailure, std::vector<InterpretationLanguages>{})));
    QVERIFY(module->GetInterpretationLanguages().empty());
}

// On success the mode comes from the payload (2); on failure it stays at 0.
void tst_AccountAbilityHelper::serviceFeatureAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expectedMode");
    QTest::newRow("success") << int(vorn::kSuccessCode) << 2;
    QTest::newRow("failure keeps mode") << 900503 << 0;
}

void tst_AccountAbilityHelper::serviceFeatureAnswer()
{
    QFETCH(int, code);
    QFETCH(int, expectedMode);
    AccountAbilityHelper* module = StartModule();
    QSignalSpy finished(module, &AccountAbilityHelper::signalQueryTenantModeFinished);
    QSignalSpy failed(module, &AccountAbilityHelper::signalQueryServiceFeatureFailed);

    // The querying flag must be set during the call and cleared once the answer is processed,
    // whatever its code.
    QVERIFY(!module->IsQueryingServiceFeature());
    module->GetServiceFeature();
    QVERIFY(module->IsQueryingServiceFeature());

    ServiceFeature feature;
    feature.tenantServiceFeatureMode = 2;
    QVERIFY(Reply(kServiceFeature, Answer(code, feature)));
    QVERIFY(!module->IsQueryingServiceFeature());
    QCOMPARE(module->GetTenantServiceFeatureMode(), expectedMode);
    // The finished signal fires for both rows, and the failed signal fires for neither.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 0);

    // On failure exactly one toast is expected, carrying the answer's code as its tip code;
    // success raises none.
    const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
    if (code == vorn::kSuccessCode) {
        QVERIFY(toasts.isEmpty());
    } else {
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).nTipCode, code);
    }
}

void tst_AccountAbilityHelper::currentLoginInfoKeptOnFailure()
{
    AccountAbilityHelper* module = StartModule();
    QSignalSpy changed(module, &AccountAbilityHelper::signalAccountInfoChanged);

    m_backend->SetPayload(kCurrentLoginInfo, QVariant::fromValue(Identity("acc-1", 0, 1)));
    // The current-login query is not held, so the identity is stored and signalled before this
    // call returns.
    module->UpdateCurrentLoginInfo();
    QCOMPARE(QString::fromStdString(module->GetCurLoginUserInfo().accountId), QStringLiteral("acc-1"));
    QCOMPARE(changed.count(), 1);

    // The failing answer carries a different identity, which must not replace the stored one.
    m_backend->SetAnswer(kCurrentLoginInfo, kFailure, "refused", QVariant::fromValue(Identity("acc-2", 0, 1)));
    emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnUserInfo();
    // The user-info signal triggers a second query; QTRY waits until it has gone out.
    QTRY_COMPARE(m_backend->CallCount(kCurrentLoginInfo), 2);
    QCOMPARE(QString::fromStdString(module->GetCurLoginUserInfo().accountId), QStringLiteral("acc-1"));
    QCOMPARE(changed.count(), 1);
}

// Logout must reset the enterprise and conference configuration while keeping service tickets;
// ResetCachedAccountData must then clear the identity and party package.
void tst_AccountAbilityHelper::logoutAndResetClearAccountData()
{
    m_backend->SetPayload(kCurrentLoginInfo, QVariant::fromValue(Identity("acc-1", 0, 1)));
    AccountAbilityHelper* module = StartModule();
    module->UpdateCurrentLoginInfo();

    module->QueryEnterpriseConferenceConfig();
    QVERIFY(Reply(kEnterpriseConfig, Answer(vorn::kSuccessCode, EnterpriseConferenceConfig{1, 1, 1, 90})));
    module->UpdateServiceTicket();
    QVERIFY(Reply(kServiceTicket, Answer(vorn::kSuccessCode, std::vector<ServiceTicketInfo>(1))));
    module->UpdateAccountConfConfigInfo();
    // Only the personal part is answered, so the ticket-availability part is still pending when
    // logout arrives, and logout must clear that pending flag too.
    QVERIFY(Reply(kPersonalConfig, Answer(vorn::kSuccessCode, PersonalConferenceConfig{true, true, true, 30, 9})));
    QVERIFY(module->GetAccountConfConfigInfo().bServiceTicketAvailablePending);
    module->UpdatePartyPackageConfig();
    QVERIFY(Reply(kPartyPackage, Answer(vorn::kSuccessCode, PartyPackageConfig{10, 20, 30, 40, 50, "p"})));
    // The payload places 20 in maxConfPort, so a later 0 shows the reset took effect.
    QCOMPARE(module->GetPartyPackageConfig().maxConfPort, 20);

    emit AccountLoginHelper::GetInstance()->SignalLogoutDone();
    QVERIFY(!module->IsEnableEnterpriseThirdParty());
    const EnterpriseConferenceConfig config = module->GetEnterpriseConferenceConfig();
    QCOMPARE(config.enableEnterpriseThirdParty, 0);
    QCOMPARE(config.enableCloudRecord, 0);
    QCOMPARE(config.enableLiveStream, 0);
    // -1 is the reset maxConfTime, the same value checked before any answer in
    // failedAnswerKeepsCache.
    QCOMPARE(config.maxConfTime, -1);
    const auto info = module->GetAccountConfConfigInfo();
    QVERIFY(!info.bPersonalConfigPending && !info.bServiceTicketAvailablePending && !info.bPersonalConfigReceived);
    QCOMPARE(info.personalConferenceConfig.maxConfTime, 0);
    // Kept until the next answer.
    QCOMPARE(module->GetServiceTickets().size(), 1);

    module->ResetCachedAccountData();
    QVERIFY(module->GetCurLoginUserInfo().accountId.empty());
    QCOMPARE(module->GetPartyPackageConfig().maxConfPort, 0);
}

// An empty row means the number must come from the server; a non-empty row stores an OEM number in
// settings first.
void tst_AccountAbilityHelper::metaInfo_data()
{
    QTest::addColumn<QString>("oemNumber");
    QTest::newRow("from the server") << QString();
    QTest::newRow("oem number") << QStringLiteral("95000");
}

void tst_AccountAbilityHelper::metaInfo()
{
    QFETCH(QString, oemNumber);
    // Stored before the module starts, since the choice is checked right after InitModule.
    if (!oemNumber.isEmpty())
        PublicEnv::Instance()->SetValue(QStringLiteral("general.video_service_num"), oemNumber);

    AccountAbilityHelper* module = StartModule();
    // The module's single QTimer child refreshes the meta information every 30 * 60 * 1000 =
    // 1,800,000 ms.
    QTimer* timer = module->findChild<QTimer*>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 30 * 60 * 1000);

    // With an OEM number the timer stays stopped, the number is copied to the service number key
    // and a host change sends no query.
    if (!oemNumber.isEmpty()) {
        QVERIFY(!timer->isActive());
        QCOMPARE(PublicEnv::Instance()->GetString(kServiceNumberKey), oemNumber);
        emit AccountLoginHelper::GetInstance()->SignalDispatcherHostChanged();
        // No call object was even made.
        QVERIFY(module->findChildren<CWerrCallRetBase*>().isEmpty());
        QCOMPARE(m_backend->CallCount(kMetaInfo), 0);
        return;
    }

    // Without an OEM number the timer runs and the query goes out at start, held until Reply.
    QVERIFY(timer->isActive());
    SchedulerMetaInfo meta;
    meta.videoCustomerServiceAccount = "4000-111";
    QVERIFY(Reply(kMetaInfo, Answer(vorn::kSuccessCode, meta)));
    QCOMPARE(PublicEnv::Instance()->GetString(kServiceNumberKey), QStringLiteral("4000-111"));

    // A host change repeats the query; its failed answer must leave the earlier number in place,
    // so the call count reaches 2.
    emit AccountLoginHelper::GetInstance()->SignalDispatcherHostChanged();
    meta.videoCustomerServiceAccount = "4000-222";
    QVERIFY(Reply(kMetaInfo, Answer(kFailure, meta)));
    QCOMPARE(m_backend->CallCount(kMetaInfo), 2);
    QCOMPARE(PublicEnv::Instance()->GetString(kServiceNumberKey), QStringLiteral("4000-111"));
}

// Rows cover a code that re-queries the party package, a code that logs out with a toast and a
// code that must do neither.
void tst_AccountAbilityHelper::loginUserInfoChange_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("packageQueried");
    QTest::addColumn<bool>("loggedOut");
    QTest::newRow("party package changed") << 901123 << true << false;
    QTest::newRow("identity outdated") << 901013 << false << true;
    QTest::newRow("other code") << 901000 << false << false;
}

void tst_AccountAbilityHelper::loginUserInfoChange()
{
    QFETCH(int, code);
    QFETCH(bool, packageQueried);
    QFETCH(bool, loggedOut);
    AccountAbilityHelper* module = StartModule();
    // Counted before the signal so only cancel-login calls it causes are compared.
    const int cancelBefore = m_backend->CallCount(QString(vorn::op::grand_account::CancelLogin));

    emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnLoginUserInfoChange(code, "changed");

    if (packageQueried) {
        // Stored whatever the code.
        QVERIFY(Reply(kPartyPackage, Answer(kFailure, PartyPackageConfig{10, 20, 30, 40, 50, "p"})));
        // The failing answer's payload is still stored, giving maxConfTime 10.
        QCOMPARE(module->GetPartyPackageConfig().maxConfTime, 10);
    }
    if (loggedOut) {
        // Logging out goes through a cancel-login call and one toast with the translated text of
        // the key below.
        QTRY_VERIFY(m_backend->CallCount(QString(vorn::op::grand_account::CancelLogin)) > cancelBefore);
        const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
        QCOMPARE(toasts.size(), 1);
        const QString key = QStringLiteral("account.Account information has been updated, please log in again");
        QCOMPARE(toasts.at(0).strText, zvTranslateMgr::Tr(key));
    } else {
        QVERIFY(ToastCenter::GetInstance()->LastToasts().isEmpty());
    }

    // An extra event pass lets any late call be counted before the final checks.
    QCoreApplication::processEvents();
    QCOMPARE(m_backend->CallCount(kPartyPackage), packageQueried ? 1 : 0);
    if (!loggedOut)
        QCOMPARE(m_backend->CallCount(QString(vorn::op::grand_account::CancelLogin)), cancelBefore);
}

// QTEST_MAIN supplies main; the moc include is required because the Q_OBJECT class is declared in
// this source.
QTEST_MAIN(tst_AccountAbilityHelper)
#include "tst_accountabilityhelper.moc"
