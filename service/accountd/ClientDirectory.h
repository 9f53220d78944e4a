#pragma once

#include "vorn/LocalAccountService.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QObject;
class QTimer;

namespace vorn {
namespace grand_account {
class GrandAccountObserverWerr;
}
namespace login_scan_controller {
class LoginScanControllerObserverWerr;
}
namespace local {
class SharedAccountState;
}
} // namespace vorn

namespace corvane::accountd {

// One account service per admitted client of corvane-accountd: the client's session, its settings, saved
// accounts and their key in "<database>/clients/<sha256 of the client id>/" (owner-only), what every client
// shares through one SharedAccountState. A client's service is made on its first call (a notice stream alone
// makes none) and closed once it has had no call and no stream for the idle time, but only when closing loses
// nothing (nobody signed in or signing in). Each service has a thread of its own.
//
// Notices the shared state publishes ("kick <client id> <code>") end the session of a client this instance
// serves. Thread-safe; made and destroyed on the application's thread, whose event loop kicks and closes.
class ClientDirectory
{
public:
    struct Settings
    {
        QString databaseFolder;
        QString demoAccountsFile;
        int answerDelayMs = 0;
        vorn::LocalAccountService::CodeSink codeSink;
        QByteArray codeKey;     // CodeKeyFile's
        int idleMs = 10 * 60 * 1000;
    };
    // Told of each new service's bridges, on the thread of the call that made it, before the service starts.
    using Wire = std::function<void(const QString& clientId, vorn::grand_account::GrandAccountObserverWerr* account,
                                    vorn::login_scan_controller::LoginScanControllerObserverWerr* scan)>;

    ClientDirectory(const Settings& settings, std::shared_ptr<vorn::local::SharedAccountState> shared);
    ~ClientDirectory();

    ClientDirectory(const ClientDirectory&) = delete;
    ClientDirectory& operator=(const ClientDirectory&) = delete;

    // Before the first call.
    void SetWire(Wire wire);

    // The client's service for one call, made when the client has none; EndCall when answered.
    std::shared_ptr<vorn::LocalAccountService> BeginCall(const QString& clientId);
    void EndCall(const QString& clientId);
    void StreamOpened(const QString& clientId);
    void StreamClosed(const QString& clientId);

    // Ends the client's session with the kicked-offline notice when this instance serves the client.
    bool KickOffline(const QString& clientId, int32_t code);
    // Closes the services idle since `idleMs` that lose nothing by it; how many were closed.
    int CloseIdle();
    int Services() const;

    // "<database>/clients/<sha256 of the id, hex>"
    static QString FolderOf(const QString& databaseFolder, const QString& clientId);

private:
    struct Entry
    {
        std::shared_ptr<vorn::LocalAccountService> service;
        std::shared_ptr<vorn::grand_account::GrandAccountObserverWerr> account;
        std::shared_ptr<vorn::login_scan_controller::LoginScanControllerObserverWerr> scan;
        int calls = 0;
        qint64 lastActive = 0;
    };

    // Under m_mutex.
    Entry MakeEntry(const QString& clientId);
    void OnNotice(const QString& payload);

    const Settings m_settings;
    const std::shared_ptr<vorn::local::SharedAccountState> m_pShared;
    Wire m_wire;
    mutable std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
    QHash<QString, int> m_streams;
    std::unique_ptr<QObject> m_pContext;        // the application's thread: kicks and the idle sweep run there
    QTimer* m_pSweep = nullptr;
};

} // namespace corvane::accountd
