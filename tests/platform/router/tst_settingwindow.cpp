/*
 * Tests the settings window opened through setting::gotoSettingPage. The window appears as a child
 * named SettingWindow of the main window registered with main_pannel, and its title bar supplies
 * minimise and close buttons. Each test builds a fresh main window in init. cleanup closes the
 * settings window before the main window is unregistered and deleted, and resets the translation
 * manager so a language switched in one row does not carry into the next. The tests check
 * relabelling on a language switch, minimise-and-reopen restoring the same window, and close
 * destroying it.
 */
#include "zv_router/main_pannel.h"
#include "zv_router/setting.h"

#include "ui_base/translate/zvTranslateMgr.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace zv_router;

// The settings window is frameless: its own title bar must offer what the window manager's would.
class tst_SettingWindow : public QObject
{
    Q_OBJECT

    QWidget* m_pMain = nullptr;

    // Opening goes through the router, and the window is then looked up among the main window's
    // children, so a null result means it was not created there.
    QWidget* OpenSettings()
    {
        setting::gotoSettingPage(QStringLiteral("NetworkSetting"));
        return m_pMain->findChild<QWidget*>(QStringLiteral("SettingWindow"));
    }

private slots:
    void init()
    {
        // Clears setting registrations left by other tests so the page opens from a known state.
        setting::ClearRegistrations();
        m_pMain = new QWidget;
        main_pannel::SetMainWindowWidget(m_pMain);
    }
    void cleanup()
    {
        setting::closeSettingWindow();
        main_pannel::SetMainWindowWidget(nullptr);
        delete m_pMain;
        m_pMain = nullptr;
        zvTranslateMgr::GetInstance()->Reset();
    }

    void minimiseButtonIsNamedInTheCurrentLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << "en" << "Minimize";
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("最小化");
        QTest::newRow("fr") << "fr" << QString::fromUtf8("Réduire");
        QTest::newRow("pt") << "pt" << "Minimizar";
        QTest::newRow("it") << "it" << "Riduci a icona";
    }
    void minimiseButtonIsNamedInTheCurrentLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, name);
        QWidget* settings = OpenSettings();
        QVERIFY(settings);
        QVERIFY(settings->windowFlags() & Qt::FramelessWindowHint);
        // Switched while the window is open, as the title-bar menu does.
        zvTranslateMgr::GetInstance()->SetCurLang(lang);
        // The manager must accept each listed code, otherwise the checks below would be made
        // against the previous language.
        QCOMPARE(zvTranslateMgr::GetInstance()->CurLang(), lang);
        auto* minimise = settings->findChild<QPushButton*>(QStringLiteral("MinBtn"));
        QVERIFY(minimise && minimise->isVisible());
        // Retried because the button texts may change only after the language switch is delivered
        // through the event loop; the tooltip and the accessible name must both match.
        QTRY_COMPARE(minimise->toolTip(), name);
        QTRY_COMPARE(minimise->accessibleName(), name);
        // isVisibleTo checks what would show along with the window, so maximise must be hidden and
        // close shown whether or not the window is on screen.
        QVERIFY(!settings->findChild<QPushButton*>(QStringLiteral("MaxBtn"))->isVisibleTo(settings));
        QVERIFY(settings->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->isVisibleTo(settings));
    }

    void minimiseButtonMinimisesAndReopeningRestores()
    {
        QWidget* settings = OpenSettings();
        QVERIFY(settings);
        // Minimising needs a window the window system has actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        auto* minimise = settings->findChild<QPushButton*>(QStringLiteral("MinBtn"));
        QVERIFY(minimise);
        minimise->click();
        QTRY_VERIFY(settings->isMinimized());
        // Still the one window, not closed.
        QCOMPARE(OpenSettings(), settings);
        QTRY_VERIFY(!settings->isMinimized());
        QVERIFY(settings->isVisible());
    }

    void closeButtonClosesTheWindow()
    {
        QPointer<QWidget> settings = OpenSettings();
        QVERIFY(settings);
        settings->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click();
        // The guard turns null only once the widget is deleted, so closing must destroy the window
        // rather than just hide it.
        QTRY_VERIFY(settings.isNull());
    }
};

// QTEST_MAIN creates a full QApplication, which these widget tests need.
QTEST_MAIN(tst_SettingWindow)
#include "tst_settingwindow.moc"
