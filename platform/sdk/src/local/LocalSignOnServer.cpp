/*
 * Serves one HTML sign-on page over HTTP on a loopback port and answers every other request with
 * an error. Start loads the page template and then listens, so no connection is ever accepted
 * before the template is in memory. Each accepted socket gets an entry in m_requests that buffers
 * its bytes until the blank line ending the header arrives; the entry is then erased and the
 * socket receives exactly one response and is closed. An entry still present when the timeout
 * fires marks a socket that never finished its header, and it is aborted.
 */
#include "LocalSignOnServer.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace vorn {
namespace local {

namespace {

constexpr char kTag[] = "LocalSignOnServer";
constexpr char kPageResource[] = ":/local_service/sso.html";
constexpr char kReturnLinkBase[] = "corvane://account.corvane.local/ssologin";

// HTML-escapes the text before UTF-8 encoding, so values from the query cannot inject markup or
// attributes into the page.
QByteArray Escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

LocalSignOnServer::LocalSignOnServer(QObject* parent)
    : QObject(parent)
    , m_pServer(new QTcpServer(this))
{
    connect(m_pServer, &QTcpServer::newConnection, this, &LocalSignOnServer::OnNewConnection);
}

bool LocalSignOnServer::Start()
{
    QFile page{QLatin1String(kPageResource)};
    if (!page.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, kTag, "The sign-on page is missing from the build; single sign-on is unavailable.");
        return false;
    }
    m_page = page.readAll();
    // Port 0 asks the system for any free port; PageUrl reads the chosen one back from the server.
    if (!m_pServer->listen(QHostAddress::LocalHost, 0)) {
        ZV_LOG(4, kTag, "No loopback port for the sign-on page: {}; single sign-on is unavailable.",
               m_pServer->errorString());
        return false;
    }
    ZV_LOG(8, kTag, "Sign-on page served at {}.", PageUrl().toString());
    return true;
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
    // QTcpServer reports port 0 when not listening, so the URL is only usable after a successful
    // Start.
    url.setPort(m_pServer->serverPort());
    url.setPath(QStringLiteral("/sso"));
    return url;
}

void LocalSignOnServer::OnNewConnection()
{
    // One newConnection signal can stand for several queued sockets, so all pending ones are
    // drained.
    while (QTcpSocket* socket = m_pServer->nextPendingConnection()) {
        m_requests.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            m_requests.remove(socket);
            socket->deleteLater();
        });
        // A browser that opens a connection and sends nothing is not waited for.
        QTimer::singleShot(kReadTimeoutMs, socket, [this, socket]() {
            // The entry is gone once the header was parsed or the socket disconnected, so answered
            // sockets are not aborted.
            if (m_requests.contains(socket)) {
                ZV_LOG(4, kTag, "A connection sent no complete request in time; closed.");
                m_requests.remove(socket);
                socket->abort();
            }
        });
    }
}

void LocalSignOnServer::OnReadyRead(QTcpSocket* socket)
{
    // Bytes that arrive after the request was answered find no entry and are ignored.
    auto request = m_requests.find(socket);
    if (request == m_requests.end())
        return;
    request.value().append(socket->readAll());
    const int headerEnd = request.value().indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        // The size limit applies only while no header end has been seen; a header that completes
        // within 8 KiB is always parsed.
        if (request.value().size() > kMaxRequestBytes) {
            m_requests.erase(request);
            Answer(socket, 431, "Request Header Fields Too Large", QByteArray());
        }
        return;
    }
    // Anything after the blank line is dropped, since only GET and HEAD are served.
    const QByteArray head = request.value().left(headerEnd);
    m_requests.erase(request);
    // The request line is the text before the first CRLF, split on single spaces: "GET
    // /sso?ticket=t HTTP/1.1" gives three parts.
    const QList<QByteArray> line = head.left(head.indexOf("\r\n") < 0 ? head.size() : head.indexOf("\r\n")).split(' ');
    if (line.size() != 3 || !line.at(2).startsWith("HTTP/1.")) {
        Answer(socket, 400, "Bad Request", QByteArray());
        return;
    }
    if (line.at(0) != "GET" && line.at(0) != "HEAD") {
        Answer(socket, 405, "Method Not Allowed", QByteArray());
        return;
    }
    // StrictMode makes a target with characters not allowed in a URL invalid, so it is answered
    // with 404.
    const QUrl requested = QUrl(QString::fromLatin1(line.at(1)), QUrl::StrictMode);
    if (!requested.isValid() || requested.path() != QLatin1String("/sso")) {
        Answer(socket, 404, "Not Found", QByteArray("Not found.\n"));
        return;
    }
    Answer(socket, 200, "OK", line.at(0) == "HEAD" ? QByteArray() : RenderPage(requested));
}

void LocalSignOnServer::Answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    // Only the page itself is labelled HTML; every error body is plain text.
    response += status == 200 ? "Content-Type: text/html; charset=utf-8\r\n" : "Content-Type: text/plain; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The address carries a one-time ticket: nothing keeps or forwards it.
    response += "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff\r\n";
    // Nothing may load from outside the page; only its inline style and script are allowed.
    response += "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'\r\n";
    response += "Connection: close\r\n\r\n";
    response += body;
    socket->write(response);
    // Pending data is written before the close, and the resulting disconnected signal removes and
    // deletes the socket.
    socket->disconnectFromHost();
}

QByteArray LocalSignOnServer::RenderPage(const QUrl& requested) const
{
    const QUrlQuery query(requested);
    const QString ticket = query.queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded);
    const QString party = query.queryItemValue(QStringLiteral("party"), QUrl::FullyDecoded);
    const QString domain = query.queryItemValue(QStringLiteral("domain"), QUrl::FullyDecoded);
    const QString hint = query.queryItemValue(QStringLiteral("hint"), QUrl::FullyDecoded);

    // The link is ready in the page as served; the page's script rebuilds it when the account is edited.
    QString link;
    // A return link needs both a ticket and an account hint; an empty domain still yields
    // "&domain=" with no value.
    if (!ticket.isEmpty() && !hint.isEmpty()) {
        // Every character except the unreserved ones is percent-encoded, e.g. "a b&c" becomes
        // "a%20b%26c".
        const auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
        link = QLatin1String(kReturnLinkBase) + QStringLiteral("?ticket=") + encoded(ticket)
            + QStringLiteral("&account=") + encoded(hint) + QStringLiteral("&domain=") + encoded(domain);
    }
    // Each request edits its own copy, so the template keeps its placeholders for later requests.
    QByteArray page = m_page;
    page.replace("{{TITLE}}", party.isEmpty() ? QByteArray("Sign in with your enterprise account")
                                              : "Sign in to " + Escaped(party));
    page.replace("{{ACCOUNT}}", Escaped(hint));
    // Without a link the anchor points at "#" and the page is told the button is disabled.
    page.replace("{{RETURN_LINK}}", link.isEmpty() ? QByteArray("#") : Escaped(link));
    page.replace("{{LINK_TEXT}}", Escaped(link));
    page.replace("{{DISABLED}}", link.isEmpty() ? QByteArray("true") : QByteArray("false"));
    return page;
}

} // namespace local
} // namespace vorn
