/*
 * Qt Test cases for the home title bar. Each test writes PublicEnv keys, region lists or StandIns
 * results, builds a HomeTitleBar, and then checks one of these: the ordered more-menu item list,
 * the language and environment submenus, the new-version dot, the six-click address dialog, or the
 * privacy-policy guard on menu entries. init and cleanup run m_env.SetUp() and TearDown() around
 * every test function and every data row, so values written in one test are not expected in the
 * next. Menu items are flattened with Names and located with Find, both working on the
 * POP_MENU_ITEM_DATA list that BuildMoreMenuItems returns.
 */
#include "ViewTestEnv.h"

#include "view/HomeTitleBar.h"
#include "windows/CloudAccelerateSettingDialog.h"
#include "windows/ZmsAccelerateAddressSettingDialog.h"

#include "ui_base/widget/TopCircleIcon.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/widget/zvTimer.h"
#include "zv_router/ztms.h"

#include <QAction>
#include <algorithm>
#include <optional>
#include <QMenu>

using zv_router::StandIns;

namespace {

// Action names of a menu list; "-" for a separator, "<env>" for the environment entry (it has no name).
QStringList Names(const QList<POP_MENU_ITEM_DATA>& items)
{
    // Items are walked in list order, so the result keeps the menu order including separators. An
    // item with an empty action name that is not the environment submenu comes out as an empty
    // string.
    QStringList names;
    for (const POP_MENU_ITEM_DATA& item : items) {
        if (item.bSeparator)
            names << QStringLiteral("-");
        else if (item.strActionName.isEmpty() && item.strSubMenuName == QLatin1String("EnvironmentMenu"))
            names << QStringLiteral("<env>");
        else
            names << item.strActionName;
    }
    return names;
}

// Returns a copy of the first match, subItems and funcCallback included. Changing it does not
// touch the bar, and calling its callback runs the bar's code as the real menu would.
std::optional<POP_MENU_ITEM_DATA> Find(const QList<POP_MENU_ITEM_DATA>& items, const QString& name)
{
    for (const POP_MENU_ITEM_DATA& item : items) {
        if (item.strActionName == name || (name == QLatin1String("<env>") && item.strSubMenuName == QLatin1String("EnvironmentMenu")))
            return item;
    }
    return std::nullopt;
}

} // namespace

// Every private slot is a test function run by QTEST_MAIN. A slot ending in _data supplies rows
// that the same-named test reads with QFETCH.
class TstHomeTitleBar : public QObject
{
    Q_OBJECT

    ViewTestEnv m_env;

private slots:
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    // Each row sets the build type, the zms_version_app value, an optional region list and config
    // switches, and gives the complete expected name list. Example: testBuild true with
    // zmsVersionApp 0 inserts "<env>" right after the language entry, while zmsVersionApp 3 drops
    // it and appends CloudAccelerationAction after AboutAction.
    void moreMenuEntries_data()
    {
        QTest::addColumn<bool>("testBuild");
        QTest::addColumn<int>("zmsVersionApp");
        QTest::addColumn<QVariant>("region"); // a QStringList, or invalid for the built-in table
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QStringList>("expected");

        // Only rows using the built-in region table start with both entries. The rows with an
        // explicit region list keep SettingAction but lose SwitchLanguageAction.
        const QStringList common{"SettingAction", "SwitchLanguageAction"};
        QTest::newRow("release build") << false << 0 << QVariant() << QVariantMap()
                                       << (common + QStringList{"-", "VideoCustomerServicActionAction", "FeedBackAction",
                                                                "HelpAction", "AboutAction"});
        QTest::newRow("test build") << true << 0 << QVariant() << QVariantMap()
                                    << (common + QStringList{"<env>", "-", "VideoCustomerServicActionAction",
                                                             "FeedBackAction", "HelpAction", "AboutAction"});
        QTest::newRow("test build of an acceleration app")
            << true << 3 << QVariant() << QVariantMap()
            << (common + QStringList{"-", "VideoCustomerServicActionAction", "FeedBackAction", "HelpAction", "AboutAction",
                                     "CloudAccelerationAction"});
        // Value 3 without a test build, with the cloud-accelerate switch off, gives no
        // CloudAccelerationAction.
        QTest::newRow("acceleration switched off")
            << false << 3 << QVariant() << QVariantMap{{"general.enable_cloud_accelerate_switch", false}}
            << (common + QStringList{"-", "VideoCustomerServicActionAction", "FeedBackAction", "HelpAction", "AboutAction"});
        // An empty region list still leaves SettingAction, the separator and AboutAction, so those
        // are not removed by the region. The next row shows shared_feedback adding FeedBackAction
        // alone.
        QTest::newRow("region offers nothing") << false << 0 << QVariant(QStringList()) << QVariantMap()
                                               << QStringList{"SettingAction", "-", "AboutAction"};
        QTest::newRow("region offers feedback only")
            << false << 0 << QVariant(QStringList{"shared_feedback"}) << QVariantMap()
            << QStringList{"SettingAction", "-", "FeedBackAction", "AboutAction"};
        // Two switches off remove exactly their two items and leave FeedBackAction in place.
        QTest::newRow("customer service and help switched off")
            << false << 0 << QVariant()
            << QVariantMap{{"general.enable_home_window_menu_video_customer_servic", false},
                           {"general.enable_home_window_menu_help", false}}
            << (common + QStringList{"-", "FeedBackAction", "AboutAction"});
    }
    void moreMenuEntries()
    {
        QFETCH(bool, testBuild);
        QFETCH(int, zmsVersionApp);
        QFETCH(QVariant, region);
        QFETCH(QVariantMap, config);
        QFETCH(QStringList, expected);
        // All values are written before HomeTitleBar is constructed, so whatever the bar reads at
        // construction or when building the menu already sees them.
        PublicEnv* env = PublicEnv::Instance();
        env->SetValue(QStringLiteral("host.test_version"), testBuild);
        env->SetValue(QStringLiteral("general.zms_version_app"), zmsVersionApp);
        for (auto it = config.cbegin(); it != config.cend(); ++it)
            env->SetValue(it.key(), it.value());
        // QVariant(QStringList()) is valid though empty, so the "region offers nothing" row
        // installs an empty list. Only a default QVariant falls back to the built-in table.
        if (region.isValid())
            ViewTestEnv::SetRegion(QStringLiteral("account.view.login.more_menu"), region.toStringList());

        HomeTitleBar bar;
        const QList<POP_MENU_ITEM_DATA> items = bar.BuildMoreMenuItems();
        QCOMPARE(Names(items), expected);
        // Every row keeps SettingAction and AboutAction. They are also checked for their text and
        // for carrying no indicator while no new version has been announced.
        const std::optional<POP_MENU_ITEM_DATA> settings = Find(items, QStringLiteral("SettingAction"));
        QCOMPARE(settings->strText, QStringLiteral("Settings"));
        QVERIFY(Find(items, QStringLiteral("AboutAction"))->strIndicator.isEmpty());
    }

    // general.enable_other_language true lists five languages, false only English and Chinese.
    // Texts carry three leading blanks, and "selected" is the action name marked Selected for the
    // current language.
    void languageSubMenu_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("others");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("selected");
        QTest::newRow("zh_CN, all") << "zh_CN" << true
                                    << QStringList{"   English", "   中文", "   Français", "   Português", "   Italiano"}
                                    << "ZhAction";
        QTest::newRow("en, two") << "en" << false << QStringList{"   English", "   中文"} << "EnAction";
    }
    void languageSubMenu()
    {
        QFETCH(QString, lang);
        QFETCH(bool, others);
        QFETCH(QStringList, texts);
        QFETCH(QString, selected);
        PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_other_language"), others);
        zvTranslateMgr::SetCurLangCfg(lang);
        HomeTitleBar bar;
        const std::optional<POP_MENU_ITEM_DATA> language = Find(bar.BuildMoreMenuItems(), QStringLiteral("SwitchLanguageAction"));
        QVERIFY(language);
        QCOMPARE(language->strIndicator, QStringLiteral("toSubMenu"));
        QCOMPARE(language->strSubMenuName, QStringLiteral("LanguageMenu"));
        QStringList shown;
        QStringList marked;
        // Collects the display texts in submenu order plus every action name whose state is
        // Selected. Exactly one name must be marked.
        for (const POP_MENU_ITEM_DATA& sub : language->subItems) {
            shown << sub.strText;
            if (sub.strState == QLatin1String("Selected"))
                marked << sub.strActionName;
        }
        QCOMPARE(shown, texts);
        QCOMPARE(marked, QStringList{selected});

        // Choosing an entry of the shown menu switches the language after the menu has closed.
        bar.show();
        bar.CreatMoreMenu(QString());
        QMenu* menu = bar.CurrentMenu();
        QVERIFY(menu);
        auto* sub = menu->findChild<QMenu*>(QStringLiteral("LanguageMenu"));
        QVERIFY(sub);
        QAction* zh = sub->findChild<QAction*>(QStringLiteral("ZhAction"));
        QVERIFY(zh);
        // The checked action follows the current language: ZhAction is checked in the zh_CN row
        // and unchecked in the en row.
        QCOMPARE(zh->isChecked(), lang == QLatin1String("zh_CN"));
        QAction* en = sub->findChild<QAction*>(QStringLiteral("EnAction"));
        // The blanks that indent the choices are not read out.
        QCOMPARE(en->text(), QStringLiteral("English"));
        en->trigger();
        // QTRY_COMPARE keeps processing events up to its default timeout, giving the deferred
        // switch time to run.
        QTRY_COMPARE(zvTranslateMgr::GetCurLangCfg(), QStringLiteral("en"));
    }

    // The submenu lists the production address, then the pre-production address, from the two
    // config keys. The entry equal to the SDK's GetDispatcherHost payload is marked Selected, here
    // the second one.
    void environmentSubMenu()
    {
        PublicEnv* env = PublicEnv::Instance();
        env->SetValue(QStringLiteral("host.test_version"), true);
        env->SetValue(QStringLiteral("account.production_address"), QStringLiteral("https://prod.example"));
        env->SetValue(QStringLiteral("account.pre_production_address"), QStringLiteral("https://pre.example"));
        m_env.Sdk().SetPayload(QStringLiteral("GetDispatcherHost"), QVariant::fromValue(std::string("https://pre.example")));
        HomeTitleBar bar;
        const std::optional<POP_MENU_ITEM_DATA> environment = Find(bar.BuildMoreMenuItems(), QStringLiteral("<env>"));
        QVERIFY(environment);
        QCOMPARE(environment->strText, QStringLiteral("Switch environment"));
        QCOMPARE(environment->strIndicator, QStringLiteral("toSubMenu"));
        QCOMPARE(environment->subItems.size(), 2);
        QCOMPARE(environment->subItems[0].strText, QStringLiteral("   Production"));
        QCOMPARE(environment->subItems[0].strActionName, QStringLiteral("https://prod.example"));
        QVERIFY(environment->subItems[0].strState.isEmpty());
        QCOMPARE(environment->subItems[1].strActionName, QStringLiteral("https://pre.example"));
        QCOMPARE(environment->subItems[1].strState, QStringLiteral("Selected"));

        // The callback receives the entry's action name, which is the address itself. Choosing
        // production makes exactly one SetDispatcherHost SDK call.
        environment->subItems[0].funcCallback(environment->subItems[0].strActionName);
        QCOMPARE(m_env.Sdk().CallCount(QStringLiteral("SetDispatcherHost")), 1);
    }

    // state is what ztms.GetState returns when the notice arrives. Value 1 shows the dot and 0
    // does not, and a region list without the update-check entry suppresses it even at 1.
    void newVersionDotOnce_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QVariant>("region");
        QTest::addColumn<bool>("dot");
        QTest::newRow("new version") << 1 << QVariant() << true;
        QTest::newRow("up to date") << 0 << QVariant() << false;
        QTest::newRow("region without update check") << 1 << QVariant(QStringList{"shared_feedback"}) << false;
    }
    void newVersionDotOnce()
    {
        QFETCH(int, state);
        QFETCH(QVariant, region);
        QFETCH(bool, dot);
        if (region.isValid())
            ViewTestEnv::SetRegion(QStringLiteral("account.view.login.more_menu"), region.toStringList());
        HomeTitleBar bar;
        // No dot exists before any new-version notice.
        QVERIFY(!bar.NewVersionDot());
        StandIns::Instance().SetValue(QStringLiteral("ztms.GetState"), state);
        // The notice is sent twice; with dot true, the more button must still hold a single
        // TopCircleIcon afterwards.
        emit zv_router::ztms::getNotifier()->NotifyNewVersion();
        emit zv_router::ztms::getNotifier()->NotifyNewVersion();
        QCOMPARE(bar.NewVersionDot() != nullptr, dot);
        QCOMPARE(bar.MoreButton()->findChildren<TopCircleIcon*>().size(), dot ? 1 : 0);
        QCOMPARE(bar.HasNewVersion(), dot);
        const std::optional<POP_MENU_ITEM_DATA> about = Find(bar.BuildMoreMenuItems(), QStringLiteral("AboutAction"));
        // The About entry carries redPoint exactly when the dot is shown, and no indicator
        // otherwise.
        QCOMPARE(about->strIndicator, dot ? QStringLiteral("redPoint") : QString());
    }

    // OptionClicked is fed by clicks on the free part of the bar.
    void sixQuickClicksOpenTheAddressDialogOnce()
    {
        HomeTitleBar bar;
        bar.resize(600, 48);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The point is taken as free space in the 600x48 bar, so clicks there reach OptionClicked
        // rather than a button.
        const QPoint free(200, 24);
        // Clicks one to five each raise ClickCount by one and leave the click timer running, and
        // no dialog appears yet.
        for (int i = 1; i <= 5; ++i) {
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, free);
            QCOMPARE(bar.ClickCount(), i);
            QVERIFY(bar.ClickTimer()->isActive());
        }
        QVERIFY(!bar.AddressDialog());
        // The sixth click within the window opens the address dialog, sets the count back to 0 and
        // stops the timer.
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, free);
        QCOMPARE(bar.ClickCount(), 0);
        QVERIFY(!bar.ClickTimer()->isActive());
        QPointer<QWidget> dialog = bar.AddressDialog();
        QVERIFY(qobject_cast<ZmsAccelerateAddressSettingDialog*>(dialog.data()));
        // Counts visible top-level ZmsAccelerateAddressSettingDialog widgets to confirm exactly
        // one was shown.
        const QWidgetList tops = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(tops.cbegin(), tops.cend(),
                               [](QWidget* w) { return qobject_cast<ZmsAccelerateAddressSettingDialog*>(w) && w->isVisible(); }),
                 1);
        // Six more bring the same dialog forward instead of a second one.
        for (int i = 0; i < 6; ++i)
            bar.OptionClicked();
        QCOMPARE(bar.AddressDialog(), dialog.data());
        // Closed here so no visible dialog remains once the test ends.
        dialog->close();
    }

    // The menu entry chosen twice, as a person who lost the dialog behind another window does.
    void cloudAccelerationEntryKeepsOneDialog()
    {
        // Value 3 is the zms_version_app that makes CloudAccelerationAction appear, as in the
        // moreMenuEntries rows.
        PublicEnv::Instance()->SetValue(QStringLiteral("general.zms_version_app"), 3);
        HomeTitleBar bar;
        const std::optional<POP_MENU_ITEM_DATA> entry = Find(bar.BuildMoreMenuItems(), QStringLiteral("CloudAccelerationAction"));
        QVERIFY(entry && entry->funcCallback);
        // Counts the visible top-level CloudAccelerateSettingDialog widgets at the moment it is
        // called.
        const auto shown = [] {
            const QWidgetList tops = QApplication::topLevelWidgets();
            return std::count_if(tops.cbegin(), tops.cend(), [](QWidget* w) {
                return qobject_cast<CloudAccelerateSettingDialog*>(w) && w->isVisible();
            });
        };
        // Two calls in a row must leave a single visible dialog, so the second call reuses the
        // open one.
        entry->funcCallback(entry->strActionName);
        entry->funcCallback(entry->strActionName);
        QCOMPARE(shown(), 1);
        // Once closed, the entry opens a fresh one.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<CloudAccelerateSettingDialog*>(w))
                w->close();
        }
        // Delivers pending deferred deletions now, so any dialog scheduled for deletion on close
        // is gone before the entry is used again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(shown(), 0);
        entry->funcCallback(entry->strActionName);
        QCOMPARE(shown(), 1);
    }

    void pauseStartsTheCountAgain()
    {
        HomeTitleBar bar;
        // The interval is first checked against kClickWindowMs, then shortened to 30 ms so the
        // test does not wait out the whole window.
        QCOMPARE(bar.ClickTimer()->interval(), HomeTitleBar::kClickWindowMs);
        bar.ClickTimer()->setInterval(30); // the 2 s window, shortened
        for (int i = 0; i < 5; ++i)
            bar.OptionClicked();
        QCOMPARE(bar.ClickCount(), 5);
        // When the timer fires without a sixth click the count drops to 0. A later click starts
        // again from 1 and opens nothing.
        QTRY_COMPARE(bar.ClickCount(), 0);
        bar.OptionClicked();
        QCOMPARE(bar.ClickCount(), 1);
        QVERIFY(!bar.AddressDialog());
        // ResetClickCount clears the count and also stops the timer that the last click started.
        bar.ResetClickCount();
        QCOMPARE(bar.ClickCount(), 0);
        QVERIFY(!bar.ClickTimer()->isActive());
    }

    void dragIsNoClick()
    {
        HomeTitleBar bar;
        bar.resize(600, 48);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Press at x=100, move with the left button held to (160, 30), release there. This
        // 60-pixel drag must not count as a click.
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 24));
        // Built by hand so that buttons() reports the left button as held during the move.
        QMouseEvent move(QEvent::MouseMove, QPointF(160, 30), bar.mapToGlobal(QPoint(160, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(160, 30));
        QCOMPARE(bar.ClickCount(), 0);
        // The more button is no free space either.
        QTest::mouseClick(bar.MoreButton(), Qt::LeftButton);
        QCOMPARE(bar.ClickCount(), 0);
        // Clicking the more button may have opened the menu; it is closed so it does not outlive
        // the bar.
        if (QMenu* menu = bar.CurrentMenu())
            menu->close();
    }

    void switchLanguage()
    {
        HomeTitleBar bar;
        // An unknown action name leaves the language at en and writes the bad-code log line.
        // ZhAction then switches to zh_CN.
        bar.SwitchLanguage(QStringLiteral("DeAction"));
        QCOMPARE(zvTranslateMgr::GetCurLangCfg(), QStringLiteral("en"));
        QVERIFY(m_env.Logged(QStringLiteral("HomeTitleBar: HomeTitleBar::SwitchLanguage:bad code!")));
        bar.SwitchLanguage(QStringLiteral("ZhAction"));
        QCOMPARE(zvTranslateMgr::GetCurLangCfg(), QStringLiteral("zh_CN"));
    }

    void guardedEntries_data()
    {
        // slot is invoked by name through the meta-object, call is the StandIns call name whose
        // count is checked, and refusal is the log line written when the guard blocks the slot.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("feedback") << "FeedBackItemClciked" << "feedback.ShowFeedbackDialog"
                                  << "Ignore FeedBackItemClciked because of no HasAgreePrivacyPolicy.";
        QTest::newRow("about") << "ShowAboutDialog" << "about.ShowDialog"
                               << "Ignore ShowAboutDialog because of no HasAgreePrivacyPolicy.";
        QTest::newRow("customer service") << "VideoCustomerServicItemClciked" << "meeting.showPreMeetingDialog"
                                          << "Ignore VideoCustomerServicItemClciked because of no HasAgreePrivacyPolicy.";
    }
    void guardedEntries()
    {
        QFETCH(QString, slot);
        QFETCH(QString, call);
        QFETCH(QString, refusal);
        HomeTitleBar bar;
        StandIns& s = StandIns::Instance();

        // With the policy unanswered and OEM off, the slot only logs its refusal and makes no
        // call.
        QVERIFY(QMetaObject::invokeMethod(&bar, qPrintable(slot)));
        QCOMPARE(s.CallCount(call), 0);
        QVERIFY(m_env.Logged(refusal));

        // general.enable_oem true lets the call through even without agreement.
        PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_oem"), true);
        QVERIFY(QMetaObject::invokeMethod(&bar, qPrintable(slot)));
        QCOMPARE(s.CallCount(call), 1);

        // With OEM off again, agreeing to the policy also lets the call through, bringing the
        // count to 2.
        PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_oem"), false);
        m_env.SetAgreed(true);
        QVERIFY(QMetaObject::invokeMethod(&bar, qPrintable(slot)));
        QCOMPARE(s.CallCount(call), 2);
    }

    void customerServiceDialsTheConfiguredNumber()
    {
        m_env.SetAgreed(true);
        HomeTitleBar bar;
        StandIns& s = StandIns::Instance();
        bar.VideoCustomerServicItemClciked();
        // The pre-meeting dialog is opened with argument 1, the same value the join shortcut
        // passes.
        QCOMPARE(s.LastArgs(QStringLiteral("meeting.showPreMeetingDialog")).value(0).toInt(), 1);
        // With no service number configured, the number passed on still has 12 characters.
        const QString fallback = s.LastArgs(QStringLiteral("meeting.refreshPreMeetingDialog2")).value(0).toString();
        QCOMPARE(fallback.size(), 12);
        // Once general.service_cloud_service_number is set, that exact string is passed to
        // refreshPreMeetingDialog2.
        PublicEnv::Instance()->SetValue(QStringLiteral("general.service_cloud_service_number"), QStringLiteral("8001112222"));
        bar.VideoCustomerServicItemClciked();
        QCOMPARE(s.LastArgs(QStringLiteral("meeting.refreshPreMeetingDialog2")).value(0).toString(),
                 QStringLiteral("8001112222"));
        // A multi-party call already running blocks it.
        s.SetValue(QStringLiteral("meeting.CheckIsInMultiTalk"), true);
        bar.VideoCustomerServicItemClciked();
        // The count stays at 2 from the two earlier calls.
        QCOMPARE(s.CallCount(QStringLiteral("meeting.showPreMeetingDialog")), 2);
    }

    void settingsAndHelpAreNeverGuarded()
    {
        // Nothing here agrees to the policy. SettingAction still reaches setting.gotoSettingPage
        // with NetworkSetting, unlike the guarded entries.
        HomeTitleBar bar;
        bar.show();
        bar.CreatMoreMenu(QString());
        QMenu* menu = bar.CurrentMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("HomeMoreMenu"));
        menu->findChild<QAction*>(QStringLiteral("SettingAction"))->trigger();
        QTRY_COMPARE(StandIns::Instance().CallCount(QStringLiteral("setting.gotoSettingPage")), 1);
        QCOMPARE(StandIns::Instance().LastArgs(QStringLiteral("setting.gotoSettingPage")).value(0).toString(),
                 QStringLiteral("NetworkSetting"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TstHomeTitleBar)
#include "tst_hometitlebar.moc"
