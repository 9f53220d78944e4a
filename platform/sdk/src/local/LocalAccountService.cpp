/*
 * Runs the local account service on a thread of its own and gives the client calls that reach the
 * core there. The constructor moves a LocalServiceCore to that thread and queues its start. After
 * that, each call either queues work for the core (Invoke, the sink setters) or blocks until the
 * core has run it (RunOnService for the control and query calls). Only the answer delay lives on
 * this side, in an atomic that each Invoke reads once.
 */
#include "vorn/LocalAccountService.h"

#include "LocalServiceCore.h"

#include "vorn/MetaTypes.h"

#include <QDir>
#include <QThread>

#include <cstdio>

namespace vorn {

namespace {

// This is the default code sink. A target holding '@' is taken for an e-mail address and any other
// target for a phone, so a masked address gives a line starting "E-mail code for". The line is
// flushed at once so it shows even when stdout is buffered.
void PrintCode(const QString& maskedTarget, const QString& code)
{
    // Deliberately stdout and not the log: the code is a secret the log must never hold.
    const QString channel = maskedTarget.contains(QLatin1Char('@')) ? QStringLiteral("E-mail code for")
                                                                   : QStringLiteral("SMS code for");
    const QByteArray line = QStringLiteral("%1 %2: %3\n").arg(channel, maskedTarget, code).toUtf8();
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
}

} // namespace

LocalAccountService::LocalAccountService(const QString& dataFolder, const QString& demoAccountsPath)
    : m_strDataFolder(QDir(dataFolder).absolutePath())
    , m_pThread(new QThread)
    , m_pCore(new local::LocalServiceCore(m_strDataFolder, demoAccountsPath))
{
    // The data folder was made absolute once above, and that same path is handed to the core.
    RegisterMetaTypes();
    m_pThread->setObjectName(QStringLiteral("LocalAccountService"));
    // The default sink is set before the core leaves this thread, while nothing else can reach the
    // core yet.
    m_pCore->SetCodeSink(&PrintCode);
    // The core is moved before the thread starts, so every queued call and the deleteLater below
    // run on the service thread.
    m_pCore->moveToThread(m_pThread.get());
    // The core dies on its own thread, after the loop has stopped.
    QObject::connect(m_pThread.get(), &QThread::finished, m_pCore, &QObject::deleteLater);
    m_pThread->start();
    // Opening the store runs while the client builds its windows; every later request is queued behind it. A
    // new store reaches the disk once the start-up requests are answered (LocalAccountStore::IsSetupPending).
    local::LocalServiceCore* core = m_pCore;
    // The schedule is copied into the lambda. Start runs first and the default scan schedule right
    // after it, both queued ahead of any request made once construction returns.
    local::LocalScanSession::Schedule schedule;
    schedule.scannedAfterMs = kDefaultScanScannedAfterMs;
    schedule.confirmedAfterMs = kDefaultScanConfirmedAfterMs;
    schedule.expireAfterMs = kDefaultScanExpireAfterMs;
    QMetaObject::invokeMethod(
        m_pCore,
        [core, schedule]() {
            core->Start();
            core->SetScanSchedule(schedule);
        },
        Qt::QueuedConnection);
}

LocalAccountService::~LocalAccountService()
{
    local::LocalServiceCore* core = m_pCore;
    // Shutdown runs blocking on the service thread while its loop still turns. Only after it has
    // run is the loop stopped and joined.
    RunOnService([core]() { core->Shutdown(); });
    m_pThread->quit();
    m_pThread->wait();
}

void LocalAccountService::SetClock(std::function<qint64()> clock)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService([core, clock]() { core->SetClock(clock); });
}

// Blocks the caller until the core has run its key wait, FinishSetup and a second key wait, in
// that order, on the service thread.
void LocalAccountService::WaitUntilReady()
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService([core]() {
        core->WaitForKey();
        core->FinishSetup();
        core->WaitForKey();
    });
}

void LocalAccountService::SetSavedAccountsAwaySink(NoticeSink sink)
{
    local::LocalServiceCore* core = m_pCore;
    // Queued: the caller is usually building its window and need not wait for the service.
    QMetaObject::invokeMethod(
        core, [core, sink]() { core->SetSavedAccountsAwaySink(sink); }, Qt::QueuedConnection);
}

void LocalAccountService::RunOnService(const std::function<void()>& task)
{
    // On the service thread the task runs inline, because a blocking queued call to one's own
    // thread would never return. From any other thread the caller waits until the core has run the
    // task.
    if (QThread::currentThread() == m_pThread.get()) {
        task();
        return;
    }
    QMetaObject::invokeMethod(m_pCore, task, Qt::BlockingQueuedConnection);
}

void LocalAccountService::SetAnswerDelay(int ms)
{
    // A negative delay is stored as 0, which makes the core answer without a timer.
    m_nAnswerDelayMs.store(qMax(0, ms));
}

int LocalAccountService::AnswerDelay() const
{
    return m_nAnswerDelayMs.load();
}

void LocalAccountService::SetCodeSink(CodeSink sink)
{
    local::LocalServiceCore* core = m_pCore;
    // A null sink puts PrintCode back.
    if (!sink)
        sink = &PrintCode;
    RunOnService([core, sink]() { core->SetCodeSink(sink); });
}

QString LocalAccountService::StorePath() const
{
    return QDir(m_strDataFolder).filePath(QStringLiteral("local_account_service.sqlite"));
}

void LocalAccountService::KickOffline(int32_t code)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService([core, code]() { core->KickOffline(code); });
}

void LocalAccountService::ChangePrivacyPolicy()
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService([core]() { core->ChangePrivacyPolicy(); });
}

void LocalAccountService::FailRelogin(int32_t code, bool endSession)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService([core, code, endSession]() { core->FailRelogin(code, endSession); });
}

void LocalAccountService::ChangeUserInfo(int32_t code)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService([core, code]() { core->ChangeUserInfo(code); });
}

void LocalAccountService::SetScanSchedule(int scannedAfterMs, int confirmedAfterMs, int expireAfterMs)
{
    local::LocalServiceCore* core = m_pCore;
    local::LocalScanSession::Schedule schedule;
    schedule.scannedAfterMs = scannedAfterMs;
    schedule.confirmedAfterMs = confirmedAfterMs;
    schedule.expireAfterMs = expireAfterMs;
    RunOnService([core, schedule]() { core->SetScanSchedule(schedule); });
}

void LocalAccountService::SetScanIdentities(int count)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService([core, count]() { core->SetScanIdentities(count); });
}

QString LocalAccountService::MakeNonceLink(const QString& number)
{
    local::LocalServiceCore* core = m_pCore;
    QString link;
    // Capturing number and link by reference holds only because RunOnService returns after the
    // task has run.
    RunOnService([core, &number, &link]() { link = core->MakeNonceLink(number); });
    return link;
}

void LocalAccountService::Invoke(const QString& op, const QVariantList& args, Completion done)
{
    local::LocalServiceCore* core = m_pCore;
    // The delay is read at call time, so a later SetAnswerDelay leaves requests already made
    // unchanged.
    const int delay = m_nAnswerDelayMs.load();
    // Always through the loop, so the completion never runs inside Invoke.
    QMetaObject::invokeMethod(
        core, [core, op, args, done = std::move(done), delay]() { core->Enqueue(op, args, done, delay); },
        Qt::QueuedConnection);
}

SdkAnswer LocalAccountService::InvokeNow(const QString& op, const QVariantList& args)
{
    local::LocalServiceCore* core = m_pCore;
    SdkAnswer answer;
    // AnswerNow emits the reply's notices before this call returns.
    RunOnService([core, &op, &args, &answer]() { answer = core->AnswerNow(op, args); });
    return answer;
}

} // namespace vorn
