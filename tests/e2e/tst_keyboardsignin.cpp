// A user without a mouse: the phone (password and SMS code), e-mail, enterprise (domain, then account),
// second-factor and set-password sign-ins on the home window are done with Tab, typing, Space and Escape only,
// on the local account service, through the real plugin file.
#include "AccessibilityWalk.h"
#include "FakeBrowserViewFactory.h"

#include "login/AccountLoginHelper.h"
#include "view/CloudAccountLoginPage.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/LoginPageBase.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/SetPasswordPage.h"
#include "view/HomeWindow.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"
#include "windows/AccountWindowMgr.h"
#include "windows/AgreePrivacyPolicyDialog.h"

#include "host/HostHelpers.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/dialog/TextDialog.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMutex>
#include <QVBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::TabTo;

namespace {

QString Bin(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

template <class T>
T* Visible(QWidget* root, const QString& name)
{
    for (T* w : root->findChildren<T*>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// Typing takes a person long enough for the window to keep up with each key.
void Type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    QCoreApplication::processEvents();
}

void Press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// What the human-check page posts once the user has finished it.
const char kCheckPassed[] = R"({"type":"postMessage","sno":1,"param":{"data":"slider-passed"}})";

} // namespace

class tst_KeyboardSignIn : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    // The human check is a web page; the page's own keyboard handling is not the client's.
    testsupport::FakeBrowserViewFactory m_browsers;
    std::shared_ptr<vorn::LocalAccountService> m_service;
    QWidget m_mainWindow;
    PluginHost m_plugin;
    zv_router::account::AccountInterface* m_account = nullptr;
    QPointer<HomeWindow> m_home;
    QMutex m_codeMutex;
    QString m_lastCode;

    QString LastCode()
    {
        QMutexLocker lock(&m_codeMutex);
        return m_lastCode;
    }

    // Tab to a control; false (with the reason) when Tab never gets there.
    bool Reach(QWidget* target)
    {
        if (!target)
            return false;
        if (!QApplication::focusWidget())
            QTest::keyClick(m_home.data(), Qt::Key_Tab);
        return TabTo(target);
    }

    LoginWidget* Login() const { return m_home->GetLoginWidget(); }
    QWidget* WayPage(const char* way) const
    {
        QWidget* page = Login()->GetCloudLoginWidget()->GetLoginWayWidget()->Pages().value(QString::fromLatin1(way));
        return page && page->isVisible() ? page : nullptr;
    }

    // Tab to the login-way button of `way` and press Space.
    bool ChooseWay(const char* way)
    {
        for (QWidget* frame : Login()->findChildren<QWidget*>(QString::fromLatin1(way))) {
            auto* button = frame->findChild<QAbstractButton*>(QStringLiteral("UpButton"));
            if (frame->isVisible() && button && Reach(button)) {
                Press(Qt::Key_Space);
                return true;
            }
        }
        return false;
    }

    // Back to the login-way pages with the back button if needed, then to `way`; all with the keyboard.
    bool ToWay(const char* way)
    {
        if (!Login()->GetCloudLoginWidget()->isVisible()) {
            QAbstractButton* back = Visible<QAbstractButton>(Login(), QStringLiteral("LeftArrowBtn"));
            if (!back || !Reach(back))
                return false;
            Press(Qt::Key_Space);
            if (!QTest::qWaitFor([this]() { return Login()->GetCloudLoginWidget()->isVisible(); }))
                return false;
        }
        return WayPage(way) || ChooseWay(way);
    }

    // Tab to a field, select what it holds and type over it.
    bool Fill(QWidget* field, const QString& text)
    {
        if (!field || !Reach(field))
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        Type(text);
        return true;
    }

    // Tab to the button once it is offered and press Space.
    bool Activate(QAbstractButton* button)
    {
        if (!button || !QTest::qWaitFor([button]() { return button->isVisible() && button->isEnabled(); }, 5000)
            || !Reach(button))
            return false;
        Press(Qt::Key_Space);
        return true;
    }

    void ForgetCode()
    {
        QMutexLocker lock(&m_codeMutex);
        m_lastCode.clear();
    }

    // After a code button: the human check comes up, its page reports a finished check, the dialog goes and
    // the service sends the code.
    bool PassHumanCheck()
    {
        const auto shown = []() { return testsupport::VisibleNamed(QStringLiteral("RobotCheckDialog")); };
        if (!QTest::qWaitFor([&shown]() { return shown() != nullptr; }, 5000) || !m_browsers.View())
            return false;
        m_browsers.View()->PageSays(QString::fromLatin1(kCheckPassed));
        return QTest::qWaitFor([this, &shown]() { return !shown() && !LastCode().isEmpty(); }, 10000);
    }

    // The phone page with the tab for `action` chosen (Tab and Space when it is not).
    QWidget* PhonePage(const char* action)
    {
        if (!ToWay(LoginWayWidget::kWayPhone)
            || !QTest::qWaitFor([this]() { return WayPage(LoginWayWidget::kWayPhone) != nullptr; }))
            return nullptr;
        QWidget* page = WayPage(LoginWayWidget::kWayPhone);
        for (QAbstractButton* tab : page->findChildren<QAbstractButton*>(QStringLiteral("TabBtn"))) {
            if (tab->property("action").toString() != QLatin1String(action))
                continue;
            if (!tab->property("selected").toBool() && !Activate(tab))
                return nullptr;
            return page;
        }
        return nullptr;
    }

    // The edit for a code (not the password edit of the same name).
    static QLineEdit* CodeEdit(QWidget* root)
    {
        for (QLineEdit* edit : root->findChildren<QLineEdit*>(QStringLiteral("Edit"))) {
            if (edit->isVisible() && edit->echoMode() == QLineEdit::Normal)
                return edit;
        }
        return nullptr;
    }

    // The home window fills the main window, as in the client; prompts cover both.
    bool ShowHome()
    {
        m_home = qobject_cast<HomeWindow*>(m_account->CreateHomeWindow());
        if (!m_home)
            return false;
        m_mainWindow.layout()->addWidget(m_home);
        m_home->show();
        return true;
    }

    // As the client does, the home window goes once signed in (taking its progress window with it) and a new
    // one comes after the sign-out.
    void SignedInThenOut()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_account->GetLoginState(), 2, 20000);
        delete m_home.data();
        // The saved accounts are read again after the sign-out and refill the pages; a person starts after that.
        QSignalSpy reloaded(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLoadHistorysDone);
        m_account->Logout();
        QTRY_COMPARE_WITH_TIMEOUT(m_account->GetLoginState(), 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(reloaded.count() > 0, 10000);
        QVERIFY(ShowHome());
        QTRY_VERIFY(Login()->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        SetRootPath(m_data.path());
        PublicEnv::Instance()->Load(m_data.path(), Bin("Resources/config/defaults.json"));
        QVERIFY(DefaultStyleSheet::Apply(*qApp));
        m_service = std::make_shared<vorn::LocalAccountService>(m_data.path(), Bin("Resources/data/demo_accounts.json"));
        m_service->SetAnswerDelay(30);
        m_service->SetCodeSink([this](const QString&, const QString& code) {
            QMutexLocker lock(&m_codeMutex);
            m_lastCode = code;
        });
        vorn::SetBackend(m_service);
        m_mainWindow.resize(1000, 700);
        m_mainWindow.show();
        zv_router::main_pannel::SetMainWindowWidget(&m_mainWindow);
        QVERIFY2(m_plugin.Load(Bin("libaccount.so")), qPrintable(m_plugin.ErrorString()));
        m_account = zv_router::account::getInterface();
        QVERIFY(m_account);

        auto* layout = new QVBoxLayout(&m_mainWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        QVERIFY(ShowHome());
        m_mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_mainWindow));

        // First start: the privacy policy, agreed with the keyboard.
        QTRY_VERIFY(AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog());
        AgreePrivacyPolicyDialog* agree = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog();
        QTRY_VERIFY(agree->isVisible());
        agree->window()->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == agree->window());
        if (!QApplication::focusWidget())
            QTest::keyClick(agree, Qt::Key_Tab);
        QVERIFY2(TabTo(agree->GetAgreeButton()), "Tab reaches the agree button");
        Press(Qt::Key_Space);
        QTRY_VERIFY(m_account->HasAgreedPrivacyPolicy());
        m_mainWindow.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &m_mainWindow);
    }

    void cleanupTestCase()
    {
        if (m_account && m_account->GetLoginState() != 0)
            m_account->Logout();
        QTest::qWait(100);
        delete m_home.data();
        m_plugin.Unload();
        zv_router::main_pannel::SetMainWindowWidget(nullptr);
        vorn::SetBackend(nullptr);
    }

    void init()
    {
        m_mainWindow.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &m_mainWindow);
    }

    void phoneAndPassword_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("password");
        QTest::newRow("home calling code") << "13800000000" << "Lumen-4821";
        // Another calling code, typed before the number: the calling-code box needs no mouse. The numbers
        // after this one are typed with their calling code too, as the box keeps the last one chosen.
        QTest::newRow("calling code typed") << "+44 7700900123" << "Harbor-7315";
    }

    void phoneAndPassword()
    {
        QFETCH(QString, number);
        QFETCH(QString, password);
        QWidget* page = PhonePage(CloudAccountLoginPage::kPasswordAction);
        QVERIFY(page);
        QVERIFY2(Fill(Visible<QWidget>(page, QStringLiteral("AccountEdit")), number), "Tab reaches the number");
        QVERIFY2(Fill(Visible<QLineEdit>(page, QStringLiteral("PasswordEdit")), password), "Tab reaches the password");
        QVERIFY2(Activate(Visible<zvPushButton>(page, QStringLiteral("Dark"))), "Tab reaches the sign-in button");
        SignedInThenOut();
    }

    void phoneAndSmsCode()
    {
        QWidget* page = PhonePage(CloudAccountLoginPage::kSmsCodeAction);
        QVERIFY2(page, "Tab and Space choose the SMS code tab");
        QVERIFY(Fill(Visible<QWidget>(page, QStringLiteral("AccountEdit")), QStringLiteral("+86 13900000000")));
        ForgetCode();
        QVERIFY2(Activate(Visible<QAbstractButton>(page, QStringLiteral("LoginVerifyCodeBtn"))),
                 "Tab reaches Get SMS Code");
        QVERIFY(PassHumanCheck());
        // The button counts down now; the keyboard is back in the field the button sits in.
        QLineEdit* code = Visible<QLineEdit>(page, QStringLiteral("VerificationCodeEdit"));
        QTRY_COMPARE(QApplication::focusWidget(), code);
        QVERIFY2(Fill(code, LastCode()), "Tab reaches the code");
        QVERIFY(Activate(Visible<zvPushButton>(page, QStringLiteral("Dark"))));
        SignedInThenOut();
    }

    void secondFactor_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // Empty for a code sent to the user.
        QTest::addColumn<QString>("secondPassword");
        QTest::newRow("mobile code") << LoginWayWidget::kWayPhone << "+86 13500000000" << "Beacon-3184" << "";
        QTest::newRow("e-mail code") << LoginWayWidget::kWayEmail << "dora@corvane.local" << "Willow-5528" << "";
        QTest::newRow("second password") << LoginWayWidget::kWayEmail << "pavel@corvane.local" << "Quartz-6402"
                                         << "Ember-7730";
    }

    void secondFactor()
    {
        QFETCH(QString, way);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, secondPassword);
        QWidget* page = nullptr;
        if (way == QLatin1String(LoginWayWidget::kWayPhone)) {
            page = PhonePage(CloudAccountLoginPage::kPasswordAction);
        } else {
            QVERIFY(ToWay(LoginWayWidget::kWayEmail));
            QTRY_VERIFY(page = WayPage(LoginWayWidget::kWayEmail));
        }
        QVERIFY(page);
        QVERIFY(Fill(Visible<QWidget>(page, QStringLiteral("AccountEdit")), user));
        QVERIFY(Fill(Visible<QLineEdit>(page, QStringLiteral("PasswordEdit")), password));
        QVERIFY(Activate(Visible<zvPushButton>(page, QStringLiteral("Dark"))));

        QWidget* factor = Login()->GetTwoFactorPage();
        QTRY_VERIFY_WITH_TIMEOUT(factor->isVisible(), 10000);
        // The page that replaced the form has the keyboard.
        QTRY_VERIFY(factor->isAncestorOf(QApplication::focusWidget()));
        if (secondPassword.isEmpty()) {
            ForgetCode();
            QVERIFY2(Activate(Visible<QAbstractButton>(factor, QStringLiteral("VerifyCodeBtn"))),
                     "Tab reaches the code button");
            QVERIFY(PassHumanCheck());
            QVERIFY2(Fill(CodeEdit(factor), LastCode()), "Tab reaches the code");
        } else {
            QLineEdit* edit = Visible<QLineEdit>(factor, QStringLiteral("Edit"));
            QVERIFY(edit && edit->echoMode() == QLineEdit::Password);
            QVERIFY2(Fill(edit, secondPassword), "Tab reaches the second password");
        }
        QVERIFY2(Activate(Visible<zvPushButton>(factor, QStringLiteral("Dark"))), "Tab reaches Sign In");
        SignedInThenOut();
    }

    void setPasswordThenSignIn()
    {
        // The account has no password yet: an SMS sign-in leads to the form, and the new password signs in.
        const QString number = QStringLiteral("+86 13200000000");
        const QString newPassword = QStringLiteral("Fjord!2468");
        QWidget* page = PhonePage(CloudAccountLoginPage::kSmsCodeAction);
        QVERIFY(page);
        QVERIFY(Fill(Visible<QWidget>(page, QStringLiteral("AccountEdit")), number));
        ForgetCode();
        QVERIFY(Activate(Visible<QAbstractButton>(page, QStringLiteral("LoginVerifyCodeBtn"))));
        QVERIFY(PassHumanCheck());
        QVERIFY(Fill(Visible<QLineEdit>(page, QStringLiteral("VerificationCodeEdit")), LastCode()));
        QVERIFY(Activate(Visible<zvPushButton>(page, QStringLiteral("Dark"))));

        // The prompt takes the focus; Tab and Space go to the form.
        TextDialog* prompt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (prompt = qobject_cast<TextDialog*>(testsupport::VisibleNamed(QStringLiteral("SetPasswordDialog")))),
            10000);
        QTRY_VERIFY(QApplication::focusWidget() && prompt->isAncestorOf(QApplication::focusWidget()));
        QVERIFY2(Activate(prompt->ConfirmButton()), "Tab reaches the prompt's confirm button");

        QWidget* form = Login()->GetSetPasswordPage();
        QTRY_VERIFY(form->isVisible());
        QTRY_VERIFY(form->isAncestorOf(QApplication::focusWidget()));
        ForgetCode();
        QVERIFY2(Activate(Visible<QAbstractButton>(form, QStringLiteral("VerifyCodeBtn"))),
                 "Tab reaches the code button");
        QVERIFY(PassHumanCheck());
        QVERIFY2(Fill(CodeEdit(form), LastCode()), "Tab reaches the code");
        QVERIFY2(Activate(Visible<zvPushButton>(form, QStringLiteral("Dark"))), "Tab reaches Next");
        QLineEdit* passwordEdit = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((passwordEdit = Visible<QLineEdit>(form, QStringLiteral("PasswordEdit"))), 10000);
        QVERIFY2(Fill(passwordEdit, newPassword), "Tab reaches the new password");
        QVERIFY2(Activate(Visible<zvPushButton>(form, QStringLiteral("Dark"))), "Tab reaches Save");
        QTRY_VERIFY_WITH_TIMEOUT(Login()->GetCloudLoginWidget()->isVisible(), 10000);

        page = PhonePage(CloudAccountLoginPage::kPasswordAction);
        QVERIFY(page);
        QVERIFY(Fill(Visible<QWidget>(page, QStringLiteral("AccountEdit")), number));
        QVERIFY(Fill(Visible<QLineEdit>(page, QStringLiteral("PasswordEdit")), newPassword));
        QVERIFY(Activate(Visible<zvPushButton>(page, QStringLiteral("Dark"))));
        SignedInThenOut();
    }

    void escapeClosesADialog()
    {
        // A number nobody registered: the "does not exist" prompt comes up and Escape closes it.
        QVERIFY(ToWay(LoginWayWidget::kWayPhone));
        QWidget* page = nullptr;
        QTRY_VERIFY(page = WayPage(LoginWayWidget::kWayPhone));
        auto* number = Visible<QWidget>(page, QStringLiteral("AccountEdit"));
        QVERIFY(Reach(number));
        QLineEdit* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        edit->selectAll();
        Type(QStringLiteral("+86 13911112222"));
        QVERIFY(Reach(Visible<QLineEdit>(page, QStringLiteral("PasswordEdit"))));
        Type(QStringLiteral("Nobody-0000"));
        QAbstractButton* signIn = Visible<zvPushButton>(page, QStringLiteral("Dark"));
        QTRY_VERIFY(signIn && signIn->isEnabled());
        QVERIFY(Reach(signIn));
        Press(Qt::Key_Space);
        // The prompt sits over the window; the keyboard focus goes into it, and Escape closes it.
        QWidget* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = testsupport::VisibleNamed(QStringLiteral("AccountNotExistDialog"))), 10000);
        QTRY_VERIFY(QApplication::focusWidget() && (dialog == QApplication::focusWidget() || dialog->isAncestorOf(QApplication::focusWidget())));
        QPointer<QWidget> guard(dialog);
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!guard || !guard->isVisible());
        QCOMPARE(m_account->GetLoginState(), 0);
    }

    void emailAndPassword()
    {
        QVERIFY2(ToWay(LoginWayWidget::kWayEmail), "Tab and Space choose the e-mail way");
        QWidget* page = nullptr;
        QTRY_VERIFY(page = WayPage(LoginWayWidget::kWayEmail));
        QVERIFY(Reach(Visible<QWidget>(page, QStringLiteral("AccountEdit"))));
        Type(QStringLiteral("demo@corvane.local"));
        QVERIFY(Reach(Visible<QLineEdit>(page, QStringLiteral("PasswordEdit"))));
        Type(QStringLiteral("Harbor-7315"));
        QAbstractButton* signIn = Visible<zvPushButton>(page, QStringLiteral("Dark"));
        QTRY_VERIFY(signIn && signIn->isEnabled());
        QVERIFY(Reach(signIn));
        Press(Qt::Key_Space);
        SignedInThenOut();
    }

    void enterpriseDomainThenAccount()
    {
        QVERIFY2(ToWay(LoginWayWidget::kWayEnterprise), "Tab and Space choose the enterprise way");
        QWidget* page = nullptr;
        QTRY_VERIFY(page = WayPage(LoginWayWidget::kWayEnterprise));
        QVERIFY(Reach(Visible<QLineEdit>(page, QString())));
        Type(QStringLiteral("acme"));
        QAbstractButton* next = Visible<zvPushButton>(page, QStringLiteral("Dark"));
        QTRY_VERIFY(next && next->isEnabled());
        QVERIFY(Reach(next));
        Press(Qt::Key_Space);

        // The page the answer brought, as the person sees it: not made here ahead of the answer.
        EnterpriseAuthLoginWidget* accountPage = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((accountPage = Visible<EnterpriseAuthLoginWidget>(Login(), QString())), 10000);
        QCOMPARE(accountPage->TitleText(), QStringLiteral("Acme Robotics"));
        QLineEdit* account = nullptr;
        for (QLineEdit* e : accountPage->findChildren<QLineEdit*>()) {
            if (e->isVisible() && e->echoMode() == QLineEdit::Normal && e->objectName() != QLatin1String("PasswordEdit")) {
                account = e;
                break;
            }
        }
        QVERIFY(Reach(account));
        Type(QStringLiteral("zhang.wei"));
        QVERIFY(Reach(Visible<QLineEdit>(accountPage, QStringLiteral("PasswordEdit"))));
        Type(QStringLiteral("Anchor-5093"));
        QAbstractButton* signIn = Visible<zvPushButton>(accountPage, QStringLiteral("Dark"));
        QTRY_VERIFY(signIn && signIn->isEnabled());
        QVERIFY(Reach(signIn));
        Press(Qt::Key_Space);
        SignedInThenOut();
    }

};

QTEST_MAIN(tst_KeyboardSignIn)
#include "tst_keyboardsignin.moc"
