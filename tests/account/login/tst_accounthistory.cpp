/*
 * Qt Test cases for how AccountLoginHelper loads, filters and keeps saved account history, driven
 * through the scripted SDK backend that AccountTestEnv provides. Each test sets modes, answers and
 * payloads per operation name, then drives the engine. It then checks engine state, emitted
 * signals, backend call counts and arguments, and log lines. init and cleanup give every test
 * function and every data row a fresh environment.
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
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

using namespace vorn::grand_account;
using vorn::SdkAnswer;
using Mode = vorn::ScriptedBackend::AnswerMode;
using testsupport::CommonRecord;
using testsupport::ThirdPartyRecord;

namespace {

// Operation names as QStrings, the keys the scripted backend uses for modes, payloads, answers,
// call counts and last arguments.
const QString kGetAutoLogin = QString(vorn::op::grand_account::GetAutoLogin);
const QString kGetLogoutFlag = QString(vorn::op::grand_account::GetLogoutFlag);
const QString kGetCommon = QString(vorn::op::grand_account::GetAccountHistoryByType);
const QString kGetThirdParty = QString(vorn::op::grand_account::GetThirdPartyAccountHistory);
const QString kCheckAndDoAutoLogin = QString(vorn::op::grand_account::CheckAndDoAutoLogin);
const QString kDelAccountHistory = QString(vorn::op::grand_account::DelAccountHistory);
const QString kClearThirdParty = QString(vorn::op::grand_account::ClearAllThirdPartyAccountHistory);
const QString kSetAutoLogin = QString(vorn::op::grand_account::SetAutoLogin);

// Collects each record's dispatcherHost in list order, so one comparison checks both which records
// remain and their order.
QStringList HostsOf(const QList<AccountHistoryParam>& records)
{
    QStringList hosts;
    for (const AccountHistoryParam& record : records)
        hosts.append(QString::fromStdString(record.dispatcherHost));
    return hosts;
}

QStringList HostsOf(const QList<ThirdPartyAccountHistoryParam>& records)
{
    QStringList hosts;
    for (const ThirdPartyAccountHistoryParam& record : records)
        hosts.append(QString::fromStdString(record.dispatcherHost));
    return hosts;
}

} // namespace

class tst_AccountHistory : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void loadDecidesOnceWhateverTheAnswerOrder_data();
    void loadDecidesOnceWhateverTheAnswerOrder();
    void loadAfterFailedAnswersKeepsLists();
    void defaultServerChoice_data();
    void defaultServerChoice();
    void commonRecordsOnLoad_data();
    void commonRecordsOnLoad();
    void enterpriseRecordsOnLoad_data();
    void enterpriseRecordsOnLoad();
    void autoLoginStartsOnlyWhenAllowed_data();
    void autoLoginStartsOnlyWhenAllowed();
    void autoLoginAnswer_data();
    void autoLoginAnswer();
    void lastLoginType_data();
    void lastLoginType();
    void setAutoLoginFollowsRequest_data();
    void setAutoLoginFollowsRequest();
    void delAccountHistoryRemovesMatchingRecords();
    void ssoAccountHistorys();

private:
    // The environment gives access to the engine and the scripted backend, and it is rebuilt for
    // each test.
    testsupport::AccountTestEnv m_env;
};

// Produces all 24 orders of the four loading answers. The list is sorted first because
// std::next_permutation walks from the smallest arrangement and returns false when it wraps back
// around. Each row is named by its joined order.
void tst_AccountHistory::loadDecidesOnceWhateverTheAnswerOrder_data()
{
    QTest::addColumn<QStringList>("order");
    QStringList ops{kGetAutoLogin, kGetCommon, kGetLogoutFlag, kGetThirdParty};
    std::sort(ops.begin(), ops.end());
    do {
        QTest::newRow(qPrintable(ops.join(QLatin1Char(',')))) << ops;
    } while (std::next_permutation(ops.begin(), ops.end()));
}

void tst_AccountHistory::loadDecidesOnceWhateverTheAnswerOrder()
{
    QFETCH(QStringList, order);
    AccountLoginHelper* engine = m_env.Engine();
    for (const QString& op : order)
        m_env.Sdk().SetMode(op, Mode::Later);
    m_env.Sdk().SetPayload(kGetCommon,
                           QVariant::fromValue(std::vector<AccountHistoryParam>{CommonRecord("u", "h", 1)}));
    QSignalSpy done(engine, &AccountLoginHelper::SignalLoadHistorysDone);
    QSignalSpy eventDone(Account::GetInstance(), &Account::signalAccountEventDone);

    engine->InitAccountHistorys();
    // Requests are issued asynchronously, so this waits until all four are queued; the flag then
    // counts the answers still outstanding.
    QTRY_COMPARE(m_env.Sdk().PendingCount(), 4);
    QCOMPARE(engine->GetLoadAccountHistoryDataFlag(), 4);
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(done.count(), 0);
        QCOMPARE(m_env.Sdk().ReleasePending(order.at(i)), 1);
        // After the i-th release (counting from 0) the flag is 3 - i; the third release, for
        // example, leaves 1.
        QTRY_COMPARE(engine->GetLoadAccountHistoryDataFlag(), 3 - i);
    }
    QCOMPARE(done.count(), 1);
    QCOMPARE(eventDone.count(), 1);
    QCOMPARE(engine->GetCommonHistorys().size(), 1);
    m_env.WaitIdle();
    // Checked again after the event loop is idle, to catch a second done signal arriving late.
    QCOMPARE(done.count(), 1);
}

void tst_AccountHistory::loadAfterFailedAnswersKeepsLists()
{
    AccountLoginHelper* engine = m_env.Engine();
    // Marking the login as by the user keeps the first load, which has the switch on and last type
    // 1, from starting an auto-login.
    engine->SetLoginByUser();
    m_env.LoadHistory({CommonRecord("u", "h", 1)}, {ThirdPartyRecord("t", "h", 1)}, true, 1);

    for (const QString& op : {kGetAutoLogin, kGetCommon, kGetLogoutFlag, kGetThirdParty})
        m_env.Sdk().SetAnswer(op, 900500, "unavailable");
    QSignalSpy done(engine, &AccountLoginHelper::SignalLoadHistorysDone);
    engine->InitAccountHistorys();
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(engine->GetLoadAccountHistoryDataFlag(), 0);
    QCOMPARE(engine->GetCommonHistorys().size(), 1);
    QCOMPARE(engine->GetThirdPartyHistorys().size(), 1);
    QVERIFY(engine->IsAutoLogin());
    QCOMPARE(engine->GetLastLoginType(), 1);
    QVERIFY(m_env.Logged(QStringLiteral("GetAccountHistoryByType failed[900500 unavailable]!")));
}

void tst_AccountHistory::defaultServerChoice_data()
{
    QTest::addColumn<QString>("sdkHost");
    QTest::addColumn<int>("zmsVersion");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("sdkSets");
    QTest::newRow("cloud default") << QString() << 0 << QStringLiteral("https://cloud.example") << 1;
    QTest::newRow("meeting server default") << QString() << 1 << QStringLiteral("https://zms.example") << 1;
    QTest::newRow("scheme only counts as none") << QStringLiteral("https:") << 0
                                                << QStringLiteral("https://cloud.example") << 1;
    QTest::newRow("kept from the sdk") << QStringLiteral("https://saved.example:8443") << 0
                                       << QStringLiteral("https://saved.example:8443") << 0;
}

void tst_AccountHistory::defaultServerChoice()
{
    QFETCH(QString, sdkHost);
    QFETCH(int, zmsVersion);
    QFETCH(QString, expected);
    QFETCH(int, sdkSets);
    PublicEnv* env = PublicEnv::Instance();
    env->SetValue(QStringLiteral("host.cloud_host"), QStringLiteral("cloud.example"));
    env->SetValue(QStringLiteral("host.zms_host"), QStringLiteral("zms.example"));
    env->SetValue(QStringLiteral("general.zms_version_app"), zmsVersion);
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::GetDispatcherHost), QVariant::fromValue(sdkHost.toStdString()));
    QSignalSpy changed(m_env.Engine(), &AccountLoginHelper::SignalDispatcherHostChanged);

    m_env.LoadHistory({}, {});
    QCOMPARE(m_env.Engine()->GetLoginDispatcherHost(), expected);
    // The engine calls SetDispatcherHost and emits the change signal only when it picked a
    // default, so both counts equal sdkSets.
    QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::SetDispatcherHost)), sdkSets);
    QCOMPARE(changed.count(), sdkSets);
}

// Three records sit on the old, other and new hosts. In production, old is rewritten to new only
// when both texts are set. In the test build, old is kept, and the record on the after-change host
// is removed and deleted in the SDK once.
void tst_AccountHistory::commonRecordsOnLoad_data()
{
    QTest::addColumn<bool>("testVersion");
    QTest::addColumn<QString>("needChange");
    QTest::addColumn<QString>("afterChange");
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<int>("deleted");
    const QString oldHost = QStringLiteral("https://old.example");
    const QString newHost = QStringLiteral("https://new.example");
    const QString other = QStringLiteral("https://other.example");
    QTest::newRow("production rewrites the old server")
        << false << oldHost << newHost << QStringList{newHost, other, newHost} << 0;
    QTest::newRow("production needs both texts") << false << oldHost << QString() << QStringList{oldHost, other, newHost}
                                                 << 0;
    QTest::newRow("test build deletes the new server's accounts")
        << true << oldHost << newHost << QStringList{oldHost, other} << 1;
}

void tst_AccountHistory::commonRecordsOnLoad()
{
    QFETCH(bool, testVersion);
    QFETCH(QString, needChange);
    QFETCH(QString, afterChange);
    QFETCH(QStringList, hosts);
    QFETCH(int, deleted);
    PublicEnv* env = PublicEnv::Instance();
    env->SetValue(QStringLiteral("host.test_version"), testVersion);
    env->SetValue(QStringLiteral("account.need_change_dispatcher_host"), needChange);
    env->SetValue(QStringLiteral("account.after_change_dispatcher_host"), afterChange);
    const AccountHistoryParam sms = CommonRecord("sms", "https://old.example", 3, ACCOUNT_TYPE_SMS_CODE);
    m_env.LoadHistory({sms, CommonRecord("b", "https://other.example", 2),
                       CommonRecord("c", "https://new.example", 1)},
                      {});

    const QList<AccountHistoryParam> records = m_env.Engine()->GetCommonHistorys();
    QCOMPARE(HostsOf(records), hosts);
    // The SDK's copy is not rewritten, and a saved SMS account never keeps its credential.
    QCOMPARE(m_env.Sdk().CallCount(QString(vorn::op::grand_account::SetAccountHistory)), 0);
    // The SMS-code record loses its tokenAlgorithm, while the ordinary record keeps the credential
    // value its helper stored.
    QCOMPARE(records.first().username, std::string("sms"));
    QVERIFY(records.first().tokenAlgorithm.empty());
    QCOMPARE(records.at(1).tokenAlgorithm, std::string("stored-credential"));
    m_env.WaitForCalls(kDelAccountHistory, deleted);
    if (deleted)
        QCOMPARE(m_env.Sdk().LastArgs(kDelAccountHistory).value(0).value<AccountHistoryParam>().username,
                 std::string("c"));
}

// In production, enterprise records are rewritten from the need-change host to the after-change
// host. In the test build, if the first record sits on the after-change host, the whole
// third-party history is cleared in the SDK and the previous list survives.
void tst_AccountHistory::enterpriseRecordsOnLoad_data()
{
    QTest::addColumn<bool>("testVersion");
    QTest::addColumn<QString>("needChange");
    QTest::addColumn<QString>("afterChange");
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<int>("cleared");
    const QString oldHost = QStringLiteral("https://old.example");
    const QString newHost = QStringLiteral("https://new.example");
    QTest::newRow("production rewrites the old server")
        << false << oldHost << newHost << QStringList{newHost, newHost} << 0;
    QTest::newRow("production without texts changes nothing")
        << false << QString() << QString() << QStringList{oldHost, newHost} << 0;
    QTest::newRow("test build keeps other servers") << true << oldHost << QStringLiteral("https://gone.example")
                                                    << QStringList{oldHost, newHost} << 0;
    QTest::newRow("test build clears when the first is on the new server")
        << true << QString() << oldHost << QStringList{QStringLiteral("kept")} << 1;
}

void tst_AccountHistory::enterpriseRecordsOnLoad()
{
    QFETCH(bool, testVersion);
    QFETCH(QString, needChange);
    QFETCH(QString, afterChange);
    QFETCH(QStringList, hosts);
    QFETCH(int, cleared);
    AccountLoginHelper* engine = m_env.Engine();
    // Loaded before the configuration is set, so this record becomes the list kept when the later
    // load triggers a clear.
    m_env.LoadHistory({}, {ThirdPartyRecord("kept", "kept", 1)});
    PublicEnv* env = PublicEnv::Instance();
    env->SetValue(QStringLiteral("host.test_version"), testVersion);
    env->SetValue(QStringLiteral("account.need_change_dispatcher_host"), needChange);
    env->SetValue(QStringLiteral("account.after_change_dispatcher_host"), afterChange);
    m_env.LoadHistory({}, {ThirdPartyRecord("a", "https://old.example", 2),
                           ThirdPartyRecord("b", "https://new.example", 1)});

    QCOMPARE(HostsOf(engine->GetThirdPartyHistorys()), hosts);
    m_env.WaitForCalls(kClearThirdParty, cleared);
}

// Auto-login starts only when all of these hold: the switch is on; there is something to log in
// with, meaning a nonzero last-run type or a saved account; the user has not already logged in
// this run; and no privacy alert is pending.
void tst_AccountHistory::autoLoginStartsOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<int>("lastLoginType");
    QTest::addColumn<bool>("withHistory");
    QTest::addColumn<bool>("loginByUser");
    QTest::addColumn<bool>("agreementPending");
    QTest::addColumn<bool>("starts");
    QTest::newRow("allowed by last run") << true << 1 << false << false << false << true;
    QTest::newRow("allowed by saved account") << true << 0 << true << false << false << true;
    QTest::newRow("switch off") << false << 1 << true << false << false << false;
    QTest::newRow("nothing to log in with") << true << 0 << false << false << false << false;
    QTest::newRow("user already logged in this run") << true << 1 << true << true << false << false;
    QTest::newRow("agreement dialog due") << true << 1 << true << false << true << false;
}

void tst_AccountHistory::autoLoginStartsOnlyWhenAllowed()
{
    QFETCH(bool, switchOn);
    QFETCH(int, lastLoginType);
    QFETCH(bool, withHistory);
    QFETCH(bool, loginByUser);
    QFETCH(bool, agreementPending);
    QFETCH(bool, starts);
    AccountLoginHelper* engine = m_env.Engine();
    if (loginByUser)
        engine->SetLoginByUser();
    if (agreementPending)
        m_env.Sdk().SetPayload(QString(vorn::op::grand_account::IsPrivacyPolicyNeedAlert), true);
    QSignalSpy eventDone(Account::GetInstance(), &Account::signalAccountEventDone);
    m_env.Sdk().SetPayload(kCheckAndDoAutoLogin, true);

    std::vector<AccountHistoryParam> history;
    if (withHistory)
        history.push_back(CommonRecord("u", "h", 1));
    m_env.LoadHistory(history, {}, switchOn, lastLoginType);

    m_env.WaitForCalls(kCheckAndDoAutoLogin, starts ? 1 : 0);
    QCOMPARE(engine->IsLogon(), starts);
    // When auto-login starts, no account-event-done signal is sent yet; when it is skipped,
    // exactly one is.
    QCOMPARE(eventDone.count(), starts ? 0 : 1);
    if (starts)
        QVERIFY(engine->IsLoginByUser());
}

// Maps the SDK's code and started payload to the login state and failure signal. A success code
// that started nothing counts as failure. Codes 901055 and 902018 leave the state at Logon without
// a failure.
void tst_AccountHistory::autoLoginAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<bool>("failed");
    QTest::newRow("started") << 900200 << true << int(AccountLoginHelper::Logon) << false;
    QTest::newRow("nothing to start") << 900200 << false << int(AccountLoginHelper::None) << true;
    QTest::newRow("refused") << 901003 << false << int(AccountLoginHelper::None) << true;
    QTest::newRow("ignored") << 901055 << false << int(AccountLoginHelper::Logon) << false;
    QTest::newRow("cancelled") << 902018 << false << int(AccountLoginHelper::Logon) << false;
}

void tst_AccountHistory::autoLoginAnswer()
{
    QFETCH(int, code);
    QFETCH(bool, started);
    QFETCH(int, stateAfter);
    QFETCH(bool, failed);
    AccountLoginHelper* engine = m_env.Engine();
    m_env.Sdk().SetAnswer(kCheckAndDoAutoLogin, code, "", QVariant::fromValue(started));
    QSignalSpy failure(engine, &AccountLoginHelper::SignalLoginFailed);

    m_env.LoadHistory({}, {}, true, 1);
    m_env.WaitForCalls(kCheckAndDoAutoLogin, 1);
    m_env.WaitIdle();
    QCOMPARE(engine->GetLoginState(), stateAfter);
    QCOMPARE(failure.count(), failed ? 1 : 0);
    if (failed)
        QCOMPARE(failure.first().first().toInt(), code);

    // Only the first login of a run may be automatic.
    if (engine->IsNone()) {
        // A later history refresh after falling back to None must not call CheckAndDoAutoLogin
        // again.
        engine->UpdateAccountHistorys();
        m_env.WaitIdle();
        QCOMPARE(m_env.Sdk().CallCount(kCheckAndDoAutoLogin), 1);
    }
}

// A nonzero last-run type wins. Otherwise the newest times are compared: an enterprise time that
// is newer or equal gives 2, and a newer common time gives 1. A time of -1 counts as unset, so -1
// against 3 gives 2, and no usable record gives 0.
void tst_AccountHistory::lastLoginType_data()
{
    QTest::addColumn<int>("fromLastRun");
    QTest::addColumn<qint64>("commonTime");
    QTest::addColumn<qint64>("thirdPartyTime");
    QTest::addColumn<int>("expected");
    const qint64 none = -2; // no record at all
    QTest::newRow("last run wins") << 2 << qint64(9) << qint64(1) << 2;
    QTest::newRow("enterprise newer") << 0 << qint64(5) << qint64(7) << 2;
    QTest::newRow("common newer") << 0 << qint64(7) << qint64(5) << 1;
    QTest::newRow("same time") << 0 << qint64(5) << qint64(5) << 2;
    QTest::newRow("only common") << 0 << qint64(5) << none << 1;
    QTest::newRow("only enterprise") << 0 << none << qint64(7) << 2;
    QTest::newRow("no records") << 0 << none << none << 0;
    QTest::newRow("times not set") << 0 << qint64(-1) << qint64(-1) << 0;
    QTest::newRow("common time not set") << 0 << qint64(-1) << qint64(3) << 2;
}

void tst_AccountHistory::lastLoginType()
{
    QFETCH(int, fromLastRun);
    QFETCH(qint64, commonTime);
    QFETCH(qint64, thirdPartyTime);
    QFETCH(int, expected);
    std::vector<AccountHistoryParam> common;
    if (commonTime != -2)
        common.push_back(CommonRecord("u", "h", commonTime));
    std::vector<ThirdPartyAccountHistoryParam> thirdParty;
    if (thirdPartyTime != -2)
        thirdParty.push_back(ThirdPartyRecord("t", "h", thirdPartyTime));
    // The switch is off, so no auto-login starts and changes the state under test.
    m_env.LoadHistory(common, thirdParty, false, fromLastRun);
    QCOMPARE(m_env.Engine()->GetLastLoginType(), expected);
}

void tst_AccountHistory::setAutoLoginFollowsRequest_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<int>("sdkCode");
    QTest::newRow("on") << true << 900200;
    QTest::newRow("off, sdk refuses") << false << 900500;
}

void tst_AccountHistory::setAutoLoginFollowsRequest()
{
    QFETCH(bool, value);
    QFETCH(int, sdkCode);
    AccountLoginHelper* engine = m_env.Engine();
    // The switch starts opposite to the requested value, so the single change signal reflects a
    // real change.
    m_env.LoadHistory({}, {}, !value, 0);
    m_env.Sdk().SetAnswer(kSetAutoLogin, sdkCode, "answer");
    m_env.Sdk().SetAnswer(QString(vorn::op::grand_account::SetPasswordRecord), sdkCode, "answer");
    QSignalSpy changed(engine, &AccountLoginHelper::SignalAutoLoginStateChanged);

    engine->SetAutoLogin(value);
    // The engine's flag and the signal change at once, before the SDK answers, and the flag stays
    // as requested even when the SDK refuses. SetPasswordRecord receives true in both cases.
    QCOMPARE(engine->IsAutoLogin(), value);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_env.Sdk().LastArgs(QString(vorn::op::grand_account::SetPasswordRecord)).value(0).toBool(), true);
    m_env.WaitForCalls(kSetAutoLogin, 1);
    QCOMPARE(m_env.Sdk().LastArgs(kSetAutoLogin).value(0).toBool(), value);
    m_env.WaitIdle();
    QCOMPARE(engine->IsAutoLogin(), value);
    QCOMPARE(m_env.Logged(QStringLiteral("SetAutoLogin failed,nCode[900500 answer]!")), sdkCode != 900200);
}

void tst_AccountHistory::delAccountHistoryRemovesMatchingRecords()
{
    AccountLoginHelper* engine = m_env.Engine();
    const AccountHistoryParam first = CommonRecord("u", "https://one.example", 5);
    const AccountHistoryParam sameButOtherServer = CommonRecord("u", "https://two.example", 5);
    const AccountHistoryParam sameButOtherTime = CommonRecord("u", "https://one.example", 6);
    // Both copies of first match on username, host and time, and both are removed. The two
    // near-duplicates stay in their original order, and the SDK gets one delete for the one
    // requested record.
    m_env.LoadHistory({first, sameButOtherServer, sameButOtherTime, first}, {});

    engine->DelAccountHistory({first});
    QCOMPARE(HostsOf(engine->GetCommonHistorys()),
             (QStringList{QStringLiteral("https://two.example"), QStringLiteral("https://one.example"),
                          QStringLiteral("https://one.example")}));
    // Identifies the surviving one.example record at index 1 as the one with time 6.
    QCOMPARE(engine->GetCommonHistorys().at(1).lastLoginTime, int64_t(6));
    m_env.WaitForCalls(kDelAccountHistory, 1);
}

void tst_AccountHistory::ssoAccountHistorys()
{
    // Only records with ACCOUNT_TYPE_SSO are returned, in their original order.
    m_env.LoadHistory({CommonRecord("a", "h", 3, ACCOUNT_TYPE_SSO), CommonRecord("b", "h", 2),
                       CommonRecord("c", "h", 1, ACCOUNT_TYPE_SSO)},
                      {});
    const QList<AccountHistoryParam> sso = m_env.Engine()->GetSsoAccountHistorys();
    QCOMPARE(sso.size(), 2);
    QCOMPARE(sso.at(0).username, std::string("a"));
    QCOMPARE(sso.at(1).username, std::string("c"));
}

// The class with Q_OBJECT lives in this .cpp, so its moc output must be included here.
QTEST_MAIN(tst_AccountHistory)
#include "tst_accounthistory.moc"
