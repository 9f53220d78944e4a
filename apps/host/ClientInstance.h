#pragma once

#include "HandOverMessage.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QLockFile;
class QSocketNotifier;

// One client per data folder. The first client holds the folder's lock and listens on a local socket
// whose name comes from the folder; a later start hands its link (or just "show yourself") over that
// socket and exits. The lock also keeps a second client off the store when the hand-over fails; the lock
// of a client that crashed is taken over.
//
// Links carry nonces and tickets, so the socket lives in a folder only this user can enter, and both ends
// check that the other is the same user before anything is sent or taken. The socket goes with the client.
// Plain Unix sockets: this is the client's only use of local sockets, and not loading Qt's network
// library (with the libraries it brings) makes every start cheaper.
class ClientInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMessageBytes = HandOverMessage::kMaxBytes;
    static constexpr int kReadTimeoutMs = 3000;
    // The user id of the process at the other end of a local socket; -1 when unknown.
    using PeerUidReader = std::function<qint64(qintptr descriptor)>;

    explicit ClientInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~ClientInstance() override;

    // The private folder of the sockets: "$XDG_RUNTIME_DIR/corvane-client", else "run" in the data
    // folder; made (0700) when missing. One that is not a folder of this user's with mode 0700 is refused
    // with a log line and the next is tried; empty when none will do.
    static QString SocketFolder(const QString& dataFolder);
    // "<socket folder>/<hash of the data folder's path>.sock"; empty when there is no private folder.
    static QString SocketPath(const QString& dataFolder);
    static QString LockPath(const QString& dataFolder);
    // Replaces the SO_PEERCRED reading (tests play another user with it); an empty function restores it.
    static void SetPeerUidReader(PeerUidReader reader);

    // Hands `link` (may be empty) to the client that runs on this folder; true once it confirmed.
    // Blocks for at most `timeoutMs` per step (connecting, sending, the answer); safe on any thread.
    bool HandOver(const QString& link, int timeoutMs = 3000);
    // Takes the folder's lock; false while another live client holds it.
    bool Lock();
    // Listens for later starts; call after Lock.
    bool Listen();

signals:
    // A later start asked for the window; `link` is empty when it came without one.
    void SignalActivated(const QUrl& link);

private:
    static qint64 PeerUid(qintptr descriptor);
    void OnConnection();
    void OnReadable(QSocketNotifier* connection);
    void Drop(QSocketNotifier* connection, const char* why);
    // Stops watching the connection and closes it; its notifier goes once the event loop is back.
    void Close(QSocketNotifier* connection);

    QString m_strDataFolder;
    std::unique_ptr<QLockFile> m_pLock;
    bool m_bListenTried = false;
    int m_nListenDescriptor = -1;
    QString m_strListenPath;
    QSocketNotifier* m_pListener = nullptr;
    // What each accepted connection sent so far, by the notifier that watches it.
    QHash<QSocketNotifier*, QByteArray> m_pending;
};
