#include "ClientInstance.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <unistd.h>

namespace {

constexpr char kTag[] = "ClientInstance";
// First line of a hand-over; the link follows on the second.
constexpr char kHello[] = "corvane-client link 1";
constexpr char kAck[] = "ok\n";

} // namespace

ClientInstance::ClientInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_strDataFolder(QDir(dataFolder).absolutePath())
{
}

ClientInstance::~ClientInstance()
{
    if (m_pServer)
        m_pServer->close();
}

QString ClientInstance::SocketName(const QString& dataFolder)
{
    const QByteArray path = QDir(QDir(dataFolder).absolutePath()).canonicalPath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path.isEmpty() ? QDir(dataFolder).absolutePath().toUtf8() : path,
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(24);
    return QStringLiteral("corvane-client-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString ClientInstance::LockPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("client.lock"));
}

bool ClientInstance::HandOver(const QString& link, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(SocketName(m_strDataFolder));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(QByteArray(kHello) + '\n' + link.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (answer.size() < int(sizeof(kAck)) && socket.waitForReadyRead(timeoutMs))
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
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = SocketName(m_strDataFolder);
    // Holding the lock means a socket left with this name belongs to a client that is gone.
    QLocalServer::removeServer(name);
    if (!m_pServer->listen(name)) {
        ZV_LOG(4, kTag, "Can not listen for later starts on {}: {}.", name, m_pServer->errorString());
        return false;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &ClientInstance::OnConnection);
    return true;
}

void ClientInstance::OnConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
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
    }
}

void ClientInstance::OnReadyRead(QLocalSocket* socket)
{
    auto pending = m_pending.find(socket);
    if (pending == m_pending.end())
        return;
    pending.value() += socket->readAll();
    const QByteArray& data = pending.value();
    if (data.size() > kMaxMessageBytes) {
        Drop(socket, "sent too much");
        return;
    }
    const int first = data.indexOf('\n');
    const int second = first < 0 ? -1 : data.indexOf('\n', first + 1);
    if (first >= 0 && data.left(first) != kHello) {
        Drop(socket, "sent no hand-over");
        return;
    }
    if (second < 0)
        return;
    const QByteArray raw = data.mid(first + 1, second - first - 1);
    m_pending.erase(pending);
    const QString text = QString::fromUtf8(raw).trimmed();
    const QUrl link(text, QUrl::StrictMode);
    if (!text.isEmpty() && !link.isValid()) {
        Drop(socket, "sent a malformed link");
        return;
    }
    socket->write(kAck);
    socket->flush();
    socket->disconnectFromServer();
    ZV_LOG(8, kTag, "A later start handed over {}.", text.isEmpty() ? QStringLiteral("no link")
                                                                 : link.toString(QUrl::RemoveQuery));
    emit SignalActivated(link);
}

void ClientInstance::Drop(QLocalSocket* socket, const char* why)
{
    m_pending.remove(socket);
    ZV_LOG(4, kTag, "A connection on the hand-over socket {}; dropped.", why);
    socket->abort();
}
