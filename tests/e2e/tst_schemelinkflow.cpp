/*
 * Drives the links the local account service creates through the real URL handler, end to end.
 * Before each case, init sets up the account environment, points the cloud host at a fixed server
 * and installs a fresh LocalAccountService as the backend. It also routes http pages meant for the
 * system browser into a PageSink so the test can read them. Each case makes a link from the
 * service, passes it to AccountUrlHelper::HandleSchemeUrl, and then checks the engine's signals,
 * the recorded meeting calls and the captured log. cleanup undoes the handler, the environment and
 * the backend, in that order.
 */
#include "AccountTestEnv.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LocalAccountService.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrlQuery>

#include <memory>
#include <string>

using namespace vorn::grand_account;

namespace {

// The cloud host set in init. The first case expects the engine's dispatcher host to equal it
// after a nonce link signs in.
const QString kLinkServer = QStringLiteral("https://account.corvane.local");

// What the host passes along with a link: the first path segment, or the host when there is no path.
QStringList ActionsOf(const QUrl& url)
{
    QString action = url.path().section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    if (action.isEmpty())
        action = url.host();
    return {action};
}

} // namespace

// Receives the pages the client would open in the system browser.
class PageSink : public QObject
{
    Q_OBJECT
public:
    // Every URL opened so far, in order. init clears it, so each case sees only its own pages.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The links the local account service makes, served end to end: nonce join links and the sign-on page's
// return link.
class tst_SchemeLinkFlow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env.SetUp();
        // The host is set after SetUp, so the value holds for the whole case.
        PublicEnv::Instance()->SetValue(QStringLiteral("host.cloud_host"), kLinkServer);
        const QString demo = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("Resources/data/demo_accounts.json"));
        // A missing demo file fails the case here, printing the path that was looked for.
        QVERIFY2(QFile::exists(demo), qPrintable(demo));
        m_service = std::make_shared<vorn::LocalAccountService>(m_env.DataDir(), demo);
        // With no answer delay, the service's answers arrive on the next event-loop turns, so the
        // QTRY_ checks finish quickly.
        m_service->SetAnswerDelay(0);
        vorn::SetBackend(m_service);
        // QDesktopServices now calls m_pages.open for every http URL instead of starting a
        // browser; other schemes are not redirected.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_pages, "open");
        m_pages.opened.clear();
    }
    void cleanup()
    {
        // The handler is removed first, so nothing opened during teardown reaches the sink.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        m_env.TearDown();
        // The backend is detached before the last reference is released, so no call reaches a
        // freed service.
        vorn::SetBackend(nullptr);
        m_service.reset();
    }

    void nonceLinkSignsInThenJoins();
    void refusedNonceLinkCannotBeReplayed();
    void signOnPageLinkSignsIn();

private:
    testsupport::AccountTestEnv m_env;
    PageSink m_pages;
    std::shared_ptr<vorn::LocalAccountService> m_service;
};

void tst_SchemeLinkFlow::nonceLinkSignsInThenJoins()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy loggedIn(engine, &AccountLoginHelper::SignalLoginSuccessed);
    // The number passed in comes back as the first argument of the meeting.JoinMeeting2 call
    // checked below.
    const QUrl link(m_service->MakeNonceLink(QStringLiteral("123456789")));
    QVERIFY(link.isValid());
    const QString nonce = QUrlQuery(link).queryItemValue(QStringLiteral("nonceId"));
    QVERIFY(!nonce.isEmpty());

    AccountUrlHelper::GetInstance()->HandleSchemeUrl(link, ActionsOf(link));
    // QTRY_COMPARE spins the event loop until the asynchronous login succeeds, or fails on
    // timeout.
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(engine->GetLoginDispatcherHost(), kLinkServer);
    QCOMPARE(zv_router::StandIns::Instance().LastArgs(QStringLiteral("meeting.JoinMeeting2")).value(0).toString(),
             QStringLiteral("123456789"));
    // All pending answers are delivered first, so any log line they write is in the log before the
    // nonce is searched for.
    m_env.WaitIdle();
    QVERIFY(!m_env.Logged(nonce));
}

// A link that arrives before the privacy policy is agreed waits for it; declined, the link is dropped and its
// nonce with it: opened again after a later agreement, it signs nobody in.
void tst_SchemeLinkFlow::refusedNonceLinkCannotBeReplayed()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy loggedIn(engine, &AccountLoginHelper::SignalLoginSuccessed);
    QSignalSpy failed(engine, &AccountLoginHelper::SignalLoginFailed);
    const QUrl link(m_service->MakeNonceLink(QStringLiteral("123456789")));
    const QString nonce = QUrlQuery(link).queryItemValue(QStringLiteral("nonceId"));
    QVERIFY(!nonce.isEmpty());

    // Agreement reported as false, so the link that follows cannot proceed and is parked as the
    // link awaiting agreement.
    AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, false);
    AccountUrlHelper::GetInstance()->HandleSchemeUrl(link, ActionsOf(link));
    QCOMPARE(AccountUrlHelper::GetInstance()->GetLinkAwaitingAgreement(), link);
    // Dropping the parked link stands for the user declining; it must not be retried on its own
    // once agreement arrives.
    AccountUrlHelper::GetInstance()->DropLinkAwaitingAgreement();
    m_env.WaitIdle();

    // Now agreed: the same link is handled afresh, but its nonce has already been spent.
    AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, {}, true);
    AccountUrlHelper::GetInstance()->HandleSchemeUrl(link, ActionsOf(link));
    QTRY_COMPARE(failed.count(), 1);
    // The failure signal's first argument must be the code this case expects for a nonce that no
    // longer works.
    QCOMPARE(failed.first().first().toInt(), 901067);
    m_env.WaitIdle();
    QCOMPARE(loggedIn.count(), 0);
    // After the failure the engine has to be back in its idle state, with no join attempted.
    QVERIFY(engine->IsNone());
    QCOMPARE(zv_router::StandIns::Instance().CallCount(QStringLiteral("meeting.JoinMeeting2")), 0);
    QVERIFY(!m_env.Logged(nonce));
}

void tst_SchemeLinkFlow::signOnPageLinkSignsIn()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy queried(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished);
    QSignalSpy loggedIn(engine, &AccountLoginHelper::SignalLoginSuccessed);
    engine->SetThirdPartyDomain(QStringLiteral("cobalt"));
    // The query answers asynchronously through SignalQueryThirdPartyAuthInfoFinished, whose first
    // argument is checked against the code this case expects.
    engine->RequestThirdPartyInfo(QString());
    QTRY_COMPARE(queried.count(), 1);
    QCOMPARE(queried.first().first().toInt(), 900200);

    // First half: the browser gets the enterprise's page.
    engine->SsoLogin(engine->GetThirdPartyInfo(), QStringLiteral("cobalt"));
    // SsoLogin opens the page synchronously through QDesktopServices, so the sink already holds
    // exactly one URL.
    QCOMPARE(m_pages.opened.size(), 1);
    // The browser fetches the page from the loopback address; its button holds the link back.
    const QUrl page = m_pages.opened.first();
    QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
    QNetworkAccessManager network;
    QNetworkRequest request(page);
    QScopedPointer<QNetworkReply> reply(network.get(request));
    QSignalSpy finished(reply.data(), &QNetworkReply::finished);
    // Waits up to five seconds for the loopback server to answer.
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QString html = QString::fromUtf8(reply->readAll());
    const QRegularExpressionMatch button =
        QRegularExpression(QStringLiteral("id=\"back\"[^>]*href=\"([^\"]+)\"")).match(html);
    // On a miss, the first 400 characters of the page are printed to help diagnose it.
    QVERIFY2(button.hasMatch(), qPrintable(html.left(400)));
    QTextDocument decoder;
    // Parsing the href as HTML turns entities such as &amp; back into plain characters before the
    // value becomes a URL.
    decoder.setHtml(button.captured(1));
    // StrictMode makes a malformed link invalid instead of silently repaired, so the checks below
    // see exactly what the page holds.
    const QUrl link(decoder.toPlainText(), QUrl::StrictMode);
    QCOMPARE(link.scheme(), QStringLiteral("corvane"));
    QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("account")), QStringLiteral("li.na"));
    const QString ticket = QUrlQuery(link).queryItemValue(QStringLiteral("ticket"));
    QVERIFY(!ticket.isEmpty());

    // Second half: the page's link comes back as a scheme URL.
    AccountUrlHelper::GetInstance()->HandleSchemeUrl(link, ActionsOf(link));
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(engine->GetAccountType(), int32_t(AccountLoginHelper::Sso));
    QCOMPARE(engine->GetThirdPartyDomain(), QStringLiteral("cobalt"));
    QVERIFY(engine->IsAutoLogin());
    m_env.WaitIdle();
    // The one-time ticket must not appear in any captured log line.
    QVERIFY(!m_env.Logged(ticket));
}

QTEST_MAIN(tst_SchemeLinkFlow)
#include "tst_schemelinkflow.moc"
