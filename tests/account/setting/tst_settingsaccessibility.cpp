// The settings window's pages as a screen reader and a keyboard user meet them, in the running client on
// the local account service: every control has a name in every offered language, and Tab goes through a
// page in the order it shows.
#include "AccessibilityWalk.h"
#include "ClientFixture.h"

#include "services/AccountAbilityHelper.h"

#include "ui_base/translate/zvTranslateMgr.h"
#include "zv_router/setting.h"

#include <QSignalSpy>

using namespace zv_router;

// Logs the running client in with each data row's account, opens one settings page through the
// router, checks it once per supported language, then checks its tab order. initTestCase starts
// one ClientFixture for the whole run. cleanup closes the settings window, puts the language back
// to English and logs out, so each row starts signed out in English. SettingWindow finds the
// window only by its object name among visible top-level widgets, so the test depends on that
// name.
class tst_SettingsAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClientFixture> m_client;

    QWidget* SettingWindow() const
    {
        // Only a visible window counts, so a hidden top-level widget with the same name is
        // skipped; null is returned until the router has shown the window, which the QTRY_VERIFY
        // in the test polls for.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("SettingWindow") && w->isVisible())
                return w;
        }
        return nullptr;
    }

private slots:
    // The plugin loads once per process, as in the client.
    void initTestCase()
    {
        m_client.reset(new ClientFixture);
        // A failure here aborts the whole test case, because a failed initTestCase makes Qt Test
        // skip every test function.
        QVERIFY(m_client->Start());
    }
    void cleanupTestCase() { m_client.reset(); }
    void cleanup()
    {
        setting::closeSettingWindow();
        // Needed because pagesReadWell leaves the last supported language active.
        zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en"));
        // Zero is taken as signed out; waiting for it keeps the next row's PasswordLogin from
        // meeting a session that is still closing.
        if (m_client->Account()->GetLoginState() != 0) {
            m_client->Account()->Logout();
            QTRY_COMPARE(m_client->Account()->GetLoginState(), 0);
        }
    }

    void pagesReadWell_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("type");
        // The last column goes unchanged to PasswordLogin as its third argument; the rows use 1
        // and 2.
        QTest::newRow("personal information, licensed")
            << "personal_information" << "+86 13800000000" << "Lumen-4821" << 1;
        QTest::newRow("personal information, free plan") << "personal_information" << "yara@corvane.local"
                                                         << "Meadow-2240" << 2;
        QTest::newRow("network") << "NetworkSetting" << "demo@corvane.local" << "Harbor-7315" << 2;
    }

    void pagesReadWell()
    {
        QFETCH(QString, page);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, type);
        // The spy exists before the login starts, so an update sent during sign-in is still
        // counted.
        QSignalSpy abilities(AccountAbilityHelper::GetInstance(), &AccountAbilityHelper::signalAccountInfoChanged);
        QVERIFY(m_client->PasswordLogin(user, password, type));
        QTRY_VERIFY_WITH_TIMEOUT(m_client->Window()->Panel(), 10000);
        QTRY_VERIFY(abilities.count() > 0);
        QTest::qWait(200);

        setting::gotoSettingPage(page);
        QWidget* window = nullptr;
        // The double parentheses mark the assignment as intended; it keeps the window that the
        // poll found.
        QTRY_VERIFY((window = SettingWindow()));
        window->activateWindow();
        // The window is activated and waited for first, so keyboard focus is in it before the
        // tab-order check.
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (const QString& lang : zvTranslateMgr::SupportedLangs()) {
            QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang));
            // Two passes: events posted while the first pass handles the language change are
            // handled in the second, before the names are read.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            const QStringList nameless = testsupport::NamelessControls(window);
            // On failure the message gives the language, then each nameless control on its own
            // line.
            QVERIFY2(nameless.isEmpty(), qPrintable(lang + QStringLiteral(": ") + nameless.join(QLatin1Char('\n'))));
        }
        QWidget* shown = nullptr;
        // If several children match, the last visible one in findChildren order is kept.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisible() && (w->objectName() == QLatin1String("NetworkSettingPage")
                                   || w->inherits("SettingPersonalInfomationItemWidget")))
                shown = w;
        }
        QVERIFY(shown);
        const QString fault = testsupport::TabOrderFault(shown);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(tst_SettingsAccessibility)
#include "tst_settingsaccessibility.moc"
