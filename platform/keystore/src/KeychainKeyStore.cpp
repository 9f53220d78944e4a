#include "keystore/KeychainKeyStore.h"

#include "KeychainModuleApi.h"
#include "loader/ModuleLoader.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <memory>

namespace keystore {

namespace {

constexpr char kTag[] = "KeychainKeyStore";

// A keychain that once did not answer is not waited for again in this run.
std::atomic<bool> g_silent{false};

struct Outcome
{
    QSemaphore done;
    bool bModule = false;
    int result = ZvKeychainFailed;
    QByteArray secret;
    QString message;
};

std::shared_ptr<loader::ModuleLoader> MakeModule(const QString& path)
{
    return std::make_shared<loader::ModuleLoader>(path, std::vector<const char*>{"zvkeychain_run"},
                                                  QStringLiteral("no keychain is used in this run"));
}

// Shared by every store that uses the module beside this library, so that it is opened once.
std::shared_ptr<loader::ModuleLoader> ModuleBeside()
{
    static const std::shared_ptr<loader::ModuleLoader> beside =
        MakeModule(loader::ModuleLoader::BesideThisLibrary(QStringLiteral(ZVKEYCHAIN_MODULE_FILE)));
    return beside;
}

// Runs one keychain job on a thread of its own, the module opened there first; false when it did not finish
// in time.
bool RunJob(ZvKeychainOp op, const std::shared_ptr<loader::ModuleLoader>& module, const QString& service,
            const QString& name, const QByteArray& secret, int timeoutMs, const std::shared_ptr<Outcome>& outcome)
{
    QThread* thread = QThread::create([op, module, service, name, secret, outcome]() {
        outcome->bModule = module->Load();
        if (outcome->bModule) {
            const auto run = reinterpret_cast<ZvKeychainRunFn>(module->Symbol(0));
            outcome->secret = secret;
            outcome->result = run(op, &service, &name, &outcome->secret, &outcome->message);
        }
        outcome->done.release();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return outcome->done.tryAcquire(1, timeoutMs);
}

} // namespace

KeychainKeyStore::KeychainKeyStore(const QString& service, int timeoutMs, const QString& modulePath)
    : m_strService(service)
    , m_nTimeoutMs(timeoutMs)
    , m_pModule(modulePath.isEmpty() ? nullptr : MakeModule(modulePath))
{
}

KeychainKeyStore::~KeychainKeyStore() = default;

std::shared_ptr<loader::ModuleLoader> KeychainKeyStore::Module() const
{
    // Looked up on the first call that reaches the bus, not when the client sets the store up.
    return m_pModule ? m_pModule : ModuleBeside();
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
    if (!SessionBusAvailable() || g_silent || Module()->Failed())
        return Status::Unavailable;
    auto outcome = std::make_shared<Outcome>();
    if (!RunJob(ZvKeychainRead, Module(), m_strService, name, QByteArray(), m_nTimeoutMs, outcome)) {
        g_silent = true;
        ZV_LOG(4, kTag, "The keychain did not answer within {} ms; given up for this run.", m_nTimeoutMs);
        return Status::Unavailable;
    }
    // A missing module was logged when it was looked for.
    if (!outcome->bModule)
        return Status::Unavailable;
    switch (outcome->result) {
    case ZvKeychainDone:
        *secret = outcome->secret;
        return Status::Found;
    case ZvKeychainNotFound:
        return Status::Missing;
    default:
        ZV_LOG(4, kTag, "The keychain can not be read: {}.", outcome->message);
        return Status::Unavailable;
    }
}

bool KeychainKeyStore::Write(const QString& name, const QByteArray& secret)
{
    if (!SessionBusAvailable() || g_silent || Module()->Failed())
        return false;
    auto outcome = std::make_shared<Outcome>();
    if (!RunJob(ZvKeychainWrite, Module(), m_strService, name, secret, m_nTimeoutMs, outcome)) {
        g_silent = true;
        ZV_LOG(4, kTag, "The keychain did not answer within {} ms; given up for this run.", m_nTimeoutMs);
        return false;
    }
    if (!outcome->bModule)
        return false;
    if (outcome->result != ZvKeychainDone) {
        ZV_LOG(4, kTag, "The keychain refused a key: {}.", outcome->message);
        return false;
    }
    return true;
}

} // namespace keystore
