/*
 * Counts SignalPress from a started UserInputWatch for X events of two sorts: ones built byte by
 * byte and handed to the dispatcher's native event filters, and ones sent through the server to a
 * shown window that come back as real input. The rows fix which events count. Core presses of
 * buttons 1, 3 and 8 count, while wheel buttons 4 and 7 do not. Among input-extension events,
 * presses of buttons 1 and 10 and a touch begin count, but button 5 does not. Releases, keys,
 * motion, expose and other extensions' events never count, and stopping the watch ends counting.
 * The last case checks that a press arriving through the server moves CheckLoginInfoExpireHelper's
 * login info timestamp to the current clock.
 */
#include "AccountTestEnv.h"
#include "SignedIn.h"

#include "services/CheckLoginInfoExpireHelper.h"
#include "services/UserInputWatch.h"

#include "vorn/Operations.h"
#include "vorn/ScriptedBackend.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QWidget>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// The X11 side of the press watch; the application-filter side is what tst_checklogininfoexpirehelper runs
// on (offscreen). Needs the X server of the test run.

namespace {

// Event type codes of the X Input 2 protocol, written at byte 8 of a generic event.
constexpr quint16 kXiButtonPress = 4;
constexpr quint16 kXiMotion = 6;
constexpr quint16 kXiTouchBegin = 18;
constexpr quint16 kXiKeyPress = 2;

// Asks the server for the input extension's major opcode. sizeof minus one drops the array's
// terminating NUL, and the reply is released with std::free. A result of -1 means the extension is
// absent or no reply came.
int InputOpcode()
{
    static const char kName[] = "XInputExtension";
    xcb_connection_t* connection = QX11Info::connection();
    std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof(kName) - 1, kName), nullptr),
        &std::free);
    return reply && reply->present ? reply->major_opcode : -1;
}

// A device event of the input extension as the server sends it: 32 bytes of header and fixed fields (the
// button at byte 16), then the rest, which the watch does not read.
QByteArray InputEvent(int opcode, quint16 type, quint32 detail)
{
    QByteArray bytes(96, '\0');
    // Byte 0 marks a generic event and byte 1 names the extension by opcode; the "other extension"
    // row shows the watch uses this byte to tell input-extension events apart.
    bytes[0] = char(XCB_GE_GENERIC);
    bytes[1] = char(opcode);
    std::memcpy(bytes.data() + 8, &type, sizeof(type));
    std::memcpy(bytes.data() + 16, &detail, sizeof(detail));
    return bytes;
}

QByteArray CoreEvent(quint8 responseType, quint8 detail)
{
    // Byte 1 carries the button number or keycode, and every other byte stays zero.
    QByteArray bytes(sizeof(xcb_generic_event_t) + 4, '\0');
    bytes[0] = char(responseType);
    bytes[1] = char(detail);
    return bytes;
}

bool FeedNative(QByteArray event)
{
    // Hands the bytes to the installed native event filters as an xcb event. A true result means a
    // filter consumed it; the result value is ignored.
    long result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                                   event.data(), &result);
}

// Sends a real X event to the window: the server hands it back to this client, which reads it as any other.
void SendToWindow(QWidget* window, quint8 responseType, quint8 detail)
{
    // Zeroing first leaves the timestamp, state and child fields at 0. Core key events share this
    // layout, so the same struct also sends key presses.
    xcb_button_press_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = responseType;
    event.detail = detail;
    event.root = QX11Info::appRootWindow();
    event.event = xcb_window_t(window->winId());
    event.event_x = 5;
    event.event_y = 5;
    event.same_screen = 1;
    // With propagation off and an empty event mask, the server delivers the event to the client
    // that created the window, which is this test, with the 0x80 sent flag set. The flush pushes
    // the request out before the caller starts waiting.
    xcb_send_event(QX11Info::connection(), 0, event.event, 0, reinterpret_cast<const char*>(&event));
    xcb_flush(QX11Info::connection());
}

} // namespace

class tst_UserInputWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void nativeEventsByType_data();
    void nativeEventsByType();
    void stoppedWatchSeesNothing();
    void pressFromTheServerIsSeen();
    void pressFromTheServerRefreshesTheInactivityClock();
};

void tst_UserInputWatch::initTestCase()
{
    if (!QX11Info::isPlatformX11())
        QSKIP("needs the xcb platform");
}

void tst_UserInputWatch::nativeEventsByType_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<int>("presses");
    const int xi = InputOpcode();
    QTest::newRow("left button") << CoreEvent(XCB_BUTTON_PRESS, 1) << 1;
    QTest::newRow("right button") << CoreEvent(XCB_BUTTON_PRESS, 3) << 1;
    QTest::newRow("back button") << CoreEvent(XCB_BUTTON_PRESS, 8) << 1;
    // The 0x80 sent flag must not hide a press, because every event SendToWindow produces carries
    // it.
    QTest::newRow("sent by a client") << CoreEvent(XCB_BUTTON_PRESS | 0x80, 1) << 1;
    QTest::newRow("wheel up") << CoreEvent(XCB_BUTTON_PRESS, 4) << 0;
    QTest::newRow("wheel right") << CoreEvent(XCB_BUTTON_PRESS, 7) << 0;
    QTest::newRow("button release") << CoreEvent(XCB_BUTTON_RELEASE, 1) << 0;
    QTest::newRow("key press") << CoreEvent(XCB_KEY_PRESS, 38) << 0;
    QTest::newRow("motion") << CoreEvent(XCB_MOTION_NOTIFY, 0) << 0;
    QTest::newRow("expose") << CoreEvent(XCB_EXPOSE, 0) << 0;
    if (xi < 0)
        return;
    QTest::newRow("xi left button") << InputEvent(xi, kXiButtonPress, 1) << 1;
    QTest::newRow("xi extra button") << InputEvent(xi, kXiButtonPress, 10) << 1;
    QTest::newRow("xi wheel down") << InputEvent(xi, kXiButtonPress, 5) << 0;
    QTest::newRow("xi touch") << InputEvent(xi, kXiTouchBegin, 7) << 1;
    QTest::newRow("xi motion") << InputEvent(xi, kXiMotion, 0) << 0;
    QTest::newRow("xi key press") << InputEvent(xi, kXiKeyPress, 38) << 0;
    // Taking the next opcode modulo 256 gives a byte that still fits but differs from the input
    // extension's.
    QTest::newRow("other extension") << InputEvent((xi + 1) % 256, kXiButtonPress, 1) << 0;
}

void tst_UserInputWatch::nativeEventsByType()
{
    QFETCH(QByteArray, event);
    QFETCH(int, presses);
    UserInputWatch watch;
    // Start must succeed and pick the native X11 source, since initTestCase has already skipped
    // every other platform.
    QVERIFY(watch.Start());
    QCOMPARE(watch.CurrentSource(), UserInputWatch::Source::NativeX11);
    QSignalSpy spy(&watch, &UserInputWatch::SignalPress);
    // Only watched: the event goes on to Qt.
    QVERIFY(!FeedNative(event));
    QCOMPARE(spy.count(), presses);
}

void tst_UserInputWatch::stoppedWatchSeesNothing()
{
    UserInputWatch watch;
    QSignalSpy spy(&watch, &UserInputWatch::SignalPress);
    QVERIFY(watch.Start());
    FeedNative(CoreEvent(XCB_BUTTON_PRESS, 1));
    QCOMPARE(spy.count(), 1);
    // After Stop, the source is None and a further native press leaves the count at one.
    watch.Stop();
    QCOMPARE(watch.CurrentSource(), UserInputWatch::Source::None);
    FeedNative(CoreEvent(XCB_BUTTON_PRESS, 1));
    QCOMPARE(spy.count(), 1);
    // Nor does a press made inside the program, which only an application filter would see.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QObject target;
    QCoreApplication::sendEvent(&target, &press);
    QCOMPARE(spy.count(), 1);
}

void tst_UserInputWatch::pressFromTheServerIsSeen()
{
    QWidget window;
    window.resize(60, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    UserInputWatch watch;
    QVERIFY(watch.Start());
    QSignalSpy spy(&watch, &UserInputWatch::SignalPress);

    // Of these four real events, only the left-button press counts. QTRY waits for the round trip
    // through the server, and the 50 ms wait afterwards shows that no late second signal arrives.
    SendToWindow(&window, XCB_KEY_PRESS, 38);
    SendToWindow(&window, XCB_BUTTON_PRESS, 4);
    SendToWindow(&window, XCB_BUTTON_PRESS, 1);
    SendToWindow(&window, XCB_BUTTON_RELEASE, 1);
    QTRY_COMPARE(spy.count(), 1);
    QTest::qWait(50);
    QCOMPARE(spy.count(), 1);
}

void tst_UserInputWatch::pressFromTheServerRefreshesTheInactivityClock()
{
    // The privacy policy stays unanswered.
    testsupport::AccountTestEnv env{testsupport::AccountTestEnv::Options{false}};
    env.SetUp();
    // The helper reads time from this lambda, which captures now by reference, so the helper sees
    // the later += 600.
    qint64 now = 1700000000;
    env.Sdk().SetAnswer(QString(vorn::op::profile::GetIntProfile), 900200, "profile answer", QVariant::fromValue(3600));
    auto* helper = CheckLoginInfoExpireHelper::CreateInstance();
    helper->SetClock([&now] { return now; });
    helper->SetIntervals(25, 60);
    helper->InitModule();
    testsupport::NotifyLoggedIn();
    // Signing in stamps the login info with the current clock value before any press is made.
    QTRY_COMPARE(helper->GetLoginInfoTimeStamp(), now);

    QWidget window;
    window.resize(60, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A press sent through the server after the clock moves 600 ahead must restamp the login info
    // with the new time.
    now += 600;
    SendToWindow(&window, XCB_BUTTON_PRESS, 1);
    SendToWindow(&window, XCB_BUTTON_RELEASE, 1);
    QTRY_COMPARE(helper->GetLoginInfoTimeStamp(), now);
}

// QTEST_MAIN creates a full QApplication, which the shown windows and the xcb connection need.
QTEST_MAIN(tst_UserInputWatch)
#include "tst_userinputwatch.moc"
