/*
 * Runs the task from MakeWorkerTask on a shared pool of at most four threads each time a judger
 * fires; Finish reopens the object for the next run and may delete it, and a process-wide counter
 * tracks live instances.
 */
#include "ui_base/async/CWerrCallRetBase.h"

#include "ui_base/async/CJugderUpdate.h"

#include <QRunnable>
#include <QThreadPool>

namespace {
std::atomic_int g_liveCount{0};
}

CWerrCallRetBase::CWerrCallRetBase(QObject* receiver) : QObject(receiver), m_receiver(receiver)
{
    ++g_liveCount;
}

CWerrCallRetBase::~CWerrCallRetBase()
{
    --g_liveCount;
}

void CWerrCallRetBase::ListenJudgerSignal(CJugderUpdate* judger)
{
    if (!judger)
        return;
    // UniqueConnection keeps repeated listening on one judger from running StartTouchData twice
    // per signal.
    connect(judger, &CJugderUpdate::SignalJudgeAction, this, &CWerrCallRetBase::StartTouchData,
            Qt::UniqueConnection);
    judger->startJudge();
}

void CWerrCallRetBase::StartTouchData()
{
    // A trigger that arrives while a task runs is dropped until Finish clears the flag.
    if (m_bRunning)
        return;
    m_bRunning = true;
    TaskPool()->start(QRunnable::create(MakeWorkerTask()));
}

void CWerrCallRetBase::Finish()
{
    m_bRunning = false;
    emit SignalTaskFinished();
    if (m_bForceDeleteLater)
        deleteLater();
}

QThreadPool* CWerrCallRetBase::TaskPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(4);
        return p;
    }();
    return pool;
}

int CWerrCallRetBase::LiveCount()
{
    return g_liveCount.load();
}
