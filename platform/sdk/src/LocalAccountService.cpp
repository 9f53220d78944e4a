/*
 * Runs an account service core on a dedicated QThread and routes every call to it through that
 * thread's event loop. The service can begin held: calls made then are kept in m_held and queued
 * only when StartLocked runs, behind the core's own Start and in the order they were made. Setup
 * setters work only before the thread runs. Other calls are queued (Post, Invoke), run blocking on
 * the service thread (RunOnService), or, for questions the store alone answers, wait a bounded
 * time. m_mutex guards m_bHeld, m_bThreadStarted and m_held, while the answer delay is an atomic
 * read without the lock.
 */
#include "vorn/LocalAccountService.h"

#include "LocalServiceCore.h"

#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"

#include "vorn/MetaTypes.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <future>

namespace vorn {

namespace {

constexpr char kTag[] = "LocalAccountService";
// How long a question the store alone answers waits for a held service's store to open.
constexpr int kStoreWaitMs = 250;

// Default code sink. The label depends only on whether the masked target contains '@': a target
// with '@' gets the e-mail label and any other target gets the SMS label.
void PrintCode(const QString& maskedTarget, const QString& code)
{
    // Deliberately stdout and not the log: the code is a secret the log must never hold.
    const QString channel = maskedTarget.contains(QLatin1Char('@')) ? QStringLiteral("E-mail code for")
                                                                   : QStringLiteral("SMS code for");
    const QByteArray line = QStringLiteral("%1 %2: %3\n").arg(channel, maskedTarget, code).toUtf8();
    // The flush makes the line appear at once, even when stdout is a pipe and fully buffered.
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
}

} // namespace

// The folder is made absolute once here, so StorePath keeps naming the same file if the working
// directory changes later. The thread is created but not started; the core is built on the calling
// thread and moved to the service thread below.
LocalAccountService::LocalAccountService(const QString& dataFolder, const QString& demoAccountsPath, Begin begin)
    : m_strDataFolder(QDir(dataFolder).absolutePath())
    , m_pThread(new QThread)
    , m_pCore(new local::LocalServiceCore(m_strDataFolder, demoAccountsPath))
{
    // Registered before any queued call can carry SDK types across threads.
    RegisterMetaTypes();
    m_pThread->setObjectName(QStringLiteral("LocalAccountService"));
    // Set directly, because the core has not been moved yet and no other thread can reach it.
    m_pCore->SetCodeSink(&PrintCode);
    // Moved before the thread starts, so every queued lambda sent to m_pCore runs on the service
    // thread.
    m_pCore->moveToThread(m_pThread.get());
    // The core dies on its own thread, after the loop has stopped.
    QObject::connect(m_pThread.get(), &QThread::finished, m_pCore, &QObject::deleteLater);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Held only sets the flag. Otherwise the thread starts and the core's Start is queued at once,
    // under the same lock the other entry points take.
    if (begin == Begin::Held)
        m_bHeld = true;
    else
        StartLocked();
}

LocalAccountService::~LocalAccountService()
{
    // The kept calls are taken out under the lock and are destroyed unrun when this destructor
    // returns.
    std::vector<std::function<void()>> kept;
    bool bThreadStarted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bThreadStarted = m_bThreadStarted;
        kept.swap(m_held);
    }
    // The calls a held service kept go unanswered, like answers still waiting for their delay: their callers
    // are going away with the service.
    if (!kept.empty())
        ZV_LOG(8, kTag, "The local account service stopped before it started; {} calls kept for it dropped.",
               kept.size());
    if (!bThreadStarted) {
        // Its thread never ran, so nothing else can touch the core.
        delete m_pCore;
        m_pCore = nullptr;
        return;
    }
    local::LocalServiceCore* core = m_pCore;
    // No reason is given, so a held service is never started just to shut it down. Shutdown has
    // returned before quit stops the loop and wait joins the thread.
    RunOnService(nullptr, [core]() { core->Shutdown(); });
    m_pThread->quit();
    m_pThread->wait();
}

// Only a held service is started, so a second Start, or one after StartFor, does nothing.
void LocalAccountService::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bHeld)
        StartLocked();
}

bool LocalAccountService::IsHeld() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bHeld;
}

// Same as Start, but logs the reason. It serves calls that must reach a running core before the
// service's own start time.
void LocalAccountService::StartFor(const QString& why)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bHeld)
        return;
    ZV_LOG(8, kTag, "Local account service started before its time: {} can not wait.", why);
    StartLocked();
}

// Starts only the thread, not the core's Start, so queued work can run while held calls stay kept.
// Returns true whenever the service is still held, whether woken now or earlier, and false once it
// runs normally.
bool LocalAccountService::WakeWhileHeld(const QString& why)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bHeld)
            return false;
        if (m_bThreadStarted)
            return true;
        m_bThreadStarted = true;
        m_pThread->start();
    }
    ZV_LOG(8, kTag, "Local account service opened its store before its start: {} can not wait.", why);
    return true;
}

// The caller holds m_mutex. The thread is started at most once, whether earlier by WakeWhileHeld
// or here.
void LocalAccountService::StartLocked()
{
    m_bHeld = false;
    if (!m_bThreadStarted) {
        m_bThreadStarted = true;
        m_pThread->start();
    }
    // Every request is queued behind the start, which opens the store. A new store reaches the disk once the
    // start-up requests are answered (LocalAccountStore::IsSetupPending).
    local::LocalServiceCore* core = m_pCore;
    // The default schedule is queued ahead of the kept calls, so a SetScanSchedule kept while held
    // replaces it.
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
    if (!m_held.empty())
        ZV_LOG(8, kTag, "{} calls made while the local account service was held are handed over.", m_held.size());
    // Each kept task is moved into a queued call in its original order; clear then drops the
    // moved-from entries.
    for (std::function<void()>& task : m_held)
        QMetaObject::invokeMethod(m_pCore, std::move(task), Qt::QueuedConnection);
    m_held.clear();
}

// False means the service is no longer held and the caller must run the task itself.
bool LocalAccountService::KeepWhileHeld(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bHeld)
        return false;
    m_held.push_back(std::move(task));
    return true;
}

void LocalAccountService::Post(std::function<void()> task)
{
    // Under the lock, so that nothing posted now can pass the calls a start is handing over.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bHeld)
        m_held.push_back(std::move(task));
    else
        QMetaObject::invokeMethod(m_pCore, std::move(task), Qt::QueuedConnection);
}

// Runs set on the caller's thread under the lock. It is refused once the thread has started, and
// that includes a thread woken by WakeWhileHeld while the service is still held.
bool LocalAccountService::BeforeStart(const char* what, const std::function<void()>& set)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bThreadStarted) {
        ZV_LOG(4, kTag, "{} refused: the local account service has started.", what);
        return false;
    }
    // The thread has not run: nothing else touches the core yet.
    set();
    return true;
}

void LocalAccountService::SetSharedState(std::shared_ptr<local::SharedAccountState> shared)
{
    local::LocalServiceCore* core = m_pCore;
    // Capturing by reference is sound because BeforeStart calls set before it returns.
    BeforeStart("SetSharedState", [core, &shared]() { core->SetSharedState(std::move(shared)); });
}

void LocalAccountService::SetClientId(const QString& clientId)
{
    local::LocalServiceCore* core = m_pCore;
    BeforeStart("SetClientId", [core, &clientId]() { core->SetClientId(clientId); });
}

void LocalAccountService::SetCodeKey(const QByteArray& key)
{
    local::LocalServiceCore* core = m_pCore;
    BeforeStart("SetCodeKey", [core, &key]() { core->SetCodeKey(key); });
}

void LocalAccountService::SetObservers(std::shared_ptr<grand_account::GrandAccountObserverWerr> account,
                                       std::shared_ptr<login_scan_controller::LoginScanControllerObserverWerr> scan)
{
    local::LocalServiceCore* core = m_pCore;
    BeforeStart("SetObservers", [core, &account, &scan]() { core->SetObservers(std::move(account), std::move(scan)); });
}

// A held service reports idle without touching the core, even when its thread was already woken.
// Otherwise the caller blocks while the core answers.
bool LocalAccountService::IsIdle()
{
    if (IsHeld())
        return true;
    local::LocalServiceCore* core = m_pCore;
    bool idle = false;
    RunOnService(nullptr, [core, &idle]() { idle = core->IsIdle(); });
    return idle;
}

// Kept while held, so the clock reaches the core after its Start; otherwise it is applied at once
// with the caller blocked. SetCodeSink, SetScanSchedule and SetScanIdentities follow the same
// pattern.
void LocalAccountService::SetClock(std::function<qint64()> clock)
{
    local::LocalServiceCore* core = m_pCore;
    const auto task = [core, clock]() { core->SetClock(clock); };
    if (!KeepWhileHeld(task))
        RunOnService(nullptr, task);
}

void LocalAccountService::WaitUntilReady()
{
    local::LocalServiceCore* core = m_pCore;
    // Passing a reason starts a held service first, so the blocking call has a running core to
    // wait on.
    RunOnService("WaitUntilReady", [core]() {
        core->WaitForKey();
        core->FinishSetup();
        core->WaitForKey();
    });
}

void LocalAccountService::SetSavedAccountsAwaySink(NoticeSink sink)
{
    local::LocalServiceCore* core = m_pCore;
    // Queued: the caller is usually building its window and need not wait for the service.
    Post([core, sink]() { core->SetSavedAccountsAwaySink(sink); });
}

// On the service thread the task runs inline, since a BlockingQueuedConnection to the receiver's
// own thread would deadlock. Each caller here that passes a null reason first checks that the
// service is not held or that its thread has started.
void LocalAccountService::RunOnService(const char* why, const std::function<void()>& task)
{
    if (QThread::currentThread() == m_pThread.get()) {
        task();
        return;
    }
    if (why)
        StartFor(QString::fromLatin1(why));
    // Returns only after the task has run, so tasks may capture the caller's locals by reference.
    QMetaObject::invokeMethod(m_pCore, task, Qt::BlockingQueuedConnection);
}

void LocalAccountService::SetAnswerDelay(int ms)
{
    // Negative delays are clamped, so -5 becomes 0.
    m_nAnswerDelayMs.store(qMax(0, ms));
}

int LocalAccountService::AnswerDelay() const
{
    return m_nAnswerDelayMs.load();
}

void LocalAccountService::SetCodeSink(CodeSink sink)
{
    local::LocalServiceCore* core = m_pCore;
    // A null sink restores the stdout printer rather than leaving the core without one.
    if (!sink)
        sink = &PrintCode;
    const auto task = [core, sink]() { core->SetCodeSink(sink); };
    if (!KeepWhileHeld(task))
        RunOnService(nullptr, task);
}

QString LocalAccountService::StorePath() const
{
    // Lies inside the absolute data folder. InvokeNow checks whether it exists to decide if a held
    // service has any store to read.
    return QDir(m_strDataFolder).filePath(QStringLiteral("local_account_service.sqlite"));
}

void LocalAccountService::KickOffline(int32_t code)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService("KickOffline", [core, code]() { core->KickOffline(code); });
}

void LocalAccountService::ChangePrivacyPolicy()
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService("ChangePrivacyPolicy", [core]() { core->ChangePrivacyPolicy(); });
}

void LocalAccountService::FailRelogin(int32_t code, bool endSession)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService("FailRelogin", [core, code, endSession]() { core->FailRelogin(code, endSession); });
}

void LocalAccountService::ChangeUserInfo(int32_t code)
{
    local::LocalServiceCore* core = m_pCore;
    RunOnService("ChangeUserInfo", [core, code]() { core->ChangeUserInfo(code); });
}

void LocalAccountService::SetScanSchedule(int scannedAfterMs, int confirmedAfterMs, int expireAfterMs)
{
    local::LocalServiceCore* core = m_pCore;
    local::LocalScanSession::Schedule schedule;
    schedule.scannedAfterMs = scannedAfterMs;
    schedule.confirmedAfterMs = confirmedAfterMs;
    schedule.expireAfterMs = expireAfterMs;
    const auto task = [core, schedule]() { core->SetScanSchedule(schedule); };
    if (!KeepWhileHeld(task))
        RunOnService(nullptr, task);
}

void LocalAccountService::SetScanIdentities(int count)
{
    local::LocalServiceCore* core = m_pCore;
    const auto task = [core, count]() { core->SetScanIdentities(count); };
    if (!KeepWhileHeld(task))
        RunOnService(nullptr, task);
}

QString LocalAccountService::MakeNonceLink(const QString& number)
{
    local::LocalServiceCore* core = m_pCore;
    QString link;
    // Blocks until the core returns the link, starting a held service first.
    RunOnService("MakeNonceLink", [core, &number, &link]() { link = core->MakeNonceLink(number); });
    return link;
}

void LocalAccountService::Invoke(const QString& op, const QVariantList& args, Completion done)
{
    local::LocalServiceCore* core = m_pCore;
    // The delay is read when the call is made, so changing it later does not affect calls already
    // posted.
    const int delay = m_nAnswerDelayMs.load();
    // Always through the loop, so the completion never runs inside Invoke.
    Post([core, op, args, done = std::move(done), delay]() { core->Enqueue(op, args, done, delay); });
}

SdkAnswer LocalAccountService::InvokeNow(const QString& op, const QVariantList& args)
{
    local::LocalServiceCore* core = m_pCore;
    // The settings the client sends at every start would otherwise pull the start ahead of its window: they
    // are answered now and stored, in order, once the service runs.
    if (IsHeld() && local::LocalServiceCore::TakenWithoutStore(op, args)
        && KeepWhileHeld([core, op, args]() { core->Enqueue(op, args, Completion(), 0); }))
        return SdkAnswer();
    SdkAnswer answer;
    const bool bOffThread = QThread::currentThread() != m_pThread.get();
    // Only off the service thread, because waiting on the future there would block the loop that
    // has to fulfil it.
    const bool bFromStore = bOffThread && local::LocalServiceCore::AnsweredFromStoreAlone(op);
    // Without a store file (the client holds the data folder alone) the store is made new at the start.
    if (bFromStore && IsHeld() && !QFileInfo::exists(StorePath()))
        return local::LocalServiceCore::DefaultProfileAnswer(op, args);
    // WakeWhileHeld is false for a running service, which takes the blocking path further down
    // instead.
    if (bFromStore && WakeWhileHeld(QStringLiteral("InvokeNow(%1)").arg(op))) {
        // The caller is usually building the window, which a slow disk must not hold.
        auto promise = std::make_shared<std::promise<SdkAnswer>>();
        std::future<SdkAnswer> future = promise->get_future();
        QMetaObject::invokeMethod(
            core, [core, op, args, promise]() { promise->set_value(core->AnswerFromStore(op, args)); },
            Qt::QueuedConnection);
        // For example, an answer ready after 100 ms is returned. One taking longer than 250 ms
        // yields the default answer, while the queued lookup still runs later.
        if (future.wait_for(std::chrono::milliseconds(kStoreWaitMs)) == std::future_status::ready)
            return future.get();
        ZV_LOG(4, kTag, "The store did not open within {} ms; {} is answered as a new store would.", kStoreWaitMs, op);
        return local::LocalServiceCore::DefaultProfileAnswer(op, args);
    }
    // Any other off-thread op starts a held service and logs the op name before AnswerNow blocks
    // the caller.
    if (bOffThread)
        StartFor(QStringLiteral("InvokeNow(%1)").arg(op));
    RunOnService(nullptr, [core, &op, &args, &answer]() { answer = core->AnswerNow(op, args); });
    return answer;
}

} // namespace vorn
