#pragma once

#include "SharedAccountState.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QObject;
class QThread;

namespace vorn::local {
class LocalAccountStore;
class LocalSharedState;
} // namespace vorn::local

namespace corvane::accountd {

// What the clients of one corvane-accountd share, on the service's own store ("<database>/
// local_account_service.sqlite"): accounts, passwords, tokens and tickets there; codes, locks and devices
// signed in in memory, as the embedded service keeps them; and the clients admitted, by the hash of their
// secret. For one instance: every core (each on its own thread) calls in here, and the store's connection is
// usable only on the thread that opened it, so every call runs on a thread of this object's own, one at a
// time. Notices go to the sink at once, on the publisher's thread.
class ServerSharedState final : public vorn::local::SharedAccountState
{
public:
    // Opens the store (a damaged one is set aside, as the embedded service does) before it returns.
    explicit ServerSharedState(const QString& databaseFolder);
    ~ServerSharedState() override;

    ServerSharedState(const ServerSharedState&) = delete;
    ServerSharedState& operator=(const ServerSharedState&) = delete;

    bool Available() const override;

    QList<QByteArray> RegisteredAccounts() const override;
    void AddRegisteredAccount(const QString& userId, const QByteArray& json) override;

    QString PasswordHashOf(const QString& userId) const override;
    void SetPasswordHash(const QString& userId, const QString& hash) override;

    void AddTokenHash(const QString& hash, const QString& userId, qint64 issuedAt) override;
    QString TokenOwner(const QString& hash) const override;
    void RemoveTokenHash(const QString& hash) override;
    void RemoveTokensOf(const QString& userId) override;

    void AddOneTimeTicket(const QString& hash, const QString& kind, const QString& subject,
                          qint64 expiresAt) override;
    QString TakeOneTimeTicket(const QString& hash, const QString& kind, qint64 now) override;

    void PutCode(const QString& key, int purpose, const QString& codeHash, qint64 expiresAt) override;
    CodeResult ConsumeCode(const QString& key, int purpose, const QString& codeHash, qint64 now,
                           int maxWrongTries) override;

    qint64 LockRemaining(const QString& userId, qint64 now) const override;
    bool RecordFailure(const QString& userId, qint64 now, int maxFailures, qint64 lockMs) override;
    void RecordSuccess(const QString& userId) override;

    QStringList ClaimDevice(const QString& userId, const QString& clientId, int maxDevices, qint64 now) override;
    void ReleaseDevice(const QString& userId, const QString& clientId) override;

    bool AdmitClient(const QString& clientId, const QString& secretHash, qint64 now) override;

    void Publish(const QString& payload) override;
    void SetNoticeSink(NoticeSink sink) override;

private:
    // Runs `work` on the store's thread and waits for it.
    void Run(const std::function<void()>& work) const;
    template <class T>
    T Get(const std::function<T()>& work) const
    {
        T result{};
        Run([&result, &work]() { result = work(); });
        return result;
    }

    std::unique_ptr<QThread> m_pThread;
    QObject* m_pContext = nullptr;      // lives on m_pThread
    std::unique_ptr<vorn::local::LocalAccountStore> m_pStore;
    std::unique_ptr<vorn::local::LocalSharedState> m_pState;
    mutable std::mutex m_sinkMutex;
    NoticeSink m_sink;
};

} // namespace corvane::accountd
