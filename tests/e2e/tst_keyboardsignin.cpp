// A user without a mouse: the phone, e-mail and enterprise (domain, then account) sign-ins on the home window
// are done with Tab, typing, Space and Escape only, on the local account service, through the real plugin file.
#include "AccessibilityWalk.h"

#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/LoginPageBase.h"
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
#include <QPointer>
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

// The visible, enabled button with this text (the texts are the English ones).
QAbstractButton* ButtonWithText(QWidget* root, const QString& text)
{
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && b->text() == text)
            return b;
    }
    return nullptr;
}

void Type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void Press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class tst_KeyboardSignIn : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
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

    void SignedInThenOut()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_account->GetLoginState(), 2, 20000);
        m_account->Logout();
        QTRY_COMPARE_WITH_TIMEOUT(m_account->GetLoginState(), 0, 10000);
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

        m_home = qobject_cast<HomeWindow*>(m_account->CreateHomeWindow());
        QVERIFY(m_home);
        m_home->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_home->show();
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home));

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
        m_home->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == m_home);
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
        m_home->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == m_home);
    }

    void phoneAndPassword()
    {
        QVERIFY(ToWay(LoginWayWidget::kWayPhone));
        QWidget* page = nullptr;
        QTRY_VERIFY(page = WayPage(LoginWayWidget::kWayPhone));
        QVERIFY2(Reach(Visible<QWidget>(page, QStringLiteral("AccountEdit"))), "Tab reaches the number");
        Type(QStringLiteral("13800000000"));
        QVERIFY2(Reach(Visible<QLineEdit>(page, QStringLiteral("PasswordEdit"))), "Tab reaches the password");
        Type(QStringLiteral("Lumen-4821"));
        QAbstractButton* signIn = Visible<zvPushButton>(page, QStringLiteral("Dark"));
        QTRY_VERIFY(signIn && signIn->isEnabled());
        QVERIFY2(Reach(signIn), "Tab reaches the sign-in button");
        Press(Qt::Key_Space);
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
        Type(QStringLiteral("13911112222"));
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

        QWidget* accountPage = Login()->GetEnterprisePage();
        QTRY_VERIFY_WITH_TIMEOUT(accountPage->isVisible(), 10000);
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
