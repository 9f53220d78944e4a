#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One client per data folder. The first client holds the folder's lock and listens on a local socket
// whose name comes from the folder; a later start hands its link (or just "show yourself") over that
// socket and exits. The lock also keeps a second client off the store when the hand-over fails; the lock
// of a client that crashed is taken over.
class ClientInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMessageBytes = 8 * 1024;
    static constexpr int kReadTimeoutMs = 3000;

    explicit ClientInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~ClientInstance() override;

    // Per user and folder: "corvane-client-<uid>-<hash of the folder's absolute path>".
    static QString SocketName(const QString& dataFolder);
    static QString LockPath(const QString& dataFolder);

    // Hands `link` (may be empty) to the client that runs on this folder; true once it confirmed.
    bool HandOver(const QString& link, int timeoutMs = 3000);
    // Takes the folder's lock; false while another live client holds it.
    bool Lock();
    // Listens for later starts; call after Lock.
    bool Listen();

signals:
    // A later start asked for the window; `link` is empty when it came without one.
    void SignalActivated(const QUrl& link);

private:
    void OnConnection();
    void OnReadyRead(QLocalSocket* socket);
    void Drop(QLocalSocket* socket, const char* why);

    QString m_strDataFolder;
    std::unique_ptr<QLockFile> m_pLock;
    QLocalServer* m_pServer = nullptr;
    QHash<QLocalSocket*, QByteArray> m_pending;
};
