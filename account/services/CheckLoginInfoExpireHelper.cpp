/*
 * Tracks the last moment a signed-in user showed activity and logs the user out once that moment
 * is older than the configured period. Activity signals (input presses, login and logout) go to
 * OnActivity, which starts the judger only when it is idle. The judger's SignalJudgeAction then
 * lands in OnJudgeAction, which restamps the time and restarts the periodic check while a user is
 * logged in, or stops the check otherwise. OnCheckTimeout compares Now() with that stamp and hands
 * off to Expire. InitModule must run before any of this, since the timer, judger and input watch
 * are created and connected there; an m_nLoginInfoTimeStamp of -1 means no session is being timed.
 */
#include "services/CheckLoginInfoExpireHelper.h"

#include "services/UserInputWatch.h"

#include "login/AccountLoginHelper.h"

#include "ui_base/async/CJugderUpdate.h"
#include "ui_base/log/LogWrapperManager.h"
#include "vorn/profile.h"
#include "zv_router/talk_hub.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace {

const char kTag[] = "CheckLoginInfoExpireHelper";
// Passed unchanged to receivers of signalLoginInfoExpired.
constexpr int kExpiredNoticeCode = 131127;

} // namespace

void CheckLoginInfoExpireHelper::InitModule()
{
    ZV_LOG(8, kTag, "CheckLoginInfoExpireHelper::InitModule");
    // Children are created only once, so a second InitModule reuses them, while the stamp and
    // period are reset on every call.
    if (!m_pCheckTimer)
        m_pCheckTimer = new QTimer(this);
    if (!m_pJudger)
        m_pJudger = new CJugderUpdate(m_nJudgeTimeMs, this);
    if (!m_pInputWatch)
        m_pInputWatch = new UserInputWatch(this);
    m_nLoginInfoTimeStamp = -1;
    m_nExpirePeriod = kDefaultExpirePeriodSec;

    QCoreApplication* pQAppInstance = QCoreApplication::instance();
    // Without an application object the module stays inert: nothing is connected and the timer
    // never starts.
    if (!pQAppInstance) {
        ZV_LOG(4, kTag, "Check Login Info Expire Helper init failed,pQAppInstance is nulllptr!");
        return;
    }

    m_pInputWatch->Start();
    // UniqueConnection keeps repeated InitModule calls from delivering each signal more than once.
    connect(m_pInputWatch, &UserInputWatch::SignalPress, this, &CheckLoginInfoExpireHelper::OnActivity,
            Qt::UniqueConnection);
    m_pCheckTimer->setSingleShot(false);
    m_pCheckTimer->setInterval(m_nCheckIntervalMs);
    m_pJudger->SetJudgeTime(m_nJudgeTimeMs);

    connect(m_pCheckTimer, &QTimer::timeout, this, &CheckLoginInfoExpireHelper::OnCheckTimeout,
            Qt::UniqueConnection);
    connect(m_pJudger, &CJugderUpdate::SignalJudgeAction, this, &CheckLoginInfoExpireHelper::OnJudgeAction,
            Qt::UniqueConnection);
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalLoginSuccessed, this, &CheckLoginInfoExpireHelper::OnActivity,
            Qt::UniqueConnection);
    connect(pLogin, &AccountLoginHelper::SignalLogoutDone, this, &CheckLoginInfoExpireHelper::OnActivity,
            Qt::UniqueConnection);
    // A logout goes to two slots: OnActivity, through the debouncer, and OnLogoutDone, which stops
    // the check without waiting for the judger.
    connect(pLogin, &AccountLoginHelper::SignalLogoutDone, this, &CheckLoginInfoExpireHelper::OnLogoutDone,
            Qt::UniqueConnection);

    const std::string key = "account.credential_expired_time";
    const vorn::Response<int32_t> response = vorn::profile::GetIntProfile(key);
    ZV_LOG(8, kTag,
           "Check Login Info Expire Helper get LoginInfoExpireTime profile:key[{}], bizCode[{}], message[{}].", key,
           response.code, response.message);
    // The profile value is taken as seconds, because OnCheckTimeout compares it with differences
    // of Now(). On any failure the 1209600-second (14-day) default stays.
    if (response.code == vorn::kSuccessCode)
        m_nExpirePeriod = static_cast<qint64>(response.data);
}

void CheckLoginInfoExpireHelper::UninitModule()
{
    ZV_LOG(8, kTag, "CheckLoginInfoExpireHelper::UninitModule");
    if (m_pCheckTimer)
        m_pCheckTimer->stop();
    if (m_pInputWatch)
        m_pInputWatch->Stop();
}

void CheckLoginInfoExpireHelper::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void CheckLoginInfoExpireHelper::SetIntervals(int checkIntervalMs, int judgeTimeMs)
{
    m_nCheckIntervalMs = checkIntervalMs;
    m_nJudgeTimeMs = judgeTimeMs;
    // The values are stored for a later InitModule and are also applied to objects that already
    // exist.
    if (m_pCheckTimer)
        m_pCheckTimer->setInterval(checkIntervalMs);
    if (m_pJudger)
        m_pJudger->SetJudgeTime(judgeTimeMs);
}

bool CheckLoginInfoExpireHelper::IsCheckTimerActive() const
{
    return m_pCheckTimer && m_pCheckTimer->isActive();
}

void CheckLoginInfoExpireHelper::OnActivity()
{
    // While a judging period is open, further activity is dropped, so the stamp is renewed at most
    // once per period (300000 ms by default).
    if (m_pJudger && !m_pJudger->IsInJudging())
        m_pJudger->startJudge();
}

void CheckLoginInfoExpireHelper::OnJudgeAction()
{
    if (AccountLoginHelper::GetInstance()->GetLoginState() == AccountLoginHelper::Logged) {
        ZV_LOG(8, kTag, "Check Login Info Expire Helper timer start.");
        // start() restarts an active timer, so the next check comes a full interval after the
        // latest activity.
        m_pCheckTimer->start();
        m_nLoginInfoTimeStamp = Now();
        return;
    }
    // Reached when no user is logged in; the stamp is cleared only when the timer was running.
    if (m_pCheckTimer->isActive()) {
        ZV_LOG(8, kTag, "Check Login Info Expire Helper timer stop.");
        m_pCheckTimer->stop();
        m_nLoginInfoTimeStamp = -1;
    }
}

void CheckLoginInfoExpireHelper::OnLogoutDone()
{
    // Not left to the debouncer: a click just before the logout has its judging period open, and the
    // logout's own activity step would be swallowed by it.
    if (!m_pCheckTimer || !m_pCheckTimer->isActive())
        return;
    ZV_LOG(8, kTag, "Check Login Info Expire Helper timer stop.");
    m_pCheckTimer->stop();
    m_nLoginInfoTimeStamp = -1;
}

void CheckLoginInfoExpireHelper::OnCheckTimeout()
{
    if (m_nLoginInfoTimeStamp == -1) {
        ZV_LOG(4, kTag, "Check Login Info Expire m_nLoginInfoTimeStamp is invaild!");
        return;
    }
    // With a stamp of 1000 and the default period, expiry happens at the first check where Now()
    // is 1210600 or later. With hourly checks, the logout can come up to one interval after that
    // moment.
    if (Now() - m_nLoginInfoTimeStamp >= m_nExpirePeriod) {
        Expire();
        return;
    }
    ZV_LOG(8, kTag, "Check Login Info Expire no expired,contine check.");
}

void CheckLoginInfoExpireHelper::Expire()
{
    if (!AccountLoginHelper::HasInstance() || !AccountLoginHelper::GetInstance()->IsLogged()) {
        // A logout got here before the debouncer stopped the check.
        ZV_LOG(8, kTag, "Check Login Info Expire Helper ignore expiry: nobody is logged in.");
        m_pCheckTimer->stop();
        m_nLoginInfoTimeStamp = -1;
        return;
    }
    // During a call the stamp is left as it is, so each following check tries again until the call
    // ends.
    if (zv_router::talk_hub::IsInTalking().value) {
        ZV_LOG(8, kTag, "Check Login Info Expire Helper ignore logout because of in talking.");
        return;
    }
    ZV_LOG(8, kTag, "Check Login Info Expire Helper logout.");
    AccountLoginHelper::GetInstance()->Logout();
    emit signalLoginInfoExpired(kExpiredNoticeCode);
}

qint64 CheckLoginInfoExpireHelper::Now() const
{
    // An installed clock replaces wall time in every comparison, which lets tests jump past the
    // period.
    if (m_clock)
        return m_clock();
    return QDateTime::currentSecsSinceEpoch();
}
