/*
 * Tests StandIns, the singleton that records each call made through the router namespaces and
 * answers their queries. Calls are kept under the name "service.function" together with their
 * arguments. Reads return a per-function default until SetValue, SetCode or SetHandler change the
 * answer, and Reset restores all of it. A visible switch, together with a main window from
 * main_pannel, makes some calls show a non-modal information box and others open small real
 * windows. init resets StandIns, setting registrations and the main window, and deletes leftover
 * boxes, so each test starts with nothing recorded and nothing shown.
 */
#include "zv_router/router.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace zv_router;

// Declared so std::function values can be stored in the QVariant-based test data columns.
Q_DECLARE_METATYPE(std::function<void()>)
Q_DECLARE_METATYPE(std::function<QVariant()>)

namespace {

// An enum class argument is expected to be recorded by its underlying integer, so the row passing
// this value expects 4.
enum class TrackValue { NotLoginJoinMeeting = 4 };

StandIns& S()
{
    return StandIns::Instance();
}

// Only boxes named StandInMessageBox are collected, so unrelated top-level message boxes never
// affect the counts.
QList<QMessageBox*> StandInBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->objectName() == QLatin1String("StandInMessageBox"))
            boxes.append(box);
    }
    return boxes;
}

} // namespace

class tst_StandIns : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Reset must also switch visible off: each visibleSwitchShowsInformation row first checks
        // that its call shows nothing, after the previous row switched it on.
        S().Reset();
        setting::ClearRegistrations();
        main_pannel::SetMainWindowWidget(nullptr);
        // Boxes left open by an earlier test would otherwise be counted by StandInBoxes.
        qDeleteAll(StandInBoxes());
    }

    void recordsCallsWithArguments_data()
    {
        QTest::addColumn<std::function<void()>>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");

        // Built from an integer and only compared, as an address, with the recorded void*
        // argument; it is never used to reach an object.
        auto* pool = reinterpret_cast<ActionPool*>(quintptr(0x1000));
        QTest::newRow("join") << std::function<void()>([] { meeting::JoinMeeting2("123456", "secret"); })
                              << "meeting.JoinMeeting2" << QVariantList{"123456", "secret"};
        QTest::newRow("pre-meeting page") << std::function<void()>([] {
            meeting::showPreMeetingDialog(meeting::PreMeetingPageShareScreen);
        }) << "meeting.showPreMeetingDialog" << QVariantList{3};
        QTest::newRow("join link") << std::function<void()>([] {
            meeting::refreshPreMeetingDialog(QUrl("corvane://joinmeeting?number=1"));
        }) << "meeting.refreshPreMeetingDialog" << QVariantList{QUrl("corvane://joinmeeting?number=1")};
        QTest::newRow("join number") << std::function<void()>([] { meeting::refreshPreMeetingDialog2("4006"); })
                                     << "meeting.refreshPreMeetingDialog2" << QVariantList{"4006"};
        QTest::newRow("action pool") << std::function<void()>([pool] { schedule::SetActionPool(pool); })
                                     << "schedule.SetActionPool"
                                     << QVariantList{QVariant::fromValue(static_cast<void*>(pool))};
        QTest::newRow("account by user") << std::function<void()>([] { schedule::SetAccountByUser(true); })
                                         << "schedule.SetAccountByUser" << QVariantList{true};
        QTest::newRow("has party") << std::function<void()>([] { schedule::SetAccountHasParty(false); })
                                   << "schedule.SetAccountHasParty" << QVariantList{false};
        QTest::newRow("uninit") << std::function<void()>([] { schedule::UnInit(); }) << "schedule.UnInit"
                                << QVariantList{};
        QTest::newRow("jump contact") << std::function<void()>([] { contact::JumpContactNodeById("dep-7", 2); })
                                      << "contact.JumpContactNodeById" << QVariantList{"dep-7", 2};
        QTest::newRow("settings page") << std::function<void()>([] { setting::gotoSettingPage("NetworkSetting"); })
                                       << "setting.gotoSettingPage" << QVariantList{"NetworkSetting"};
        QTest::newRow("enum attribute") << std::function<void()>([] {
            event_track::SetAttributesValue("JoinMeetingClick_serviceType", TrackValue::NotLoginJoinMeeting);
        }) << "event_track.SetAttributesValue" << QVariantList{"JoinMeetingClick_serviceType", 4};
        QTest::newRow("user name") << std::function<void()>([] { configure_service::ModifyUserName(); })
                                   << "configure_service.ModifyUserName" << QVariantList{};
        QTest::newRow("avatar") << std::function<void()>([] { avatar_helper::ModShowUserReplaceAvatarMngWindow(); })
                                << "avatar_helper.ModShowUserReplaceAvatarMngWindow" << QVariantList{};
    }

    // Calling twice checks that the count adds up to 2, that CallsOf keeps both entries and that
    // LastArgs reflects the latest call.
    void recordsCallsWithArguments()
    {
        QFETCH(std::function<void()>, call);
        QFETCH(QString, name);
        QFETCH(QVariantList, args);

        call();
        call();
        QCOMPARE(S().CallCount(name), 2);
        QCOMPARE(S().CallsOf(name).size(), 2);
        QCOMPARE(S().LastArgs(name), args);
        // Calls() holds every recorded call in order, so its last entry is the second call above.
        // Its name splits at the first dot: "meeting.JoinMeeting2" gives service "meeting" and
        // function "JoinMeeting2".
        const StandInCall last = S().Calls().last();
        QCOMPARE(last.name(), name);
        QCOMPARE(last.service, name.section('.', 0, 0));
        QCOMPARE(last.function, name.section('.', 1));
    }

    // Each row pairs a recorder key with a getter, the answer expected with nothing set, and a
    // value to set.
    void answersDefaultsAndSetValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::function<QVariant()>>("get");
        QTest::addColumn<QVariant>("expectedDefault");
        QTest::addColumn<QVariant>("setValue");

        QTest::newRow("in meeting") << "meeting.IsInMeeting"
                                    << std::function<QVariant()>([] { return QVariant(meeting::IsInMeeting().value); })
                                    << QVariant(false) << QVariant(true);
        QTest::newRow("multi talk") << "meeting.CheckIsInMultiTalk" << std::function<QVariant()>([] {
            return QVariant(meeting::CheckIsInMultiTalk().value);
        }) << QVariant(false) << QVariant(true);
        QTest::newRow("meeting state") << "meeting.GetMeetingState" << std::function<QVariant()>([] {
            return QVariant(meeting::GetMeetingState().value);
        }) << QVariant(0) << QVariant(2);
        QTest::newRow("in talking") << "talk_hub.IsInTalking"
                                    << std::function<QVariant()>([] { return QVariant(talk_hub::IsInTalking().value); })
                                    << QVariant(false) << QVariant(true);
        QTest::newRow("upgrade state") << "ztms.GetState"
                                       << std::function<QVariant()>([] { return QVariant(ztms::GetState().value); })
                                       << QVariant(0) << QVariant(1);
        // Not every default is false or zero: this one answers true until a value is set.
        QTest::newRow("text in time") << "ztms.IsTextInTime"
                                      << std::function<QVariant()>([] { return QVariant(ztms::IsTextInTime()); })
                                      << QVariant(true) << QVariant(false);
        QTest::newRow("forget password") << "configure_service.ForgetPassword" << std::function<QVariant()>([] {
            return QVariant(configure_service::ForgetPassword());
        }) << QVariant(QUrl("https://account.corvane.local/forget")) << QVariant(QUrl("https://x.test/f"));
        QTest::newRow("help") << "configure_service.HelpCenter"
                              << std::function<QVariant()>([] { return QVariant(configure_service::HelpCenter()); })
                              << QVariant(QUrl("https://help.corvane.local/")) << QVariant(QUrl("https://x.test/h"));
        QTest::newRow("verify page") << "configure_service.GetHumanMachineVerifyUrl" << std::function<QVariant()>([] {
            return QVariant(configure_service::GetHumanMachineVerifyUrl().value);
        }) << QVariant(QUrl("corvane-local://robot-check/")) << QVariant(QUrl("file:///captcha.html"));
        QTest::newRow("party domain") << "configure_service.PartyLoginDomain" << std::function<QVariant()>([] {
            return QVariant(configure_service::PartyLoginDomain());
        }) << QVariant(".corvane.local") << QVariant(".example.org");
        QTest::newRow("password page") << "configure_service.ModifyPassword" << std::function<QVariant()>([] {
            return QVariant(configure_service::ModifyPassword());
        }) << QVariant(QUrl("https://account.corvane.local/password")) << QVariant(QUrl("https://x.test/p"));
    }

    void answersDefaultsAndSetValues()
    {
        QFETCH(QString, name);
        QFETCH(std::function<QVariant()>, get);
        QFETCH(QVariant, expectedDefault);
        QFETCH(QVariant, setValue);

        // Order checked: the default, then the set value, then the default again once an invalid
        // QVariant is set, and again after Reset drops a set value.
        QCOMPARE(get(), expectedDefault);
        S().SetValue(name, setValue);
        QCOMPARE(get(), setValue);
        S().SetValue(name, QVariant());
        QCOMPARE(get(), expectedDefault);
        S().SetValue(name, setValue);
        S().Reset();
        QCOMPARE(get(), expectedDefault);
    }

    void recordValuesAndWrongTypes()
    {
        schedule::PersonalVmrInfo room;
        room.isEmpty = false;
        room.meetingId = QStringLiteral("m-1");
        room.number = QStringLiteral("9001");
        // Struct results are set through QVariant::fromValue and read back field by field.
        S().SetValue("schedule.GetPersonalVmr", QVariant::fromValue(room));
        QCOMPARE(schedule::GetPersonalVmr().number, QStringLiteral("9001"));

        ztms::StaticTextMessage message;
        message.id = QStringLiteral("msg-1");
        message.displayMode = QStringLiteral("ONCE");
        S().SetValue("ztms.GetStaticTextMessageList", QVariant::fromValue(message));
        QCOMPARE(ztms::GetStaticTextMessageList().displayMode, QStringLiteral("ONCE"));

        // A value of the wrong type answers the type's default instead of crashing.
        S().SetValue("schedule.GetPersonalVmr", 5);
        // 5 cannot become a PersonalVmrInfo, so the default with isEmpty true comes back; likewise
        // a struct given for the integer meeting state reads as 0.
        QVERIFY(schedule::GetPersonalVmr().isEmpty);
        S().SetValue("meeting.GetMeetingState", QVariant::fromValue(room));
        QCOMPARE(meeting::GetMeetingState().value, 0);
    }

    void resultCodeIsSettable()
    {
        // Results succeed by default; SetCode changes only the code, and Reset brings success
        // back.
        QVERIFY(configure_service::GetHumanMachineVerifyUrl().ok());
        S().SetCode("configure_service.GetHumanMachineVerifyUrl", kRouterFailed);
        const Result<QUrl> result = configure_service::GetHumanMachineVerifyUrl();
        QCOMPARE(result.code, kRouterFailed);
        QVERIFY(!result.ok());
        S().Reset();
        QVERIFY(configure_service::GetHumanMachineVerifyUrl().ok());
    }

    void contactNodeLookup()
    {
        contact::ContactNodeInfo node;
        node.name = QStringLiteral("untouched");
        // With no value set, the lookup fails and leaves the out parameter as it was.
        QVERIFY(!contact::QueryNodeInfoById("dep-1", node));
        QCOMPARE(node.name, QStringLiteral("untouched"));

        contact::ContactNodeInfo known;
        known.id = QStringLiteral("dep-1");
        known.name = QStringLiteral("Research");
        known.contactType = 3;
        S().SetValue("contact.QueryNodeInfoById", QVariant::fromValue(known));
        // A set node is copied into the out parameter and the call reports true.
        QVERIFY(contact::QueryNodeInfoById("dep-1", node));
        QCOMPARE(node.name, QStringLiteral("Research"));
        QCOMPARE(node.contactType, 3);
        // Only the id is recorded as an argument, not the out parameter.
        QCOMPARE(S().LastArgs("contact.QueryNodeInfoById"), QVariantList{"dep-1"});

        S().SetValue("contact.QueryNodeInfoById", QStringLiteral("not a node"));
        node.name = QStringLiteral("untouched");
        // A value of the wrong type makes the lookup fail without writing the node, which the name
        // reset just before shows.
        QVERIFY(!contact::QueryNodeInfoById("dep-1", node));
        QCOMPARE(node.name, QStringLiteral("untouched"));
    }

    void handlerTakesOverAndIsStillRecorded()
    {
        QVariantList seen;
        // A handler receives the recorded arguments and its non-empty return becomes the answer,
        // while the call is still counted.
        S().SetHandler("setting.gotoSettingPage", [&seen](const QVariantList& args) {
            seen = args;
            return QVariant();
        });
        setting::gotoSettingPage("NetworkSetting");
        QCOMPARE(seen, QVariantList{"NetworkSetting"});
        QCOMPARE(S().CallCount("setting.gotoSettingPage"), 1);

        // A handler's answer wins over the default, so IsInMeeting reports true with no value set.
        S().SetHandler("meeting.IsInMeeting", [](const QVariantList&) { return QVariant(true); });
        QVERIFY(meeting::IsInMeeting().value);

        // A handler answering nothing keeps the set value.
        S().SetHandler("meeting.GetMeetingState", [](const QVariantList&) { return QVariant(); });
        S().SetValue("meeting.GetMeetingState", 2);
        QCOMPARE(meeting::GetMeetingState().value, 2);

        // A null handler removes it, so the answer goes back to the default false.
        S().SetHandler("meeting.IsInMeeting", nullptr);
        QVERIFY(!meeting::IsInMeeting().value);
        S().SetHandler("setting.gotoSettingPage", nullptr);
    }

    void visibleSwitchShowsInformation_data()
    {
        QTest::addColumn<std::function<void()>>("call");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");

        QTest::newRow("about") << std::function<void()>([] { about::ShowDialog(); }) << "about" << QString();
        QTest::newRow("user name") << std::function<void()>([] { configure_service::ModifyUserName(); }) << "user name"
                                   << QString();
    }

    // Each row checks its call first with the switch off and then with it on.
    void visibleSwitchShowsInformation()
    {
        QFETCH(std::function<void()>, call);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);

        // With the visible switch off, the call shows nothing.
        call();
        QVERIFY(StandInBoxes().isEmpty());

        QWidget mainWindow;
        main_pannel::SetMainWindowWidget(&mainWindow);
        // With the switch on and a main window set, exactly one box appears, non-modal and
        // parented to that window, naming the call.
        S().SetVisible(true);
        call();
        const QList<QMessageBox*> boxes = StandInBoxes();
        QCOMPARE(boxes.size(), 1);
        QMessageBox* box = boxes.first();
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QCOMPARE(box->parentWidget(), &mainWindow);
        QVERIFY2(box->text().contains(shown, Qt::CaseInsensitive), qPrintable(box->text()));
        if (!hidden.isEmpty())
            QVERIFY2(!box->text().contains(hidden), qPrintable(box->text()));

        QPointer<QMessageBox> guard(box);
        box->close();
        // The guard turns null after close, so the box deletes itself when closed.
        QTRY_VERIFY(guard.isNull());
    }

    // Calls a person would notice open small real windows instead of an information box.
    void visibleSwitchShowsStandInWindows()
    {
        QWidget mainWindow;
        main_pannel::SetMainWindowWidget(&mainWindow);
        S().SetVisible(true);
        // The spy counts meeting state changes across the whole sequence below.
        QSignalSpy stateChanged(meeting::getNotifier(), &meeting::MeetingNotifier::SignalMeetingStateChanged);

        // Showing the pre-meeting page creates PreMeetingDialog under the main window instead of
        // an information box.
        meeting::showPreMeetingDialog(meeting::PreMeetingPageJoin);
        auto* join = mainWindow.findChild<QDialog*>("PreMeetingDialog");
        QVERIFY(join && join->isVisible());
        // The link's query fills the number field; the password is taken in a masked field.
        meeting::refreshPreMeetingDialog(QUrl("corvane://joinmeeting?number=123456&password=pw-secret"));
        auto* number = join->findChild<QLineEdit*>("MeetingNumberEdit");
        QCOMPARE(number->text(), QStringLiteral("123456"));
        auto* password = join->findChild<QLineEdit*>("MeetingPasswordEdit");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Each field reads as the label beside it.
        QCOMPARE(QAccessible::queryAccessibleInterface(password)->text(QAccessible::Name),
                 join->findChild<QLabel*>("MeetingPasswordLabel")->text());
        // A plain number replaces the one taken from the link.
        meeting::refreshPreMeetingDialog2("4006");
        QCOMPARE(number->text(), QStringLiteral("4006"));
        // Closing without joining ends the pre-meeting state.
        join->reject();
        // So far one change, with the state back at 0.
        QCOMPARE(stateChanged.count(), 1);
        QCOMPARE(meeting::GetMeetingState().value, 0);

        // Joining opens MeetingWindow, sets state 2 and counts as being in a meeting.
        meeting::JoinMeeting2("123456", "pw-secret");
        auto* room = mainWindow.findChild<QWidget*>("MeetingWindow");
        QVERIFY(room && room->isVisible());
        QCOMPARE(meeting::GetMeetingState().value, 2);
        QVERIFY(meeting::IsInMeeting().value);
        // The password passed to JoinMeeting2 must not appear in any label of the meeting window.
        for (auto* label : room->findChildren<QLabel*>())
            QVERIFY(!label->text().contains("pw-secret"));
        QPointer<QWidget> guard(room);
        // Leaving deletes the meeting window and sets the state back to 0.
        room->findChild<QPushButton*>("LeaveMeetingBtn")->click();
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(meeting::GetMeetingState().value, 0);
        QVERIFY(!meeting::IsInMeeting().value);
        // Join and leave each add one change to the earlier one, giving 3.
        QCOMPARE(stateChanged.count(), 3);

        // The feedback call opens a FeedbackDialog child of the main window.
        feedback::ShowFeedbackDialog();
        auto* form = mainWindow.findChild<QDialog*>("FeedbackDialog");
        QVERIFY(form && form->isVisible());
        form->close();

        setting::gotoSettingPage("NetworkSetting");
        auto* settings = mainWindow.findChild<QWidget*>("SettingWindow");
        QVERIFY(settings && settings->isVisible());
        setting::closeSettingWindow();
        // These calls open windows in place of information boxes, so none were created.
        QVERIFY(StandInBoxes().isEmpty());
        main_pannel::SetMainWindowWidget(nullptr);
    }

    // Without the account plugin (not loaded yet, or unloaded) the router answers signed-out defaults.
    void accountCallsWithoutThePlugin()
    {
        // Nothing in this test registers an interface, so the account calls answer the signed-out
        // defaults.
        QVERIFY(!account::getInterface());
        QVERIFY(!account::isLogged());
        account::Logout();
        QVERIFY(account::CurrentAccount().accountId.empty());
        // Schedule and contact queries answer their defaults here as well.
        QVERIFY(schedule::GetPersonalVmr().isEmpty);
        contact::ContactNodeInfo node;
        QVERIFY(!contact::QueryNodeInfoById("dept-party-acme", node));
        QWidget mainWindow;
        main_pannel::SetMainWindowWidget(&mainWindow);
        // The settings window opens even though the visible switch is off after init.
        setting::gotoSettingPage("personal_information");
        auto* settings = mainWindow.findChild<QWidget*>("SettingWindow");
        QVERIFY(settings && settings->isVisible());
        setting::closeSettingWindow();
        main_pannel::SetMainWindowWidget(nullptr);
    }

    void handledCallShowsNoInformation()
    {
        S().SetVisible(true);
        // A handler taking over the call suppresses the information box, and the call is still
        // recorded.
        S().SetHandler("about.ShowDialog", [](const QVariantList&) { return QVariant(); });
        about::ShowDialog();
        QVERIFY(StandInBoxes().isEmpty());
        QCOMPARE(S().CallCount("about.ShowDialog"), 1);
    }

    void resetPersonVmrAnnouncesTheRoom()
    {
        // Resetting the personal room emits the update signal once, in addition to recording the
        // call.
        QSignalSpy spy(schedule::getNotifier(), &schedule::ScheduleNotifier::signalOnUpdatePersonVmr);
        schedule::ResetPersonVmr();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(S().CallCount("schedule.ResetPersonVmr"), 1);
    }

    void settingRegistrations()
    {
        // A null plugin is refused, and so is a second registration of the same plugin.
        QVERIFY(!setting::registerIntoSettingLogic(nullptr));
        auto* plugin = new QObject;
        QVERIFY(setting::registerIntoSettingLogic(plugin));
        QVERIFY(!setting::registerIntoSettingLogic(plugin));
        QCOMPARE(setting::RegisteredSettingPlugins(), QList<QObject*>{plugin});
        // Deleting the plugin removes it from the registered list without an explicit unregister.
        delete plugin;
        QVERIFY(setting::RegisteredSettingPlugins().isEmpty());

        // An empty key or an empty function is refused; since nothing was stored under "Page", the
        // lookup returns an empty function.
        QVERIFY(!setting::registerCreateFunction(QString(), [](QWidget* p) { return new QWidget(p); }));
        QVERIFY(!setting::registerCreateFunction("Page", setting::CreateFunction()));
        QVERIFY(!setting::GetCreateFunction("Page"));
        QVERIFY(setting::registerCreateFunction("Page", [](QWidget* p) { return new QWidget(p); }));
        QCOMPARE(setting::CreateFunctionKeys(), QStringList{"Page"});

        QWidget parent;
        // The stored factory is called with the parent and must create the page under it.
        QWidget* page = setting::GetCreateFunction("Page")(&parent);
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), &parent);

        // ClearRegistrations empties the create functions.
        setting::ClearRegistrations();
        QVERIFY(setting::CreateFunctionKeys().isEmpty());
    }

    void mainWindowIsForgottenWhenDestroyed()
    {
        auto* window = new QWidget;
        main_pannel::SetMainWindowWidget(window);
        QCOMPARE(main_pannel::GetMainWindowWidget(), window);
        // Deleting the window clears the stored pointer, so a destroyed main window is never
        // handed out.
        delete window;
        QVERIFY(!main_pannel::GetMainWindowWidget());
    }
};

// QTEST_MAIN provides the QApplication that the widgets and message boxes need.
QTEST_MAIN(tst_StandIns)
#include "tst_standins.moc"
