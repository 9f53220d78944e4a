#pragma once

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

#include <QtGlobal>

#include <functional>

class CJugderUpdate;
class QTimer;
class UserInputWatch;

// Signs out a user who has not pressed a mouse button (or touched the screen) in the client for the period
// set in the SDK profile ("account.credential_expired_time", 14 days by default). Presses (UserInputWatch
// sees them), logins and logouts restart the inactivity clock at most once per judging period; an hourly
// check logs out and shows the forced-logout notice, except during a call. A logout stops the clock at once.
class CheckLoginInfoExpireHelper : public CUILogicModuleBase, public ModuleSingleton<CheckLoginInfoExpireHelper>
{
    Q_OBJECT
    friend class ModuleSingleton<CheckLoginInfoExpireHelper>;

public:
    static constexpr int kCheckIntervalMs = 3600000;
    static constexpr int kJudgeTimeMs = 300000;
    static constexpr qint64 kDefaultExpirePeriodSec = 1209600;

    void InitModule() override;
    void UninitModule() override;

    // Seconds since 1970-01-01 UTC; replaceable so that tests can move time.
    using Clock = std::function<qint64()>;
    void SetClock(Clock clock);
    // Intervals of the hourly check and the activity debouncer; replaceable so that tests need not wait.
    void SetIntervals(int checkIntervalMs, int judgeTimeMs);

    qint64 GetLoginInfoTimeStamp() const { return m_nLoginInfoTimeStamp; }
    qint64 GetExpirePeriod() const { return m_nExpirePeriod; }
    bool IsCheckTimerActive() const;

signals:
    // The user was signed out for inactivity; the window manager shows the notice for `nCode`.
    void signalLoginInfoExpired(int nCode);

public slots:
    void OnActivity();

private slots:
    void OnJudgeAction();
    void OnLogoutDone();
    void OnCheckTimeout();

private:
    CheckLoginInfoExpireHelper() = default;

    void Expire();
    qint64 Now() const;

    QTimer* m_pCheckTimer = nullptr;
    CJugderUpdate* m_pJudger = nullptr;
    UserInputWatch* m_pInputWatch = nullptr;
    qint64 m_nLoginInfoTimeStamp = -1;
    qint64 m_nExpirePeriod = kDefaultExpirePeriodSec;
    Clock m_clock;
    int m_nCheckIntervalMs = kCheckIntervalMs;
    int m_nJudgeTimeMs = kJudgeTimeMs;
};
