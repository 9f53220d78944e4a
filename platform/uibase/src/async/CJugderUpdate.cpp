/*
 * A single-shot timer that emits SignalJudgeAction once its interval passes after startJudge;
 * stopJudge cancels a pending emission.
 */
#include "ui_base/async/CJugderUpdate.h"

CJugderUpdate::CJugderUpdate(int judgeTimeMs, QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(judgeTimeMs);
    connect(&m_timer, &QTimer::timeout, this, &CJugderUpdate::SignalJudgeAction);
}

void CJugderUpdate::startJudge()
{
    // Repeat calls while a run is pending keep the first deadline rather than postponing it.
    if (!m_timer.isActive())
        m_timer.start();
}

bool CJugderUpdate::IsInJudging() const
{
    return m_timer.isActive();
}

void CJugderUpdate::stopJudge()
{
    m_timer.stop();
}

void CJugderUpdate::SetJudgeTime(int ms)
{
    m_timer.setInterval(ms);
}

int CJugderUpdate::JudgeTime() const
{
    return m_timer.interval();
}
