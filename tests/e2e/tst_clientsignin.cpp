/*
 * Drives the account plugin inside one ClientFixture through each sign-in way, through forced
 * logouts, the enterprise switcher and auto-login at the next start. initTestCase creates the
 * client once per process and routes http links to PageSink, so the single sign-on page is
 * captured and never opened; init empties that list before each case. Each data row signs in with
 * StartSignIn, waits for the panel, checks the name, then signs out, so the shared client is
 * signed out for the next row. When ChildStep::Current() names a step, only that step runs;
 * autoLoginAtNextStart runs its two steps as child processes that share one data folder.
 */
#include "ChildStep.h"
#include "ClientFixture.h"
#include "SignOnPage.h"

#include "services/AccountUrlHelper.h"
#include "view/AccountListItemBtn.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrlQuery>

// Receives the pages the client would open in the system browser (the single sign-on page).
class PageSink : public QObject
{
    Q_OBJECT
public:
    // Pages in the order they were opened; the single sign-on path reads the last one.
    QList<QUrl> opened;
public slots:
    // setUrlHandler invokes this by name with a QUrl, so it must stay a slot called "open".
    void open(const QUrl& url) { opened << url; }
};

// Every way in, through the client as a person uses it: after the sign-in nothing of it is left over the
// main window, the main panel shows the user, and signing out brings the plugin's home window back.
class TstClientSignIn : public QObject
{
    Q_OBJECT

    static QString Step() { return ChildStep::Current(); }

    // Starts the sign-in of `way`; false when it could not be started.
    bool StartSignIn(const QString& way, ClientFixture& client)
    {
        auto* account = client.Account();
        AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
        if (way == "password")
            return client.PasswordLogin("+86 13800000000", "Lumen-4821");
        if (way == "e-mail")
            return client.PasswordLogin("demo@corvane.local", "Harbor-7315", 2);
        if (way == "SMS code") {
            // The code reaches client.LastCode() asynchronously, so the wait allows up to 5 s
            // before the way counts as not started.
            engine->SendMobileVerifyCode("86", "13900000000", "slider-passed", 0);
            if (!QTest::qWaitFor([&client]() { return !client.LastCode().isEmpty(); }, 5000))
                return false;
            return engine->Login("+86 13900000000", client.LastCode(), AccountLoginHelper::SmsCode, QString(),
                                 QString(), false);
        }
        if (way == "enterprise account") {
            // The spy is created before the request so an answer that arrives quickly is not
            // missed.
            QSignalSpy queried(account, &zv_router::account::AccountInterface::signalQueryThirdPartyAuthInfoFinished);
            account->SetAccountType(4);
            account->SetUserName("zhang.wei");
            account->SetPassword("Anchor-5093");
            account->SetThirdPartyDomain("acme");
            account->RequestThirdPartyInfo("acme");
            // Any answer code other than 900200 means the enterprise way could not start.
            if (!queried.wait(5000) || queried.first().first().toInt() != 900200)
                return false;
            return account->Login();
        }
        if (way == "scan") {
            client.Service()->SetScanSchedule(20, 20, 0);
            client.Service()->SetScanIdentities(1);
            // Returns only whether the login link could be refreshed; the scan itself follows from
            // the schedule set above.
            return engine->RefreshLoginUrl();
        }
        if (way == "single sign-on") {
            QSignalSpy queried(engine, &AccountLoginHelper::SignalQueryThirdPartyAuthInfoFinished);
            engine->SetThirdPartyDomain("cobalt");
            engine->RequestThirdPartyInfo(QString());
            if (!queried.wait(5000))
                return false;
            // SsoLogin opens its page through QDesktopServices, so the page lands in m_pages; the
            // return link built from it is then handed to the scheme handler, as a browser's
            // redirect would be.
            engine->SsoLogin(engine->GetThirdPartyInfo(), "cobalt");
            if (m_pages.opened.isEmpty())
                return false;
            const QUrl link = testsupport::SignOnReturnLink(m_pages.opened.last());
            if (link.isEmpty())
                return false;
            account->HandleSchemeUrl(link, {"ssologin"});
            return true;
        }
        if (way == "nonce link") {
            PublicEnv::Instance()->SetValue("host.cloud_host", "https://account.corvane.local");
            const QUrl link(client.Service()->MakeNonceLink("123456789"));
            account->HandleSchemeUrl(link, {"joinmeeting"});
            // Success here means only that a valid link was made; the sign-in itself is checked by
            // the caller's waits.
            return link.isValid();
        }
        // An unknown way returns false, which fails the caller's QVERIFY2.
        return false;
    }

private slots:
    // The plugin loads once per process, as in the client.
    void initTestCase()
    {
        // The handler is installed before the client starts, so no page reaches the system
        // browser.
        QDesktopServices::setUrlHandler("http", &m_pages, "open");
        // CORVANE_E2E_DIR is unset in the parent and set by autoLoginAtNextStart for its children,
        // so both children use the same data folder.
        m_client.reset(new ClientFixture(qEnvironmentVariable("CORVANE_E2E_DIR")));
        QVERIFY(m_client->Start());
    }
    void cleanupTestCase()
    {
        // The client is destroyed before the handler is removed, so no page it opens while
        // shutting down reaches the browser.
        m_client.reset();
        QDesktopServices::unsetUrlHandler("http");
    }
    void init() { m_pages.opened.clear(); }

    void signInShowsPanelAndSignOutBringsHomeBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::newRow("password") << "password" << "Lin Demo";
        QTest::newRow("SMS code") << "SMS code" << "Wang Code";
        QTest::newRow("enterprise account") << "enterprise account" << "Zhang Wei";
        QTest::newRow("e-mail") << "e-mail" << "Mara Mail";
        QTest::newRow("scan") << "scan" << "Lin Demo";
        QTest::newRow("single sign-on") << "single sign-on" << "Li Na";
        QTest::newRow("nonce link") << "nonce link" << "Lin Demo";
    }

    void signInShowsPanelAndSignOutBringsHomeBack()
    {
        // In a child process only the named step runs, so the data rows are skipped.
        if (!Step().isEmpty())
            QSKIP("a child process of autoLoginAtNextStart");
        QFETCH(QString, way);
        QFETCH(QString, name);
        ClientFixture* client = m_client.get();
        // Between rows the home window may still be on its way back, hence the wait.
        QTRY_VERIFY2(client->Window()->HomeWindow(), "no home window before the sign-in");
        QVERIFY(client->Window()->HomeWindow()->isVisible());
        QVERIFY2(StartSignIn(way, *client), "the sign-in did not start");

        QTRY_VERIFY_WITH_TIMEOUT(client->Window()->Panel() && client->Window()->Panel()->isVisible(), 15000);
        // The home window must be destroyed, not just hidden.
        QTRY_VERIFY(!client->Window()->HomeWindow());
        QTRY_VERIFY2(ClientFixture::NothingBlocks(), "a progress window or mask stayed over the client");
        // 2 is the signed-in state this test expects, and 0 after sign-out.
        QCOMPARE(client->Account()->GetLoginState(), 2);
        auto* nameLabel = client->Window()->Panel()->findChild<QLabel*>("MainPanelName");
        QVERIFY(nameLabel);
        QCOMPARE(nameLabel->text(), name);
        QVERIFY(client->Logged("Relayed signalLoginSuccessed."));

        client->Account()->Logout();
        QTRY_VERIFY(client->Window()->HomeWindow() && client->Window()->HomeWindow()->isVisible());
        QTRY_VERIFY(!client->Window()->Panel());
        QCOMPARE(client->Account()->GetLoginState(), 0);
        QVERIFY(client->Logged("Relayed signalLogoutDone."));
        // A meeting joined by a nonce link is left, so the next way starts without one.
        if (auto* meeting = client->Window()->findChild<QWidget*>("MeetingWindow"))
            meeting->close();
    }

    // The service ends the session: the home window comes back with the plugin's notice.
    void forcedLogoutBringsHomeBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("kicked offline") << "kick";
        QTest::newRow("failed relogin") << "relogin";
    }

    void forcedLogoutBringsHomeBack()
    {
        if (!Step().isEmpty())
            QSKIP("a child process of autoLoginAtNextStart");
        QFETCH(QString, how);
        ClientFixture* client = m_client.get();
        QVERIFY(client->PasswordLogin("+86 13800000000", "Lumen-4821"));
        QTRY_VERIFY_WITH_TIMEOUT(client->Window()->Panel(), 15000);
        if (how == "kick")
            client->Service()->KickOffline(901009);
        else
            client->Service()->FailRelogin(901009, true);
        QTRY_VERIFY(!client->Window()->Panel());
        QCOMPARE(client->Account()->GetLoginState(), 0);
        QVERIFY(client->Logged("Home window shown."));
        if (how == "kick") {
            // The forced-logout notice, shown over the home window once the logout settled.
            QTRY_VERIFY(modModalPop_GetIfPopExistID(0, "KickOffDialog"));
            modModalPop_CloseMaskChild(0, "KickOffDialog");
            QTRY_VERIFY(!modModalPop_GetIfPopExistID(0, "KickOffDialog"));
        } else {
            QVERIFY(client->Logged("AccountLoginHelper::OnReloginFailed:[901009"));
        }
    }

    // Two enterprises: the main panel's switcher opens the plugin's selection; choosing the enterprise
    // signed in already closes it without a new login.
    void enterprisePopClosesOnTheCurrentEnterprise()
    {
        if (!Step().isEmpty())
            QSKIP("a child process of autoLoginAtNextStart");
        ClientFixture* client = m_client.get();
        AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
        QSignalSpy select(engine, &AccountLoginHelper::SignalNeedSelecteEnterprise);
        QVERIFY(client->PasswordLogin("+86 13700000000", "Summit-2657"));
        // Either the enterprise selection is asked for or the panel appears directly; in the first
        // case the first available account is chosen below.
        QTRY_VERIFY(select.count() == 1 || client->Window()->Panel());
        if (!client->Window()->Panel() && engine->GetLoginState() != 2)
            engine->SetEnterprise(engine->GetAvailableAccounts().first(), false);
        QTRY_VERIFY_WITH_TIMEOUT(client->Window()->Panel(), 15000);
        MainPanel* panel = client->Window()->Panel();
        auto* switcher = panel->findChild<QPushButton*>("MainPanelSwitchEnterpriseBtn");
        QVERIFY(switcher && switcher->isVisible());
        switcher->click();
        QWidget* pop = panel->EnterprisePop();
        QVERIFY(pop && pop->isVisible());
        const std::string current = client->Account()->GetLoginUserInfo().accountId;
        AccountListItemBtn* item = nullptr;
        const auto items = pop->findChildren<AccountListItemBtn*>();
        QCOMPARE(items.size(), 2);
        for (AccountListItemBtn* candidate : items)
            item = candidate->AccountInfo().accountId == current ? candidate : item;
        QVERIFY(item);
        // SetEnterprise log lines are counted before the click; an unchanged count after the wait
        // shows no new enterprise login started.
        const int enterpriseLogins = client->Lines().filter("SetEnterprise:accountId").size();
        item->click();
        QTRY_VERIFY(!panel->EnterprisePop());
        // A line that never appears cannot be polled for, so a fixed wait is used.
        QTest::qWait(100);
        QCOMPARE(client->Lines().filter("SetEnterprise:accountId").size(), enterpriseLogins);
        QCOMPARE(client->Account()->GetLoginState(), 2);
        QVERIFY(ClientFixture::NothingBlocks());
        client->Account()->Logout();
        QTRY_COMPARE(client->Account()->GetLoginState(), 0);
    }

    // Stay signed in, then the next start signs in by itself: the home window goes, taking the signing-in
    // window with it, and the main panel shows the user. Each start is a process of its own, as the plugin
    // loads once per process.
    void autoLoginAtNextStart()
    {
        if (!Step().isEmpty())
            QSKIP("runs in the parent process");
        QTemporaryDir data;
        // The steps run in order in separate processes, so Verify sees what Prepare left in the
        // shared folder.
        for (const QString& step : {QStringLiteral("autoLoginStepPrepare"), QStringLiteral("autoLoginStepVerify")}) {
            QProcessEnvironment env;
            env.insert("CORVANE_E2E_DIR", data.path());
            // An empty result means the child's step passed; anything else is its failure text.
            const QByteArray failure = ChildStep::Run("TstClientSignIn", step, env);
            QVERIFY2(failure.isEmpty(), failure.constData());
        }
    }

    void autoLoginStepPrepare()
    {
        if (Step() != QLatin1String("autoLoginStepPrepare"))
            QSKIP("a step of autoLoginAtNextStart");
        // Auto-login is switched on before the login, so it is saved with that login.
        m_client->Account()->SetAutoLogin(true);
        QVERIFY(m_client->PasswordLogin("+86 13800000000", "Lumen-4821"));
        QTRY_VERIFY_WITH_TIMEOUT(m_client->Window()->Panel(), 15000);
        QTest::qWait(200); // the history written after the login settles
    }

    void autoLoginStepVerify()
    {
        if (Step() != QLatin1String("autoLoginStepVerify"))
            QSKIP("a step of autoLoginAtNextStart");
        QTRY_VERIFY_WITH_TIMEOUT(m_client->Window()->Panel() && m_client->Window()->Panel()->isVisible(), 15000);
        QTRY_VERIFY(!m_client->Window()->HomeWindow());
        QTRY_VERIFY2(ClientFixture::NothingBlocks(), "a progress window or mask stayed over the client");
        QCOMPARE(m_client->Window()->Panel()->findChild<QLabel*>("MainPanelName")->text(), QStringLiteral("Lin Demo"));
        // This log line shows the panel came from the start-up auto-login and not from some other
        // path.
        QVERIFY(m_client->Logged("start CheckAndDoAutoLogin"));
        m_client->Account()->Logout();
        // Signing out leaves the shared data folder without an active session for later runs.
        QTRY_VERIFY(m_client->Window()->HomeWindow());
    }

private:
    PageSink m_pages;
    std::unique_ptr<ClientFixture> m_client;
};

QTEST_MAIN(TstClientSignIn)
#include "tst_clientsignin.moc"
