/*
 * Keeps one client per data folder and lets a later start pass its link to the running one. Lock
 * takes client.lock in the data folder. The holder then calls Listen, which removes any leftover
 * socket and listens on a Unix socket named from a hash of the data folder, in a folder only this
 * user can change. A later start that fails to lock calls HandOver, which connects, checks the
 * listener's user, sends a HandOverMessage and waits for "ok\n". On the listening side,
 * OnConnection accepts and checks the peer's user, OnReadable collects bytes in m_pending until a
 * message parses, then answers and emits SignalActivated, and Drop or Close end connections.
 */
#include "ClientInstance.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// sizeof(kAck) counts the trailing NUL, so the code sends and expects sizeof(kAck) - 1, that is 3
// bytes.
constexpr char kTag[] = "ClientInstance";
constexpr char kAck[] = "ok\n";
constexpr char kRuntimeFolder[] = "corvane-client";
constexpr char kDataRunFolder[] = "run";
constexpr int kBacklog = 50;
constexpr int kAcceptPauseMs = 1000;

using Clock = std::chrono::steady_clock;

// Empty unless a reader is set. When set, it replaces the SO_PEERCRED lookup in PeerUid for every
// instance.
ClientInstance::PeerUidReader g_peerUidReader;

qint64 OwnUid()
{
    return static_cast<qint64>(::geteuid());
}

// Why nobody else must be able to add, remove or rename entries in `folder`; empty when that holds.
QString ParentProblem(const QString& folder)
{
    // stat follows a symbolic link here, so the parent is judged by what it points to. Mode 0775
    // is refused; 0755 passes.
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
    // lstat does not follow links, so a symbolic link in place of the folder fails the directory
    // test. For example, mode 0755 gives "its mode is 755, not 700".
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
    // The parent is checked before anything is created in it. A failed mkdir, for instance because
    // the folder exists, is not an error: FolderProblem then judges the folder that is there.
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

QString ErrorText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// False when the path does not fit a socket address.
bool FillAddress(const QByteArray& path, sockaddr_un* address)
{
    // sun_path must hold the path and the NUL that the memcpy also copies. With Linux's 108-byte
    // sun_path, a 107-byte path fits and a 108-byte one does not.
    if (path.isEmpty() || path.size() >= int(sizeof(address->sun_path)))
        return false;
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.constData(), size_t(path.size()) + 1);
    return true;
}

Clock::time_point DeadlineIn(int ms)
{
    return Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
}

int MsLeft(Clock::time_point deadline)
{
    // Rounding up keeps 0.4 ms left as 1 ms; rounding down to 0 would make poll return at once.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// True once `socket` has news for `events` (readiness, an error or the end): the next call on it tells
// which. A signal that interrupts the wait does not end it.
bool WaitFor(int socket, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry = {socket, events, 0};
        // The timeout is worked out again on each pass, so a wait after an interruption still ends
        // at the same deadline.
        const int ready = ::poll(&entry, 1, MsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool WouldBlock(int number)
{
    return number == EAGAIN || number == EWOULDBLOCK;
}

// A connected non-blocking socket, or -1 when nobody listens at `address` before the deadline.
int ConnectBefore(const sockaddr_un& address, Clock::time_point deadline)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return -1;
    for (;;) {
        // EISCONN means an earlier, interrupted attempt has since connected. EINPROGRESS is
        // settled by waiting for writability and then reading SO_ERROR. Every failure path breaks
        // out and closes the socket.
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 || errno == EISCONN)
            return socket;
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS || errno == EALREADY) {
            int error = 0;
            socklen_t length = sizeof(error);
            if (WaitFor(socket, POLLOUT, deadline)
                && ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                return socket;
            break;
        }
        // The listener's queue is full while it is busy starting: it is asked again shortly.
        if (WouldBlock(errno) && MsLeft(deadline) > 0) {
            ::poll(nullptr, 0, std::min(10, MsLeft(deadline)));
            continue;
        }
        break;
    }
    ::close(socket);
    return -1;
}

bool SendBefore(int socket, const QByteArray& data, Clock::time_point deadline)
{
    // send may take only part of the data, so the loop goes on from the offset. A return of 0 ends
    // it as a failure.
    int sent = 0;
    while (sent < data.size()) {
        // A listener that went away must not end this process with SIGPIPE.
        const ssize_t count = ::send(socket, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (count > 0)
            sent += int(count);
        else if (count < 0 && errno == EINTR)
            continue;
        else if (count < 0 && WouldBlock(errno) && WaitFor(socket, POLLOUT, deadline))
            continue;
        else
            return false;
    }
    return true;
}

// Up to `bytes` bytes: fewer when the other end closes or the deadline passes first.
QByteArray ReceiveBefore(int socket, int bytes, Clock::time_point deadline)
{
    QByteArray data;
    char buffer[64];
    while (data.size() < bytes) {
        // Each recv asks for at most what is still missing, so nothing past `bytes` is taken from
        // the socket.
        const ssize_t count = ::recv(socket, buffer, size_t(std::min<int>(bytes - data.size(), sizeof(buffer))), 0);
        if (count > 0)
            data.append(buffer, int(count));
        else if (count < 0 && errno == EINTR)
            continue;
        else if (count < 0 && WouldBlock(errno) && WaitFor(socket, POLLIN, deadline))
            continue;
        else
            break;
    }
    return data;
}

// A listening non-blocking socket at `path`, or -1 with `problem` set.
int ListenAt(const QByteArray& path, QString* problem)
{
    sockaddr_un address = {};
    if (!FillAddress(path, &address)) {
        *problem = QStringLiteral("the path is longer than a socket address allows");
        return -1;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) {
        *problem = ErrorText(errno);
        return -1;
    }
    // A failed bind leaves no file to remove. After a successful bind the file exists, so the
    // later failure path unlinks it. chmod comes before listen, so no connection is taken before
    // the rights are narrowed.
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        *problem = ErrorText(errno);
        ::close(socket);
        return -1;
    }
    // Only this user may connect, whatever the umask left; the folder around it says the same.
    if (::chmod(path.constData(), S_IRWXU) != 0 || ::listen(socket, kBacklog) != 0) {
        *problem = ErrorText(errno);
        ::unlink(path.constData());
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

// The absolute path is fixed here, so a later change of working folder does not move the lock or
// the socket.
ClientInstance::ClientInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_strDataFolder(QDir(dataFolder).absolutePath())
{
}

ClientInstance::~ClientInstance()
{
    // Notifiers are children of this object and are deleted with it. Their descriptors are closed
    // here, and each notifier is disabled first so it no longer watches a closed descriptor.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        it.key()->setEnabled(false);
        ::close(int(it.key()->socket()));
    }
    if (!m_pListener)
        return;
    m_pListener->setEnabled(false);
    ::close(m_nListenDescriptor);
    // No stale socket is left for the next start to meet.
    ::unlink(QFile::encodeName(m_strListenPath).constData());
}

QString ClientInstance::SocketFolder(const QString& dataFolder)
{
    QStringList candidates;
    // A relative XDG_RUNTIME_DIR is ignored. The first candidate that passes PreparePrivateFolder
    // wins; the result is empty when neither passes.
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
    // canonicalPath is empty when the folder does not exist, and the absolute path is hashed
    // instead. When the folder exists, two spellings of it through a link give the same socket.
    // The file name is the first 24 hex characters (12 bytes) of the SHA-256, followed by ".sock".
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
    // Returns -1 when the lookup fails, which never equals OwnUid, so the caller refuses the peer.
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
    // The listener's user is checked before the link is sent. Connect, send and receive each get
    // their own deadline of timeoutMs, so the whole call may take up to about three times that.
    // Success needs the first three bytes of the answer to be "ok\n".
    const QString path = SocketPath(m_strDataFolder);
    sockaddr_un address = {};
    if (path.isEmpty() || !FillAddress(QFile::encodeName(path), &address))
        return false;
    const int socket = ConnectBefore(address, DeadlineIn(timeoutMs));
    if (socket < 0)
        return false;
    const qint64 peer = PeerUid(socket);
    if (peer != OwnUid()) {
        ZV_LOG(4, kTag, "The hand-over socket {} is held by user {}, not by this user; nothing sent.", path, peer);
        ::close(socket);
        return false;
    }
    bool confirmed = false;
    if (SendBefore(socket, HandOverMessage::Build(QUrl(link)), DeadlineIn(timeoutMs)))
        confirmed = ReceiveBefore(socket, int(sizeof(kAck)) - 1, DeadlineIn(timeoutMs)).startsWith(kAck);
    ::close(socket);
    return confirmed;
}

bool ClientInstance::Lock()
{
    // A second call keeps a lock already held; otherwise a new QLockFile replaces the old one.
    // tryLock(0) does not wait. LockFailedError means another process holds the lock, and that
    // process's pid is logged.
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
    // After one real attempt, later calls only report its result. A missing folder returns before
    // m_bListenTried is set, so that case is tried again on the next call. Call this only after
    // Lock succeeded, because of the unlink below.
    if (m_bListenTried)
        return m_pListener != nullptr;
    const QString path = SocketPath(m_strDataFolder);
    if (path.isEmpty()) {
        ZV_LOG(4, kTag, "No private folder for the hand-over socket: later starts can not reach this client.");
        return false;
    }
    m_bListenTried = true;
    const QByteArray encoded = QFile::encodeName(path);
    // Holding the lock means a socket left there belongs to a client that is gone.
    ::unlink(encoded.constData());
    QString problem;
    m_nListenDescriptor = ListenAt(encoded, &problem);
    if (m_nListenDescriptor < 0) {
        ZV_LOG(4, kTag, "Can not listen for later starts on {}: {}.", path, problem);
        return false;
    }
    m_strListenPath = path;
    m_pListener = new QSocketNotifier(m_nListenDescriptor, QSocketNotifier::Read, this);
    connect(m_pListener, &QSocketNotifier::activated, this, &ClientInstance::OnConnection);
    return true;
}

void ClientInstance::OnConnection()
{
    // One notifier signal may stand for several queued connections, so accepting goes on until the
    // queue is empty. An aborted connection is skipped.
    for (;;) {
        const int socket = ::accept4(m_nListenDescriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (WouldBlock(errno))
                return;
            // Out of descriptors, most likely: the listener would wake this at once again and again.
            ZV_LOG(4, kTag, "Can not take a connection on the hand-over socket: {}; trying again in a second.",
                   ErrorText(errno));
            m_pListener->setEnabled(false);
            // The timer's context is the listener, so the lambda does not run if the listener is
            // gone.
            QTimer::singleShot(kAcceptPauseMs, m_pListener, [this]() { m_pListener->setEnabled(true); });
            return;
        }
        const qint64 peer = PeerUid(socket);
        if (peer != OwnUid()) {
            ZV_LOG(4, kTag, "A connection on the hand-over socket came from user {}, not from this user; dropped.",
                   peer);
            ::close(socket);
            continue;
        }
        auto* connection = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        m_pending.insert(connection, QByteArray());
        connect(connection, &QSocketNotifier::activated, this, [this, connection]() { OnReadable(connection); });
        // The timer is bound to the notifier, so it goes away with a closed connection. The
        // contains check skips a connection already answered.
        QTimer::singleShot(kReadTimeoutMs, connection, [this, connection]() {
            if (m_pending.contains(connection))
                Drop(connection, "sent no complete message in time");
        });
    }
}

void ClientInstance::OnReadable(QSocketNotifier* connection)
{
    auto pending = m_pending.find(connection);
    if (pending == m_pending.end())
        return;
    const int socket = int(connection->socket());
    QByteArray& data = pending.value();
    char buffer[kMaxMessageBytes + 1];
    ssize_t count = 0;
    // The read asks for at most kMaxMessageBytes + 1 minus what is already held, so a connection
    // never buffers more than one byte over the limit. A count of 0 means the other end closed.
    do
        count = ::recv(socket, buffer, size_t(kMaxMessageBytes + 1 - data.size()), 0);
    while (count < 0 && errno == EINTR);
    if (count < 0 && WouldBlock(errno))
        return;
    if (count <= 0) {
        // The other end went away before its message was complete: there is nobody to answer.
        m_pending.erase(pending);
        Close(connection);
        return;
    }
    data.append(buffer, int(count));
    QUrl link;
    const char* why = nullptr;
    const HandOverMessage::Status status = HandOverMessage::Parse(data, &link, &why);
    // Bad drops the connection with Parse's reason, and Incomplete waits for the next readable
    // signal. Any other status means a whole message has arrived.
    if (status == HandOverMessage::Bad) {
        Drop(connection, why);
        return;
    }
    if (status == HandOverMessage::Incomplete)
        return;
    // The entry is removed before answering, so the read timer no longer finds it.
    m_pending.erase(pending);
    // The answer fits any socket's buffer; a sender that left already must not end this client with SIGPIPE.
    ssize_t sent = 0;
    do
        sent = ::send(socket, kAck, sizeof(kAck) - 1, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    Close(connection);
    // The query carries the nonce or ticket: it stays out of the log.
    const QString shown = link.isEmpty()
        ? QStringLiteral("no link")
        : link.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    ZV_LOG(8, kTag, "A later start handed over {}.", shown);
    // SignalActivated is emitted even when the message carried no link.
    emit SignalActivated(link);
}

void ClientInstance::Drop(QSocketNotifier* connection, const char* why)
{
    m_pending.remove(connection);
    ZV_LOG(4, kTag, "A connection on the hand-over socket {}; dropped.", why);
    Close(connection);
}

// deleteLater is used rather than delete, since this may run from within the notifier's own
// activated signal. Disabling first stops the notifier from watching the descriptor closed next.
void ClientInstance::Close(QSocketNotifier* connection)
{
    connection->setEnabled(false);
    ::close(int(connection->socket()));
    connection->deleteLater();
}
