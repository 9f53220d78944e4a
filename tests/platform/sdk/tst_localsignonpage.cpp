// The local account service's sign-on page on the loopback address and the one-time tickets it carries.

#include "LogCapture.h"

#include "vorn/LocalAccountService.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"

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
        QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("ticket")),
                 QUrlQuery(page).queryItemValue(QStringLiteral("ticket")));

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

    // What a browser or anything else on the machine may send: the service keeps serving.
    void badRequestsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("statusLine");
        QTest::newRow("garbage") << QByteArray("\x01\x02 nonsense\r\n\r\n", 16) << QByteArray("HTTP/1.1 400");
        QTest::newRow("post") << QByteArray("POST /sso HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 405");
        QTest::newRow("other path") << QByteArray("GET /../etc/passwd HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 404");
        QTest::newRow("huge") << QByteArray("GET /sso?") + QByteArray(64 * 1024, 'a') << QByteArray("HTTP/1.1 431");
        QTest::newRow("silent") << QByteArray() << QByteArray();
    }

    void badRequestsAreDropped()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, statusLine);
        const QUrl page = PageUrl();
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(page.port()));
        QVERIFY(socket.waitForConnected(3000));
        socket.write(request);
        socket.flush();
        QByteArray answer;
        // The service answers, or closes a silent connection on its own (within its read timeout).
        for (int i = 0; i < 80 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            socket.waitForReadyRead(100);
            answer += socket.readAll();
        }
        answer += socket.readAll();
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QVERIFY2(answer.startsWith(statusLine), answer.left(80).constData());

        int status = 0;
        Fetch(page, &status);
        QCOMPARE(status, 200);
    }

private:
    QUrl PageUrl()
    {
        const Response<std::string> page = GetSsoUrl(Cobalt(), "cobalt");
        return QUrl(QString::fromStdString(page.data));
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
