/*
 * Drives one sign-in from start to finish through the account plugin loaded from the build
 * directory, against a local account service that answers from a demo accounts file. The test sets
 * up paths, config, style sheet and backend first, then loads the plugin, takes its account
 * interface, watches its success and failure signals, and works the home window with simulated
 * clicks and typing. The privacy dialog has to be agreed before the phone page is filled in.
 * Teardown logs out, unloads the plugin and clears the main-window and backend registrations made
 * at the start.
 */
#include "view/CloudAccountLoginPage.h"
#include "view/HomeWindow.h"
#include "view/LoginWidget.h"
#include "windows/AccountWindowMgr.h"
#include "windows/AgreePrivacyPolicyDialog.h"

#include "host/HostHelpers.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/dialog/ProgressDialog.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// A new user on a fresh installation: the client shows the home window on the local account service; the
// user agrees to the privacy policy, signs in on the phone page with a demo account, and the client
// destroys the home window once signed in, which leaves no progress window behind.
class TstHomeSignIn : public QObject
{
    Q_OBJECT

    QString Bin(const QString& name) const { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

    // Searches the whole tree under root, not just direct children, and returns the first visible
    // match of that type and object name. Hidden widgets with the same name are skipped; the
    // result is nullptr when none is visible.
    template <class T>
    static T* Visible(QWidget* root, const QString& name)
    {
        for (T* w : root->findChildren<T*>(name)) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }

private slots:
    void newUserSignsInFromTheHomeWindow()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // Each run starts from an empty temporary directory, so nothing saved earlier is found
        // there, and the privacy dialog below is expected.
        SetRootPath(data.path());
        PublicEnv::Instance()->Load(data.path(), Bin("Resources/config/defaults.json"));
        QVERIFY(DefaultStyleSheet::Apply(*qApp));

        auto service = std::make_shared<vorn::LocalAccountService>(data.path(), Bin("Resources/data/demo_accounts.json"));
        service->SetAnswerDelay(50);
        vorn::SetBackend(service);

        // Declared before the plugin, so the plugin is destroyed first and never outlives the
        // widget it was given.
        QWidget mainWindow;
        mainWindow.resize(1000, 700);
        zv_router::main_pannel::SetMainWindowWidget(&mainWindow);

        PluginHost plugin;
        // On failure, the plugin's own error text is printed.
        QVERIFY2(plugin.Load(Bin("libaccount.so")), qPrintable(plugin.ErrorString()));
        auto* account = zv_router::account::getInterface();
        QVERIFY(account);
        // The spies must exist before the sign-in click, or emissions would be missed.
        QSignalSpy loggedIn(account, &zv_router::account::AccountInterface::signalLoginSuccessed);
        QSignalSpy failed(account, &zv_router::account::AccountInterface::signalLoginFailed);

        QPointer<QWidget> home = account->CreateHomeWindow();
        // The static_cast to HomeWindow further down relies on this check.
        QVERIFY(qobject_cast<HomeWindow*>(home.data()));
        // Set before show(), because changing window flags on a shown widget hides it again.
        home->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home));

        // First start: the policy has to be agreed before anything else.
        QTRY_VERIFY(AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog());
        AgreePrivacyPolicyDialog* agree = AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog();
        QTRY_VERIFY(agree->isVisible());
        QTest::mouseClick(agree->GetAgreeButton(), Qt::LeftButton);
        QTRY_VERIFY(account->HasAgreedPrivacyPolicy());
        // Passes whether the dialog was deleted or only hidden.
        QTRY_VERIFY(!AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog()
                    || !AccountWindowMgr::GetInstance()->GetAgreePrivacyPolicyDialog()->isVisible());

        // The phone page is the one shown; fill it in as a person would.
        auto* loginWidget = static_cast<HomeWindow*>(home.data())->GetLoginWidget();
        QTRY_VERIFY(Visible<CloudAccountLoginPage>(loginWidget, QStringLiteral("CloudAccountLoginPage")));
        // Looked up again because QTRY_VERIFY only waits and does not hand back the widget.
        QWidget* phonePage = Visible<CloudAccountLoginPage>(loginWidget, QStringLiteral("CloudAccountLoginPage"));
        auto* accountBox = Visible<DropDownEditBase>(phonePage, QStringLiteral("AccountEdit"));
        QVERIFY(accountBox);
        QTest::mouseClick(accountBox->Editor(), Qt::LeftButton);
        QTest::keyClicks(accountBox->Editor(), QStringLiteral("13800000000"));
        auto* password = Visible<QLineEdit>(phonePage, QStringLiteral("PasswordEdit"));
        QVERIFY(password);
        QTest::mouseClick(password, Qt::LeftButton);
        QTest::keyClicks(password, QStringLiteral("Lumen-4821"));
        auto* signIn = Visible<zvPushButton>(phonePage, QStringLiteral("Dark"));
        QVERIFY(signIn);
        // A click on a disabled button would be ignored, so the test waits until it is enabled.
        QTRY_VERIFY(signIn->isEnabled());
        QTest::mouseClick(signIn, Qt::LeftButton);

        // Allows 20 seconds for the answer, well above the 5-second default of the QTRY macros.
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 20000);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(account->GetLoginState(), 2);

        // Signed in: the client drops the home window, and with it the signing-in progress window.
        delete home.data();
        // QTRY is used because the pop may be removed after the deletion returns rather than
        // during it.
        QTRY_VERIFY(!ModalPopMgr::GetInstance()->IsPopExist(AccountWindowMgr::kModalPopType,
                                                            QString::fromLatin1(AccountWindowMgr::kLoginProgressPopId)));
        QVERIFY(!AccountWindowMgr::GetInstance()->GetProgressDialog()
                || !AccountWindowMgr::GetInstance()->GetProgressDialog()->isVisible());

        account->Logout();
        // Gives events queued by the logout time to run before the plugin's code is unloaded.
        QTest::qWait(100);
        plugin.Unload();
        // Clears the pointer to the stack widget and the shared service so that nothing refers to
        // them after the test.
        zv_router::main_pannel::SetMainWindowWidget(nullptr);
        vorn::SetBackend(nullptr);
    }
};

// Creates the QApplication and runs each private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TstHomeSignIn)
#include "tst_homesignin.moc"
