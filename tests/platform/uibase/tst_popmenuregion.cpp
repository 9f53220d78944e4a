/*
 * Tests the pop-up menu builder and the region table. MoreMenu builds one item list (a plain
 * entry, a language submenu with two entries, a separator and a disabled entry) whose callbacks
 * all append to the caller's list. The menu tests show that list and check both the resulting
 * QMenu tree and how a chosen entry reports back. init resets the RegionConfig singleton before
 * every test function, so a table loaded by badRegionTableKeepsTheOldOne never reaches the region
 * judgements, which expect the default table.
 */
#include "ui_base/menu/PopMenuBuilder.h"
#include "ui_base/region/RegionConfig.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

class tst_PopMenuRegion : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function, so every test sees the table Reset restores;
    // regionJudgement relies on it listing "shared_feedback" for the login more-menu view and
    // disabling nothing.
    void init() { RegionConfig::Instance().Reset(); }

    void menuIsBuiltFromItems();
    void chosenItemCallsBackWithItsActionName();
    void regionJudgement_data();
    void regionJudgement();
    void badRegionTableKeepsTheOldOne_data();
    void badRegionTableKeepsTheOldOne();
};

namespace {

// The lambda holds the calls pointer, so the list must outlive any menu built from these items;
// every leaf item shares it and appends its own action name.
QList<POP_MENU_ITEM_DATA> MoreMenu(QStringList* calls)
{
    auto record = [calls](const QString& action) { calls->append(action); };
    QList<POP_MENU_ITEM_DATA> items;
    POP_MENU_ITEM_DATA settings;
    settings.strText = QStringLiteral("Settings");
    settings.strActionName = QStringLiteral("SettingAction");
    settings.funcCallback = record;
    items << settings;

    POP_MENU_ITEM_DATA language;
    language.strText = QStringLiteral("Language");
    language.strActionName = QStringLiteral("SwitchLanguageAction");
    // The "toSubMenu" indicator with a submenu name makes this entry open a child menu; the test
    // finds that menu by the name "LanguageMenu".
    language.strIndicator = QStringLiteral("toSubMenu");
    language.strSubMenuName = QStringLiteral("LanguageMenu");
    POP_MENU_ITEM_DATA en;
    en.strText = QStringLiteral("   English");
    en.strActionName = QStringLiteral("EnAction");
    en.strState = QStringLiteral("Selected");
    en.funcCallback = record;
    // zh starts as a copy of en, including the callback and the "Selected" state; clearing the
    // state leaves only English checked, as the test expects.
    POP_MENU_ITEM_DATA zh = en;
    zh.strText = QString::fromUtf8("   中文");
    zh.strActionName = QStringLiteral("ZhAction");
    zh.strState.clear();
    language.subItems << en << zh;
    items << language;

    // The separator lands between the language entry and the last entry, so it becomes the third
    // action.
    modPopMenu_AppendSeperator(items);

    POP_MENU_ITEM_DATA about;
    about.strText = QStringLiteral("About");
    about.strActionName = QStringLiteral("AboutAction");
    // With this indicator and bEnabled false, the test expects a disabled action that still
    // carries an icon.
    about.strIndicator = QStringLiteral("redPoint");
    about.bEnabled = false;
    about.funcCallback = record;
    items << about;
    return items;
}

} // namespace

void tst_PopMenuRegion::menuIsBuiltFromItems()
{
    QWidget owner;
    // The owner is shown so mapToGlobal yields real screen coordinates for the menu position.
    owner.show();
    QStringList calls;
    POP_MENU_SHOW_DATA show;
    show.pOwner = &owner;
    show.ptGlobal = owner.mapToGlobal(QPoint(100, 100));
    show.bAlignRight = true;
    // A QPointer is used because the menu is expected to delete itself once closed; the pointer
    // turning null at the end proves that.
    QPointer<QMenu> menu = modPopMenu_ShowMenu(MoreMenu(&calls), show);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("PopMenu"));
    QTRY_VERIFY(menu->isVisible());

    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions.at(0)->objectName(), QStringLiteral("SettingAction"));
    QVERIFY(actions.at(1)->menu());
    QCOMPARE(actions.at(1)->menu()->objectName(), QStringLiteral("LanguageMenu"));
    const QList<QAction*> languages = actions.at(1)->menu()->actions();
    QCOMPARE(languages.size(), 2);
    QVERIFY(languages.at(0)->isChecked());
    QVERIFY(!languages.at(1)->isChecked());
    QVERIFY(actions.at(2)->isSeparator());
    QVERIFY(!actions.at(3)->isEnabled());
    QVERIFY(!actions.at(3)->icon().isNull());

    menu->close();
    QTRY_VERIFY(!menu);
    // An empty item list builds no menu at all and returns nullptr.
    QVERIFY(modPopMenu_ShowMenu({}, show) == nullptr);
}

void tst_PopMenuRegion::chosenItemCallsBackWithItsActionName()
{
    QStringList calls;
    POP_MENU_SHOW_DATA show;
    QMenu* menu = modPopMenu_ShowMenu(MoreMenu(&calls), show);
    QVERIFY(menu);
    // The submenu is looked up among the menu's children; its second action is the zh entry.
    QAction* zh = menu->findChild<QMenu*>(QStringLiteral("LanguageMenu"))->actions().at(1);
    zh->trigger();
    // The callback does not run inside trigger; it is delivered later through the event loop, and
    // only the chosen entry's action name arrives.
    QVERIFY(calls.isEmpty());
    QTRY_COMPARE(calls, QStringList{QStringLiteral("ZhAction")});
    menu->close();
}

void tst_PopMenuRegion::regionJudgement_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("offered");
    QTest::newRow("listed") << "account.view.login.more_menu" << "shared_feedback" << false << true;
    QTest::newRow("not listed") << "account.view.login.more_menu" << "shared_nothing" << false << false;
    // With strict false, a view missing from the table offers every action; strict true turns the
    // same case into a refusal.
    QTest::newRow("unknown view offers all") << "no.such.view" << "anything" << false << true;
    QTest::newRow("unknown view, strict") << "no.such.view" << "anything" << true << false;
}

void tst_PopMenuRegion::regionJudgement()
{
    QFETCH(QString, region);
    QFETCH(QString, action);
    QFETCH(bool, strict);
    QFETCH(bool, offered);
    QCOMPARE(modRegionConfig_JudgeIfActionInRegion(region, action, strict), offered);
    QCOMPARE(modRegionConfig::JudgeIfActionInRegion(region, action, strict), offered);
    // The one-argument form checks only the action, so under the default table, with nothing
    // disabled, each row's action is offered.
    QVERIFY(modRegionConfig_JudgeIfActionInRegion(action));
}

void tst_PopMenuRegion::badRegionTableKeepsTheOldOne_data()
{
    QTest::addColumn<QByteArray>("json");
    // Each row is rejected for a different reason: unparsable text, a top-level array, regions
    // given as an array, and disabled_actions given as a string.
    QTest::newRow("not json") << QByteArray("{regions: [");
    QTest::newRow("array") << QByteArray("[1, 2]");
    QTest::newRow("regions not an object") << QByteArray("{\"regions\": [\"a\"]}");
    QTest::newRow("disabled not a list") << QByteArray("{\"disabled_actions\": \"x\"}");
}

void tst_PopMenuRegion::badRegionTableKeepsTheOldOne()
{
    QFETCH(QByteArray, json);
    const QStringList before = modRegionConfig_GetRegionByName(QStringLiteral("account.view.cloud_login_view"));
    // The view must have entries beforehand, or comparing after the failed load would prove
    // nothing.
    QVERIFY(!before.isEmpty());
    QVERIFY(!RegionConfig::Instance().LoadFromJson(json));
    QCOMPARE(modRegionConfig_GetRegionByName(QStringLiteral("account.view.cloud_login_view")), before);

    // This table is accepted even though one entry is the number 7; the check below shows that
    // non-string entries are dropped.
    QVERIFY(RegionConfig::Instance().LoadFromJson(
        "{\"regions\": {\"account.view.cloud_login_view\": [\"cloud_login_by_email\", 7]},"
        " \"disabled_actions\": [\"shared_feedback\"]}"));
    QCOMPARE(modRegionConfig_GetRegionByName(QStringLiteral("account.view.cloud_login_view")),
             QStringList{QStringLiteral("cloud_login_by_email")});
    // A disabled action is refused by both forms, even for a view the table doesn't list, which
    // otherwise offers every action.
    QVERIFY(!modRegionConfig_JudgeIfActionInRegion(QStringLiteral("shared_feedback")));
    QVERIFY(!modRegionConfig_JudgeIfActionInRegion(QStringLiteral("any.view"), QStringLiteral("shared_feedback")));
}

QTEST_MAIN(tst_PopMenuRegion)
#include "tst_popmenuregion.moc"
