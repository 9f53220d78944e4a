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
#include <QUrlQuery>

#include <memory>
#include <string>

using namespace vorn::grand_account;

namespace {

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
        PublicEnv::Instance()->SetValue(QStringLiteral("host.cloud_host"), kLinkServer);
        const QString demo = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("Resources/data/demo_accounts.json"));
        QVERIFY2(QFile::exists(demo), qPrintable(demo));
        m_service = std::make_shared<vorn::LocalAccountService>(m_env.DataDir(), demo);
        m_service->SetAnswerDelay(0);
        vorn::SetBackend(m_service);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_pages, "open");
        m_pages.opened.clear();
    }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        m_env.TearDown();
        vorn::SetBackend(nullptr);
        m_service.reset();
    }

    void nonceLinkSignsInThenJoins();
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
    const QUrl link(m_service->MakeNonceLink(QStringLiteral("123456789")));
    QVERIFY(link.isValid());
    const QString nonce = QUrlQuery(link).queryItemValue(QStringLiteral("nonceId"));
    QVERIFY(!nonce.isEmpty());

    AccountUrlHelper::GetInstance()->HandleSchemeUrl(link, ActionsOf(link));
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(engine->GetLoginDispatcherHost(), kLinkServer);
    QCOMPARE(zv_router::StandIns::Instance().LastArgs(QStringLiteral("meeting.JoinMeeting2")).value(0).toString(),
             QStringLiteral("123456789"));
    m_env.WaitIdle();
    QVERIFY(!m_env.Logged(nonce));
}

void tst_SchemeLinkFlow::signOnPageLinkSignsIn()
{
    AccountLoginHelper* engine = m_env.Engine();
    QSignalSpy queried(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished);
    QSignalSpy loggedIn(engine, &AccountLoginHelper::SignalLoginSuccessed);
    engine->SetThirdPartyDomain(QStringLiteral("cobalt"));
    engine->RequestThirdPartyInfo(QString());
    QTRY_COMPARE(queried.count(), 1);
    QCOMPARE(queried.first().first().toInt(), 900200);

    // First half: the browser gets the enterprise's page.
    engine->SsoLogin(engine->GetThirdPartyInfo(), QStringLiteral("cobalt"));
    QCOMPARE(m_pages.opened.size(), 1);
    // The page's script builds the return link from its own query: the ticket, the account and the domain.
    const QUrlQuery pageQuery(m_pages.opened.first());
    QUrlQuery linkQuery;
    linkQuery.addQueryItem(QStringLiteral("ticket"), pageQuery.queryItemValue(QStringLiteral("ticket")));
    linkQuery.addQueryItem(QStringLiteral("account"), pageQuery.queryItemValue(QStringLiteral("hint")));
    linkQuery.addQueryItem(QStringLiteral("domain"), pageQuery.queryItemValue(QStringLiteral("domain")));
    QUrl link(QStringLiteral("corvane://account.corvane.local/ssologin"));
    link.setQuery(linkQuery);
    const QString ticket = QUrlQuery(link).queryItemValue(QStringLiteral("ticket"));
    QVERIFY(!ticket.isEmpty());

    // Second half: the page's link comes back as a scheme URL.
    AccountUrlHelper::GetInstance()->HandleSchemeUrl(link, ActionsOf(link));
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(engine->GetAccountType(), int32_t(AccountLoginHelper::Sso));
    QCOMPARE(engine->GetThirdPartyDomain(), QStringLiteral("cobalt"));
    QVERIFY(engine->IsAutoLogin());
    m_env.WaitIdle();
    QVERIFY(!m_env.Logged(ticket));
}

QTEST_MAIN(tst_SchemeLinkFlow)
#include "tst_schemelinkflow.moc"
