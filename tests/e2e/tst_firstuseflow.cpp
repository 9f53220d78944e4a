// Every way in, tried as a new user tries it: each row is a client of its own, started on a fresh data folder
// with the local account service, and driven through the home window's real widgets (typing, clicks). The row
// signs in as the first thing after the start, then once more after a sign-out, and each time ends on the
// main panel with no progress window or mask left over. No page is made before the person reaches it.
#include "AccessibilityWalk.h"
#include "ClientFixture.h"
#include "SignOnPage.h"
#include "FakeBrowserViewFactory.h"
#include "Widgets.h"

#include "view/AccountListItemBtn.h"
#include "view/AccountSelectionWidget.h"
#include "view/BindAccountWidget.h"
#include "view/CloudAccountLoginPage.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/HomeWindow.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"
#include "view/SetPasswordPage.h"

#include "ui_base/dialog/TextDialog.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvPushButton.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QProcess>
#include <QUrlQuery>

namespace {

// Its presence marks a process that runs one row. Its value is that row's data tag, which the
// parent sets when it starts the child.
const char kRowVariable[] = "CORVANE_FIRSTUSE_ROW";
// What the human-check page posts once the user has finished it.
const char kCheckPassed[] = R"({"type":"postMessage","sno":1,"param":{"data":"slider-passed"}})";
// The wait, in milliseconds, for pages, panels and prompts that follow a service answer.
const int kWait = 15000;

// True only in a child process that runs a single row. The parent process only starts children and
// checks their output.
bool InChild()
{
    return qEnvironmentVariableIsSet(kRowVariable);
}


} // namespace

// Receives the pages the client would open in the system browser (the single sign-on page).
class BrowserSink : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the sink, in order. SignOnInTheBrowser reads the last one.
    QList<QUrl> opened;
public slots:
    // Invoked by name ("open") through QDesktopServices once initTestCase registers the sink as
    // the http handler.
    void open(const QUrl& url) { opened << url; }
};

// Each row of the data function runs in a child copy of this same executable. The heavy fixtures
// below exist only in that child; in the parent they stay empty.
class TstFirstUseFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClientFixture> m_client;
    // Registered in the child as the http URL handler, so pages the client opens land here and not
    // in a real browser.
    BrowserSink m_browser;
    // The human check is a web page; what it does inside is not the client's.
    std::unique_ptr<testsupport::FakeBrowserViewFactory> m_views;

    // Returns nullptr while no home window exists, as after a sign-in, so callers that poll can
    // use it safely in their conditions.
    LoginWidget* Login() const
    {
        auto* home = qobject_cast<HomeWindow*>(m_client->Window()->HomeWindow());
        return home ? home->GetLoginWidget() : nullptr;
    }
    // Dereferences Login() directly, so call it only while the home window is up.
    LoginWayWidget* Ways() const { return Login()->GetCloudLoginWidget()->GetLoginWayWidget(); }

    // The page of `way`, reached with its button when another way is shown; only pages that exist are looked at.
    QWidget* ChooseWay(const char* way)
    {
        // Way names are compared as QString against CurrentWay() and used as keys into Pages().
        const QString name = QString::fromLatin1(way);
        if (!Login()->GetCloudLoginWidget()->isVisible())
            return nullptr;
        // Clicks a way's button only when that way is not already current, so choosing the shown
        // way twice does not toggle it away.
        if (Ways()->CurrentWay() != name) {
            LoginWayIconButton* button = testsupport::FirstVisible<LoginWayIconButton>(Ways(), name);
            if (!button)
                return nullptr;
            QTest::mouseClick(button->UpButton(), Qt::LeftButton);
        }
        // The page may be missing from Pages(); the wait then fails after 5 s and nullptr comes
        // back instead of a hidden or absent page.
        QWidget* page = Ways()->Pages().value(name);
        return QTest::qWaitFor([page]() { return page && page->isVisible(); }, 5000) ? page : nullptr;
    }

    // The phone way holds several tabs. Returns the phone page with the tab whose "action"
    // property matches `action` selected, or nullptr when the way or the tab is not found.
    QWidget* PhonePage(const char* action)
    {
        QWidget* page = ChooseWay(LoginWayWidget::kWayPhone);
        if (!page)
            return nullptr;
        for (QAbstractButton* tab : page->findChildren<QAbstractButton*>(QStringLiteral("TabBtn"))) {
            if (tab->property("action").toString() == QLatin1String(action)) {
                // Clicks only an unselected tab, so a tab already in front stays as it is.
                if (!tab->property("selected").toBool())
                    QTest::mouseClick(tab, Qt::LeftButton);
                return page;
            }
        }
        return nullptr;
    }



    // A code button brings the human check; once its page reports success the service sends the code.
    bool PassHumanCheckForCode()
    {
        // The dialog is looked up by object name on every poll, so the second wait sees it
        // disappear.
        const auto shown = []() { return testsupport::VisibleNamed(QStringLiteral("RobotCheckDialog")); };
        // Gives up if the dialog does not show within 5 s or no fake web view was made for it.
        if (!QTest::qWaitFor([&shown]() { return shown() != nullptr; }, 5000) || !m_views->View())
            return false;
        // Feeds the recorded success message into the fake page, as the real page would post it.
        m_views->View()->PageSays(QString::fromLatin1(kCheckPassed));
        // Callers clear the last code with ForgetCode() before pressing the code button. A code
        // left from an earlier step therefore cannot satisfy this wait.
        return QTest::qWaitFor([this, &shown]() { return !shown() && !m_client->LastCode().isEmpty(); }, 10000);
    }

    // Several edits share the object name "Edit". The first visible one with normal echo is taken
    // as the code field, which skips password-style edits. Returns nullptr when none qualifies.
    static QLineEdit* CodeEdit(QWidget* root)
    {
        for (QLineEdit* edit : root->findChildren<QLineEdit*>(QStringLiteral("Edit"))) {
            if (edit->isVisible() && edit->echoMode() == QLineEdit::Normal)
                return edit;
        }
        return nullptr;
    }

    // The page a signal brought to the front, found the way a person sees it: shown, not asked for.
    template <class Page>
    Page* WaitForPage()
    {
        Page* page = nullptr;
        // The assignment inside the lambda keeps the page found on the successful poll, so no
        // second lookup is needed afterwards.
        const bool shown =
            QTest::qWaitFor([this, &page]() { return Login() && (page = testsupport::FirstVisible<Page>(Login())) != nullptr; }, kWait);
        return shown ? page : nullptr;
    }

    void PasswordSignIn(const char* way, const QString& user, const QString& password)
    {
        // Phone sign-in must first switch to the password tab; the other ways show their password
        // fields directly on the way's page.
        QWidget* page = QLatin1String(way) == QLatin1String(LoginWayWidget::kWayPhone)
                            ? PhonePage(CloudAccountLoginPage::kPasswordAction)
                            : ChooseWay(way);
        // A QVERIFY in a void helper returns only from the helper. Callers check
        // QTest::currentTestFailed() to stop the rest of the flow.
        QVERIFY2(page, way);
        QVERIFY2(testsupport::Fill(testsupport::FirstVisible<QWidget>(page, QStringLiteral("AccountEdit")), user), "the account field takes the name");
        QVERIFY2(testsupport::Fill(testsupport::FirstVisible<QLineEdit>(page, QStringLiteral("PasswordEdit")), password), "the password field");
        // "Dark" is the object name the pages give their main action button, here Sign In.
        QVERIFY2(testsupport::Press(testsupport::FirstVisible<zvPushButton>(page, QStringLiteral("Dark"))), "Sign In is offered");
    }

    void SmsCodeSignIn(const QString& number)
    {
        QWidget* page = PhonePage(CloudAccountLoginPage::kSmsCodeAction);
        QVERIFY2(page, "the SMS code tab");
        QVERIFY(testsupport::Fill(testsupport::FirstVisible<QWidget>(page, QStringLiteral("AccountEdit")), number));
        // Clears the previous code so that PassHumanCheckForCode waits for the code this press
        // brings.
        m_client->ForgetCode();
        QVERIFY2(testsupport::Press(testsupport::FirstVisible<QAbstractButton>(page, QStringLiteral("LoginVerifyCodeBtn"))), "Get Code is offered");
        QVERIFY2(PassHumanCheckForCode(), "the code is sent after the human check");
        // The code is read back from the fixture, which records what the local service sent.
        QVERIFY(testsupport::Fill(testsupport::FirstVisible<QLineEdit>(page, QStringLiteral("VerificationCodeEdit")), m_client->LastCode()));
        QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(page, QStringLiteral("Dark"))));
    }

    // Types the enterprise's name on the domain page and presses Next (`times` presses: a double submit).
    QWidget* AskForEnterprise(const QString& name, int times = 1)
    {
        // The page may be nullptr here. The input lookup then finds nothing, and nullptr is
        // returned before anything is typed.
        QWidget* page = ChooseWay(LoginWayWidget::kWayEnterprise);
        auto* input = testsupport::FirstVisible<QLineEdit>(page, QStringLiteral("InputEnterpriseEdit"));
        if (!input || !testsupport::Fill(input, name))
            return nullptr;
        QAbstractButton* next = testsupport::FirstVisible<zvPushButton>(page, QStringLiteral("Dark"));
        if (!testsupport::Press(next))
            return nullptr;
        // The button press counts as the first submit. For times == 2 there is one extra Return in
        // the field, sent before the first answer arrives when the service is slowed.
        for (int i = 1; i < times; ++i)
            QTest::keyClick(input, Qt::Key_Return);
        return page;
    }

    void EnterpriseAccountSignIn()
    {
        // All enterprise-account rows end here, so the title, account and password checked below
        // are those of the "acme" enterprise the service knows.
        auto* page = WaitForPage<EnterpriseAuthLoginWidget>();
        QVERIFY2(page, "the enterprise-account page shows");
        QCOMPARE(testsupport::FirstVisible<QLabel>(page, QStringLiteral("TitleLbl"))->text(), QStringLiteral("Acme Robotics"));
        QVERIFY(testsupport::Fill(testsupport::FirstVisible<QLineEdit>(page, QStringLiteral("EnterpriseLoginAccountEdit")), QStringLiteral("zhang.wei")));
        QVERIFY(testsupport::Fill(testsupport::FirstVisible<QLineEdit>(page, QStringLiteral("PasswordEdit")), QStringLiteral("Anchor-5093")));
        QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(page, QStringLiteral("Dark"))));
    }

    // The browser got the service's sign-on page; the person signs on there and the page hands back the
    // "ssologin" link, as the scheme handler would.
    void SignOnInTheBrowser()
    {
        // Runs after a wait in SignIn has already seen the browser receive a page; the last one
        // opened is used.
        QVERIFY(!m_browser.opened.isEmpty());
        const QUrl link = testsupport::SignOnReturnLink(m_browser.opened.last());
        QVERIFY2(link.isValid() && !link.isEmpty(), "the sign-on page leads back");
        // Delivers the return link straight to the account object, the way the system's scheme
        // handler would pass it on.
        m_client->Account()->HandleSchemeUrl(link, {QStringLiteral("ssologin")});
    }

    // An empty `secondPassword` means the second factor is a sent code; otherwise the text is
    // typed as a second password.
    void SecondFactor(const QString& secondPassword)
    {
        auto* factor = WaitForPage<LoginTwoFactorWidget>();
        QVERIFY2(factor, "the second-factor page shows");
        if (secondPassword.isEmpty()) {
            m_client->ForgetCode();
            QVERIFY(testsupport::Press(testsupport::FirstVisible<QAbstractButton>(factor, QStringLiteral("VerifyCodeBtn"))));
            QVERIFY(PassHumanCheckForCode());
            QVERIFY(testsupport::Fill(CodeEdit(factor), m_client->LastCode()));
        } else {
            QVERIFY(testsupport::Fill(testsupport::FirstVisible<QLineEdit>(factor, QStringLiteral("Edit")), secondPassword));
        }
        QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(factor, QStringLiteral("Dark"))));
    }

    // The account is reached with an SMS code first; the service then prompts for a password,
    // which is set with a second sent code.
    void SetNewPassword(const QString& number, const QString& newPassword)
    {
        SmsCodeSignIn(number);
        // Stops here when the SMS sign-in already failed, so no prompt is awaited for a flow that
        // never got in.
        if (QTest::currentTestFailed())
            return;
        TextDialog* prompt = nullptr;
        QVERIFY2(QTest::qWaitFor([&prompt]() {
                     return (prompt = qobject_cast<TextDialog*>(
                                 testsupport::VisibleNamed(QStringLiteral("SetPasswordDialog")))) != nullptr;
                 }, kWait),
                 "the prompt to set a password");
        QVERIFY(testsupport::Press(prompt->ConfirmButton()));
        auto* form = WaitForPage<SetPasswordPage>();
        QVERIFY2(form, "the set-password page shows");
        m_client->ForgetCode();
        QVERIFY(testsupport::Press(testsupport::FirstVisible<QAbstractButton>(form, QStringLiteral("VerifyCodeBtn"))));
        QVERIFY(PassHumanCheckForCode());
        QVERIFY(testsupport::Fill(CodeEdit(form), m_client->LastCode()));
        QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(form, QStringLiteral("Dark"))));
        // The password field shows only after the code step is accepted, so it is polled for
        // instead of looked up once.
        QLineEdit* password = nullptr;
        QVERIFY(QTest::qWaitFor([&]() { return (password = testsupport::FirstVisible<QLineEdit>(form, QStringLiteral("PasswordEdit"))); },
                                kWait));
        QVERIFY(testsupport::Fill(password, newPassword));
        QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(form, QStringLiteral("Dark"))));
        // Setting the password is confirmed once the cloud login view is visible again. The caller
        // then signs in with the new password.
        QVERIFY(QTest::qWaitFor([this]() { return Login()->GetCloudLoginWidget()->isVisible(); }, kWait));
    }

    // One sign-in of the row, from the home window as it is now.
    void SignIn(const QString& way, int round)
    {
        // `way` is the row's data tag. Each branch matches one tag added in
        // signInFromAFreshStartAndAfterSignOut_data.
        if (way == "phone password") {
            PasswordSignIn(LoginWayWidget::kWayPhone, "13800000000", "Lumen-4821");
        } else if (way == "SMS code") {
            SmsCodeSignIn("13900000000");
        } else if (way == "e-mail") {
            PasswordSignIn(LoginWayWidget::kWayEmail, "demo@corvane.local", "Harbor-7315");
        } else if (way == "enterprise account") {
            QVERIFY(AskForEnterprise("acme"));
            EnterpriseAccountSignIn();
        } else if (way == "single sign-on by domain") {
            // Cleared so the wait below sees only the page this sign-on opens.
            m_browser.opened.clear();
            QVERIFY(AskForEnterprise("cobalt"));
            QVERIFY2(QTest::qWaitFor([this]() { return !m_browser.opened.isEmpty(); }, kWait),
                     "single sign-on opens the browser");
            // The page left behind the browser names the enterprise.
            auto* page = testsupport::FirstVisible<EnterpriseAuthLoginWidget>(Login());
            QVERIFY(page);
            QCOMPARE(page->TitleText(), QStringLiteral("Cobalt Labs"));
            SignOnInTheBrowser();
        } else if (way == "scan with binding") {
            // A confirmed scan of a WeChat identity that no account holds yet.
            m_client->Service()->SetScanSchedule(20, 20, 0);
            // Together with the schedule above, sets how the local service answers the scan for
            // this row, which the comment above describes as an identity no account holds yet.
            m_client->Service()->SetScanIdentities(0);
            QVERIFY(ChooseWay(LoginWayWidget::kWayWechat));
            auto* bind = WaitForPage<BindAccountWidget>();
            QVERIFY2(bind, "the binding page shows");
            QVERIFY(testsupport::Fill(testsupport::FirstVisible<QWidget>(bind, QStringLiteral("AccountEdit")), "13800000000"));
            m_client->ForgetCode();
            QVERIFY(testsupport::Press(testsupport::FirstVisible<QAbstractButton>(bind, QStringLiteral("LoginVerifyCodeBtn"))));
            QVERIFY(PassHumanCheckForCode());
            QVERIFY(testsupport::Fill(testsupport::FirstVisible<QLineEdit>(bind, QStringLiteral("VerificationCodeEdit")), m_client->LastCode()));
            QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(bind, QStringLiteral("Dark"))));
        } else if (way == "two-factor, mobile code") {
            PasswordSignIn(LoginWayWidget::kWayPhone, "13500000000", "Beacon-3184");
            SecondFactor(QString());
        } else if (way == "two-factor, e-mail code") {
            PasswordSignIn(LoginWayWidget::kWayEmail, "dora@corvane.local", "Willow-5528");
            SecondFactor(QString());
        } else if (way == "two-factor, second password") {
            PasswordSignIn(LoginWayWidget::kWayEmail, "pavel@corvane.local", "Quartz-6402");
            SecondFactor("Ember-7730");
        } else if (way == "set password") {
            // The first time the account has no password: it is set on the way in. The second time it has one.
            if (round == 0)
                SetNewPassword("13200000000", "Fjord!2468");
            // Stops after a failed set-password step instead of trying a password that was never
            // set.
            if (QTest::currentTestFailed())
                return;
            PasswordSignIn(LoginWayWidget::kWayPhone, "13200000000", "Fjord!2468");
        } else if (way == "enterprise selection") {
            PasswordSignIn(LoginWayWidget::kWayPhone, "13700000000", "Summit-2657");
            auto* selection = WaitForPage<AccountSelectionWidget>();
            QVERIFY2(selection, "the enterprise selection shows");
            // The test account is expected to belong to exactly two enterprises; the first is
            // picked.
            QCOMPARE(selection->ItemButtons().size(), 2);
            QVERIFY(testsupport::Press(selection->ItemButtons().first()));
        } else if (way == "unknown enterprise, then acme") {
            QWidget* domainPage = AskForEnterprise("no-such-enterprise");
            QVERIFY(domainPage);
            // A clear message; the person stays on the domain page with nothing over it.
            QVERIFY2(QTest::qWaitFor([]() {
                         const auto toasts = ToastCenter::GetInstance()->LastToasts();
                         // Waits for the newest toast to carry tip code 901060; the assertion just
                         // below also requires it to have text.
                         return !toasts.isEmpty() && toasts.last().nTipCode == 901060;
                     }, kWait),
                     "a toast names the failure");
            QVERIFY(!ToastCenter::GetInstance()->LastToasts().last().strText.isEmpty());
            QTRY_VERIFY(ClientFixture::NothingBlocks());
            QVERIFY(domainPage->isVisible());
            // The failed lookup must not have opened the enterprise-account page.
            QVERIFY(!testsupport::FirstVisible<EnterpriseAuthLoginWidget>(Login()));
            QVERIFY(AskForEnterprise("acme"));
            EnterpriseAccountSignIn();
        } else if (way == "over-long pasted name, then acme") {
            QWidget* domainPage = ChooseWay(LoginWayWidget::kWayEnterprise);
            auto* input = testsupport::FirstVisible<QLineEdit>(domainPage, QStringLiteral("InputEnterpriseEdit"));
            QVERIFY(input);
            // The clipboard is filled with 300 characters, and the name goes in by a real paste
            // (Ctrl+V) instead of Fill.
            QApplication::clipboard()->setText(QString(300, QLatin1Char('x')));
            QTest::mouseClick(input, Qt::LeftButton);
            QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(!input->text().isEmpty());
            // The field must keep a non-empty, cut-down part of the paste no longer than its
            // maxLength.
            QVERIFY(input->text().size() <= input->maxLength());
            QVERIFY(testsupport::Press(testsupport::FirstVisible<zvPushButton>(domainPage, QStringLiteral("Dark"))));
            QVERIFY2(QTest::qWaitFor([]() {
                         const auto toasts = ToastCenter::GetInstance()->LastToasts();
                         return !toasts.isEmpty() && toasts.last().nTipCode == 901060;
                     }, kWait),
                     "a toast names the failure");
            QTRY_VERIFY(ClientFixture::NothingBlocks());
            QVERIFY(domainPage->isVisible());
            QVERIFY(AskForEnterprise("acme"));
            EnterpriseAccountSignIn();
        } else if (way == "late answer, Next twice") {
            // Slows the service so the second submit arrives while the first lookup is still
            // pending.
            m_client->Service()->SetAnswerDelay(300);
            QVERIFY(AskForEnterprise("acme", 2));
            EnterpriseAccountSignIn();
            // Restores the delay set in initTestCase, so round 1 starts from the same speed as
            // round 0.
            m_client->Service()->SetAnswerDelay(20);
        } else {
            // A tag with no branch fails the row instead of passing with no sign-in done.
            QFAIL(qPrintable(QStringLiteral("no such way: ") + way));
        }
    }

    void SignedInThenOut(const QString& name)
    {
        // The raw pointer keeps the QTRY macros below short.
        ClientFixture* client = m_client.get();
        QTRY_VERIFY2_WITH_TIMEOUT(client->Window()->Panel() && client->Window()->Panel()->isVisible(),
                                  "the main panel shows", kWait);
        // The home window must be gone, not just hidden.
        QTRY_VERIFY(!client->Window()->HomeWindow());
        QTRY_VERIFY2(ClientFixture::NothingBlocks(), "a progress window or mask stayed over the client");
        // The login state after sign-in is compared with 2 and, after sign-out, with 0. Both
        // values come from the client's account object.
        QCOMPARE(client->Account()->GetLoginState(), 2);
        // The panel must show the display name from the row's data column.
        QCOMPARE(client->Window()->Panel()->findChild<QLabel*>(QStringLiteral("MainPanelName"))->text(), name);

        // Signing out with the panel's button; the saved accounts are read again before a person types.
        QSignalSpy reloaded(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLoadHistorysDone);
        // Buttons are told apart by their "role" property. If none matches, signOut stays nullptr
        // and Press fails.
        QAbstractButton* signOut = nullptr;
        for (QAbstractButton* button : client->Window()->Panel()->findChildren<QAbstractButton*>()) {
            if (button->property("role").toString() == QLatin1String("MainPanelSignOut"))
                signOut = button;
        }
        QVERIFY(testsupport::Press(signOut));
        QTRY_VERIFY_WITH_TIMEOUT(client->Window()->HomeWindow() && client->Window()->HomeWindow()->isVisible(), kWait);
        QTRY_COMPARE(client->Account()->GetLoginState(), 0);
        // The spy was made before the sign-out press, so a reload that finishes quickly is still
        // counted.
        QTRY_VERIFY_WITH_TIMEOUT(reloaded.count() > 0, kWait);
        // Checked once, not polled: once the home window shows and the accounts are reloaded,
        // nothing may cover it.
        QVERIFY(ClientFixture::NothingBlocks());
    }

private slots:
    // In the parent process nothing is set up; only the child builds the fixtures.
    void initTestCase()
    {
        if (!InChild())
            return;
        // Only the http scheme is redirected, so the sign-on page goes into m_browser.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        // The fake view factory is created before the client starts.
        m_views.reset(new testsupport::FakeBrowserViewFactory);
        m_client.reset(new ClientFixture);
        QVERIFY(m_client->Start());
        // A small service delay, which the late-answer row raises and then sets back.
        m_client->Service()->SetAnswerDelay(20);
        // The row starts only once the login widget is visible, as it is for a person at the first
        // start.
        QTRY_VERIFY(Login() && Login()->isVisible());
    }

    // The client is released before the view factory, the reverse of the creation order in
    // initTestCase. Both resets are no-ops in the parent.
    void cleanupTestCase()
    {
        m_client.reset();
        m_views.reset();
        if (InChild())
            QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    // Each row's tag names the way in and is matched in SignIn. The column holds the name the main
    // panel must show after signing in.
    void signInFromAFreshStartAndAfterSignOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("phone password") << "Lin Demo";
        QTest::newRow("SMS code") << "Wang Code";
        QTest::newRow("e-mail") << "Mara Mail";
        QTest::newRow("enterprise account") << "Zhang Wei";
        QTest::newRow("single sign-on by domain") << "Li Na";
        QTest::newRow("scan with binding") << "Lin Demo";
        QTest::newRow("two-factor, mobile code") << "Meng Factor";
        QTest::newRow("two-factor, e-mail code") << "Dora Factor";
        QTest::newRow("two-factor, second password") << "Pavel Factor";
        QTest::newRow("set password") << "Tao Unset";
        QTest::newRow("enterprise selection") << "Chen Two";
        QTest::newRow("unknown enterprise, then acme") << "Zhang Wei";
        QTest::newRow("over-long pasted name, then acme") << "Zhang Wei";
        QTest::newRow("late answer, Next twice") << "Zhang Wei";
    }

    void signInFromAFreshStartAndAfterSignOut()
    {
        QFETCH(QString, name);
        // The tag chooses both the child to start and the branch of SignIn.
        const QString way = QString::fromUtf8(QTest::currentDataTag());
        if (!InChild()) {
            // A client of its own for the row: the plugin, its modules and the data folder all start fresh.
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Passes the tag to the child, which InChild then detects.
            env.insert(QString::fromLatin1(kRowVariable), way);
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            // The "function:tag" argument makes Qt Test in the child run only this row.
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("signInFromAFreshStartAndAfterSignOut:") + way});
            // A row gets two minutes for both rounds before the parent fails it.
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            // On failure the child's merged output becomes the failure message, so the child's own
            // failure lines appear in the parent's report.
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
            // The PASS line for this exact row must appear, so a zero exit code alone is not taken
            // as proof the row ran.
            QVERIFY2(output.contains("PASS   : TstFirstUseFlow::signInFromAFreshStartAndAfterSignOut(" + way.toUtf8()),
                     output.constData());
            return;
        }
        // Round 0 is the first sign-in after the start; round 1 comes after the sign-out at the
        // end of round 0.
        for (int round = 0; round < 2; ++round) {
            SignIn(way, round);
            // Skips the panel checks when the sign-in already failed inside a helper.
            if (!QTest::currentTestFailed())
                SignedInThenOut(name);
            if (QTest::currentTestFailed()) {
                // Says which round failed, since both rounds use the same steps.
                qWarning("Failed in the %s.", round == 0 ? "first sign-in after the start" : "sign-in after a sign-out");
                return;
            }
        }
    }
};

// The same main serves the parent run and every child row; InChild tells them apart.
QTEST_MAIN(TstFirstUseFlow)
#include "tst_firstuseflow.moc"
