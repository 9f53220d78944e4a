#include "ClientInstance.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTag[] = "ClientInstance";
constexpr char kAck[] = "ok\n";
constexpr char kRuntimeFolder[] = "corvane-client";
constexpr char kDataRunFolder[] = "run";

ClientInstance::PeerUidReader g_peerUidReader;

qint64 OwnUid()
{
    return static_cast<qint64>(::geteuid());
}

// Why nobody else must be able to add, remove or rename entries in `folder`; empty when that holds.
QString ParentProblem(const QString& folder)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return QStringLiteral("the folder around it can not be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("the folder around it is not a folder");
    if (static_cast<qint64>(info.st_uid) != OwnUid())
        return QStringLiteral("the folder around it belongs to user %1").arg(info.st_uid);
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("others may write to the folder around it");
    return {};
}

// Why `folder` may not hold the socket; empty when it is this user's own folder with mode 0700.
QString FolderProblem(const QString& folder)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return QStringLiteral("it can not be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (static_cast<qint64>(info.st_uid) != OwnUid())
        return QStringLiteral("it belongs to user %1").arg(info.st_uid);
    if ((info.st_mode & 0777) != 0700)
        return QStringLiteral("its mode is %1, not 700").arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return {};
}

bool PreparePrivateFolder(const QString& folder)
{
    QString problem = ParentProblem(QFileInfo(folder).path());
    if (problem.isEmpty()) {
        const QByteArray path = QFile::encodeName(folder);
        // The umask can only take rights away, and this one is set exactly.
        if (::mkdir(path.constData(), 0700) == 0)
            ::chmod(path.constData(), 0700);
        problem = FolderProblem(folder);
    }
    if (problem.isEmpty())
        return true;
    ZV_LOG(4, kTag, "The hand-over folder {} is refused: {}.", folder, problem);
    return false;
}

} // namespace

ClientInstance::ClientInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_strDataFolder(QDir(dataFolder).absolutePath())
{
}

ClientInstance::~ClientInstance()
{
    // Closing removes the socket file: no stale socket is left for the next start to meet.
    if (m_pServer)
        m_pServer->close();
}

QString ClientInstance::SocketFolder(const QString& dataFolder)
{
    QStringList candidates;
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        candidates << QDir(runtime).filePath(QLatin1String(kRuntimeFolder));
    candidates << QDir(QDir(dataFolder).absolutePath()).filePath(QLatin1String(kDataRunFolder));
    for (const QString& folder : candidates) {
        if (PreparePrivateFolder(folder))
            return folder;
    }
    return {};
}

QString ClientInstance::SocketPath(const QString& dataFolder)
{
    const QString folder = SocketFolder(dataFolder);
    if (folder.isEmpty())
        return {};
    const QByteArray path = QDir(QDir(dataFolder).absolutePath()).canonicalPath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path.isEmpty() ? QDir(dataFolder).absolutePath().toUtf8() : path,
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(24);
    return QDir(folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".sock"));
}

QString ClientInstance::LockPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("client.lock"));
}

void ClientInstance::SetPeerUidReader(PeerUidReader reader)
{
    g_peerUidReader = std::move(reader);
}

qint64 ClientInstance::PeerUid(qintptr descriptor)
{
    if (g_peerUidReader)
        return g_peerUidReader(descriptor);
    struct ucred cred = {};
    socklen_t length = sizeof(cred);
    if (descriptor < 0
        || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0
        || length != sizeof(cred))
        return -1;
    return static_cast<qint64>(cred.uid);
}

bool ClientInstance::HandOver(const QString& link, int timeoutMs)
{
    const QString path = SocketPath(m_strDataFolder);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const qint64 peer = PeerUid(socket.socketDescriptor());
    if (peer != OwnUid()) {
        ZV_LOG(4, kTag, "The hand-over socket {} is held by user {}, not by this user; nothing sent.", path, peer);
        socket.abort();
        return false;
    }
    socket.write(HandOverMessage::Build(QUrl(link)));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (answer.size() < int(sizeof(kAck)) - 1 && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.startsWith(kAck);
}

bool ClientInstance::Lock()
{
    if (m_pLock && m_pLock->isLocked())
        return true;
    m_pLock.reset(new QLockFile(LockPath(m_strDataFolder)));
    // A live client's lock never ages; a crashed client's lock is recognised by its dead process.
    m_pLock->setStaleLockTime(0);
    if (m_pLock->tryLock(0))
        return true;
    if (m_pLock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString app;
        m_pLock->getLockInfo(&pid, &host, &app);
        ZV_LOG(4, kTag, "Data folder {} is in use by process {}.", m_strDataFolder, pid);
    } else
        ZV_LOG(4, kTag, "Can not lock data folder {} (error {}).", m_strDataFolder, int(m_pLock->error()));
    return false;
}

bool ClientInstance::Listen()
{
    if (m_pServer)
        return m_pServer->isListening();
    const QString path = SocketPath(m_strDataFolder);
    if (path.isEmpty()) {
        ZV_LOG(4, kTag, "No private folder for the hand-over socket: later starts can not reach this client.");
        return false;
    }
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock means a socket left there belongs to a client that is gone.
    QLocalServer::removeServer(path);
    if (!m_pServer->listen(path)) {
        ZV_LOG(4, kTag, "Can not listen for later starts on {}: {}.", path, m_pServer->errorString());
        return false;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &ClientInstance::OnConnection);
    return true;
}

void ClientInstance::OnConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        const qint64 peer = PeerUid(socket->socketDescriptor());
        if (peer != OwnUid()) {
            ZV_LOG(4, kTag, "A connection on the hand-over socket came from user {}, not from this user; dropped.",
                   peer);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket]() {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        QTimer::singleShot(kReadTimeoutMs, socket, [this, socket]() {
            if (m_pending.contains(socket))
                Drop(socket, "sent no complete message in time");
        });
        // Bytes that came with the connection do not raise readyRead again.
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void ClientInstance::OnReadyRead(QLocalSocket* socket)
{
    auto pending = m_pending.find(socket);
    if (pending == m_pending.end())
        return;
    pending.value() += socket->read(kMaxMessageBytes + 1 - pending.value().size());
    QUrl link;
    const char* why = nullptr;
    const HandOverMessage::Status status = HandOverMessage::Parse(pending.value(), &link, &why);
    if (status == HandOverMessage::Bad) {
        Drop(socket, why);
        return;
    }
    if (status == HandOverMessage::Incomplete)
        return;
    m_pending.erase(pending);
    socket->write(kAck);
    socket->flush();
    socket->disconnectFromServer();
    ZV_LOG(8, kTag, "A later start handed over {}.",
           link.isEmpty() ? QStringLiteral("no link") : link.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo));
    emit SignalActivated(link);
}

void ClientInstance::Drop(QLocalSocket* socket, const char* why)
{
    m_pending.remove(socket);
    ZV_LOG(4, kTag, "A connection on the hand-over socket {}; dropped.", why);
    socket->abort();
}
