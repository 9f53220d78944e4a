#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace vorn {
namespace local {

// Serves the sign-on page to the system browser over HTTP on a random free port of 127.0.0.1. It only
// renders what the address carries (ticket, enterprise, domain, account hint) into the page; the ticket
// is checked by the service when the page's link comes back. Lives on the service's thread.
class LocalSignOnServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRequestBytes = 8 * 1024;
    static constexpr int kReadTimeoutMs = 5000;

    explicit LocalSignOnServer(QObject* parent = nullptr);

    // False (logged) when no port could be had or the page is missing from the build.
    bool Start();
    bool IsListening() const;
    // "http://127.0.0.1:<port>/sso".
    QUrl PageUrl() const;

private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body);
    QByteArray RenderPage(const QUrl& requested) const;

    QTcpServer* m_pServer = nullptr;
    QByteArray m_page;
    QHash<QTcpSocket*, QByteArray> m_requests;
};

} // namespace local
} // namespace vorn
