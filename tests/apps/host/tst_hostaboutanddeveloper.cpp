// The main window has no menu bar: About lives in Settings (and the sign-in window's menu), the local
// service's controls on a developer page offered only on request. The About panel tells a user what they
// need, not the plugin's internals.
#include "AboutPanel.h"
#include "DeveloperSettingPage.h"
#include "HostMainWindow.h"
#include "HostSettingPlugin.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/translate/zvTranslateMgr.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Checks how the host lays out About and the developer tools. The main window has no menu bar. The
// settings plugin offers the developer page only when the developer-tools key holds true. The
// developer page's service buttons start disabled. The About panel shows the version, each library
// with its translated license, the data folder and the log file name, but no internal class words.
// Before each test, init loads a fresh temporary root into the PublicEnv singleton, and cleanup
// releases it, so stored values do not carry from one test to the next.
class tst_HostAboutAndDeveloper : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new temporary folder is made for each test; PublicEnv is reset before the new root is
        // set and loaded so nothing from an earlier test remains.
        m_pDir.reset(new QTemporaryDir);
        PublicEnv::Instance()->Reset();
        SetRootPath(m_pDir->path());
        PublicEnv::Instance()->Load(m_pDir->path(), QString());
    }

    void cleanup()
    {
        // The environment is reset while the folder still exists; resetting the scoped pointer
        // then deletes the temporary folder and the files in it.
        PublicEnv::Instance()->Reset();
        m_pDir.reset();
    }

    void mainWindowHasNoMenuBar()
    {
        HostMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.menuWidget(), nullptr);
        QCOMPARE(window.findChildren<QMenuBar*>().size(), 0);
    }

    void settingsPagesOffered_data()
    {
        QTest::addColumn<QVariant>("developerTools");
        QTest::addColumn<QStringList>("keys");
        // "not set" and false both yield these three pages; only true adds DeveloperSetting,
        // between Appearance and About, and QCOMPARE on the lists checks that order exactly.
        const QStringList always{"NetworkSetting", "AppearanceSetting", "AboutSetting"};
        QTest::newRow("not set") << QVariant() << always;
        QTest::newRow("off") << QVariant(false) << always;
        QTest::newRow("on") << QVariant(true)
                            << QStringList{"NetworkSetting", "AppearanceSetting", "DeveloperSetting", "AboutSetting"};
    }

    void settingsPagesOffered()
    {
        QFETCH(QVariant, developerTools);
        QFETCH(QStringList, keys);
        // An invalid QVariant leaves the key unwritten, so the "not set" row tests a missing key
        // rather than a stored empty value.
        if (developerTools.isValid())
            PublicEnv::Instance()->SetValue(QString::fromLatin1(DeveloperSettingPage::kConfigKey), developerTools);
        HostSettingPlugin plugin({});
        plugin.InitSettingItems();
        QStringList offered;
        for (const auto& item : plugin.settingItems())
            offered << item.strKey;
        QCOMPARE(offered, keys);
    }

    void developerControlsWaitForTheService()
    {
        DeveloperSettingPage page({});
        const QStringList names{"KickOffline", "ChangePrivacyPolicy", "FailRelogin", "ChangeUserInfo", "MakeNonceLink"};
        // Buttons are looked up by object name, so these five names must match the ones the page
        // assigns.
        for (const QString& name : names) {
            auto* button = page.findChild<QPushButton*>(name);
            QVERIFY2(button, qPrintable(name));
            QVERIFY(!button->text().isEmpty());
            // Without a service there is nothing the control could do.
            QVERIFY(!button->isEnabled());
        }
    }

    void aboutTellsWhatAUserNeeds()
    {
        // The version is set before the panel is built so that its labels can include it; "9.8.7"
        // is only a marker to search for.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        AboutPanel panel;
        QStringList texts;
        for (QLabel* label : panel.findChildren<QLabel*>())
            texts << label->text();
        // Joining every label's text lets each check be a single substring search, whichever label
        // holds the text.
        const QString all = texts.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QLatin1String("9.8.7")), qPrintable(all));
        for (const AboutPanel::Library& library : AboutPanel::Libraries()) {
            QVERIFY2(all.contains(QString::fromLatin1(library.name)), library.name);
            // The license is compared after zvTranslateMgr::Tr, because the panel shows the
            // translated license text rather than the raw key.
            QVERIFY2(all.contains(zvTranslateMgr::Tr(QString::fromLatin1(library.license))), library.license);
        }
        // The path is converted to native separators because that is the form it must appear in on
        // the panel; it is the temporary root set in init.
        QVERIFY(all.contains(QDir::toNativeSeparators(m_pDir->path())));
        QVERIFY(all.contains(QLatin1String("client.log")));
        // Internal names mean nothing to a user.
        QVERIFY2(!all.contains(QLatin1String("Helper")) && !all.contains(QLatin1String("Handler")), qPrintable(all));
    }

private:
    // Holds the temporary root for one test; init creates it and cleanup destroys it.
    QScopedPointer<QTemporaryDir> m_pDir;
};

QTEST_MAIN(tst_HostAboutAndDeveloper)
#include "tst_hostaboutanddeveloper.moc"
