/*
 * Exercises AccountUrlHelper's handling of scheme links end to end, from HandleSchemeUrl down to
 * the SDK calls counted by the scripted backend, the router calls counted by StandIns, and the
 * keys written to PublicEnv. init runs before every test: it rebuilds the environment, sets
 * host.cloud_host, and clears the toast history and the SDK call log, so each test counts only its
 * own effects. Most tests send one link, wait for queued work with WaitIdle or WaitForCalls, and
 * then check the op counts, the pending URL, the login state, the dispatcher host and the log
 * text. Login completion is driven by emitting SignalOnLoggedIn on the observer singleton.
 */
#include "AccountTestEnv.h"
#include "EventLoop.h"
#include "vorn/Operations.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/SchemeLink.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <QStringList>
#include <QtTest>

#include <string>
#include <vector>

using namespace vorn::grand_account;
using zv_router::StandIns;

namespace {

// Written to host.cloud_host by init, so by default a link whose server is this host passes
// IsTrustedServer, and a nonce or sign-on login is expected to switch the dispatcher host to this
// value.
const QString kCloudHost = QStringLiteral("https://account.corvane.local");
// A nonce join link with a meeting number and password; the tests expect the nonce value and the
// password to reach the SDK and the router but never the log.
const QString kNonceLink =
    QStringLiteral("corvane://account.corvane.local/joinmeeting?nonceId=nonce-secret-7&number=123456789"
                   "&password=meeting-pass-7");
// A sign-on link whose three query items are expected to arrive at the SDK as three Nodes, in the
// order ticket, account, domain.
const QString kSsoLink =
    QStringLiteral("corvane://account.corvane.local/ssologin?ticket=ticket-secret-7&account=alice&domain=cobalt");

// SDK operation names, used as keys when counting calls and reading the last arguments on the
// scripted backend.
const QString kNonceOp = QString(vorn::op::grand_account::LoginByNonceId);
const QString kDiscardOp = QString(vorn::op::grand_account::DiscardNonceId);
const QString kSsoOp = QString(vorn::op::grand_account::QuerySsoAuthInfoV4);
const QString kSetHostOp = QString(vorn::op::grand_account::SetDispatcherHost);
// Router call names, counted and inspected through StandIns.
const QString kJoinCall = QStringLiteral("meeting.JoinMeeting2");
const QString kPreMeetingCall = QStringLiteral("meeting.showPreMeetingDialog");
const QString kRefreshPreMeetingCall = QStringLiteral("meeting.refreshPreMeetingDialog");

// An empty action yields an empty list rather than a list holding one empty string, so the "no
// action" row really passes no action word at all.
QStringList Actions(const QString& action)
{
    return action.isEmpty() ? QStringList() : QStringList{action};
}

} // namespace

// Scheme links: which action runs, what the link's server may be, what is remembered for after the login.
class tst_AccountUrlHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_env.TearDown(); }

    void actionIsMatchedInAnyCase_data();
    void actionIsMatchedInAnyCase();
    void nonceLinkLogsInThenJoins();
    void failedNonceLoginLeavesNoPendingJoin();
    void logoutForgetsPendingJoin();
    void nonceLinkWhileLoggedInOrLoggingIn_data();
    void nonceLinkWhileLoggedInOrLoggingIn();
    void secondLinkDuringNonceLoginKeepsServer_data();
    void secondLinkDuringNonceLoginKeepsServer();
    void nonceLinkNamingNoServerKeepsDispatcherHost_data();
    void nonceLinkNamingNoServerKeepsDispatcherHost();
    void joinGateDropsLink_data();
    void joinGateDropsLink();
    void linkWaitsForTheAgreement_data();
    void linkWaitsForTheAgreement();
    void ssoLinkStartsSignOn();
    void ssoLinkIgnoredUnlessLoggedOutAndIdle_data();
    void ssoLinkIgnoredUnlessLoggedOutAndIdle();
    void meetingNowIsKeptOnlyWhenLoggedOut_data();
    void meetingNowIsKeptOnlyWhenLoggedOut();
    void trustedServers_data();
    void trustedServers();
    void overlongMeetingNowLinkIsNotKept();
    void untrustedLinkServerIsDropped_data();
    void untrustedLinkServerIsDropped();
    void badLinksChangeNothing_data();
    void badLinksChangeNothing();
    void maskedUrlText_data();
    void maskedUrlText();

private:
    // Every test reaches the same helper through GetInstance, so any state it keeps between tests
    // relies on m_env.TearDown and init to reset it.
    AccountUrlHelper* Helper() const { return AccountUrlHelper::GetInstance(); }
    // Nothing of the link reached the SDK, the router or the engine.
    void VerifyLinkDropped();

    // Owns the engine, the scripted SDK, the log capture and the waits; SetUp and TearDown bracket
    // each test.
    testsupport::AccountTestEnv m_env;
};

// SetUp must run first, because the value set and the history and call-log clears below would
// otherwise be lost or mixed with setup traffic.
void tst_AccountUrlHelper::init()
{
    m_env.SetUp();
    // Makes the cloud host's server acceptable for links, so the nonce and sign-on constants are
    // handled rather than dropped.
    PublicEnv::Instance()->SetValue(QStringLiteral("host.cloud_host"), kCloudHost);
    ToastCenter::GetInstance()->ClearHistory();
    // Clears any SDK calls made during SetUp so that later counts of zero or one refer only to the
    // test.
    m_env.Sdk().ClearCalls();
}

void tst_AccountUrlHelper::VerifyLinkDropped()
{
    // Waits for queued work before counting, so a call posted asynchronously would show up instead
    // of passing the zero checks by timing.
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(kNonceOp), 0);
    QCOMPARE(m_env.Sdk().CallCount(kSsoOp), 0);
    QCOMPARE(m_env.Sdk().CallCount(kSetHostOp), 0);
    QCOMPARE(StandIns::Instance().CallCount(kPreMeetingCall), 0);
    QCOMPARE(StandIns::Instance().CallCount(kJoinCall), 0);
    QVERIFY(Helper()->GetPendingUrl().isEmpty());
    QVERIFY(!m_env.Engine()->IsLoginByUser());
    // The engine must still be in its none state: a dropped link may neither start a login nor
    // mark it as started by the user.
    QVERIFY(m_env.Engine()->IsNone());
    // The key must be absent, not merely empty, so even an empty scheme URI written by the helper
    // would fail here.
    QVERIFY(!PublicEnv::Instance()->Contains(QStringLiteral("general.scheme_uri")));
}

// Each row gives the action word, the link, the one SDK op expected (empty means neither nonce nor
// sign-on login), the router call expected, and whether the link is kept under general.scheme_uri.
void tst_AccountUrlHelper::actionIsMatchedInAnyCase_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("sdkOp");
    QTest::addColumn<QString>("routerCall");
    QTest::addColumn<bool>("schemeUriKept");

    const QString joinLink = QStringLiteral("corvane://account.corvane.local/joinmeeting?number=42");
    // The same plain join link with the action in lower case and in capitals must give the same
    // pre-meeting refresh, showing that action matching ignores case.
    QTest::newRow("joinmeeting") << "joinmeeting" << joinLink << QString() << kRefreshPreMeetingCall << false;
    QTest::newRow("JOINMEETING") << "JOINMEETING" << joinLink << QString() << kRefreshPreMeetingCall << false;
    QTest::newRow("JoinMeeting with nonce") << "JoinMeeting" << kNonceLink << kNonceOp << QString() << false;
    QTest::newRow("SsoLogin") << "SsoLogin" << kSsoLink << kSsoOp << QString() << false;
    // A meetingnow link whose host is the action word itself, with no server part, is still kept
    // whole as the scheme URI.
    QTest::newRow("MEETINGNOW") << "MEETINGNOW" << "corvane://meetingnow?topic=x" << QString() << QString() << true;
    // An unknown action word and a missing action both do nothing: no SDK op, no router call,
    // nothing kept.
    QTest::newRow("unknown word") << "openchat" << joinLink << QString() << QString() << false;
    QTest::newRow("no action") << QString() << joinLink << QString() << QString() << false;
}

void tst_AccountUrlHelper::actionIsMatchedInAnyCase()
{
    QFETCH(QString, action);
    QFETCH(QString, link);
    QFETCH(QString, sdkOp);
    QFETCH(QString, routerCall);
    QFETCH(bool, schemeUriKept);

    Helper()->HandleSchemeUrl(QUrl(link), Actions(action));
    m_env.WaitIdle();

    // Exactly the expected op is called once and the other zero times; when sdkOp is empty both
    // must be zero.
    for (const QString& op : {kNonceOp, kSsoOp})
        QCOMPARE(m_env.Sdk().CallCount(op), op == sdkOp ? 1 : 0);
    QCOMPARE(StandIns::Instance().CallCount(kRefreshPreMeetingCall), routerCall == kRefreshPreMeetingCall ? 1 : 0);
    if (routerCall == kRefreshPreMeetingCall) {
        // For a plain join link, the pre-meeting dialog's last call must carry 1 as its first
        // argument, and the refresh call must receive the whole link unchanged.
        QCOMPARE(StandIns::Instance().LastArgs(kPreMeetingCall).value(0).toInt(), 1);
        QCOMPARE(StandIns::Instance().LastArgs(kRefreshPreMeetingCall).value(0).toUrl(), QUrl(link));
    }
    // For rows that keep nothing, the comparison expects an empty string from GetString.
    QCOMPARE(PublicEnv::Instance()->GetString(QStringLiteral("general.scheme_uri")),
             schemeUriKept ? QUrl(link).toString() : QString());
}

void tst_AccountUrlHelper::nonceLinkLogsInThenJoins()
{
    AccountLoginHelper* engine = m_env.Engine();
    // Pointing the engine at another host first shows that the nonce link itself moves the login
    // to the issuing server.
    engine->SetDispatcherHost(QStringLiteral("https://other.corvane.local"));
    // Clears the SetDispatcherHost call made just above, so LastArgs(kSetHostOp) below can only
    // come from handling the link.
    m_env.Sdk().ClearCalls();

    Helper()->HandleSchemeUrl(QUrl(kNonceLink), {QStringLiteral("joinmeeting")});
    m_env.WaitForCalls(kNonceOp, 1);
    QCOMPARE(m_env.Sdk().LastArgs(kNonceOp).value(0).value<std::string>(), std::string("nonce-secret-7"));
    // The login goes to the server that issued the nonce.
    QCOMPARE(engine->GetLoginDispatcherHost(), kCloudHost);
    QCOMPARE(m_env.Sdk().LastArgs(kSetHostOp).value(0).value<std::string>(), kCloudHost.toStdString());
    QVERIFY(engine->IsLoginByUser());
    // The link is held as pending until the login succeeds, and only then is the meeting joined.
    QCOMPARE(Helper()->GetPendingUrl(), QUrl(kNonceLink));
    QVERIFY(m_env.Logged(QStringLiteral("ShowProcessDialog,id:AccountUrlHelper::CheckNonceIdUrl")));
    QVERIFY(m_env.Logged(QStringLiteral("AccAccountUrlHelperount: LoginByNonceId:******")));
    // The join must wait for the login; the nonce call alone does not join.
    QCOMPARE(StandIns::Instance().CallCount(kJoinCall), 0);

    // The join is counted right after the emit with no wait, so the helper reacts to
    // SignalOnLoggedIn within the emit.
    emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
    QCOMPARE(StandIns::Instance().CallCount(kJoinCall), 1);
    // The join receives the meeting number and password taken from the link's query, in that
    // order.
    QCOMPARE(StandIns::Instance().LastArgs(kJoinCall),
             (QVariantList{QStringLiteral("123456789"), QStringLiteral("meeting-pass-7")}));
    // Clearing the pending URL on the first login is what keeps the relogin below from joining a
    // second time.
    QVERIFY(Helper()->GetPendingUrl().isEmpty());
    m_env.WaitIdle();

    // A relogin later joins nothing again.
    emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
    QCOMPARE(StandIns::Instance().CallCount(kJoinCall), 1);
    m_env.WaitIdle();
    // After all queued work, neither the nonce value nor the meeting password may appear anywhere
    // in the captured log.
    QVERIFY(!m_env.Logged(QStringLiteral("nonce-secret-7")));
    QVERIFY(!m_env.Logged(QStringLiteral("meeting-pass-7")));
}

void tst_AccountUrlHelper::failedNonceLoginLeavesNoPendingJoin()
{
    AccountLoginHelper* engine = m_env.Engine();
    // Scripts the nonce op to answer with this error code, which SignalLoginFailed is expected to
    // pass through as its first argument.
    m_env.Sdk().SetAnswer(kNonceOp, 901400);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);

    Helper()->HandleSchemeUrl(QUrl(kNonceLink), {QStringLiteral("joinmeeting")});
    // Polls, because the failure is reported after the scripted answer is delivered
    // asynchronously.
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), 901400);
    QVERIFY(engine->IsNone());
    // A failed nonce login returns the engine to none and also clears the pending link, so no
    // later login can pick it up.
    QVERIFY(Helper()->GetPendingUrl().isEmpty());

    // A later password login does not join the old link's meeting.
    m_env.LogIn();
    // After a successful password login the old link's meeting is still not joined.
    QCOMPARE(StandIns::Instance().CallCount(kJoinCall), 0);
}

void tst_AccountUrlHelper::logoutForgetsPendingJoin()
{
    // The SDK has taken the nonce; the login itself has not finished.
    Helper()->HandleSchemeUrl(QUrl(kNonceLink), {QStringLiteral("joinmeeting")});
    // Waits only until the nonce op is called; the login has not reported success yet.
    m_env.WaitForCalls(kNonceOp, 1);
    QVERIFY(!Helper()->GetPendingUrl().isEmpty());

    // Logging out while the nonce login is in progress must drop the pending link at once.
    m_env.Engine()->Logout();
    QVERIFY(Helper()->GetPendingUrl().isEmpty());
    // A login signal arriving after the logout finds nothing pending, so no join follows.
    emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
    QCOMPARE(StandIns::Instance().CallCount(kJoinCall), 0);
    m_env.WaitIdle();
}

// Both second links point at a different server than the first; the test makes that server
// acceptable through account.production_address, so the rows test refusal during a running nonce
// login rather than a server check.
void tst_AccountUrlHelper::secondLinkDuringNonceLoginKeepsServer_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("link");
    QTest::newRow("second nonce link") << "joinmeeting"
                                       << "corvane://prod.example/joinmeeting?nonceId=nonce-2&number=222";
    QTest::newRow("sign-on link") << "ssologin" << "corvane://prod.example/ssologin?ticket=t-2&domain=cobalt";
}

void tst_AccountUrlHelper::secondLinkDuringNonceLoginKeepsServer()
{
    QFETCH(QString, action);
    QFETCH(QString, link);
    AccountLoginHelper* engine = m_env.Engine();
    // Both servers are trusted; the first nonce login has not been answered yet.
    PublicEnv::Instance()->SetValue(QStringLiteral("account.production_address"), QStringLiteral("https://prod.example"));
    // Holds the nonce answer back, so the first login stays in progress while the second link
    // arrives.
    m_env.Sdk().SetMode(kNonceOp, vorn::ScriptedBackend::AnswerMode::Later);
    Helper()->HandleSchemeUrl(QUrl(kNonceLink), {QStringLiteral("joinmeeting")});
    // Polls until the nonce request is held, which shows the first login has really reached the
    // SDK.
    QTRY_COMPARE(m_env.Sdk().PendingCount(kNonceOp), 1);
    QCOMPARE(engine->GetLoginDispatcherHost(), kCloudHost);
    // From here on, counts reflect only the second link.
    m_env.Sdk().ClearCalls();

    Helper()->HandleSchemeUrl(QUrl(link), {action});
    m_env.Settle();
    // The second link changes neither the dispatcher host nor the SDK: no host switch, no new
    // nonce or sign-on call.
    QCOMPARE(engine->GetLoginDispatcherHost(), kCloudHost);
    QCOMPARE(m_env.Sdk().CallCount(kSetHostOp), 0);
    QCOMPARE(m_env.Sdk().CallCount(kNonceOp), 0);
    QCOMPARE(m_env.Sdk().CallCount(kSsoOp), 0);
    // The first link stays pending, so the second one is neither queued nor allowed to replace it.
    QCOMPARE(Helper()->GetPendingUrl(), QUrl(kNonceLink));

    // The first login ends as it would have: its meeting is joined.
    m_env.Sdk().ReleasePending(kNonceOp);
    m_env.WaitIdle();
    emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
    QCOMPARE(StandIns::Instance().LastArgs(kJoinCall).value(0).toString(), QStringLiteral("123456789"));
    m_env.WaitIdle();
}

// Nonce links that name no server: one has no authority at all, and the short forms put the action
// word where the host would be, in lower case or in capitals.
void tst_AccountUrlHelper::nonceLinkNamingNoServerKeepsDispatcherHost_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("no ://") << "corvane:joinmeeting?nonceId=n-1&number=5";
    QTest::newRow("short form") << "corvane://joinmeeting?nonceId=n-1&number=5";
    QTest::newRow("short form in capitals") << "corvane://JOINMEETING?nonceId=n-1&number=5";
}

void tst_AccountUrlHelper::nonceLinkNamingNoServerKeepsDispatcherHost()
{
    QFETCH(QString, link);
    AccountLoginHelper* engine = m_env.Engine();
    // A host set beforehand must survive, because a link without a server gives no host to switch
    // to.
    engine->SetDispatcherHost(QStringLiteral("https://one.example"));
    m_env.Sdk().ClearCalls();

    Helper()->HandleSchemeUrl(QUrl(link), {QStringLiteral("joinmeeting")});
    m_env.WaitForCalls(kNonceOp, 1);
    // The nonce is still taken from the query and sent, even though no server is named.
    QCOMPARE(m_env.Sdk().LastArgs(kNonceOp).value(0).value<std::string>(), std::string("n-1"));
    QCOMPARE(engine->GetLoginDispatcherHost(), QStringLiteral("https://one.example"));
    // No SetDispatcherHost call at all, not even one repeating the current host.
    QCOMPARE(m_env.Sdk().CallCount(kSetHostOp), 0);
    QCOMPARE(Helper()->GetPendingUrl(), QUrl(link));
}

// agreed says whether the privacy policy is left agreed, multiTalk is the value set for
// meeting.CheckIsInMultiTalk, and oem sets general.enable_oem; in both rows the multi-party talk
// check is expected to drop the link.
void tst_AccountUrlHelper::joinGateDropsLink_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<bool>("multiTalk");
    QTest::addColumn<bool>("oem");
    QTest::addColumn<int>("toastCode");
    QTest::newRow("multi-party talk") << true << true << false << 0;
    // OEM builds skip the agreement, not the talk check.
    QTest::newRow("oem, not agreed, in talk") << false << true << true << 0;
}

void tst_AccountUrlHelper::joinGateDropsLink()
{
    QFETCH(bool, agreed);
    QFETCH(bool, multiTalk);
    QFETCH(bool, oem);
    QFETCH(int, toastCode);
    if (!agreed)
        AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, false);
    StandIns::Instance().SetValue(QStringLiteral("meeting.CheckIsInMultiTalk"), multiTalk);
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_oem"), oem);
    m_env.Sdk().ClearCalls();

    // Sends a nonce link and then a plain join link; both must be dropped, and only the first
    // carries a nonce to discard.
    for (const QString& link : {kNonceLink, QStringLiteral("corvane://account.corvane.local/joinmeeting?number=1")})
        Helper()->HandleSchemeUrl(QUrl(link), {QStringLiteral("joinmeeting")});
    VerifyLinkDropped();
    QCOMPARE(StandIns::Instance().CallCount(kRefreshPreMeetingCall), 0);
    // The refused link's nonce is used up, so that it can not be replayed once the gate opens.
    QCOMPARE(m_env.Sdk().CallCount(kDiscardOp), 1);
    QCOMPARE(m_env.Sdk().LastArgs(kDiscardOp).value(0).value<std::string>(), std::string("nonce-secret-7"));
    const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
    // The toast check runs only for rows with a non-zero code: two toasts, one per link, the last
    // with that code.
    if (toastCode) {
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(toasts.last().nTipCode, toastCode);
    }
}

void tst_AccountUrlHelper::linkWaitsForTheAgreement_data()
{
    // links are sent in order; nonceLogins, joinDialogs and discards are the expected counts once
    // the wait ends, and logLine is text that must then appear in the log.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<int>("nonceLogins");
    QTest::addColumn<int>("joinDialogs");
    QTest::addColumn<int>("discards");
    QTest::addColumn<QString>("logLine");
    const QString joinLink = QStringLiteral("corvane://account.corvane.local/joinmeeting?number=42");
    QTest::newRow("nonce link, agreed") << QStringList{kNonceLink} << true << 1 << 0 << 0
                                        << "the kept joinmeeting link goes on";
    QTest::newRow("join link, agreed") << QStringList{joinLink} << true << 0 << 1 << 0
                                       << "the kept joinmeeting link goes on";
    // The join link replaces the kept nonce link: the nonce is discarded and only the join dialog
    // follows, so no nonce login happens.
    QTest::newRow("newer link replaces the kept one")
        << QStringList{kNonceLink, joinLink} << true << 0 << 1 << 1 << "A newer joinmeeting link replaces";
    // Dropping the kept nonce link without agreeing spends its nonce and starts nothing.
    QTest::newRow("declined") << QStringList{kNonceLink} << false << 0 << 0 << 1
                              << "joinmeeting link dropped: the privacy policy was not agreed.";
}

void tst_AccountUrlHelper::linkWaitsForTheAgreement()
{
    QFETCH(QStringList, links);
    QFETCH(bool, agree);
    QFETCH(int, nonceLogins);
    QFETCH(int, joinDialogs);
    QFETCH(int, discards);
    QFETCH(QString, logLine);
    AgreePrivacyPolicyHelper* agreement = AgreePrivacyPolicyHelper::GetInstance();
    // Starts every row with the policy not agreed, so each link is held rather than handled.
    agreement->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, false);
    m_env.Sdk().ClearCalls();

    for (const QString& link : qAsConst(links))
        Helper()->HandleSchemeUrl(QUrl(link), {QStringLiteral("joinmeeting")});
    // Only the last link is held; a newer link replaces the one kept before it.
    QCOMPARE(Helper()->GetLinkAwaitingAgreement(), QUrl(links.last()));
    QVERIFY(m_env.Logged(QStringLiteral("joinmeeting link kept until the privacy policy is agreed.")));
    // Kept, not refused: no "agree first" toast while the agreement dialog asks.
    QVERIFY(ToastCenter::GetInstance()->LastToasts().isEmpty());
    // Answers that still say "not agreed" keep it waiting.
    agreement->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, false);
    // A short wait gives queued work a chance to run, so the zero counts below show the link is
    // still held and not merely delayed.
    QTest::qWait(10);
    QCOMPARE(m_env.Sdk().CallCount(kNonceOp), 0);
    QCOMPARE(StandIns::Instance().CallCount(kRefreshPreMeetingCall), 0);

    if (agree)
        agreement->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, true);
    else
        Helper()->DropLinkAwaitingAgreement();
    // Polls on the sum first, since either a nonce login or a join dialog may follow depending on
    // the row, and then checks each count after WaitIdle.
    QTRY_COMPARE(m_env.Sdk().CallCount(kNonceOp) + StandIns::Instance().CallCount(kRefreshPreMeetingCall),
                 nonceLogins + joinDialogs);
    m_env.WaitIdle();
    QCOMPARE(m_env.Sdk().CallCount(kNonceOp), nonceLogins);
    QCOMPARE(StandIns::Instance().CallCount(kRefreshPreMeetingCall), joinDialogs);
    QCOMPARE(m_env.Sdk().CallCount(kDiscardOp), discards);
    if (joinDialogs)
        QCOMPARE(StandIns::Instance().LastArgs(kRefreshPreMeetingCall).value(0).toUrl(), QUrl(links.last()));
    QVERIFY(Helper()->GetLinkAwaitingAgreement().isEmpty());
    QVERIFY2(m_env.Logged(logLine), qPrintable(logLine));

    // The home window's own join entry is no link: without the agreement it is refused with the toast.
    agreement->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, false);
    // An empty URL stands for the home window's join entry; unlike a link it is not held, and a
    // toast with this code is shown instead.
    Helper()->HandleJoinMeetingUrl(QUrl());
    QVERIFY(Helper()->GetLinkAwaitingAgreement().isEmpty());
    QVERIFY(!ToastCenter::GetInstance()->LastToasts().isEmpty());
    QCOMPARE(ToastCenter::GetInstance()->LastToasts().last().nTipCode, 902108);
}

void tst_AccountUrlHelper::ssoLinkStartsSignOn()
{
    AccountLoginHelper* engine = m_env.Engine();
    // Starts from another host to show that the sign-on link moves the login to the link's server.
    engine->SetDispatcherHost(QStringLiteral("https://one.example"));
    m_env.Sdk().ClearCalls();

    Helper()->HandleSchemeUrl(QUrl(kSsoLink), {QStringLiteral("ssologin")});
    m_env.WaitForCalls(kSsoOp, 1);
    QCOMPARE(engine->GetLoginDispatcherHost(), kCloudHost);
    // The third-party domain is taken from the link's domain parameter.
    QCOMPARE(engine->GetThirdPartyDomain(), QStringLiteral("cobalt"));
    const auto nodes = m_env.Sdk().LastArgs(kSsoOp).value(0).value<std::vector<Node>>();
    // The three query items arrive as three Nodes in the link's order; the middle one, the
    // account, is not checked here.
    QCOMPARE(nodes.size(), size_t(3));
    QCOMPARE(nodes.at(0).name, std::string("ticket"));
    QCOMPARE(nodes.at(0).value, std::string("ticket-secret-7"));
    QCOMPARE(nodes.at(2).name, std::string("domain"));
    QCOMPARE(nodes.at(2).value, std::string("cobalt"));
    // The parameter log line masks the ticket but shows the account and domain in clear.
    QVERIFY(m_env.Logged(QStringLiteral("[LoginWidget::SSOLogin][params] ticket:******.  account:alice.  domain:cobalt.  ")));
    QVERIFY(m_env.Logged(QStringLiteral("ShowProcessDialog,id:AccountUrlHelper::SsologinLogin")));
    m_env.WaitIdle();
    // The ticket value must not appear anywhere in the log once all work has finished.
    QVERIFY(!m_env.Logged(QStringLiteral("ticket-secret-7")));
}

// Three situations that must block a sign-on link, each with the log line it is expected to
// produce; logging in and being logged in share one message.
void tst_AccountUrlHelper::ssoLinkIgnoredUnlessLoggedOutAndIdle_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("in a meeting") << "meeting" << "Ignore ssologin because of in meeting";
    QTest::newRow("while logging in") << "logon" << "Ignore ssologin because of not in login none";
    QTest::newRow("logged in") << "logged" << "Ignore ssologin because of not in login none";
}

void tst_AccountUrlHelper::ssoLinkIgnoredUnlessLoggedOutAndIdle()
{
    QFETCH(QString, situation);
    QFETCH(QString, logLine);
    AccountLoginHelper* engine = m_env.Engine();
    if (situation == QLatin1String("meeting")) {
        // Being in a meeting is simulated through the router value only, with the login state left
        // at none.
        StandIns::Instance().SetValue(QStringLiteral("meeting.IsInMeeting"), true);
    } else {
        // Starts a phone-password login; for the logged row the login signal then completes it,
        // otherwise it stays in progress.
        QVERIFY(engine->Login(QStringLiteral("u"), QStringLiteral("p"), AccountLoginHelper::PhonePassword, QString(),
                              QString(), false));
        if (situation == QLatin1String("logged"))
            emit GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
        m_env.WaitIdle();
    }
    // Host and state are recorded after setup, so the checks below show that the ignored link
    // changed neither.
    const QString hostBefore = engine->GetLoginDispatcherHost();
    const int32_t stateBefore = engine->GetLoginState();
    m_env.Sdk().ClearCalls();

    Helper()->HandleSchemeUrl(QUrl(kSsoLink), {QStringLiteral("ssologin")});
    m_env.WaitIdle();
    QVERIFY(m_env.Logged(logLine));
    QCOMPARE(m_env.Sdk().CallCount(kSsoOp), 0);
    QCOMPARE(m_env.Sdk().CallCount(kSetHostOp), 0);
    QCOMPARE(engine->GetLoginDispatcherHost(), hostBefore);
    QCOMPARE(engine->GetLoginState(), stateBefore);
}

void tst_AccountUrlHelper::meetingNowIsKeptOnlyWhenLoggedOut_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("logged out") << false;
    QTest::newRow("logged in") << true;
}

// A meetingnow link is stored in general.scheme_uri only while logged out; logged in, it is not
// stored, and in neither case does it join a meeting.
void tst_AccountUrlHelper::meetingNowIsKeptOnlyWhenLoggedOut()
{
    QFETCH(bool, loggedIn);
    if (loggedIn)
        m_env.LogIn();
    const QUrl link(QStringLiteral("corvane://account.corvane.local/meetingnow?topic=Weekly%20call"));
    Helper()->HandleSchemeUrl(link, {QStringLiteral("meetingnow")});
    // Checked right after the call with no wait, so the key is written synchronously.
    QCOMPARE(PublicEnv::Instance()->GetString(QStringLiteral("general.scheme_uri")),
             loggedIn ? QString() : link.toString());
    QCOMPARE(StandIns::Instance().CallCount(kJoinCall), 0);
}

// key and value set an optional configuration entry before IsTrustedServer is asked about server;
// an empty key tests the defaults from init alone.
void tst_AccountUrlHelper::trustedServers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("trusted");

    QTest::newRow("default cloud host") << QString() << QString() << "account.corvane.local" << true;
    // Host comparison ignores case.
    QTest::newRow("host in capitals") << QString() << QString() << "ACCOUNT.Corvane.Local" << true;
    // Port 443 counts the same as no port for the https cloud host, while any other port is
    // refused.
    QTest::newRow("host with its default port") << QString() << QString() << "account.corvane.local:443" << true;
    QTest::newRow("host with another port") << QString() << QString() << "account.corvane.local:8443" << false;
    // A name that merely starts with the accepted host, or puts it before an at sign, does not
    // match.
    QTest::newRow("longer name") << QString() << QString() << "account.corvane.local.evil.example" << false;
    QTest::newRow("credentials before the host") << QString() << QString() << "account.corvane.local@evil.example"
                                                  << false;
    QTest::newRow("other host") << QString() << QString() << "evil.example" << false;
    QTest::newRow("meeting-server host") << "host.zms_host" << "https://zms.corvane.local" << "zms.corvane.local"
                                         << true;
    QTest::newRow("production address") << "account.production_address" << "https://prod.example"
                                         << "prod.example" << true;
    // A configured address with an explicit port accepts that host and port.
    QTest::newRow("pre-production address") << "account.pre_production_address" << "https://pre.example:8443"
                                             << "pre.example:8443" << true;
    // The list is comma-separated with spaces around entries; each entry is a host with an
    // optional port.
    QTest::newRow("listed host") << "account.trusted_link_hosts" << "a.example, b.example:9443" << "b.example:9443"
                                 << true;
    // A listed host with a port also accepts the bare host, yet a different explicit port is
    // refused in the next row.
    QTest::newRow("listed host without port") << "account.trusted_link_hosts" << "a.example, b.example:9443"
                                             << "b.example" << true;
    QTest::newRow("listed host, wrong port") << "account.trusted_link_hosts" << "b.example:9443" << "b.example:1"
                                             << false;
    // A list of only blanks and commas adds no host.
    QTest::newRow("empty list") << "account.trusted_link_hosts" << " , " << "evil.example" << false;
}

void tst_AccountUrlHelper::trustedServers()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, server);
    QFETCH(bool, trusted);
    if (!key.isEmpty())
        PublicEnv::Instance()->SetValue(key, value);
    QCOMPARE(Helper()->IsTrustedServer(server), trusted);
}

void tst_AccountUrlHelper::overlongMeetingNowLinkIsNotKept()
{
    // The topic alone is kMaxKeptLinkBytes long, so the whole link, with its scheme, host and path
    // added, is longer than the limit; for a limit of N, the URL has N plus the prefix length
    // characters and is refused.
    const QString topic(SchemeLink::kMaxKeptLinkBytes, QLatin1Char('t'));
    Helper()->HandleSchemeUrl(QUrl(QStringLiteral("corvane://account.corvane.local/meetingnow?topic=") + topic),
                              {QStringLiteral("meetingnow")});
    VerifyLinkDropped();
    // The log line names the cause; only its start is matched, since the rest depends on the
    // link's length.
    QVERIFY(m_env.Logged(QStringLiteral("Ignore meetingnow: the link has")));
}

// Untrusted server forms for each action: an unrelated host, a longer look-alike name, credentials
// before an at sign, and the right host on another port.
void tst_AccountUrlHelper::untrustedLinkServerIsDropped_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("link");
    QTest::newRow("nonce link") << "joinmeeting" << "corvane://evil.example/joinmeeting?nonceId=n-9&number=1";
    QTest::newRow("nonce link, look-alike") << "joinmeeting"
                                            << "corvane://account.corvane.local.evil.example/joinmeeting?nonceId=n-9";
    QTest::newRow("nonce link, credentials") << "joinmeeting"
                                             << "corvane://account.corvane.local@evil.example/joinmeeting?nonceId=n-9";
    QTest::newRow("nonce link, other port") << "joinmeeting"
                                            << "corvane://account.corvane.local:8443/joinmeeting?nonceId=n-9";
    QTest::newRow("sso link") << "ssologin" << "corvane://evil.example/ssologin?ticket=t-9&domain=cobalt";
    QTest::newRow("meetingnow link") << "meetingnow" << "corvane://evil.example/meetingnow?topic=x";
    QTest::newRow("meetingnow link, credentials") << "meetingnow"
                                                  << "corvane://account.corvane.local@evil.example/meetingnow?topic=x";
}

void tst_AccountUrlHelper::untrustedLinkServerIsDropped()
{
    QFETCH(QString, action);
    QFETCH(QString, link);
    const QString hostBefore = m_env.Engine()->GetLoginDispatcherHost();

    Helper()->HandleSchemeUrl(QUrl(link), {action});
    VerifyLinkDropped();
    // The nonce of a server the client does not use goes nowhere, not even to be spent.
    QCOMPARE(m_env.Sdk().CallCount(kDiscardOp), 0);
    QCOMPARE(m_env.Engine()->GetLoginDispatcherHost(), hostBefore);
    QVERIFY(m_env.Logged(QStringLiteral("Ignore %1 because the link's server [").arg(action)));
    const QList<_ShowTipInfo> toasts = ToastCenter::GetInstance()->LastToasts();
    // Exactly one toast, whose text must equal the translated string for the untrusted-link
    // message.
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().strText, zvTranslateMgr::Tr(QStringLiteral("account.Link from an untrusted server ignored")));
}

// The malformed row uses an unclosed bracket in the host, which QUrl treats as invalid; the empty
// row passes a default QUrl; the sign-on rows lack a query or have only a bare question mark.
void tst_AccountUrlHelper::badLinksChangeNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("malformed") << "joinmeeting" << QUrl(QStringLiteral("corvane://[bad/joinmeeting?nonceId=n-2"))
                               << "the link is malformed";
    QTest::newRow("empty") << "ssologin" << QUrl() << "the link is malformed";
    QTest::newRow("sso without query") << "ssologin" << QUrl(QStringLiteral("corvane://account.corvane.local/ssologin"))
                                       << "Ignore ssologin: the link carries no sign-on result.";
    QTest::newRow("sso with empty query") << "ssologin"
                                          << QUrl(QStringLiteral("corvane://account.corvane.local/ssologin?"))
                                          << "Ignore ssologin: the link carries no sign-on result.";
}

void tst_AccountUrlHelper::badLinksChangeNothing()
{
    QFETCH(QString, action);
    QFETCH(QUrl, url);
    QFETCH(QString, logLine);
    const QString hostBefore = m_env.Engine()->GetLoginDispatcherHost();

    Helper()->HandleSchemeUrl(url, {action});
    VerifyLinkDropped();
    QCOMPARE(m_env.Engine()->GetLoginDispatcherHost(), hostBefore);
    QVERIFY(m_env.Logged(logLine));
    // Even the nonce of the malformed link must not reach the log.
    QVERIFY(!m_env.Logged(QStringLiteral("n-2")));
}

// Each row gives a URL, query keys whose values stay in clear, and the expected text: every other
// query value becomes six asterisks, user info is removed, and a fragment is masked as well.
void tst_AccountUrlHelper::maskedUrlText_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("clearKeys");
    QTest::addColumn<QString>("masked");
    QTest::newRow("query values") << "https://scan.example/qr?ticket=abc&x=1" << QStringList()
                                  << "https://scan.example/qr?ticket=******&x=******";
    QTest::newRow("clear key") << "corvane://h/joinmeeting?nonceId=n&number=42" << QStringList{"number"}
                               << "corvane://h/joinmeeting?nonceId=******&number=42";
    QTest::newRow("user info and fragment") << "https://u:pw@h/p#frag" << QStringList()
                                            << "https://h/p#******";
    // A URL with no query, user info or fragment comes back unchanged, and an empty one gives
    // empty text.
    QTest::newRow("no query") << "https://h/p" << QStringList() << "https://h/p";
    QTest::newRow("empty") << QString() << QStringList() << QString();
}

void tst_AccountUrlHelper::maskedUrlText()
{
    QFETCH(QString, url);
    QFETCH(QStringList, clearKeys);
    QFETCH(QString, masked);
    QCOMPARE(AccountUrlHelper::MaskedUrlText(QUrl(url), clearKeys), masked);
}

// The login state in which the nonce link arrives, stored as an int so it can be compared with
// GetLoginState.
void tst_AccountUrlHelper::nonceLinkWhileLoggedInOrLoggingIn_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("logged in: joins as the signed-in user") << int(AccountLoginHelper::Logged);
    QTest::newRow("login running: refused") << int(AccountLoginHelper::Logon);
}

void tst_AccountUrlHelper::nonceLinkWhileLoggedInOrLoggingIn()
{
    QFETCH(int, state);
    AccountLoginHelper* engine = m_env.Engine();
    if (state == AccountLoginHelper::Logged) {
        m_env.LogIn();
    } else {
        // Holds the password login's answer, so the engine stays in the logging-in state while the
        // link arrives.
        m_env.Sdk().SetMode(QStringLiteral("Login"), vorn::ScriptedBackend::AnswerMode::Later);
        QVERIFY(engine->Login(QStringLiteral("user"), QStringLiteral("pw"), AccountLoginHelper::PhonePassword,
                              QString(), QString(), false));
    }
    const QString before = engine->GetLoginDispatcherHost();
    // Clears earlier calls and toasts, so the counts below reflect only the link.
    m_env.Sdk().ClearCalls();
    ToastCenter::GetInstance()->ClearHistory();

    Helper()->HandleSchemeUrl(QUrl(kNonceLink), Actions(QStringLiteral("joinmeeting")));
    // Settles queued work before the zero counts, so a delayed nonce login or host switch would
    // still be seen.
    testsupport::Settle();
    QCOMPARE(m_env.Sdk().CallCount(kNonceOp), 0);
    QCOMPARE(m_env.Sdk().CallCount(kSetHostOp), 0);
    QCOMPARE(engine->GetLoginState(), state);
    QCOMPARE(engine->GetLoginDispatcherHost(), before);
    // In both states the link is not kept pending, since no nonce login starts.
    QVERIFY(Helper()->GetPendingUrl().isEmpty());
    // Ignored or refused, the nonce is spent either way.
    m_env.WaitForCalls(kDiscardOp, 1);
    QCOMPARE(m_env.Sdk().LastArgs(kDiscardOp).value(0).value<std::string>(), std::string("nonce-secret-7"));
    if (state == AccountLoginHelper::Logged) {
        QCOMPARE(StandIns::Instance().CallCount(kPreMeetingCall), 1);
        const QUrl joined = StandIns::Instance().LastArgs(kRefreshPreMeetingCall).value(0).toUrl();
        // When logged in, the join still goes through the pre-meeting path, with the link's
        // meeting number in the refresh URL's query.
        QCOMPARE(QUrlQuery(joined).queryItemValue(QStringLiteral("number")), QStringLiteral("123456789"));
        // The nonce is not handed on.
        QVERIFY(!joined.toString().contains(QLatin1String("nonce")));
        QVERIFY(m_env.Logged(QStringLiteral("joining as the signed-in user")));
    } else {
        QCOMPARE(StandIns::Instance().CallCount(kPreMeetingCall), 0);
        // While a login is running, the link is refused with exactly one toast.
        QCOMPARE(ToastCenter::GetInstance()->LastToasts().size(), 1);
        QVERIFY(m_env.Logged(QStringLiteral("Ignore joinmeeting link with nonce: a login is running.")));
        // Releases the held login answer and waits, so that the held request does not leak into
        // the next test.
        m_env.Sdk().ReleasePending(QStringLiteral("Login"));
        m_env.WaitIdle();
    }
}

// Runs every private slot as a test with its data rows; the moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_AccountUrlHelper)
#include "tst_accounturlhelper.moc"
