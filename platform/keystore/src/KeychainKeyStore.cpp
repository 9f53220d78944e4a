#include "keystore/KeychainKeyStore.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>

#include <qt5keychain/keychain.h>

#include <atomic>
#include <memory>

namespace keystore {

namespace {

constexpr char kTag[] = "KeychainKeyStore";

enum class Op { Read, Write };

// A keychain that once did not answer is not waited for again in this run.
std::atomic<bool> g_silent{false};

struct Outcome
{
    QSemaphore done;
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray secret;
    QString message;
};

// Runs one keychain job on a thread of its own; false when it did not finish in time.
bool RunJob(Op op, const QString& service, const QString& name, const QByteArray& secret, int timeoutMs,
            const std::shared_ptr<Outcome>& outcome)
{
    QThread* thread = QThread::create([op, service, name, secret, outcome]() {
        std::unique_ptr<QKeychain::Job> job;
        if (op == Op::Read)
            job.reset(new QKeychain::ReadPasswordJob(service));
        else {
            auto* write = new QKeychain::WritePasswordJob(service);
            write->setBinaryData(secret);
            job.reset(write);
        }
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(name);
        QEventLoop loop;
        bool finished = false;
        QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&loop, &finished]() {
            finished = true;
            loop.quit();
        });
        job->start();
        if (!finished)
            loop.exec();
        outcome->error = job->error();
        outcome->message = job->errorString();
        if (op == Op::Read && job->error() == QKeychain::NoError)
            outcome->secret = static_cast<QKeychain::ReadPasswordJob*>(job.get())->binaryData();
        outcome->done.release();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return outcome->done.tryAcquire(1, timeoutMs);
}

} // namespace

KeychainKeyStore::KeychainKeyStore(const QString& service, int timeoutMs)
    : m_strService(service)
    , m_nTimeoutMs(timeoutMs)
{
}

QString KeychainKeyStore::Name() const
{
    return QStringLiteral("Secret Service");
}

bool KeychainKeyStore::SessionBusAvailable()
{
    if (qEnvironmentVariable("CORVANE_KEYCHAIN").compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return false;
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

KeyStore::Status KeychainKeyStore::Read(const QString& name, QByteArray* secret)
{
    if (!SessionBusAvailable() || g_silent)
        return Status::Unavailable;
    auto outcome = std::make_shared<Outcome>();
    if (!RunJob(Op::Read, m_strService, name, QByteArray(), m_nTimeoutMs, outcome)) {
        g_silent = true;
        ZV_LOG(4, kTag, "The keychain did not answer within {} ms; given up for this run.", m_nTimeoutMs);
        return Status::Unavailable;
    }
    switch (outcome->error) {
    case QKeychain::NoError:
        *secret = outcome->secret;
        return Status::Found;
    case QKeychain::EntryNotFound:
        return Status::Missing;
    default:
        ZV_LOG(4, kTag, "The keychain can not be read: {}.", outcome->message);
        return Status::Unavailable;
    }
}

bool KeychainKeyStore::Write(const QString& name, const QByteArray& secret)
{
    if (!SessionBusAvailable() || g_silent)
        return false;
    auto outcome = std::make_shared<Outcome>();
    if (!RunJob(Op::Write, m_strService, name, secret, m_nTimeoutMs, outcome)) {
        g_silent = true;
        ZV_LOG(4, kTag, "The keychain did not answer within {} ms; given up for this run.", m_nTimeoutMs);
        return false;
    }
    if (outcome->error != QKeychain::NoError) {
        ZV_LOG(4, kTag, "The keychain refused a key: {}.", outcome->message);
        return false;
    }
    return true;
}

} // namespace keystore
