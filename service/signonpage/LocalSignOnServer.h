#pragma once

#include "LocalSignOnPage.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

namespace vorn {
namespace local {

// Serves the sign-on page to the system browser over HTTP on a random free port of 127.0.0.1, only while
// a sign-on ticket is live (the service opens and closes it). The address carries a one-time code only; the
// page renders what the service offered for it (ticket, enterprise, domain, account hint), and the ticket is
// checked by the service when the page's link comes back. A connection from another user's program (its
// socket's owner in the system's socket table) is closed at once; the connections of one user are capped,
// each has an absolute deadline, and no more than one request head is ever held per connection. Lives on
// the service's thread, built into the sign-on page module.
class LocalSignOnServer : public LocalSignOnPage
{
    Q_OBJECT

public:
    static constexpr int kMaxConnections = 8;
    // From accept to close, whatever the peer does (sends slowly, never reads the answer).
    static constexpr int kConnectionDeadlineMs = 5000;

    explicit LocalSignOnServer(QObject* parent = nullptr);

    // False (logged) when the page is missing from the build.
    bool LoadPage();
    bool Open() override;
    void Close() override;
    bool IsListening() const override;
    QUrl PageUrl() const override;
    QString Offer(const QUrlQuery& fields) override;
    void Withdraw() override;


private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    void Drop(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body);
    QByteArray RenderPage(const QUrl& requested);

    QTcpServer* m_pServer = nullptr;
    QByteArray m_page;
    quint16 m_nPort = 0;
    // Every open connection, with what it sent so far (emptied once it is answered).
    QHash<QTcpSocket*, QByteArray> m_connections;
    QSet<QTcpSocket*> m_answered;
    QHash<QString, QUrlQuery> m_offered;   // by one-time code
    bool m_bFullLogged = false;
    bool m_bForeignLogged = false;
};

} // namespace local
} // namespace vorn
