/*
 * Tests the login-info expiry helper by driving it with a test clock and short timer intervals
 * instead of real time. Each test calls Start, which scripts the profile answer and creates the
 * singleton. It then usually calls LogIn, which reads that singleton back and waits for the check
 * timer. Advancing m_now by hand moves the helper's notion of time. Mouse and key events sent to a
 * plain QObject play the user's activity. The results are read from captured log lines, SDK call
 * counts, the login timestamp and whether the check timer is running.
 */
#include "AccountTestEnv.h"
#include "vorn/Operations.h"
#include "SignedIn.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "services/OemShmHandler.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QtTest>
#include <QWheelEvent>

namespace {

// Operation names as the scripted SDK records them, so tests can set answers and count calls by
// the same key.
const QString kProfile = QString(vorn::op::profile::GetIntProfile);
const QString kLogout = QString(vorn::op::grand_account::Logout);
// Log texts counted to tell timer restarts, checks that found no expiry, and checks skipped during
// a call.
const QString kTimerStart = QStringLiteral("Check Login Info Expire Helper timer start.");
const QString kNoExpired = QStringLiteral("Check Login Info Expire no expired,contine check.");
const QString kInTalking = QStringLiteral("Check Login Info Expire Helper ignore logout because of in talking.");
// The judging period is how long a burst of clicks is gathered before the timestamp updates. The
// check interval is how often expiry is tested. Both are in milliseconds and kept small so QTRY
// waits finish quickly.
constexpr int kJudgeMs = 60;
constexpr int kCheckMs = 25;
// Starting clock value. The clock counts seconds: the profile period 3600 is crossed by adding
// 3600 to m_now, and the 14-day default is 14 × 86400 = 1209600.
constexpr qint64 kStart = 1700000000;

// The target is an unrelated QObject, so these tests rely on the helper seeing presses delivered
// to any object. sendEvent delivers synchronously, before the next line runs.
void Press(QObject* target)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

} // namespace

class tst_CheckLoginInfoExpireHelper : public QObject
{
    Q_OBJECT

private slots:
    // init resets the fake clock to kStart, so timestamps compared across tests start from the
    // same value.
    void init();
    void cleanup() { m_env.TearDown(); }

    void periodFromProfile_data();
    void periodFromProfile();
    void logoutAfterPeriodWithoutActivity();
    void clicksRefreshAtMostOncePerJudgingPeriod();
    void expirySkippedDuringCall();
    void nonPositivePeriodExpiresAtFirstCheck_data();
    void nonPositivePeriodExpiresAtFirstCheck();
    void onlyMousePressCounts_data();
    void onlyMousePressCounts();
    void logoutStopsClock();
    void logoutRightAfterClickStopsClockAtOnce();
    void expiryCheckBeforeDebouncerAfterLogoutDoesNothing();

private:
    // Creates the module with fast intervals and the test clock; the profile answers `period` (or fails).
    CheckLoginInfoExpireHelper* Start(int32_t profileCode, int32_t period);
    // Logs in and waits until the login has started the clock.
    void LogIn();

    // The privacy policy stays unanswered.
    testsupport::AccountTestEnv m_env{testsupport::AccountTestEnv::Options{false}};
    // Value returned by the clock lambda installed in Start. It changes only when a test adds to
    // it.
    qint64 m_now = kStart;
    QObject m_target;
};

void tst_CheckLoginInfoExpireHelper::init()
{
    m_env.SetUp();
    m_now = kStart;
}

// Clock and intervals are set before InitModule, and the profile answer is scripted first, because
// the tests expect InitModule to read the expire period from the profile.
CheckLoginInfoExpireHelper* tst_CheckLoginInfoExpireHelper::Start(int32_t profileCode, int32_t period)
{
    m_env.Sdk().SetAnswer(kProfile, profileCode, "profile answer", QVariant::fromValue(period));
    auto* helper = CheckLoginInfoExpireHelper::CreateInstance();
    helper->SetClock([this] { return m_now; });
    helper->SetIntervals(kCheckMs, kJudgeMs);
    helper->InitModule();
    return helper;
}

// The timer start is awaited with QTRY because the login notification may reach the helper
// asynchronously. After it, the timestamp equals the clock at login.
void tst_CheckLoginInfoExpireHelper::LogIn()
{
    testsupport::NotifyLoggedIn();
    auto* helper = CheckLoginInfoExpireHelper::GetInstance();
    QTRY_VERIFY(helper->IsCheckTimerActive());
    QCOMPARE(helper->GetLoginInfoTimeStamp(), m_now);
}

// The first row's value is taken as the period. In the failed row the profile value 3600 is
// ignored and the default of 1209600 seconds (14 days) stays.
void tst_CheckLoginInfoExpireHelper::periodFromProfile_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<qint64>("period");
    QTest::newRow("profile value") << 900200 << 3600 << qint64(3600);
    QTest::newRow("failed read keeps 14 days") << 900500 << 3600 << qint64(1209600);
}

// Besides the period, checks the profile key that was requested and the bizCode in the log. It
// also checks that reading the period alone leaves the clock off, with timestamp -1, until someone
// logs in.
void tst_CheckLoginInfoExpireHelper::periodFromProfile()
{
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(qint64, period);
    auto* helper = Start(code, value);
    QCOMPARE(helper->GetExpirePeriod(), period);
    QCOMPARE(m_env.Sdk().LastArgs(kProfile).value(0).value<std::string>(), std::string("account.credential_expired_time"));
    QVERIFY(m_env.Logged(QStringLiteral("LoginInfoExpireTime profile:key[account.credential_expired_time], bizCode[%1]")
                             .arg(code)));
    QCOMPARE(helper->GetLoginInfoTimeStamp(), qint64(-1));
    QVERIFY(!helper->IsCheckTimerActive());
}

// At 3599 of 3600 seconds, waiting for one more "no expired" log proves a check ran without
// logging out. Adding one more second, so elapsed equals the period, is enough to expire. Expiry
// logs out and shows the KickOffDialog pop.
void tst_CheckLoginInfoExpireHelper::logoutAfterPeriodWithoutActivity()
{
    Start(900200, 3600);
    LogIn();

    m_now += 3599;
    const int checks = m_env.CountLogged(kNoExpired);
    QTRY_VERIFY(m_env.CountLogged(kNoExpired) > checks);
    QCOMPARE(m_env.Sdk().CallCount(kLogout), 0);

    m_now += 1;
    QTRY_VERIFY(m_env.Sdk().CallCount(kLogout) >= 1);
    QVERIFY(m_env.Logged(QStringLiteral("Check Login Info Expire Helper logout.")));
    QVERIFY(ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("KickOffDialog")));
}

// Each round makes 20 presses, one clock second apart. In round one the first click is at
// kStart+100 and the clock ends at kStart+120. Exactly one timer restart follows, with a timestamp
// of at least kStart+120, so the update reflects the end of the burst. A further wait of two
// judging periods adds no extra restart.
void tst_CheckLoginInfoExpireHelper::clicksRefreshAtMostOncePerJudgingPeriod()
{
    auto* helper = Start(900200, 3600);
    LogIn();
    QCOMPARE(m_env.CountLogged(kTimerStart), 1);

    for (int round = 1; round <= 2; ++round) {
        m_now += 100;
        const qint64 firstClick = m_now;
        for (int i = 0; i < 20; ++i) {
            Press(&m_target);
            m_now += 1;
        }
        // One update for the whole burst, taken when the judging period ends.
        QTRY_COMPARE(m_env.CountLogged(kTimerStart), 1 + round);
        QVERIFY(helper->GetLoginInfoTimeStamp() >= firstClick + 20);
        QTest::qWait(2 * kJudgeMs);
        QCOMPARE(m_env.CountLogged(kTimerStart), 1 + round);
    }
}

void tst_CheckLoginInfoExpireHelper::expirySkippedDuringCall()
{
    auto* helper = Start(900200, 3600);
    LogIn();
    zv_router::StandIns::Instance().SetValue(QStringLiteral("talk_hub.IsInTalking"), true);

    m_now += 7200;
    QTRY_VERIFY(m_env.CountLogged(kInTalking) >= 2);
    QCOMPARE(m_env.Sdk().CallCount(kLogout), 0);
    QVERIFY(helper->IsCheckTimerActive());
    QCOMPARE(testsupport::AccountTestEnv::Engine()->GetLoginState(), int32_t(AccountLoginHelper::Logged));

    zv_router::StandIns::Instance().SetValue(QStringLiteral("talk_hub.IsInTalking"), false);
    QTRY_VERIFY(m_env.Sdk().CallCount(kLogout) >= 1);
}

void tst_CheckLoginInfoExpireHelper::nonPositivePeriodExpiresAtFirstCheck_data()
{
    QTest::addColumn<int>("period");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -30;
}

// A zero or negative period expires at the first check after login, which never reaches the "no
// expired, continue" branch.
void tst_CheckLoginInfoExpireHelper::nonPositivePeriodExpiresAtFirstCheck()
{
    QFETCH(int, period);
    Start(900200, period);
    LogIn();
    QTRY_VERIFY(m_env.Sdk().CallCount(kLogout) >= 1);
    QCOMPARE(m_env.CountLogged(kNoExpired), 0);
}

void tst_CheckLoginInfoExpireHelper::onlyMousePressCounts_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("key press") << int(QEvent::KeyPress);
    QTest::newRow("key release") << int(QEvent::KeyRelease);
    QTest::newRow("mouse move") << int(QEvent::MouseMove);
    QTest::newRow("mouse release") << int(QEvent::MouseButtonRelease);
    QTest::newRow("wheel") << int(QEvent::Wheel);
}

// Five events of one kind are sent 600 seconds after login. After three judging periods the
// timestamp is unchanged. A single press then moves it to the current clock, which shows the
// events were seen but ignored.
void tst_CheckLoginInfoExpireHelper::onlyMousePressCounts()
{
    QFETCH(int, kind);
    auto* helper = Start(900200, 3600);
    LogIn();
    const qint64 stamp = helper->GetLoginInfoTimeStamp();
    m_now += 600;

    for (int i = 0; i < 5; ++i) {
        switch (kind) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            QKeyEvent key(QEvent::Type(kind), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&m_target, &key);
            break;
        }
        case QEvent::Wheel: {
            QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&m_target, &wheel);
            break;
        }
        default: {
            QMouseEvent mouse(QEvent::Type(kind), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&m_target, &mouse);
            break;
        }
        }
    }
    QTest::qWait(3 * kJudgeMs);
    QCOMPARE(helper->GetLoginInfoTimeStamp(), stamp);

    Press(&m_target);
    QTRY_COMPARE(helper->GetLoginInfoTimeStamp(), m_now);
}

// Logout stops the timer and resets the timestamp to -1. A press afterwards, while signed out,
// must not restart the clock even after its judging period would have ended.
void tst_CheckLoginInfoExpireHelper::logoutStopsClock()
{
    auto* helper = Start(900200, 3600);
    LogIn();
    testsupport::NotifyLoggedOut();
    QTRY_VERIFY(!helper->IsCheckTimerActive());
    QCOMPARE(helper->GetLoginInfoTimeStamp(), qint64(-1));
    QVERIFY(m_env.Logged(QStringLiteral("Check Login Info Expire Helper timer stop.")));

    // Clicks while nobody is signed in leave the clock off.
    Press(&m_target);
    QTest::qWait(3 * kJudgeMs);
    QVERIFY(!helper->IsCheckTimerActive());
}

// Both checks after the logout run without QTRY, so the stop must happen inside NotifyLoggedOut
// even while a click's judging period is pending.
void tst_CheckLoginInfoExpireHelper::logoutRightAfterClickStopsClockAtOnce()
{
    auto* helper = Start(900200, 3600);
    LogIn();
    // The click opens a judging period, which swallows the logout's own activity step.
    Press(&m_target);
    testsupport::NotifyLoggedOut();
    QVERIFY(!helper->IsCheckTimerActive());
    QCOMPARE(helper->GetLoginInfoTimeStamp(), qint64(-1));

    // Neither the end of that period nor the hours after it bring the clock back.
    QTest::qWait(3 * kJudgeMs);
    QVERIFY(!helper->IsCheckTimerActive());
    QCOMPARE(m_env.Sdk().CallCount(kLogout), 0);
}

// ClearCalls makes the later counts reflect only what happens after the logout. Adding 3600
// seconds would expire the login if a check still ran. Waiting four check intervals gives such a
// check the chance, and none of logout, CancelLogin or the kick-off dialog may follow.
void tst_CheckLoginInfoExpireHelper::expiryCheckBeforeDebouncerAfterLogoutDoesNothing()
{
    auto* helper = Start(900200, 3600);
    LogIn();
    // The debouncer takes its time; the logout stops the hourly check without waiting for it.
    helper->SetIntervals(kCheckMs, 60 * 1000);
    m_env.Sdk().ClearCalls();
    testsupport::NotifyLoggedOut();
    m_now += 3600;

    QVERIFY(!helper->IsCheckTimerActive());
    QTest::qWait(4 * kCheckMs);
    QVERIFY(!helper->IsCheckTimerActive());
    QVERIFY(!m_env.Logged(QStringLiteral("Check Login Info Expire Helper logout.")));
    QCOMPARE(m_env.Sdk().CallCount(kLogout), 0);
    QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("CancelLogin")), 0);
    QVERIFY(!ModalPopMgr::GetInstance()->IsPopExist(0, QStringLiteral("KickOffDialog")));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp file.
QTEST_MAIN(tst_CheckLoginInfoExpireHelper)
#include "tst_checklogininfoexpirehelper.moc"
