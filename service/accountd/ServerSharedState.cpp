/*
 * Puts the shared account state of one service instance behind one dedicated thread that owns the
 * store and the state built on it. The constructor starts that thread, parks a context object on
 * it and opens the store there. Each accessor wraps the matching LocalSharedState call in Run or
 * Get, which block the caller until the work has run on that thread, so calls from many threads
 * are handled one at a time. Notices skip that thread and are guarded only by the sink mutex.
 */
#include "ServerSharedState.h"

#include "LocalAccountStore.h"
#include "LocalSharedState.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QObject>
#include <QThread>

namespace corvane::accountd {

namespace {

// The clients admitted, by id, in the store's settings: the hash of each one's secret.
QString ClientKey(const QString& clientId)
{
    // Client secrets share the store's settings under this prefix: client id "abc" is kept under
    // "client:abc".
    return QStringLiteral("client:") + clientId;
}

} // namespace

ServerSharedState::ServerSharedState(const QString& databaseFolder)
    : m_pThread(new QThread)
    , m_pContext(new QObject)
{
    m_pThread->setObjectName(QStringLiteral("SharedState"));
    // The blocking queued call runs the functor in its context object's thread, so the context
    // must sit on m_pThread before the first Run; the thread is started next so its event loop can
    // serve the call below.
    m_pContext->moveToThread(m_pThread.get());
    m_pThread->start();
    // Construction blocks here until the store is open, any pending setup is committed and the
    // state is built, all on the store's thread, so later accessors always find m_pState set.
    Run([this, databaseFolder]() {
        m_pStore = std::make_unique<vorn::local::LocalAccountStore>(databaseFolder);
        m_pStore->Open();
        if (m_pStore->IsSetupPending())
            m_pStore->CommitSetup();
        m_pState = std::make_unique<vorn::local::LocalSharedState>(m_pStore.get());
        ZV_LOG(8, "Accountd", "Shared account state in {} ({}).", m_pStore->Path(),
               m_pStore->IsPersistent() ? "kept" : "in memory");
    });
}

ServerSharedState::~ServerSharedState()
{
    // The state was given a raw pointer to the store, so it is destroyed before the store is
    // closed; both happen on the thread that opened the connection.
    Run([this]() {
        m_pState.reset();
        m_pStore->Close();
        m_pStore.reset();
    });
    // The thread is stopped and joined before the context is deleted, so no queued call can still
    // be running on it.
    m_pThread->quit();
    m_pThread->wait();
    delete m_pContext;
}

void ServerSharedState::Run(const std::function<void()>& work) const
{
    // A blocking queued call to the thread's own context would wait on itself forever, so work
    // already on the store's thread runs inline.
    if (QThread::currentThread() == m_pThread.get())
        work();
    else
        QMetaObject::invokeMethod(m_pContext, work, Qt::BlockingQueuedConnection);
}

bool ServerSharedState::Available() const
{
    return true;
}

QList<QByteArray> ServerSharedState::RegisteredAccounts() const
{
    return Get<QList<QByteArray>>([this]() { return m_pState->RegisteredAccounts(); });
}

void ServerSharedState::AddRegisteredAccount(const QString& userId, const QByteArray& json)
{
    // Capturing by reference is sound because Run returns only after the work has finished.
    Run([&]() { m_pState->AddRegisteredAccount(userId, json); });
}

QString ServerSharedState::PasswordHashOf(const QString& userId) const
{
    return Get<QString>([&]() { return m_pState->PasswordHashOf(userId); });
}

void ServerSharedState::SetPasswordHash(const QString& userId, const QString& hash)
{
    Run([&]() { m_pState->SetPasswordHash(userId, hash); });
}

void ServerSharedState::AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt)
{
    Run([&]() { m_pState->AddTokenHash(hash, userId, issuedAt); });
}

QString ServerSharedState::TokenOwner(const QString& hash) const
{
    return Get<QString>([&]() { return m_pState->TokenOwner(hash); });
}

void ServerSharedState::RemoveTokenHash(const QString& hash)
{
    Run([&]() { m_pState->RemoveTokenHash(hash); });
}

void ServerSharedState::RemoveTokensOf(const QString& userId)
{
    Run([&]() { m_pState->RemoveTokensOf(userId); });
}

void ServerSharedState::AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject,
                                         qint64 expiresAt)
{
    Run([&]() { m_pState->AddOneTimeTicket(hash, kind, subject, expiresAt); });
}

QString ServerSharedState::TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now)
{
    return Get<QString>([&]() { return m_pState->TakeOneTimeTicket(hash, kind, now); });
}

void ServerSharedState::PutCode(const QString& key, int purpose, const QString& codeHash, qint64 expiresAt)
{
    Run([&]() { m_pState->PutCode(key, purpose, codeHash, expiresAt); });
}

vorn::local::SharedAccountState::CodeResult ServerSharedState::ConsumeCode(const QString& key, int purpose,
                                                                           const QString& codeHash, qint64 now,
                                                                           int maxWrongTries)
{
    return Get<CodeResult>([&]() { return m_pState->ConsumeCode(key, purpose, codeHash, now, maxWrongTries); });
}

qint64 ServerSharedState::LockRemaining(const QString& userId, qint64 now) const
{
    return Get<qint64>([&]() { return m_pState->LockRemaining(userId, now); });
}

bool ServerSharedState::RecordFailure(const QString& userId, qint64 now, int maxFailures, qint64 lockMs)
{
    return Get<bool>([&]() { return m_pState->RecordFailure(userId, now, maxFailures, lockMs); });
}

void ServerSharedState::RecordSuccess(const QString& userId)
{
    Run([&]() { m_pState->RecordSuccess(userId); });
}

QStringList ServerSharedState::ClaimDevice(const QString& userId, const QString& clientId, int maxDevices,
                                           qint64 now)
{
    return Get<QStringList>([&]() { return m_pState->ClaimDevice(userId, clientId, maxDevices, now); });
}

void ServerSharedState::ReleaseDevice(const QString& userId, const QString& clientId)
{
    Run([&]() { m_pState->ReleaseDevice(userId, clientId); });
}

// Trust on first use: the first secret hash seen for a client id is stored, and each later call
// must present the same hash; the time is ignored. The lookup and the insert run as one job on the
// serialized thread, so two first contacts for one id cannot both be stored, and the second is
// compared against the first.
bool ServerSharedState::AdmitClient(const QString& clientId, const QString& secretHash, qint64)
{
    return Get<bool>([&]() {
        const QString known = m_pStore->Setting(ClientKey(clientId));
        if (known.isEmpty()) {
            m_pStore->SetSetting(ClientKey(clientId), secretHash);
            ZV_LOG(8, "Accountd", "New client {} admitted.", clientId);
            return true;
        }
        return known == secretHash;
    });
}

void ServerSharedState::Publish(const QString& payload)
{
    // The sink is copied under the mutex and called outside it, so a slow sink, or one that calls
    // SetNoticeSink, does not hold the lock.
    NoticeSink sink;
    {
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        sink = m_sink;
    }
    if (sink)
        sink(payload);
}

void ServerSharedState::SetNoticeSink(NoticeSink sink)
{
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    m_sink = std::move(sink);
}

} // namespace corvane::accountd
