/*
 * Keeps one LocalAccountService per client id, made on the client's first call with a folder of
 * its own and its own observer bridges, and closes it once it has stayed idle long enough. Calls
 * bracket their use of a service with BeginCall and EndCall and streams theirs with StreamOpened
 * and StreamClosed; those counts and lastActive, all kept under m_mutex, decide what the sweep
 * timer's CloseIdle may close. Kick notices from the shared state arrive through OnNotice and are
 * queued onto the context object's thread before KickOffline runs them.
 */
#include "ClientDirectory.h"

#include "SharedAccountState.h"

#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace corvane::accountd {

namespace ga = vorn::grand_account;
namespace ls = vorn::login_scan_controller;

namespace {

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool MakeOwnerOnlyFolder(const QString& path)
{
    // False if either making the folder or restricting it to its owner fails; MakeEntry only logs
    // that and goes on.
    return QDir().mkpath(path)
        && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

ClientDirectory::ClientDirectory(const Settings& settings, std::shared_ptr<vorn::local::SharedAccountState> shared)
    : m_settings(settings)
    , m_pShared(std::move(shared))
    , m_pContext(new QObject)
{
    m_pSweep = new QTimer(m_pContext.get());
    QObject::connect(m_pSweep, &QTimer::timeout, m_pContext.get(), [this]() { CloseIdle(); });
    // The sweep runs every quarter of idleMs, held to 1 s to 60 s: an idleMs of 600000 gives
    // 150000, cut to 60000; one of 2000 gives 500, raised to 1000.
    m_pSweep->start(std::clamp(m_settings.idleMs / 4, 1000, 60 * 1000));
    m_pShared->SetNoticeSink([this](const QString& payload) { OnNotice(payload); });
}

ClientDirectory::~ClientDirectory()
{
    // Cleared first, so that no notice reaches a directory being torn down.
    m_pShared->SetNoticeSink(nullptr);
    // Kicks still queued go with the context; the services close (and leave their devices) now.
    m_pContext.reset();
    // The entries are taken out under the lock and destroyed after it is released.
    QHash<QString, Entry> entries;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        entries.swap(m_entries);
    }
    entries.clear();
}

void ClientDirectory::SetWire(Wire wire)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wire = std::move(wire);
}

QString ClientDirectory::FolderOf(const QString& databaseFolder, const QString& clientId)
{
    // The folder is named by the hex SHA-256 of the id, 64 characters, so one id always maps to
    // the same folder and the id itself never appears in a path.
    const QByteArray hash = QCryptographicHash::hash(clientId.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(databaseFolder).filePath(QStringLiteral("clients/") + QString::fromLatin1(hash));
}

ClientDirectory::Entry ClientDirectory::MakeEntry(const QString& clientId)
{
    Entry entry;
    const QString folder = FolderOf(m_settings.databaseFolder, clientId);
    if (!MakeOwnerOnlyFolder(QDir(m_settings.databaseFolder).filePath(QStringLiteral("clients")))
        || !MakeOwnerOnlyFolder(folder))
        ZV_LOG(1, "Accountd", "The folder of client {} can not be made owner-only: {}.", clientId, folder);
    entry.account = ga::GrandAccountObserverWerr::Create();
    entry.scan = ls::LoginScanControllerObserverWerr::Create();
    entry.service = std::make_shared<vorn::LocalAccountService>(folder, m_settings.demoAccountsFile,
                                                                vorn::LocalAccountService::Begin::Held);
    entry.service->SetSharedState(m_pShared);
    entry.service->SetClientId(clientId);
    entry.service->SetCodeKey(m_settings.codeKey);
    entry.service->SetObservers(entry.account, entry.scan);
    entry.service->SetAnswerDelay(m_settings.answerDelayMs);
    if (m_settings.codeSink)
        entry.service->SetCodeSink(m_settings.codeSink);
    // The bridges are handed to m_wire before Start, so their routes exist before the service
    // runs.
    if (m_wire)
        m_wire(clientId, entry.account.get(), entry.scan.get());
    entry.service->Start();
    ZV_LOG(8, "Accountd", "Client {} has a service of its own now ({} in all).", clientId, m_entries.size() + 1);
    return entry;
}

std::shared_ptr<vorn::LocalAccountService> ClientDirectory::BeginCall(const QString& clientId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(clientId);
    // The mutex stays held through MakeEntry, so two first calls for one id can not make two
    // services.
    if (it == m_entries.end())
        it = m_entries.insert(clientId, MakeEntry(clientId));
    ++it->calls;
    it->lastActive = Now();
    return it->service;
}

void ClientDirectory::EndCall(const QString& clientId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(clientId);
    if (it == m_entries.end())
        return;
    --it->calls;
    it->lastActive = Now();
}

void ClientDirectory::StreamOpened(const QString& clientId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_streams[clientId];
}

void ClientDirectory::StreamClosed(const QString& clientId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_streams.find(clientId);
    // A count is removed at zero, so a key present in m_streams means at least one open stream.
    if (it != m_streams.end() && --*it <= 0)
        m_streams.erase(it);
    const auto entry = m_entries.find(clientId);
    if (entry != m_entries.end())
        entry->lastActive = Now();
}

bool ClientDirectory::KickOffline(const QString& clientId, int32_t code)
{
    std::shared_ptr<vorn::LocalAccountService> service;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_entries.find(clientId);
        if (it == m_entries.end())
            return false;
        // Counted as a call, so that the service is not closed under the kick.
        ++it->calls;
        service = it->service;
    }
    ZV_LOG(8, "Accountd", "Client {} is kicked offline [{}].", clientId, code);
    service->KickOffline(code);
    // Ending the call also refreshes lastActive, so a kicked service waits out a full idle period
    // before it can be closed.
    EndCall(clientId);
    return true;
}

int ClientDirectory::CloseIdle()
{
    const qint64 now = Now();
    QList<Entry> closing;
    {
        // Closed under the lock: a call for the client waits rather than open its folder a second time.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            // Closed only with no call in flight, no open stream, idleMs passed since the last
            // activity, and the service itself reporting idle.
            if (it->calls == 0 && !m_streams.contains(it.key()) && now - it->lastActive >= m_settings.idleMs
                && it->service->IsIdle()) {
                ZV_LOG(8, "Accountd", "The service of client {} is closed: idle, nobody signed in.", it.key());
                closing.append(*it);
                it = m_entries.erase(it);
                // With the map's entry erased, dropping this copy's pointer releases the
                // directory's last reference while the lock is still held.
                closing.last().service.reset();
            } else {
                ++it;
            }
        }
    }
    return closing.size();
}

int ClientDirectory::Services() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

void ClientDirectory::OnNotice(const QString& payload)
{
    // "kick <client id> <code>": whichever instance serves the client ends its session.
    const QStringList parts = payload.split(QLatin1Char(' '));
    if (parts.value(0) != QLatin1String("kick"))
        return;
    bool ok = false;
    const int32_t code = parts.value(2).toInt(&ok);
    const QString clientId = parts.value(1);
    // Needs exactly three words, an integer code and an id that parses as a UUID: "kick <uuid> 3"
    // passes, while "kick <uuid>" or "kick x 3" is logged and dropped; payloads not starting with
    // "kick" were dropped silently above.
    if (parts.size() != 3 || !ok || QUuid(clientId).isNull()) {
        ZV_LOG(4, "Accountd", "A kick notice that is not \"kick <client id> <code>\" ignored.");
        return;
    }
    // On the application's thread: the publisher may be a client's service, which must not wait for another.
    QMetaObject::invokeMethod(m_pContext.get(), [this, clientId, code]() { KickOffline(clientId, code); },
                              Qt::QueuedConnection);
}

} // namespace corvane::accountd
