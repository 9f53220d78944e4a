// Following the desktop's colour scheme through the settings portal, on a private session bus with a
// fake portal: dark, light, no preference, the older Read call, garbage, unknown values, a portal that
// never answers, no portal, no bus, changes from the portal and from an impostor; and the appearance
// choice of the settings window, which overrides the desktop and outlives a restart; the radio buttons of the
// settings pages restyled in both looks.

#include "AppearanceChoice.h"
#include "AppearanceSettingPage.h"
#include "DesktopSchemeWatcher.h"
#include "LogCapture.h"
#include "LookCheck.h"
#include "NetworkSettingPage.h"
#include "PrivateBus.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/style/DefaultStyleSheet.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Runs DesktopSchemeWatcher, AppearanceChoice and the settings pages against a scripted settings
// portal, all on one private session bus started once for the whole run. Before each test, init
// opens a fresh pair of connections: one for the portal side and one for the client side. It also
// creates a new FakePortal and points PublicEnv at a new temporary folder. A test first sets the
// FakePortal fields, then calls Publish to register the object and claim the portal's name, and
// only then builds the watcher on the client connection. Afterwards, cleanup puts the shared
// ColorScheme back to light, drops the portal and disconnects both connections, so no state
// carries into the next round.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
}

class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // What Answer hands back, of any type. 1u stands for dark in these tests, as the "dark" row of
    // readsThePreference expects.
    QVariant value = QVariant::fromValue(1u);
    // When false, ReadOne fails with UnknownMethod, so the watcher has to fall back to Read; that
    // fallback is why two reads are expected for those rows.
    bool readOneKnown = true;
    bool silent = false;
    // Counts ReadOne and Read calls, including refused ones, because the count is raised before
    // any error is sent.
    int reads = 0;

public slots:
    QDBusVariant ReadOne(const QString& nameSpace, const QString& key)
    {
        ++reads;
        if (!readOneKnown) {
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), QStringLiteral("no ReadOne"));
            return {};
        }
        return Answer(nameSpace, key);
    }
    // Read nests the answer one variant deeper than ReadOne, so a watcher that reads through Read
    // must unwrap one extra level.
    QDBusVariant Read(const QString& nameSpace, const QString& key)
    {
        ++reads;
        const QDBusVariant inner = Answer(nameSpace, key);
        return QDBusVariant(QVariant::fromValue(inner));
    }

signals:
    void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    // Shared by both methods. The silent flag is checked first, so a silent portal answers even an
    // unknown key with nothing at all.
    QDBusVariant Answer(const QString& nameSpace, const QString& key)
    {
        if (silent) {
            // With a delayed reply, QtDBus sends nothing for the returned value, and since no
            // reply is sent later, the caller waits until its own timeout.
            setDelayedReply(true);   // and never answer
            return {};
        }
        // Only the appearance namespace's color-scheme key is known; any other pair gets NotFound.
        if (nameSpace != kNamespace || key != kKey) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("unknown"));
            return {};
        }
        return QDBusVariant(value);
    }
};

class tst_DesktopScheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_bus.Start(&error), qPrintable(error));
        m_strAddress = m_bus.Address();
    }

    void cleanupTestCase() { m_bus.Stop(); }

    void init()
    {
        // Each round needs new connection names, because connectToBus with a name still in use
        // returns that existing connection.
        ++m_nRound;
        m_portalBus.reset(new QDBusConnection(
            QDBusConnection::connectToBus(m_strAddress, QStringLiteral("portal%1").arg(m_nRound))));
        m_clientBus.reset(new QDBusConnection(
            QDBusConnection::connectToBus(m_strAddress, QStringLiteral("client%1").arg(m_nRound))));
        QVERIFY(m_portalBus->isConnected() && m_clientBus->isConnected());
        // An installed portal started on demand would answer before the fake: the bus must offer nothing.
        const QStringList strangers = testsupport::PrivateBus::Strangers(*m_clientBus);
        QVERIFY2(strangers.isEmpty(), qPrintable(QStringLiteral("Services on the test bus that could answer in the "
                                                                "fake portal's place: ")
                                                 + strangers.join(QStringLiteral(", "))));
        m_pPortal.reset(new FakePortal);
        m_dir.reset(new QTemporaryDir);
        // Reset before Load so a choice stored by an earlier test cannot leak in; the temporary
        // folder becomes the root that the stored appearance choice is written under.
        PublicEnv::Instance()->Reset();
        SetRootPath(m_dir->path());
        PublicEnv::Instance()->Load(m_dir->path(), QString());
    }

    void cleanup()
    {
        // ColorScheme is process-wide; every test starts from light, and several tests check that
        // it turns dark.
        ColorScheme::Instance()->Set(ColorTokens::Light);
        // The object and the service name are released before the disconnect, so the next round's
        // portal connection can claim the name again.
        m_portalBus->unregisterObject(kPath);
        m_portalBus->unregisterService(kService);
        QDBusConnection::disconnectFromBus(m_portalBus->name());
        QDBusConnection::disconnectFromBus(m_clientBus->name());
        m_pPortal.reset();
        PublicEnv::Instance()->Reset();
        m_dir.reset();
    }

    void readsThePreference_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("readOne");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << QVariant::fromValue(1u) << true << true << true;
        QTest::newRow("light") << QVariant::fromValue(2u) << true << true << false;
        QTest::newRow("no preference") << QVariant::fromValue(0u) << true << true << false;
        QTest::newRow("dark, older portal") << QVariant::fromValue(1u) << false << true << true;
        // 7u is not a scheme value the watcher accepts, so there is no answer and one log line
        // instead.
        QTest::newRow("unknown value") << QVariant::fromValue(7u) << true << false << false;
        QTest::newRow("garbage text") << QVariant(QStringLiteral("dark")) << true << false << false;
        // Sent through Read, whose extra wrapping must still be rejected when the value inside is
        // a list.
        QTest::newRow("garbage list") << QVariant(QStringList{QStringLiteral("1")}) << false << false << false;
    }

    void readsThePreference()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, readOne);
        QFETCH(bool, answered);
        QFETCH(bool, dark);
        m_pPortal->value = value;
        m_pPortal->readOneKnown = readOne;
        Publish();
        testsupport::LogCapture log;
        DesktopSchemeWatcher watcher(*m_clientBus, nullptr);
        QSignalSpy preference(&watcher, &DesktopSchemeWatcher::SignalPreference);
        watcher.Start();
        // Asynchronous: nothing is known when Start returns.
        QVERIFY(!watcher.HasAnswer());
        // Expects one read when ReadOne works, and two when ReadOne is refused and Read follows.
        QTRY_COMPARE_WITH_TIMEOUT(m_pPortal->reads, readOne ? 1 : 2, 10000);
        if (answered) {
            QTRY_COMPARE_WITH_TIMEOUT(preference.count(), 1, 10000);
            QCOMPARE(preference.at(0).at(0).toBool(), dark);
        } else {
            // A rejected value leaves exactly one line with the watcher's prefix and emits no
            // preference.
            QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("DesktopSchemeWatcher:")), 1, 10000);
            QVERIFY(preference.isEmpty());
        }
        QCOMPARE(watcher.HasAnswer(), answered);
        QCOMPARE(watcher.PrefersDark(), dark);
    }

    void portalThatNeverAnswersOrIsMissing_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("silent") << true;
        QTest::newRow("missing") << false;
    }

    void portalThatNeverAnswersOrIsMissing()
    {
        QFETCH(bool, present);
        // Set in both rows. The "missing" row never publishes, so no service exists, yet after the
        // 300 ms timeout both rows must log exactly one line.
        m_pPortal->silent = true;
        if (present)
            Publish();
        testsupport::LogCapture log;
        DesktopSchemeWatcher watcher(*m_clientBus, nullptr);
        watcher.SetTimeout(300);
        watcher.Start();
        QTRY_VERIFY_WITH_TIMEOUT(log.Logged(QStringLiteral("gave no colour scheme")), 10000);
        // The extra wait gives a late error reply time to add a second log line if it were
        // counted.
        QTest::qWait(100);
        QCOMPARE(log.Count(QStringLiteral("DesktopSchemeWatcher:")), 1);
        QVERIFY(!watcher.HasAnswer());
        QVERIFY(!watcher.PrefersDark());
    }

    void noSessionBus()
    {
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // With no bus address and an empty runtime folder, no session bus can be found; calling
        // Start twice checks that the missing bus is logged only once.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", m_dir->path().toUtf8());
        testsupport::LogCapture log;
        DesktopSchemeWatcher watcher;
        watcher.Start();
        watcher.Start();
        QCOMPARE(log.Count(QStringLiteral("No session bus")), 1);
        QVERIFY(!watcher.PrefersDark());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }

    void followsChangesFromThePortalOnly()
    {
        m_pPortal->value = QVariant::fromValue(2u);
        Publish();
        DesktopSchemeWatcher watcher(*m_clientBus, nullptr);
        QSignalSpy preference(&watcher, &DesktopSchemeWatcher::SignalPreference);
        watcher.Start();
        QTRY_COMPARE_WITH_TIMEOUT(preference.count(), 1, 10000);
        QVERIFY(!watcher.PrefersDark());

        // A signal from the portal's own connection on the registered path is the one change that
        // counts.
        emit m_pPortal->SettingChanged(kNamespace, kKey, QDBusVariant(QVariant::fromValue(1u)));
        QTRY_COMPARE_WITH_TIMEOUT(preference.count(), 2, 10000);
        QVERIFY(watcher.PrefersDark());

        // Other settings, unknown values and other senders change nothing.
        testsupport::LogCapture log;
        // Of the three events that follow, the accent-color change passes without a log line, 9u
        // is logged as unknown, and the impostor's signal is logged as not the portal's; that is
        // why exactly two lines are expected.
        emit m_pPortal->SettingChanged(kNamespace, QStringLiteral("accent-color"), QDBusVariant(QVariant::fromValue(2u)));
        emit m_pPortal->SettingChanged(kNamespace, kKey, QDBusVariant(QVariant::fromValue(9u)));
        QDBusConnection impostor = QDBusConnection::connectToBus(m_strAddress, QStringLiteral("impostor%1").arg(m_nRound));
        QDBusMessage fake = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                                       QStringLiteral("SettingChanged"));
        // The value is wrapped in QVariant so it goes out as a D-Bus variant, the same shape the
        // portal sends.
        fake << kNamespace << kKey << QVariant::fromValue(QDBusVariant(QVariant::fromValue(2u)));
        QVERIFY(impostor.send(fake));
        QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("DesktopSchemeWatcher:")), 2, 10000);
        QVERIFY(log.Logged(QStringLiteral("is unknown")));
        QVERIFY(log.Logged(QStringLiteral("is not the portal's")));
        QCOMPARE(preference.count(), 2);
        QVERIFY(watcher.PrefersDark());
        QDBusConnection::disconnectFromBus(impostor.name());
    }

    void choiceOverridesTheDesktop()
    {
        m_pPortal->value = QVariant::fromValue(1u);
        Publish();
        DesktopSchemeWatcher watcher(*m_clientBus, nullptr);
        AppearanceChoice choice(PublicEnv::Instance(), &watcher);
        QWidget window;
        choice.Apply();
        // Reading is held back until the window's first paint, so the portal still shows zero
        // reads after 50 ms.
        choice.FollowAfterFirstPaint(&window);
        // The portal is not asked before the window has painted.
        QTest::qWait(50);
        QCOMPARE(m_pPortal->reads, 0);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(ColorScheme::Instance()->IsDark(), 10000);

        // Storing Light applies at once. The later dark signal still reaches the watcher, which
        // the spy counts, but the scheme stays light.
        AppearanceChoice::Store(PublicEnv::Instance(), AppearanceChoice::Light);
        QVERIFY(!ColorScheme::Instance()->IsDark());
        emit m_pPortal->SettingChanged(kNamespace, kKey, QDBusVariant(QVariant::fromValue(1u)));
        // The spy is created after the emit, yet it still catches the signal, because the signal
        // arrives over the bus only once the event loop runs.
        QSignalSpy preference(&watcher, &DesktopSchemeWatcher::SignalPreference);
        QTRY_COMPARE_WITH_TIMEOUT(preference.count(), 1, 10000);
        QVERIFY(!ColorScheme::Instance()->IsDark());

        // Going back to System restores the desktop's last known preference, which is dark, and
        // the 0u (no preference) signal that follows turns it light.
        AppearanceChoice::Store(PublicEnv::Instance(), AppearanceChoice::System);
        QVERIFY(ColorScheme::Instance()->IsDark());
        emit m_pPortal->SettingChanged(kNamespace, kKey, QDBusVariant(QVariant::fromValue(0u)));
        QTRY_VERIFY_WITH_TIMEOUT(!ColorScheme::Instance()->IsDark(), 10000);
    }

    void settingsChoiceOutlivesARestart()
    {
        {
            AppearanceChoice choice(PublicEnv::Instance(), nullptr);
            choice.Apply();
            AppearanceSettingPage page;
            page.show();
            auto* system = page.findChild<QRadioButton*>(QStringLiteral("AppearanceSystem"));
            auto* dark = page.findChild<QRadioButton*>(QStringLiteral("AppearanceDark"));
            QVERIFY(system && dark);
            QVERIFY(system->isChecked());
            // A real click instead of setChecked, so the page's own handler stores the choice.
            QTest::mouseClick(dark, Qt::LeftButton, {}, QPoint(8, dark->height() / 2));
            QVERIFY(dark->isChecked());
            QVERIFY(ColorScheme::Instance()->IsDark());
        }
        // A new start: the stored choice holds before any window, without asking the desktop.
        ColorScheme::Instance()->Set(ColorTokens::Light);
        PublicEnv::Instance()->Reset();
        PublicEnv::Instance()->Load(m_dir->path(), QString());
        AppearanceChoice choice(PublicEnv::Instance(), nullptr);
        choice.Apply();
        QVERIFY(ColorScheme::Instance()->IsDark());
        AppearanceSettingPage page;
        QVERIFY(page.findChild<QRadioButton*>(QStringLiteral("AppearanceDark"))->isChecked());

        // A value written by hand that means nothing: the desktop is followed, with one log line.
        testsupport::LogCapture log;
        // Writing the value applies at once. "purple" is not a choice, so the desktop is followed,
        // and with no watcher nothing says dark.
        PublicEnv::Instance()->SetValue(AppearanceChoice::Key(), QStringLiteral("purple"));
        QVERIFY(!ColorScheme::Instance()->IsDark());
        QCOMPARE(log.Count(QStringLiteral("AppearanceChoice:")), 1);
    }

    void radioButtonsReadInBothLooks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("network");
        // Four rows: each of the two pages in each of the two looks.
        for (bool bDark : {false, true}) {
            QTest::newRow(bDark ? "appearance, dark" : "appearance, light") << bDark << false;
            QTest::newRow(bDark ? "network, dark" : "network, light") << bDark << true;
        }
    }

    // An unselected radio button is a ring on the page, not a grey disc; the chosen one shows the accent.
    void radioButtonsReadInBothLooks()
    {
        QFETCH(bool, dark);
        QFETCH(bool, network);
        QVERIFY(DefaultStyleSheet::Apply(*qApp));
        const auto look = dark ? ColorTokens::Dark : ColorTokens::Light;
        ColorScheme::Instance()->Set(look);
        // The page (see-through, a list item) on the window colour, as inside the settings window.
        QWidget window;
        window.setAutoFillBackground(true);
        window.setPalette(ColorTokens::Palette(look));
        window.resize(560, 480);
        // Both pages are parented to the window, so they are deleted along with it.
        QWidget* page = network ? static_cast<QWidget*>(new NetworkSettingPage(&window))
                                : static_cast<QWidget*>(new AppearanceSettingPage(&window));
        page->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QRadioButton*> radios = page->findChildren<QRadioButton*>();
        // At least three buttons, so each one is seen unchecked while some other button is chosen.
        QVERIFY(radios.size() >= 3);
        QStringList faults;
        // Every button is chosen in turn and all buttons are checked each time, so each one is
        // inspected both checked and unchecked; removeDuplicates then folds the repeated faults
        // into one.
        for (QRadioButton* chosen : radios) {
            chosen->setChecked(true);
            for (QRadioButton* radio : radios) {
                const QString fault = testsupport::IndicatorFault(radio);
                if (!fault.isEmpty())
                    faults << fault;
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    void Publish()
    {
        // Exporting the slots makes ReadOne and Read callable over the bus; exporting the signals
        // lets SettingChanged emitted here reach the bus.
        QVERIFY(m_portalBus->registerObject(kPath, m_pPortal.get(),
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QString error;
        // The name is claimed only after the object is registered, so a call that arrives as soon
        // as the name appears finds the object.
        QVERIFY2(testsupport::PrivateBus::Own(*m_portalBus, kService, &error), qPrintable(error));
    }

    testsupport::PrivateBus m_bus;
    QString m_strAddress;
    int m_nRound = 0;
    std::unique_ptr<QDBusConnection> m_portalBus;
    std::unique_ptr<QDBusConnection> m_clientBus;
    std::unique_ptr<FakePortal> m_pPortal;
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(tst_DesktopScheme)
#include "tst_desktopscheme.moc"
