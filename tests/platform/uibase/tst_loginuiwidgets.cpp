/*
 * Qt Test cases for the login pages' base widgets: IconTextButton sizing, colours, clicks and live
 * translation, TopCircleIcon corner placement, BroadcastTip link and close handling, zvDragWidget
 * window dragging, the pop menu builder, named spacer sizes and the object-name repolish helper.
 * Each slot builds its widgets locally or under a host, drives them with QTest events or direct
 * calls, and checks what is visible from outside. init resets the translation manager before every
 * test, so a language switched in one test does not carry into the next. Tests that install an
 * application style sheet clear it at the end, so later tests see default colours.
 */
#include "ui_base/layout/zvSpacerItem.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/menu/PopMenuBuilder.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/BroadcastTip.h"
#include "ui_base/widget/IconTextButton.h"
#include "ui_base/widget/TopCircleIcon.h"
#include "ui_base/widget/UICommon.h"
#include "ui_base/widget/zvDragWidget.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QtTest>

class TstLoginUiWidgets : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function, so the zh_CN switch in
    // iconTextButtonFollowsTextAndState is undone here.
    void init() { zvTranslateMgr::GetInstance()->Reset(); }

    // The button is as wide as its content in every language, and its parts follow its state.
    void iconTextButtonFollowsTextAndState()
    {
        // The disabled rule has an attribute selector on top of the type and id, so it is more
        // specific than the plain rule and wins whenever state is "disabled", whatever the order.
        qApp->setStyleSheet(QStringLiteral("IconTextButton[state=\"disabled\"] #TextLbl { color: #C9CDD4; }"
                                           "IconTextButton #TextLbl { color: #4E5969; }"));
        IconTextButton button(nullptr, IconTextButton::LeftToRight, QStringLiteral("JoinBtn"));
        button.SetAdaptiveTextWidth(true);
        button.setText(QStringLiteral("Go"));
        // Width with a two-letter text is the baseline; adaptive width must grow the hint for the
        // longer translated text.
        const int narrow = button.sizeHint().width();
        // A key of the UI base's own catalogue.
        button.setText(QStringLiteral("ui_base.View details"));
        // setText looks the key up, so text() returns the catalogue's English string, not the key.
        QCOMPARE(button.text(), QStringLiteral("View details"));
        QVERIFY(button.sizeHint().width() > narrow);
        // With adaptive width the button takes exactly its hint width instead of what a layout
        // offers.
        QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // Left to right puts icon and label side by side, so the shown width must hold both.
        QVERIFY(button.width() >= button.TextLabel()->sizeHint().width() + button.IconSize());

        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);

        const QColor normal = button.TextLabel()->palette().color(QPalette::WindowText);
        // The colour is read right after these two calls, so the button must restyle its label on
        // the property or enabled change without waiting for the event loop.
        button.setProperty("state", QStringLiteral("disabled"));
        button.setEnabled(false);
        QCOMPARE(button.TextLabel()->palette().color(QPalette::WindowText), QColor(0xC9, 0xCD, 0xD4));
        // Makes the check above meaningful: the normal colour differs from the disabled one.
        QVERIFY(normal != QColor(0xC9, 0xCD, 0xD4));
        QTest::mouseClick(&button, Qt::LeftButton);
        // A click on the disabled button emits nothing, so the count stays at the one enabled
        // click.
        QCOMPARE(clicked.count(), 1);

        zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN"));
        // QTRY_COMPARE keeps processing events until its timeout, so the retranslation may arrive
        // later than the language switch.
        QTRY_COMPARE(button.text(), QStringLiteral("查看详情"));
        // Later tests would otherwise inherit these label colours.
        qApp->setStyleSheet(QString());
    }

    void iconTextButtonStacked()
    {
        // Top to bottom stacks the icon above the label, so the hint needs at least their summed
        // height and the label's width.
        IconTextButton button(nullptr, IconTextButton::TopToBottom);
        button.setText(QStringLiteral("A fairly long caption"));
        const QSize hint = button.sizeHint();
        QVERIFY(hint.height() >= button.IconSize() + button.TextLabel()->sizeHint().height());
        QVERIFY(hint.width() >= button.TextLabel()->sizeHint().width());
    }

    void topCircleIconSticksToItsCorner_data()
    {
        // right and bottom say on which side of the host's midpoint the dot's centre must lie for
        // each corner.
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        QTest::newRow("top left") << int(TopCircleIcon::TopLeft) << false << false;
        QTest::newRow("top right") << int(TopCircleIcon::TopRight) << true << false;
        QTest::newRow("bottom right") << int(TopCircleIcon::BottomRight) << true << true;
        QTest::newRow("bottom left") << int(TopCircleIcon::BottomLeft) << false << true;
    }
    void topCircleIconSticksToItsCorner()
    {
        QFETCH(int, position);
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        QWidget host;
        host.resize(40, 30);
        // The position goes in as an int, which is why the data rows cast the enum.
        auto* dot = new TopCircleIcon(&host, position);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The second, larger size checks that the dot follows the host on resize, not only where
        // it was first put; for 100x60 a right corner needs a centre x above 50.
        for (const QSize size : {QSize(40, 30), QSize(100, 60)}) {
            host.resize(size);
            // A shown window's resize can be applied asynchronously, so the size is awaited before
            // the geometry is read.
            QTRY_COMPARE(host.size(), size);
            const QRect r = dot->geometry();
            QVERIFY(host.rect().contains(r));
            QCOMPARE(r.center().x() > size.width() / 2, right);
            QCOMPARE(r.center().y() > size.height() / 2, bottom);
        }
        // The dot lets mouse events through to whatever lies under it.
        QVERIFY(dot->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void broadcastTipLinkAndClose()
    {
        auto& log = ui_base::log::LogWrapperManager::Instance();
        QStringList lines;
        // The sink collects each formatted log line; the lambda holds a reference to the local
        // list, so the sink is reset at the end before the list goes away.
        log.SetSink([&lines](int, const QString&, int, const QString& line) { lines << line; });
        BroadcastTip tip;
        // The test relies on SignalOpenUrl for the click below rather than on any desktop
        // handling.
        tip.SetOpenUrlByDesktop(false);
        tip.show();
        QSignalSpy closed(&tip, &BroadcastTip::CloseTip);
        QSignalSpy opened(&tip, &BroadcastTip::SignalOpenUrl);

        tip.SetTipText(QStringLiteral("Maintenance tonight"));
        QCOMPARE(tip.TipText(), QStringLiteral("Maintenance tonight"));
        // With no link set the button stays hidden.
        QVERIFY(!tip.LinkButton()->isVisible());
        tip.SetOpenUrl(QStringLiteral("https://notice.example/a"));
        QVERIFY(tip.LinkButton()->isVisible());
        QCOMPARE(tip.LinkButton()->text(), QStringLiteral("View details"));
        tip.LinkButton()->click();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toUrl(), QUrl(QStringLiteral("https://notice.example/a")));

        // Each non-web scheme, even right after a valid link, hides the button and leaves OpenUrl
        // invalid.
        for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "corvane://joinmeeting?number=1"}) {
            tip.SetOpenUrl(QString::fromLatin1(bad));
            QVERIFY2(!tip.LinkButton()->isVisible(), bad);
            QVERIFY(!tip.OpenUrl().isValid());
        }
        // Only the file scheme's log line is checked; filter matches the text anywhere in a line.
        QVERIFY(!lines.filter(QStringLiteral("Banner link ignored: scheme [file] is not a web address.")).isEmpty());

        tip.CloseButton()->click();
        // The close button only emits CloseTip once; the tip does not hide itself.
        QCOMPARE(closed.count(), 1);
        QVERIFY(tip.isVisible()); // the owner decides
        // Unhooks the sink that refers to this test's local list.
        log.SetSink({});
    }

    void dragWidgetMovesItsWindow()
    {
        QWidget window;
        // Frameless, so any move of the window comes from the drag widget alone.
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.resize(300, 200);
        auto* layout = new QVBoxLayout(&window);
        // Zero margins make the drag area fill the window, so its local points match the window's.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* area = new zvDragWidget(&window);
        layout->addWidget(area);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();

        // The press at (50, 50) starts the drag.
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(area->IsDragging());
        // Built by hand so the move reports the left button as held, as in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(90, 80), area->mapToGlobal(QPoint(90, 80)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        // Created after the move, so it counts only what the release emits.
        QSignalSpy finished(area, &zvDragWidget::SignalDragFinished);
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(90, 80));
        QCOMPARE(finished.count(), 1);
        // Press (50, 50) to release (90, 80) is an offset of (40, 30), and the window moves by the
        // same; the window system may apply the move later, hence QTRY.
        QTRY_COMPARE(window.pos(), start + QPoint(40, 30));

        area->SetDragEnabled(false);
        // With dragging off a press no longer starts a drag; the release that follows ends the
        // press.
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(!area->IsDragging());
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    }

    // Sub-menus, "Selected" marks and the red point, as the title bar menus use them.
    void popMenuSubMenusAndIndicators()
    {
        QWidget owner;
        owner.show();
        QStringList chosen;
        // Each item's callback receives its action name, so chosen records which actions ran.
        auto callback = [&chosen](const QString& name) { chosen << name; };

        POP_MENU_ITEM_DATA language;
        language.strText = QStringLiteral("Language");
        language.strActionName = QStringLiteral("SwitchLanguageAction");
        // The "toSubMenu" indicator makes the item open a sub-menu whose object name comes from
        // strSubMenuName.
        language.strIndicator = QStringLiteral("toSubMenu");
        language.strSubMenuName = QStringLiteral("LanguageMenu");
        for (const char* name : {"EnAction", "ZhAction"}) {
            POP_MENU_ITEM_DATA sub;
            sub.strText = QString::fromLatin1(name);
            sub.strActionName = QString::fromLatin1(name);
            // Only ZhAction is marked "Selected", which shows as a checked action.
            sub.strState = QLatin1String(name) == QLatin1String("ZhAction") ? QStringLiteral("Selected") : QString();
            sub.funcCallback = callback;
            language.subItems << sub;
        }
        POP_MENU_ITEM_DATA about;
        about.strText = QStringLiteral("About");
        about.strActionName = QStringLiteral("AboutAction");
        // The "redPoint" indicator gives the action an icon, checked further down.
        about.strIndicator = QStringLiteral("redPoint");
        about.funcCallback = callback;
        QList<POP_MENU_ITEM_DATA> items{language};
        // The separator sits between the two items, so the menu has three actions with the
        // separator at index 1.
        modPopMenu_AppendSeperator(items);
        items << about;

        POP_MENU_SHOW_DATA show;
        show.pOwner = &owner;
        show.ptGlobal = owner.mapToGlobal(QPoint(10, 10));
        show.bAlignRight = true;
        show.strMenuName = QStringLiteral("HomeMoreMenu");
        // Closing the menu is expected to delete it, so a QPointer tracks it to the end.
        QPointer<QMenu> menu = modPopMenu_ShowMenu(items, show);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("HomeMoreMenu"));
        QCOMPARE(menu->actions().size(), 3);
        QVERIFY(menu->actions().at(1)->isSeparator());
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("AboutAction"))->icon().isNull());
        auto* sub = menu->findChild<QMenu*>(QStringLiteral("LanguageMenu"));
        QVERIFY(sub);
        QVERIFY(sub->findChild<QAction*>(QStringLiteral("ZhAction"))->isChecked());
        QVERIFY(!sub->findChild<QAction*>(QStringLiteral("EnAction"))->isChecked());

        // Triggering the action runs its callback with the action name; QTRY allows for delivery
        // through the event loop.
        sub->findChild<QAction*>(QStringLiteral("EnAction"))->trigger();
        QTRY_COMPARE(chosen, QStringList{QStringLiteral("EnAction")});
        menu->close();
        QTRY_VERIFY(!menu);
    }

    void namedSpacingsComeFromOneTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("table") << "pV24Space" << 24;
        QTest::newRow("table, horizontal") << "pH32Space" << 32;
        // A name missing from the table still gives the size written in it, and a name with no
        // number gives -1.
        QTest::newRow("not in the table") << "pV42Space" << 42;
        QTest::newRow("no size") << "MidSpace" << -1;
    }
    void namedSpacingsComeFromOneTable()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QCOMPARE(zvSpacerItem::SizeFromName(name), size);
        // The table holds pV8Space whatever row runs.
        QVERIFY(zvSpacerItem::SpacingTable().contains(QStringLiteral("pV8Space")));
    }

    void objectNamePolishRestylesChildren()
    {
        // Both rules target the same child and differ only in the parent's object name.
        qApp->setStyleSheet(QStringLiteral("#wayA #Caption { color: #112233; } #wayB #Caption { color: #445566; }"));
        QFrame frame;
        frame.setObjectName(QStringLiteral("wayA"));
        auto* caption = new QLabel(QStringLiteral("x"), &frame);
        caption->setObjectName(QStringLiteral("Caption"));
        frame.show();
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0x11, 0x22, 0x33));
        // Qt does not reapply style sheets when an object name changes, so the helper renames and
        // repolishes, and the child takes the wayB colour at once.
        UICommon_SetObjectNamePolish(&frame, QStringLiteral("wayB"));
        QCOMPARE(frame.objectName(), QStringLiteral("wayB"));
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0x44, 0x55, 0x66));
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TstLoginUiWidgets)
#include "tst_loginuiwidgets.moc"
