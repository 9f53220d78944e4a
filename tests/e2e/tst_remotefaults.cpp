// The client against a real corvane-accountd that fails: killed in the middle of a sign-in, restarted under a
// signed-in user, and too slow to answer; and single sign-on, whose page the client serves itself. Each case
// starts a fresh client pointed at the server (as --account-service does) and drives the home window's real
// widgets; the server runs as a process of its own.
#include "AccountdProcess.h"
#include "ClientFixture.h"
#include "SignOnPage.h"
#include "UrlCatcher.h"
#include "Widgets.h"

#include "view/CloudAccountLoginPage.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/HomeWindow.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"

#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvPushButton.h"

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using testsupport::Accountd;

namespace {

const int kWait = 20000;
const char kCaseVariable[] = "CORVANE_REMOTEFAULTS_CASE";
const QString kNumber = QStringLiteral("13800000000");
const QString kPassword = QStringLiteral("Lumen-4821");

// Each case runs in a process of its own: a fresh client, its plugin's modules and all.
bool InChild()
{
    return qEnvironmentVariableIsSet(kCaseVariable);
}

bool ProgressUp()
{
    return modModalPop_GetIfPopExistID(0, QStringLiteral("LoginProgress"));
}

QStringList ToastTexts()
{
    QStringList texts;
    for (const _ShowTipInfo& tip : ToastCenter::GetInstance()->LastToasts())
        texts << tip.strText;
    return texts;
}

} // namespace

class tst_RemoteFaults : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    testsupport::Pki m_pki;
    std::unique_ptr<ClientFixture> m_client;

    // A fresh client on the service at `port`, its calls given `deadlineMs`, at its login page.
    bool StartClient(int port, int deadlineMs)
    {
        vorn::RemoteServiceSettings remote;
        remote.address = QStringLiteral("localhost:%1").arg(port);
        remote.caFile = m_pki.Path(QStringLiteral("ca.pem"));
        remote.callTimeoutMs = deadlineMs;
        m_client.reset(new ClientFixture);
        m_client->UseRemoteService(remote);
        ToastCenter::GetInstance()->ClearHistory();
        return m_client->Start() && QTest::qWaitFor([this]() { return Login() && Login()->isVisible(); }, kWait)
            && QTest::qWaitFor([this]() { return AgreementSettled(); }, kWait);
    }

    // The agreement given at the start has been read back from the service.
    bool AgreementSettled() const
    {
        const QStringList lines = m_client->Lines();
        int set = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains(QLatin1String("SetAgreePrivacyPolicy end")))
                set = i;
            else if (set >= 0 && lines.at(i).contains(QLatin1String("GetAgreePrivacyPolicy end")))
                return true;
        }
        return false;
    }

    LoginWidget* Login() const
    {
        auto* home = m_client ? qobject_cast<HomeWindow*>(m_client->Window()->HomeWindow()) : nullptr;
        return home ? home->GetLoginWidget() : nullptr;
    }

    // The phone page in password mode, reached with its buttons as a person does.
    QWidget* PhonePasswordPage()
    {
        LoginWayWidget* ways = Login()->GetCloudLoginWidget()->GetLoginWayWidget();
        const QString phone = QString::fromLatin1(LoginWayWidget::kWayPhone);
        if (ways->CurrentWay() != phone) {
            auto* button = testsupport::FirstVisible<LoginWayIconButton>(ways, phone);
            if (!button)
                return nullptr;
            QTest::mouseClick(button->UpButton(), Qt::LeftButton);
        }
        QWidget* page = ways->Pages().value(phone);
        if (!QTest::qWaitFor([page]() { return page && page->isVisible(); }, 5000))
            return nullptr;
        for (QAbstractButton* tab : page->findChildren<QAbstractButton*>(QStringLiteral("TabBtn"))) {
            if (tab->property("action").toString() == QLatin1String(CloudAccountLoginPage::kPasswordAction)) {
                if (!tab->property("selected").toBool())
                    QTest::mouseClick(tab, Qt::LeftButton);
                return page;
            }
        }
        return nullptr;
    }



    // Types the number and password and presses Sign In; true once the signing-in window is up.
    bool SignIn()
    {
        QWidget* page = PhonePasswordPage();
        if (!page || !testsupport::Fill(testsupport::FirstVisible<QWidget>(page, QStringLiteral("AccountEdit")), kNumber)
            || !testsupport::Fill(testsupport::FirstVisible<QLineEdit>(page, QStringLiteral("PasswordEdit")), kPassword))
            return false;
        // A person's pause between typing and the click: the page weighs what was typed first.
        QTest::qWait(100);
        return testsupport::Press(testsupport::FirstVisible<zvPushButton>(page, QStringLiteral("Dark")))
            && QTest::qWaitFor(ProgressUp, 5000);
    }

    bool SignedIn() const
    {
        HostMainWindow* window = m_client->Window();
        return m_client->Account()->GetLoginState() == 2 && window->Panel() && window->Panel()->isVisible()
            && !window->HomeWindow() && ClientFixture::NothingBlocks();
    }

    // Back on a usable login page: nothing over it, nobody signed in, the page answers clicks.
    bool BackOnTheLoginPage() const
    {
        return ClientFixture::NothingBlocks() && m_client->Account()->GetLoginState() == 0 && Login()
            && Login()->isVisible() && Login()->isEnabled();
    }

    // In the test's own process: runs the current case in a child and takes its verdict.
    static void RunInChild()
    {
        const QString function = QString::fromLatin1(QTest::currentTestFunction());
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        const QString name = row.isEmpty() ? function : function + QLatin1Char(':') + row;
        const QString verdict =
            row.isEmpty() ? function + QStringLiteral("()") : function + QLatin1Char('(') + row + QLatin1Char(')');
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCaseVariable), name);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {name});
        QVERIFY(child.waitForFinished(200000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : tst_RemoteFaults::" + verdict.toUtf8()), output.constData());
    }

private slots:
    void initTestCase()
    {
        if (!InChild())
            return;
        QVERIFY(m_tmp.isValid());
        QVERIFY(QDir(m_tmp.path()).mkpath(QStringLiteral("pki")));
        QVERIFY(m_pki.Make(m_tmp.filePath(QStringLiteral("pki"))));
    }

    void cleanup()
    {
        // What the client logged says where a failed case stood.
        if (QTest::currentTestFailed() && m_client)
            qWarning().noquote() << m_client->Lines().join(QLatin1Char('\n'));
        m_client.reset();
        ToastCenter::GetInstance()->DeleteWindowToasts();
    }

    // SIGKILL while the server holds the sign-in's answer: the page says the service can not be reached as
    // soon as the connection drops (long before the call's deadline), and once the server is back a second
    // press of Sign In gets in.
    void killedInTheMiddleOfASignIn()
    {
        if (!InChild())
            return RunInChild();
        const QString data = m_tmp.filePath(QStringLiteral("killed"));
        auto server = std::make_unique<Accountd>();
        const int port = server->Start(m_pki, QStringLiteral("server"), data, 0, {"--answer-delay", "1500"});
        QVERIFY(port > 0);
        QVERIFY(StartClient(port, 60000));

        ToastCenter::GetInstance()->ClearHistory();
        QVERIFY(SignIn());
        QTest::qWait(300);
        server->Kill();
        QTRY_VERIFY_WITH_TIMEOUT(BackOnTheLoginPage(), 15000);
        const QString unreachable = TipCodeTable::TextFor(vorn::kServiceUnreachableCode);
        QVERIFY(!unreachable.isEmpty());
        QTRY_VERIFY2(ToastTexts().contains(unreachable), qPrintable(ToastTexts().join(QLatin1Char('|'))));

        server = std::make_unique<Accountd>();
        QCOMPARE(server->Start(m_pki, QStringLiteral("server"), data, port), port);
        QVERIFY(SignIn());
        QTRY_VERIFY_WITH_TIMEOUT(SignedIn(), kWait);
    }

    void restartedWhileSignedIn_data()
    {
        QTest::addColumn<bool>("storeKept");
        QTest::newRow("store kept") << true;
        QTest::newRow("store lost") << false;
    }

    // The server restarts under a signed-in user and the client's notices come back. On its store the user
    // stays signed in, on a session the service knows again; on a store that lost the saved sign-in the client
    // says so and returns to the login page rather than stay signed in to a session that is gone.
    void restartedWhileSignedIn()
    {
        if (!InChild())
            return RunInChild();
        QFETCH(bool, storeKept);
        const QString data = m_tmp.filePath(QStringLiteral("restarted"));
        auto server = std::make_unique<Accountd>();
        const int port = server->Start(m_pki, QStringLiteral("server"), data);
        QVERIFY(port > 0);
        QVERIFY(StartClient(port, 15000));
        QVERIFY(SignIn());
        QTRY_VERIFY_WITH_TIMEOUT(SignedIn(), kWait);
        QSignalSpy relogged(m_client->Account(), &zv_router::account::AccountInterface::signalReloginSuccessed);
        QSignalSpy loggedOut(m_client->Account(), &zv_router::account::AccountInterface::signalLogoutDone);
        const int connected = m_client->Lines().filter(QStringLiteral("Notices of the account service")).size();
        ToastCenter::GetInstance()->ClearHistory();

        server->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(m_client->Logged(QStringLiteral("lost")), kWait);
        server = std::make_unique<Accountd>();
        QCOMPARE(server->Start(m_pki, QStringLiteral("server"), storeKept ? data : data + QStringLiteral("-new"), port),
                 port);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_client->Lines().filter(QStringLiteral("Notices of the account service")).size() > connected + 1, 40000);

        if (!storeKept) {
            QTRY_COMPARE_WITH_TIMEOUT(loggedOut.count(), 1, kWait);
            QTRY_VERIFY(m_client->Window()->HomeWindow() && m_client->Window()->HomeWindow()->isVisible());
            QCOMPARE(m_client->Account()->GetLoginState(), 0);
            QCOMPARE(relogged.count(), 0);
            const QString expired = TipCodeTable::TextFor(901009);
            QTRY_VERIFY2(ToastTexts().contains(expired), qPrintable(ToastTexts().join(QLatin1Char('|'))));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(relogged.count() == 1, kWait);
        QVERIFY(SignedIn());
        QCOMPARE(loggedOut.count(), 0);
        // The service answers for the session again: the token the client holds is the one it knows.
        const vorn::Response<vorn::grand_account::CurrentLoginInfo> current =
            vorn::grand_account::GetCurrentLoginInfo();
        QCOMPARE(current.code, vorn::kSuccessCode);
        QVERIFY(!current.data.token.empty());
        QTRY_COMPARE(m_client->Account()->GetAccountToken(), QString::fromStdString(current.data.token));
    }

    // A server slower than the call's deadline: the sign-in ends with the timeout message at the deadline; on
    // the next try Cancel closes the window at once. When the server finishes both sign-ins later, neither
    // stands: the page was told they failed or were cancelled.
    void slowerThanTheDeadline()
    {
        if (!InChild())
            return RunInChild();
        const QString data = m_tmp.filePath(QStringLiteral("slow"));
        Accountd server;
        const int port = server.Start(m_pki, QStringLiteral("server"), data);
        QVERIFY(port > 0);
        QVERIFY(StartClient(port, 3000));
        // Slow from here on; the client's start went at the usual pace.
        server.Stop();
        QCOMPARE(server.Start(m_pki, QStringLiteral("server"), data, port, {"--answer-delay", "6000"}), port);
        QTRY_VERIFY_WITH_TIMEOUT(m_client->Lines().filter(QStringLiteral("connected")).size() >= 2, kWait);
        PublicEnv::Instance()->SetValue(QStringLiteral("account.progress_cancel_after_ms"), 500);
        QSignalSpy signedIn(m_client->Account(), &zv_router::account::AccountInterface::signalLoginSuccessed);

        ToastCenter::GetInstance()->ClearHistory();
        QVERIFY(SignIn());
        QTRY_VERIFY_WITH_TIMEOUT(BackOnTheLoginPage(), 10000);
        const QString timedOut = TipCodeTable::TextFor(vorn::kServiceTimeoutCode);
        QVERIFY(!timedOut.isEmpty());
        QVERIFY2(ToastTexts().contains(timedOut), qPrintable(ToastTexts().join(QLatin1Char('|'))));

        QVERIFY(SignIn());
        auto* progress = AccountWindowMgr::GetInstance()->GetProgressDialog();
        QVERIFY(progress);
        QPushButton* cancel = nullptr;
        QTRY_VERIFY((cancel = testsupport::FirstVisible<QPushButton>(progress, QStringLiteral("Light"))) != nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // At once: no answer of the server is waited for.
        QVERIFY(BackOnTheLoginPage());

        const QString late = QStringLiteral("Logged-in notice of a cancelled login");
        QTRY_VERIFY_WITH_TIMEOUT(m_client->Lines().filter(late).size() >= 2, 30000);
        QTest::qWait(200);
        QCOMPARE(signedIn.count(), 0);
        QVERIFY(BackOnTheLoginPage());
        QVERIFY(PhonePasswordPage());
    }

    // Single sign-on as a person does it against a remote server: the enterprise's name and Next open the
    // browser on a page this client serves on its own loopback address; its link back signs in.
    void singleSignOnThroughTheClientsPage()
    {
        if (!InChild())
            return RunInChild();
        Accountd server;
        const int port = server.Start(m_pki, QStringLiteral("server"), m_tmp.filePath(QStringLiteral("signon")));
        QVERIFY(port > 0);
        testsupport::UrlCatcher browser;
        QVERIFY(StartClient(port, 10000));

        LoginWayWidget* ways = Login()->GetCloudLoginWidget()->GetLoginWayWidget();
        const QString enterprise = QString::fromLatin1(LoginWayWidget::kWayEnterprise);
        QVERIFY(testsupport::Press(testsupport::FirstVisible<LoginWayIconButton>(ways, enterprise)->UpButton()));
        QWidget* page = ways->Pages().value(enterprise);
        QTRY_VERIFY(page && page->isVisible());
        QVERIFY(testsupport::Fill(testsupport::FirstVisible<QLineEdit>(page, QStringLiteral("InputEnterpriseEdit")),
                     QStringLiteral("cobalt")));
        QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(page, QStringLiteral("Dark"))));
        QTRY_VERIFY_WITH_TIMEOUT(!browser.Urls().isEmpty(), kWait);
        const QUrl signOnPage = browser.Urls().last();
        QCOMPARE(signOnPage.host(), QStringLiteral("127.0.0.1"));
        auto* waiting = testsupport::FirstVisible<EnterpriseAuthLoginWidget>(Login());
        QVERIFY(waiting);
        QCOMPARE(waiting->TitleText(), QStringLiteral("Cobalt Labs"));

        const QUrl link = testsupport::SignOnReturnLink(signOnPage);
        QVERIFY2(link.isValid() && !link.isEmpty(), "the sign-on page leads back");
        m_client->Account()->HandleSchemeUrl(link, {QStringLiteral("ssologin")});
        QTRY_VERIFY_WITH_TIMEOUT(SignedIn(), kWait);
        // The page has done its work.
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(signOnPage.port()));
        QVERIFY(!socket.waitForConnected(3000));
    }
};

QTEST_MAIN(tst_RemoteFaults)
#include "tst_remotefaults.moc"
