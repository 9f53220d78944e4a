// The local account service's sign-on page on the loopback address and the one-time tickets it carries.

#include "LogCapture.h"

#include "vorn/LocalAccountService.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrlQuery>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::grand_account;

namespace {

constexpr int32_t kSuccess = 900200;
constexpr int32_t kTicketInvalid = 901068;
constexpr qint64 kTicketLifeMs = 10 * 60 * 1000;

struct SsoAnswer
{
    int32_t code = -1;
    SsoAuthInfo info;
};

SsoAnswer QueryTicket(const QUrl& link)
{
    std::vector<Node> nodes;
    for (const auto& item : QUrlQuery(link).queryItems(QUrl::FullyDecoded))
        nodes.push_back(Node{item.first.toStdString(), item.second.toStdString()});
    auto promise = std::make_shared<std::promise<SsoAnswer>>();
    auto future = promise->get_future();
    QuerySsoAuthInfoV4(nodes, [promise](int32_t code, std::string, SsoAuthInfo info) {
        promise->set_value(SsoAnswer{code, info});
    });
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return {};
    return future.get();
}

ThirdPartyInfo Cobalt()
{
    auto promise = std::make_shared<std::promise<ThirdPartyInfo>>();
    auto future = promise->get_future();
    QueryThirdPartyAuthInfoV3("", "cobalt", [promise](int32_t, std::string, ThirdPartyInfo info) {
        promise->set_value(info);
    });
    future.wait_for(std::chrono::seconds(10));
    return future.get();
}

} // namespace

class tst_LocalSignOnPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        RegisterMetaTypes();
        m_pDir.reset(new QTemporaryDir);
        m_now = QDateTime::currentMSecsSinceEpoch();
        m_pService = std::make_shared<LocalAccountService>(m_pDir->path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
        m_pService->SetAnswerDelay(0);
        m_pService->SetClock([this]() { return m_now.load(); });
        m_pService->WaitUntilReady();
        SetBackend(m_pService);
    }

    void cleanup()
    {
        SetBackend(nullptr);
        m_pService.reset();
        m_pDir.reset();
    }

    // The browser's side: fetch the page, follow its button; the link signs in once.
    void pageOverLoopbackLeadsBack()
    {
        const QUrl page = PageUrl();
        QCOMPARE(page.scheme(), QStringLiteral("http"));
        QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(page.port() > 0);

        int status = 0;
        const QString html = Fetch(page, &status);
        QCOMPARE(status, 200);
        QVERIFY(html.contains(QStringLiteral("Cobalt")));
        const QUrl link = ButtonLink(html);
        QCOMPARE(link.scheme(), QStringLiteral("corvane"));
        QCOMPARE(link.path(), QStringLiteral("/ssologin"));
        // The browser's address (and so its command line) holds a one-time code, never the ticket.
        const QString ticket = QUrlQuery(link).queryItemValue(QStringLiteral("ticket"));
        QVERIFY(!ticket.isEmpty());
        QVERIFY(!page.toString().contains(ticket));
        QCOMPARE(QUrlQuery(page).queryItems().size(), 1);
        QVERIFY(!QUrlQuery(page).queryItemValue(QStringLiteral("code")).isEmpty());
        // The code is spent by the first load: the same address again shows no ticket.
        QVERIFY(!Fetch(page).contains(ticket));

        const SsoAnswer first = QueryTicket(link);
        QCOMPARE(first.code, kSuccess);
        QVERIFY(!first.info.credential.empty());
        // Single use.
        QCOMPARE(QueryTicket(link).code, kTicketInvalid);
    }

    void ticketExpiresAfterTenMinutes_data()
    {
        QTest::addColumn<qint64>("laterMs");
        QTest::addColumn<int>("code");
        QTest::newRow("just in time") << kTicketLifeMs - 1000 << kSuccess;
        QTest::newRow("expired") << kTicketLifeMs + 1 << kTicketInvalid;
    }

    void ticketExpiresAfterTenMinutes()
    {
        QFETCH(qint64, laterMs);
        QFETCH(int, code);
        const QUrl link = ButtonLink(Fetch(PageUrl()));
        m_now += laterMs;
        QCOMPARE(QueryTicket(link).code, code);
    }

    // What a browser or anything else on the machine may send: each gets its answer (or none, when it
    // sends nothing) within the connection's deadline, and the page is served again after it.
    void badRequestsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<QByteArray>("statusLine");
        const QByteArray host = "Host: {HOST}\r\n";
        QTest::newRow("garbage") << QByteArray("\x01\x02 nonsense\r\n\r\n", 16) << false << QByteArray("HTTP/1.1 400");
        QTest::newRow("post") << "POST /sso HTTP/1.1\r\n" + host + "\r\n" << false << QByteArray("HTTP/1.1 405");
        QTest::newRow("other path") << "GET /../etc/passwd HTTP/1.1\r\n" + host + "\r\n" << false
                                    << QByteArray("HTTP/1.1 404");
        QTest::newRow("huge, unfinished") << QByteArray("GET /sso?") + QByteArray(64 * 1024, 'a') << false
                                          << QByteArray("HTTP/1.1 431");
        QTest::newRow("huge, finished") << "GET /sso HTTP/1.1\r\n" + host + "X-Pad: " + QByteArray(64 * 1024, 'a')
                + "\r\n\r\n" << false << QByteArray("HTTP/1.1 431");
        QTest::newRow("no host") << QByteArray("GET /sso HTTP/1.1\r\n\r\n") << false << QByteArray("HTTP/1.1 400");
        QTest::newRow("host by name") << QByteArray("GET /sso HTTP/1.1\r\nHost: localhost:{PORT}\r\n\r\n") << false
                                      << QByteArray("HTTP/1.1 400");
        QTest::newRow("rebound name") << QByteArray("GET /sso HTTP/1.1\r\nHost: attacker.example:{PORT}\r\n\r\n")
                                      << false << QByteArray("HTTP/1.1 400");
        QTest::newRow("other port") << QByteArray("GET /sso HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n") << false
                                    << QByteArray("HTTP/1.1 400");
        QTest::newRow("two hosts") << "GET /sso HTTP/1.1\r\n" + host + host + "\r\n" << false
                                   << QByteArray("HTTP/1.1 400");
        QTest::newRow("absolute target") << "GET http://127.0.0.1:{PORT}/sso HTTP/1.1\r\n" + host + "\r\n" << false
                                         << QByteArray("HTTP/1.1 400");
        QTest::newRow("silent") << QByteArray() << false << QByteArray();
        // One byte at a time, never finishing: the deadline counts from the connection, not the last byte.
        QTest::newRow("slow") << QByteArray("GET /sso HTTP/1.1\r\nX-Slow: ") + QByteArray(200, 'a') << true
                              << QByteArray();
    }

    void badRequestsAreDropped()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, trickle);
        QFETCH(QByteArray, statusLine);
        const QUrl page = PageUrl();
        request.replace("{HOST}", "127.0.0.1:" + QByteArray::number(page.port()));
        request.replace("{PORT}", QByteArray::number(page.port()));
        testsupport::LogCapture log;
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(page.port()));
        QVERIFY(socket.waitForConnected(3000));
        QByteArray answer;
        QElapsedTimer open;
        open.start();
        int sent = 0;
        if (!trickle) {
            socket.write(request);
            socket.flush();
            sent = request.size();
        }
        // The service answers, or closes the connection on its own at its deadline.
        while (socket.state() == QAbstractSocket::ConnectedState && open.elapsed() < 20000) {
            if (trickle && sent < request.size()) {
                socket.write(request.mid(sent++, 1));
                socket.flush();
            }
            socket.waitForReadyRead(trickle ? 50 : 100);
            answer += socket.readAll();
        }
        answer += socket.readAll();
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QVERIFY2(answer.startsWith(statusLine), answer.left(80).constData());
        if (trickle)
            QVERIFY(sent < request.size());
        // Refusals are logged by the rule they broke, never with what the request carried.
        for (const QString& line : log.Lines())
            QVERIFY2(!line.contains(QUrlQuery(page).queryItemValue(QStringLiteral("code"))), qPrintable(line));

        int status = 0;
        QCOMPARE(ButtonLink(Fetch(page, &status)).scheme(), QStringLiteral("corvane"));
        QCOMPARE(status, 200);
    }

    // More connections than the page serves at once: the extra ones are closed at once, the first ones
    // are held to their deadline, and the page is served again afterwards.
    void manyConnectionsAreCapped()
    {
        const QUrl page = PageUrl();
        testsupport::LogCapture log;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < 20; ++i) {
            sockets.emplace_back(new QTcpSocket);
            sockets.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(page.port()));
            QVERIFY(sockets.back()->waitForConnected(3000));
        }
        const auto closed = [&sockets](int from, int to) {
            int count = 0;
            for (int i = from; i < to; ++i) {
                sockets.at(i)->waitForReadyRead(1);
                count += sockets.at(i)->state() == QAbstractSocket::UnconnectedState ? 1 : 0;
            }
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(closed(8, 20), 12, 15000);
        QCOMPARE(closed(0, 8), 0);
        QVERIFY(log.Logged(QStringLiteral("the extra ones are closed")));
        QTRY_COMPARE_WITH_TIMEOUT(closed(0, 8), 8, 15000);
        int status = 0;
        Fetch(page, &status);
        QCOMPARE(status, 200);
    }

    // No other page may show the sign-on page in a frame.
    void pageRefusesFrames()
    {
        QNetworkAccessManager network;
        QScopedPointer<QNetworkReply> reply(network.get(QNetworkRequest(PageUrl())));
        QSignalSpy finished(reply.data(), &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->rawHeader("Content-Security-Policy").contains("frame-ancestors 'none'"));
        QCOMPARE(reply->rawHeader("X-Frame-Options"), QByteArray("DENY"));
    }

    // The page listens while the ticket it handed on is live: not once it is used, expired, revoked by a
    // new attempt or by the end of the attempt (Cancel, Back).
    void listensOnlyWhileTicketLive()
    {
        const QUrl first = PageUrl();
        QVERIFY(Reachable(first));
        QCOMPARE(QueryTicket(ButtonLink(Fetch(first))).code, kSuccess);
        QTRY_VERIFY_WITH_TIMEOUT(!Reachable(first), 10000);

        // Opened again for a new ticket, closed once it expires unused.
        const QUrl second = PageUrl();
        QVERIFY(Reachable(second));
        m_now += kTicketLifeMs + 1;
        QTRY_VERIFY_WITH_TIMEOUT(!Reachable(second), 10000);
        QCOMPARE(QueryTicket(ButtonLink(Fetch(PageUrl()))).code, kSuccess);
    }

    void endedAttemptRevokesTicket_data()
    {
        QTest::addColumn<bool>("newAttempt");
        QTest::newRow("cancel or back") << false;
        QTest::newRow("new attempt") << true;
    }

    void endedAttemptRevokesTicket()
    {
        QFETCH(bool, newAttempt);
        const QUrl page = PageUrl();
        const QUrl link = ButtonLink(Fetch(page));
        QVERIFY(!link.isEmpty());
        if (newAttempt) {
            const QUrl next = PageUrl();
            QVERIFY(Reachable(next));
            QCOMPARE(QueryTicket(link).code, kTicketInvalid);
            QCOMPARE(QueryTicket(ButtonLink(Fetch(next))).code, kSuccess);
            return;
        }
        QCOMPARE(CancelSsoLogin().code, kSuccess);
        QVERIFY(!Reachable(page));
        // The old link arriving late signs no one in.
        QCOMPARE(QueryTicket(link).code, kTicketInvalid);
    }

    // Another user's programs are refused at once and take none of the room of the user's own browser. As
    // root (CI) a child process under a uid no one has plays that user.
    void otherUsersAreRefused()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to connect as another user");
        const QUrl page = PageUrl();
        testsupport::LogCapture log;
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            int held = 0;
            if (::setgid(4242) == 0 && ::setuid(4242) == 0) {
                for (int i = 0; i < 20; ++i) {
                    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in address{};
                    address.sin_family = AF_INET;
                    address.sin_port = htons(quint16(page.port()));
                    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    held += ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 ? 1 : 0;
                }
            }
            const char count = char(held);
            (void)::write(ready[1], &count, 1);
            ::sleep(10);
            ::_exit(0);
        }
        ::close(ready[1]);
        char connected = 0;
        QCOMPARE(::read(ready[0], &connected, 1), ssize_t(1));
        ::close(ready[0]);
        QVERIFY(connected > 8);
        // The user's own browser is served at once, though more than the cap of others' connections came first.
        int status = 0;
        QCOMPARE(ButtonLink(Fetch(page, &status)).scheme(), QStringLiteral("corvane"));
        QCOMPARE(status, 200);
        QTRY_VERIFY(log.Logged(QStringLiteral("from another user (uid 4242) was closed")));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

private:
    QUrl PageUrl()
    {
        const Response<std::string> page = GetSsoUrl(Cobalt(), "cobalt");
        return QUrl(QString::fromStdString(page.data));
    }

    static bool Reachable(const QUrl& page)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(page.port()));
        return socket.waitForConnected(3000);
    }

    static QString Fetch(const QUrl& url, int* status = nullptr)
    {
        QNetworkAccessManager network;
        QScopedPointer<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        QSignalSpy finished(reply.data(), &QNetworkReply::finished);
        if (!finished.wait(5000))
            return QString();
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return QString::fromUtf8(reply->readAll());
    }

    static QUrl ButtonLink(const QString& html)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("id=\"back\"[^>]*href=\"([^\"]+)\"")).match(html);
        if (!match.hasMatch())
            return QUrl();
        QTextDocument decoder;
        decoder.setHtml(match.captured(1));
        return QUrl(decoder.toPlainText(), QUrl::StrictMode);
    }

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::shared_ptr<LocalAccountService> m_pService;
    std::atomic<qint64> m_now{0};
};

QTEST_MAIN(tst_LocalSignOnPage)
#include "tst_localsignonpage.moc"
