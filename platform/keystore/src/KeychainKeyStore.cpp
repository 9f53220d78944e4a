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

// A keychain that did not answer before it ever answered is not waited for again in this run. One that has
// answered stays in use after a slow answer: that call alone is given up (a move is tried again next start).
std::atomic<bool> g_silent{false};
std::atomic<bool> g_answered{false};
// Jobs still running on their threads, given up or not.
std::atomic<int> g_running{0};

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
    ++g_running;
    QThread* thread = QThread::create([op, module, service, name, secret, outcome]() {
        outcome->bModule = module->Load();
        if (outcome->bModule) {
            const auto run = reinterpret_cast<ZvKeychainRunFn>(module->Symbol(0));
            outcome->secret = secret;
            outcome->result = run(op, &service, &name, &outcome->secret, &outcome->message);
        }
        --g_running;
        outcome->done.release();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    if (!outcome->done.tryAcquire(1, timeoutMs))
        return false;
    if (outcome->bModule)
        g_answered = true;
    return true;
}

void GiveUp(int timeoutMs)
{
    if (g_answered) {
        ZV_LOG(4, kTag, "The keychain did not answer within {} ms; this call is given up.", timeoutMs);
        return;
    }
    g_silent = true;
    ZV_LOG(4, kTag, "The keychain did not answer within {} ms; given up for this run.", timeoutMs);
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

int KeychainKeyStore::CallsRunning()
{
    return g_running;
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
        GiveUp(m_nTimeoutMs);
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
        GiveUp(m_nTimeoutMs);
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
