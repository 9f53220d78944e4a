#include "LocalSignOnServer.h"

#include "LocalLoopbackPeer.h"
#include "LocalSignOnRequest.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QRandomGenerator>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <sys/socket.h>
#include <unistd.h>

namespace vorn {
namespace local {

namespace {

constexpr char kTag[] = "LocalSignOnServer";
constexpr char kPageResource[] = ":/local_service/sso.html";
constexpr char kReturnLinkBase[] = "corvane://account.corvane.local/ssologin";

QByteArray Escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

LocalSignOnServer::LocalSignOnServer(QObject* parent)
    : LocalSignOnPage(parent)
    , m_pServer(new QTcpServer(this))
{
    connect(m_pServer, &QTcpServer::newConnection, this, &LocalSignOnServer::OnNewConnection);
}

bool LocalSignOnServer::LoadPage()
{
    QFile page{QLatin1String(kPageResource)};
    if (!page.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, kTag, "The sign-on page is missing from the build; single sign-on is unavailable.");
        return false;
    }
    // The page is read once and kept; RenderPage works on a copy, so the placeholders stay for
    // every load.
    m_page = page.readAll();
    return true;
}

bool LocalSignOnServer::Open()
{
    if (m_pServer->isListening())
        return true;
    if (m_page.isEmpty() && !LoadPage())
        return false;
    // Port 0 lets the system pick a free port, kept in m_nPort for PageUrl and for the
    // socket-table lookup. The two log flags are reset so that each opening may log the foreign
    // case and the full case once.
    if (!m_pServer->listen(QHostAddress::LocalHost, 0)) {
        ZV_LOG(4, kTag, "No loopback port for the sign-on page: {}; single sign-on is unavailable.",
               m_pServer->errorString());
        return false;
    }
    m_nPort = m_pServer->serverPort();
    m_bFullLogged = false;
    m_bForeignLogged = false;
    ZV_LOG(8, kTag, "Sign-on page served at {}.", PageUrl().toString());
    return true;
}

QString LocalSignOnServer::Offer(const QUrlQuery& fields)
{
    // Six random 32-bit words are 24 bytes, which base64url writes as 32 characters with no
    // padding; this code is the only secret part of the page's address.
    quint32 words[6];
    QRandomGenerator::system()->fillRange(words);
    const QString code = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words))
                                                 .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    m_offered.insert(code, fields);
    return code;
}

void LocalSignOnServer::Withdraw()
{
    m_offered.clear();
}

void LocalSignOnServer::Close()
{
    m_offered.clear();
    // Nothing to do when the server neither listens nor holds connections. Otherwise the listener
    // closes first, so no new socket arrives while the open ones are dropped.
    if (!m_pServer->isListening() && m_connections.isEmpty())
        return;
    m_pServer->close();
    // keys() is a copy, so Drop may remove entries from m_connections while this loop runs.
    for (QTcpSocket* socket : m_connections.keys())
        Drop(socket);
    ZV_LOG(8, kTag, "Sign-on page closed: no sign-on ticket is live.");
}

bool LocalSignOnServer::IsListening() const
{
    return m_pServer->isListening();
}

QUrl LocalSignOnServer::PageUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_nPort);
    url.setPath(QStringLiteral("/sso"));
    return url;
}

void LocalSignOnServer::OnNewConnection()
{
    while (QTcpSocket* socket = m_pServer->nextPendingConnection()) {
        // Another user's program gets nothing, and takes none of the room of the user's own browser.
        uid_t owner = 0;
        // The peer's row in the table has the peer port as its local end and our listening port as
        // its remote end. A lookup that fails counts as a foreign owner and is closed like one.
        const bool bKnown = LocalLoopbackPeer::Owner(socket->peerPort(), m_nPort, &owner);
        if (!bKnown || owner != ::geteuid()) {
            // Once per opening, as the cap's line.
            if (!m_bForeignLogged)
                ZV_LOG(4, kTag, "A connection to the sign-on page from {} was closed.",
                       bKnown ? QStringLiteral("another user (uid %1)").arg(owner) : QStringLiteral("an unknown owner"));
            m_bForeignLogged = true;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_connections.size() >= kMaxConnections) {
            // Once per opening, not once per connection: a flood would flood the log as well.
            if (!m_bFullLogged)
                ZV_LOG(4, kTag, "More than {} connections to the sign-on page at once; the extra ones are closed.",
                       kMaxConnections);
            m_bFullLogged = true;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt reads no more than one head ahead; the rest waits in the system's buffer.
        socket->setReadBufferSize(LocalSignOnRequest::kMaxHeadBytes + 4);
        m_connections.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() { Drop(socket); });
        // The timer's context is the socket, so a deleted socket takes its timer with it; the
        // contains check covers a socket that was already dropped but not yet deleted.
        QTimer::singleShot(kConnectionDeadlineMs, socket, [this, socket]() {
            if (!m_connections.contains(socket))
                return;
            ZV_LOG(4, kTag, "A connection to the sign-on page was still open after {} ms; closed.",
                   kConnectionDeadlineMs);
            Drop(socket);
        });
    }
}

void LocalSignOnServer::Drop(QTcpSocket* socket)
{
    // A socket not in m_connections was dropped already, so a second call from the timer or from
    // disconnected does nothing.
    if (!m_connections.remove(socket))
        return;
    m_answered.remove(socket);
    // Cuts every connection between the socket and this object, the readyRead, disconnected and
    // bytesWritten lambdas included, so no handler runs for a socket about to be deleted.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void LocalSignOnServer::OnReadyRead(QTcpSocket* socket)
{
    auto received = m_connections.find(socket);
    if (received == m_connections.end())
        return;
    if (m_answered.contains(socket)) {
        // Read and dropped until the peer closes: closing with unread bytes would reset the connection
        // before the peer has read the answer.
        socket->readAll();
        return;
    }
    // Reads no more than fills the buffer to kMaxHeadBytes + 4, so Frame never sees more than
    // that; any extra stays in the socket, to be read and dropped once the connection is answered.
    const qint64 room = LocalSignOnRequest::kMaxHeadBytes + 4 - received.value().size();
    if (room > 0)
        received.value().append(socket->read(room));
    int headLength = 0;
    const LocalSignOnRequest::Framing framing = LocalSignOnRequest::Frame(received.value(), &headLength);
    if (framing == LocalSignOnRequest::Incomplete)
        return;
    const QByteArray head = received.value().left(headLength);
    // The buffer is emptied whatever the outcome, and m_answered (set by Answer) keeps later bytes
    // from being framed as a second request.
    received.value().clear();
    if (framing == LocalSignOnRequest::TooLarge) {
        ZV_LOG(4, kTag, "A request to the sign-on page was refused (431): the head is longer than 8 KiB.");
        Answer(socket, 431, "Request Header Fields Too Large", QByteArray());
        return;
    }
    const LocalSignOnRequest request = LocalSignOnRequest::Parse(head, m_nPort);
    if (request.nStatus != 200) {
        ZV_LOG(4, kTag, "A request to the sign-on page was refused ({}): {}.", request.nStatus, request.problem);
        Answer(socket, request.nStatus, request.reason,
               request.nStatus == 404 ? QByteArray("Not found.\n") : QByteArray());
        return;
    }
    // A HEAD request gets the 200 headers with a Content-Length of 0, since the body passed is
    // empty.
    Answer(socket, 200, request.reason, request.bHeadOnly ? QByteArray() : RenderPage(request.target));
}

void LocalSignOnServer::Answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    response += status == 200 ? "Content-Type: text/html; charset=utf-8\r\n" : "Content-Type: text/plain; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The address carries a one-time ticket: nothing keeps or forwards it, and no other page may frame it.
    response += "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff\r\n";
    response += "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                "frame-ancestors 'none'\r\n";
    response += "X-Frame-Options: DENY\r\n";
    response += "Connection: close\r\n\r\n";
    response += body;
    // One request per connection. Once the answer is out, the sending side is shut and the connection
    // closes when the peer closes its own; a peer that never reads or never closes meets the deadline.
    m_answered.insert(socket);
    connect(socket, &QTcpSocket::bytesWritten, this, [socket]() {
        // Runs after each write; the sending side is shut only once the whole answer has left the
        // buffer, and only while the socket still has a descriptor.
        if (socket->bytesToWrite() == 0 && socket->socketDescriptor() >= 0)
            ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    });
    socket->write(response);
}

QByteArray LocalSignOnServer::RenderPage(const QUrl& requested)
{
    // The code is spent by the first load: a copy of the address (the browser's command line, its history)
    // opens nothing later.
    const QString code = QUrlQuery(requested).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    // take removes the entry, so a second load with the same code finds an empty query and renders
    // the page without a link.
    const QUrlQuery query = m_offered.take(code);
    if (code.isEmpty() || query.isEmpty())
        ZV_LOG(4, kTag, "The sign-on page was asked for with a code that is unknown or spent; shown without a link.");
    const QString ticket = query.queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded);
    const QString party = query.queryItemValue(QStringLiteral("party"), QUrl::FullyDecoded);
    const QString domain = query.queryItemValue(QStringLiteral("domain"), QUrl::FullyDecoded);
    const QString hint = query.queryItemValue(QStringLiteral("hint"), QUrl::FullyDecoded);

    // The link is ready in the page as served; the page's script rebuilds it when the account is edited.
    QString link;
    // The link needs both a ticket and an account hint. Without either it stays empty, the return
    // link becomes # and the page is marked disabled. The domain may be empty and is then sent as
    // an empty value.
    if (!ticket.isEmpty() && !hint.isEmpty()) {
        const auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
        link = QLatin1String(kReturnLinkBase) + QStringLiteral("?ticket=") + encoded(ticket)
            + QStringLiteral("&account=") + encoded(hint) + QStringLiteral("&domain=") + encoded(domain);
    }
    QByteArray page = m_page;
    // Every value taken from the offered fields is HTML-escaped before it goes into the page; only
    // the fixed texts go in unescaped.
    page.replace("{{TITLE}}", party.isEmpty() ? QByteArray("Sign in with your enterprise account")
                                              : "Sign in to " + Escaped(party));
    page.replace("{{ACCOUNT}}", Escaped(hint));
    page.replace("{{RETURN_LINK}}", link.isEmpty() ? QByteArray("#") : Escaped(link));
    page.replace("{{LINK_TEXT}}", Escaped(link));
    page.replace("{{DISABLED}}", link.isEmpty() ? QByteArray("true") : QByteArray("false"));
    return page;
}

} // namespace local
} // namespace vorn
