// Every page of the home window and every dialog and pop the plugin raises, in every offered language: each
// control has a name a screen reader can read, Tab walks the controls in the order they appear, no text of a
// page is clipped and no controls overlap at twice the normal scale, and a language switch retranslates a
// shown page in place.
#include "AccessibilityWalk.h"
#include "AccountTestEnv.h"
#include "HomePages.h"
#include "HostWindow.h"
#include "LayoutCheck.h"

#include "services/CountryCallingCodeHelper.h"
#include "view/BindAccountWidget.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/SetPasswordPage.h"
#include "view/HomeWindow.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"
#include "windows/AccountWindowMgr.h"
#include "windows/CloudAccelerateSettingDialog.h"
#include "windows/SetPasswordFrame.h"
#include "windows/ZmsAccelerateAddressSettingDialog.h"
#include "view/EnterpriseSelectionPopWidget.h"

#include "host/PublicEnv.h"
#include "ui_base/modal/ModalMaskWidget.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvPushButton.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <functional>

using testsupport::HomePages;


class tst_HomeAccessibility : public QObject
{
    Q_OBJECT

    testsupport::AccountTestEnv m_env{testsupport::AccountTestEnv::Options{true, true, true, false}};
    // Built fresh in every init and reset in cleanup, so each test and data row starts with a new,
    // shown home window.
    QScopedPointer<HomeWindow> m_pHome;

    QWidget* Bring(int index)
    {
        // Each page entry's bring function puts its page on the home window and returns it.
        QWidget* page = HomePages().at(index).bring(m_pHome.data());
        // Names and the Tab order are brought up to date once the shown widgets had their events.
        QCoreApplication::processEvents();
        // A second pass handles events posted while the first one ran.
        QCoreApplication::processEvents();
        return page;
    }

private slots:
    void initTestCase()
    {
        // Applied once for the whole run and never cleared, so every test sees the shipped styles.
        QVERIFY(DefaultStyleSheet::Apply(*qApp));
    }
    void init()
    {
        m_env.SetUp();
        // The phone pages lay out the calling-code box with the table the client ships.
        CountryCallingCodeHelper::CreateInstance()->Load(QStringLiteral(SHIPPED_CALLING_CODES));
        m_pHome.reset(new HomeWindow);
        // The window is frameless and top-level; waiting until it is active lets focus and Tab
        // checks act on it.
        m_pHome->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_pHome->show();
        m_pHome->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pHome.data()));
    }
    void cleanup()
    {
        m_pHome.reset();
        // The language is global, so it goes back to English for the next test once the window is
        // gone.
        zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en"));
        m_env.TearDown();
    }

    void pagesReadWellInEveryLanguage_data();
    void pagesReadWellInEveryLanguage();
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
    void languageSwitchRetranslatesShownPage();
    void dialogsAndPopsReadWell_data();
    void dialogsAndPopsReadWell();
};

void tst_HomeAccessibility::pagesReadWellInEveryLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("page");
    // One row per supported language and home page, each named after both.
    for (const QString& lang : zvTranslateMgr::SupportedLangs()) {
        for (int i = 0; i < HomePages().size(); ++i)
            QTest::newRow(qPrintable(lang + QLatin1Char(' ') + QLatin1String(HomePages().at(i).name))) << lang << i;
    }
}

// Scale 2 is set for the whole program (main below); that is where French and Portuguese run out of room.
void tst_HomeAccessibility::pagesReadWellInEveryLanguage()
{
    QFETCH(QString, lang);
    QFETCH(int, page);
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang));
    // Clearing missing keys before the page is brought limits the final check to keys looked up
    // for this language and page.
    zvTranslateMgr::GetInstance()->ClearMissingKeys();
    QWidget* shown = Bring(page);
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QCoreApplication::processEvents();

    const QString shots = qEnvironmentVariable("CORVANE_SHOT_DIR");
    // When the environment variable names a directory, each row saves a grab of the home window
    // there as language_page.png, with spaces in the page name turned into underscores.
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        m_pHome->grab().save(QDir(shots).filePath(QStringLiteral("%1_%2.png").arg(lang, QString::fromLatin1(HomePages().at(page).name).replace(QLatin1Char(' '), QLatin1Char('_')))));
    }

    // Every check walks the whole home window, not just the page, and lists each offender in its
    // failure message.
    const QStringList nameless = testsupport::NamelessControls(m_pHome.data());
    QVERIFY2(nameless.isEmpty(), qPrintable(QStringLiteral("Controls without a name:\n") + nameless.join(QLatin1Char('\n'))));
    // Finds texts that are shown as translation keys instead of translated text.
    const QStringList keys = testsupport::KeyTexts(m_pHome.data());
    QVERIFY2(keys.isEmpty(), qPrintable(QStringLiteral("Translation keys read out:\n") + keys.join(QLatin1Char('\n'))));
    const QStringList clipped = testsupport::ClippedTexts(m_pHome.data());
    QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("Clipped:\n") + clipped.join(QLatin1Char('\n'))));
    const QStringList overlapping = testsupport::OverlappingSiblings(m_pHome.data());
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1Char('\n'))));
    QVERIFY2(zvTranslateMgr::GetInstance()->MissingKeys().isEmpty(),
             qPrintable(zvTranslateMgr::GetInstance()->MissingKeys().join(QLatin1Char('\n'))));
}

void tst_HomeAccessibility::tabFollowsTheScreen_data()
{
    QTest::addColumn<int>("page");
    for (int i = 0; i < HomePages().size(); ++i)
        QTest::newRow(HomePages().at(i).name) << i;
}

void tst_HomeAccessibility::tabFollowsTheScreen()
{
    QFETCH(int, page);
    QWidget* shown = Bring(page);
    QVERIFY(shown && shown->isVisible());
    // An empty string means Tab visits the page's controls in the order they appear; anything else
    // describes the break.
    const QString fault = testsupport::TabOrderFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_HomeAccessibility::languageSwitchRetranslatesShownPage()
{
    QWidget* page = Bring(0);
    QVERIFY(page && page->isVisible());
    // All widgets are recorded before the switch, so the comparison after it proves nothing was
    // rebuilt.
    const QList<QWidget*> before = m_pHome->findChildren<QWidget*>();
    auto* password = page->findChild<QLineEdit*>(QStringLiteral("PasswordEdit"));
    QVERIFY(password);
    auto* signIn = page->findChild<zvPushButton*>(QStringLiteral("Dark"));
    QVERIFY(signIn);
    auto* eye = password->findChild<QAbstractButton*>(QStringLiteral("PasswordVisiableBtn"));
    QVERIFY(eye);
    QCOMPARE(signIn->text(), QStringLiteral("Sign in"));
    QCOMPARE(password->placeholderText(), QStringLiteral("Password"));
    QTRY_COMPARE(testsupport::AccessibleName(eye), QStringLiteral("Show password"));

    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("fr")));
    QTRY_COMPARE(signIn->text(), QStringLiteral("Se connecter"));
    QCOMPARE(password->placeholderText(), QStringLiteral("Mot de passe"));
    QTRY_COMPARE(testsupport::AccessibleName(eye), QStringLiteral("Afficher le mot de passe"));
    // The same widgets, nothing built again, and no English left on the page.
    QCOMPARE(m_pHome->findChildren<QWidget*>(), before);
    QVERIFY(page->isVisible());
    // After the switch to French, no visible label may still contain the English sign-in text.
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible())
            QVERIFY2(!label->text().contains(QLatin1String("Sign in")), qPrintable(label->text()));
    }

    // Switching on to Portuguese and then back to English shows the page can be retranslated more
    // than once and returns to its first texts.
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("pt")));
    QTRY_COMPARE(signIn->text(), QStringLiteral("Iniciar sessão"));
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en")));
    QTRY_COMPARE(signIn->text(), QStringLiteral("Sign in"));
}

void tst_HomeAccessibility::dialogsAndPopsReadWell_data()
{
    QTest::addColumn<int>("which");
    // Each value picks a case in the switch below; 8 opens the same set-password dialog as 4 and
    // then moves it to its new-password step.
    QTest::newRow("set user name") << 0;
    QTest::newRow("need a password") << 1;
    QTest::newRow("privacy policy") << 2;
    QTest::newRow("login progress") << 3;
    QTest::newRow("set password") << 4;
    QTest::newRow("set password, new password") << 8;
    QTest::newRow("cloud acceleration") << 5;
    QTest::newRow("acceleration address") << 6;
    QTest::newRow("enterprise selection") << 7;
}

// Each control is named in every language, and Tab goes through the dialog in the order it shows.
void tst_HomeAccessibility::dialogsAndPopsReadWell()
{
    QFETCH(int, which);
    // Pops and dialogs attach to the host's main window.
    testsupport::HostWindow host;
    AccountWindowMgr* mgr = AccountWindowMgr::GetInstance();
    // Holds the dialogs the test builds itself and deletes them when the test ends; those raised
    // through the manager are closed at the end instead.
    QScopedPointer<QWidget> own;
    switch (which) {
    case 0:
        mgr->ShowSetUserNameDialog();
        break;
    case 1:
        mgr->ShowNeedSetPasswordDialog(false, false, false);
        break;
    case 2:
        mgr->ShowAgreePrivacyPolicyDialog(true);
        break;
    case 3:
        // With the Cancel the window offers after a while.
        PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
        // A delay of 0 makes that Cancel appear at once, so its name and Tab place are checked as
        // well.
        PublicEnv::Instance()->SetValue(QStringLiteral("account.progress_cancel_after_ms"), 0);
        mgr->ShowLoginProgress(QStringLiteral("tst"));
        break;
    case 4:
    case 8:
        mgr->ShowSetPasswordDialog();
        break;
    case 5:
        own.reset(new CloudAccelerateSettingDialog);
        break;
    case 6:
        own.reset(new ZmsAccelerateAddressSettingDialog);
        break;
    default:
        own.reset(new EnterpriseSelectionPopWidget);
        break;
    }
    if (own)
        own->show();
    // The pop on the host's mask, else the window of its own.
    const auto shown = [this, &host]() -> QWidget* {
        // Returns null until something is visible, which QTRY_VERIFY below waits for;
        // topLevelWidgets is searched in whatever order it returns, and the first visible window
        // other than the home and host windows is taken.
        if (ModalMaskWidget* mask = ModalMaskWidget::FindOn(&host)) {
            if (mask->isVisible() && mask->TopPop())
                return mask->TopPop();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w != m_pHome.data() && w != &host)
                return w;
        }
        return nullptr;
    };
    QTRY_VERIFY(shown());
    QWidget* dialog = shown();
    if (which == 8) {
        auto* frame = dialog->findChild<SetPasswordFrame*>();
        QVERIFY(frame);
        // Moves the frame to its password step, so the controls of that step are checked.
        frame->ShowPasswordStep();
    }
    QTRY_VERIFY(dialog->isVisible());
    // Every language is switched in place on the same open dialog, with two event passes so names
    // and texts follow each switch.
    for (const QString& lang : zvTranslateMgr::SupportedLangs()) {
        QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QStringList nameless = testsupport::NamelessControls(dialog);
        QVERIFY2(nameless.isEmpty(), qPrintable(lang + QStringLiteral(": ") + nameless.join(QLatin1Char('\n'))));
        const QStringList keys = testsupport::KeyTexts(dialog);
        QVERIFY2(keys.isEmpty(), qPrintable(lang + QStringLiteral(": ") + keys.join(QLatin1Char('\n'))));
    }
    // Tab moves focus only within the active window, so the dialog's window is activated first.
    dialog->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog->window()));
    const QString fault = testsupport::TabOrderFault(dialog);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Closes every modal pop and then any window still shown, so the next row starts with none.
    ModalPopMgr::GetInstance()->CloseEverything();
    if (QWidget* window = shown())
        window->close();
}

int main(int argc, char* argv[])
{
    // Twice the normal scale: every text has to fit there, in every language.
    qputenv("QT_SCALE_FACTOR", "2");
    // The variable is set before QApplication is built, because Qt reads the scale factor when the
    // application starts.
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    tst_HomeAccessibility test;
    // qExec runs the test object with the command-line arguments, as QTEST_MAIN would, once the
    // scale factor is in place.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_homeaccessibility.moc"
