#pragma once

// The browser's side of the local sign-on page: the page's address carries a one-time code only, and the
// link back (with its ticket) is in the page itself. Header-only; the test links Qt Network.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

namespace testsupport {

// Loads `page` as the browser does and answers the link its button leads to; empty when there is none.
inline QUrl SignOnReturnLink(const QUrl& page)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(page.port()));
    if (!socket.waitForConnected(5000))
        return {};
    socket.write("GET " + page.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                 + QByteArray::number(page.port()) + "\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral("href=\"(corvane://[^\"]+)\"")).match(QString::fromUtf8(answer));
    return link.hasMatch() ? QUrl(link.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))) : QUrl();
}

} // namespace testsupport
