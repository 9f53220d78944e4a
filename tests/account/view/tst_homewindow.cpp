/*
 * Qt Test cases for HomeWindow. They cover the widgets it builds normally, the empty layout in
 * embedded SDK mode, and the join and share shortcuts that disable each other until the meeting
 * state returns to 0. They also cover shortcuts refused by the policy or an ongoing call, closing
 * the login progress dialog on destruction, and creation through AccountWindowMgr under the main
 * window. Each test runs between m_env.SetUp() and TearDown(), setting StandIns values and
 * PublicEnv keys before the window is constructed.
 */
#include "ViewTestEnv.h"

#include "view/HomeTitleBar.h"
#include "view/HomeWindow.h"
#include "view/LoginWidget.h"
#include "view/UserAgreementAndPrivacyPolicyCheckbox.h"

#include "ui_base/dialog/ProgressDialog.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/widget/IconTextButton.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/TopWindowProvider.h"
#include "zv_router/main_pannel.h"
#include "zv_router/meeting.h"

using zv_router::StandIns;

class TstHomeWindow : public QObject
{
    Q_OBJECT

    ViewTestEnv m_env;

private slots:
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void buildsTheWholeWindow()
    {
        HomeWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("HomeWindow"));
        QVERIFY(window.GetTitleBar());
        // The title bar hides its maximise button and acts on this window as its target.
        QVERIFY(window.GetTitleBar()->MaxButton()->isHidden());
        QCOMPARE(window.GetTitleBar()->TargetWindow(), &window);
        QVERIFY(window.GetLoginWidget());
        QVERIFY(window.GetAgreementBox());
        QCOMPARE(window.GetShareButton()->objectName(), QStringLiteral("BeforeLoginShareJoinBtn"));
        QCOMPARE(window.GetShareButton()->text(), QStringLiteral("Share screen"));
        QCOMPARE(window.GetJoinButton()->objectName(), QStringLiteral("BeforeLoginJoinBtn"));
        QCOMPARE(window.GetJoinButton()->text(), QStringLiteral("Join meeting"));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("SperateLine")));
    }

    void embeddedModeLeavesTheWindowEmpty()
    {
        // Set before construction, embedded mode leaves a created but empty main layout, every
        // getter returning null, and no child widgets at all.
        PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_sdk_imbed"), true);
        HomeWindow window;
        QVERIFY(window.GetMainLayout());
        QCOMPARE(window.GetMainLayout()->count(), 0);
        QVERIFY(!window.GetTitleBar());
        QVERIFY(!window.GetLoginWidget());
        QVERIFY(!window.GetAgreementBox());
        QVERIFY(!window.GetShareButton());
        QVERIFY(!window.GetJoinButton());
        QVERIFY(window.findChildren<QWidget*>().isEmpty());
        // A meeting state change finds no buttons and does nothing.
        emit zv_router::meeting::getNotifier()->SignalMeetingStateChanged();
    }

    // Each shortcut disables the other one; meeting state 0 brings both back.
    void shortcutsDisableEachOther()
    {
        // Agreement comes first; without it both shortcuts do nothing, as
        // refusedShortcutsChangeNothing shows.
        m_env.SetAgreed(true);
        HomeWindow window;
        IconTextButton* share = window.GetShareButton();
        IconTextButton* join = window.GetJoinButton();
        StandIns& s = StandIns::Instance();

        // Join disables share and sets its "state" property to "disabled". It also records
        // JoinMeetingClick_serviceType with 1 and opens the pre-meeting dialog with 1.
        join->click();
        QVERIFY(!share->isEnabled());
        QCOMPARE(share->property("state").toString(), QStringLiteral("disabled"));
        QVERIFY(join->isEnabled());
        QCOMPARE(s.LastArgs(QStringLiteral("event_track.SetAttributesValue")),
                 QVariantList({QStringLiteral("JoinMeetingClick_serviceType"), 1}));
        QCOMPARE(s.LastArgs(QStringLiteral("meeting.showPreMeetingDialog")).value(0).toInt(), 1);

        // Meeting state 2 keeps share disabled. Only state 0 re-enables both buttons and clears
        // the property to an empty value.
        s.SetValue(QStringLiteral("meeting.GetMeetingState"), 2);
        emit zv_router::meeting::getNotifier()->SignalMeetingStateChanged();
        QVERIFY(!share->isEnabled());

        s.SetValue(QStringLiteral("meeting.GetMeetingState"), 0);
        emit zv_router::meeting::getNotifier()->SignalMeetingStateChanged();
        QVERIFY(share->isEnabled());
        QVERIFY(join->isEnabled());
        QCOMPARE(share->property("state").toString(), QString());

        // Share mirrors join: join becomes disabled and the dialog opens with argument 3.
        share->click();
        QVERIFY(!join->isEnabled());
        QCOMPARE(join->property("state").toString(), QStringLiteral("disabled"));
        QVERIFY(share->isEnabled());
        QCOMPARE(s.LastArgs(QStringLiteral("meeting.showPreMeetingDialog")).value(0).toInt(), 3);
    }

    void refusedShortcutsChangeNothing_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<bool>("multiTalk");
        QTest::newRow("policy not agreed") << false << false;
        QTest::newRow("call under way") << true << true;
    }
    void refusedShortcutsChangeNothing()
    {
        QFETCH(bool, agreed);
        QFETCH(bool, multiTalk);
        // Each row blocks the shortcuts differently, through an unanswered policy or through
        // CheckIsInMultiTalk returning true. In both cases the buttons stay enabled and no dialog
        // opens.
        if (agreed)
            m_env.SetAgreed(true);
        StandIns::Instance().SetValue(QStringLiteral("meeting.CheckIsInMultiTalk"), multiTalk);
        HomeWindow window;
        window.GetJoinButton()->click();
        window.GetShareButton()->click();
        QVERIFY(window.GetShareButton()->isEnabled());
        QVERIFY(window.GetJoinButton()->isEnabled());
        QCOMPARE(StandIns::Instance().CallCount(QStringLiteral("meeting.showPreMeetingDialog")), 0);
    }

    void destructionClosesTheProgressWindow()
    {
        QWidget host;
        host.resize(800, 600);
        host.show();
        // The provider returns the shown host while the progress dialog is open. It is reset to
        // empty at the end so later tests don't see this stack object.
        TopWindowProvider::Set([&host]() -> QWidget* { return &host; });
        PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
        auto* window = new HomeWindow;
        AccountWindowMgr::GetInstance()->ShowLoginProgress(QStringLiteral("tst"));
        QPointer<ProgressDialog> progress = AccountWindowMgr::GetInstance()->GetProgressDialog();
        QVERIFY(progress);
        delete window;
        // The QPointer turns null if the dialog is deleted, so either deletion or hiding passes.
        QTRY_VERIFY(!progress || !progress->isVisible());
        QVERIFY(m_env.Logged(QStringLiteral("HomeWindow::~HomeWindow")));
        TopWindowProvider::Set({});
    }

    void windowManagerAndRouterCreateIt()
    {
        auto* parent = new QWidget;
        zv_router::main_pannel::SetMainWindowWidget(parent);
        // CreateHomeWindow parents the new window to the widget given to SetMainWindowWidget.
        // Deleting that parent afterwards deletes the home window with it.
        QWidget* home = AccountWindowMgr::GetInstance()->CreateHomeWindow();
        QVERIFY(qobject_cast<HomeWindow*>(home));
        QCOMPARE(home->parentWidget(), parent);
        zv_router::main_pannel::SetMainWindowWidget(nullptr);
        delete parent;
    }
};

QTEST_MAIN(TstHomeWindow)
#include "tst_homewindow.moc"
