#include "services/UserInputWatch.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Event types of the X input extension (version 2), as carried in its generic events.
constexpr quint16 kXiButtonPress = 4;
constexpr quint16 kXiTouchBegin = 18;
// Where a device event of the extension holds its button number.
constexpr size_t kXiDetailOffset = 16;

// Buttons 4 to 7 are wheel steps, which Qt turns into wheel events and never into presses.
bool IsPressButton(quint32 button)
{
    return button != 0 && (button < 4 || button > 7);
}

int InputExtensionOpcode(xcb_connection_t* connection)
{
    if (!connection)
        return -1;
    static const char kName[] = "XInputExtension";
    const xcb_query_extension_cookie_t cookie =
        xcb_query_extension(connection, sizeof(kName) - 1, kName);
    std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
    return reply && reply->present ? reply->major_opcode : -1;
}

} // namespace

UserInputWatch::UserInputWatch(QObject* parent)
    : QObject(parent)
{
}

UserInputWatch::~UserInputWatch()
{
    Stop();
}

bool UserInputWatch::Start()
{
    if (m_source != Source::None)
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // A plugin application gets no native events (Qt refuses the filter), so it watches like the others.
    if (QX11Info::isPlatformX11() && !QCoreApplication::testAttribute(Qt::AA_PluginApplication)) {
        m_nInputOpcode = InputExtensionOpcode(QX11Info::connection());
        app->installNativeEventFilter(this);
        m_source = Source::NativeX11;
    } else {
        app->installEventFilter(this);
        m_source = Source::ApplicationFilter;
        // A desktop session on Wayland lands here, not only test platforms: say so once in the log.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            ZV_LOG(4, "UserInputWatch", "No native input events on platform[{}]: presses are watched through an "
                   "application-wide event filter.", QGuiApplication::platformName());
    }
    return true;
}

void UserInputWatch::Stop()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && m_source == Source::NativeX11)
        app->removeNativeEventFilter(this);
    else if (app && m_source == Source::ApplicationFilter)
        app->removeEventFilter(this);
    m_source = Source::None;
}

bool UserInputWatch::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    // Against a QByteArray: a length check and one memcmp, where a C string is compared byte by byte.
    static const QByteArray kXcbEventType = QByteArrayLiteral("xcb_generic_event_t");
    if (!message || eventType != kXcbEventType)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_BUTTON_PRESS:
        if (IsPressButton(static_cast<const xcb_button_press_event_t*>(message)->detail))
            emit SignalPress();
        break;
    case XCB_GE_GENERIC: {
        const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
        if (generic->extension != m_nInputOpcode)
            break;
        if (generic->event_type == kXiTouchBegin) {
            emit SignalPress();
        } else if (generic->event_type == kXiButtonPress) {
            quint32 button = 0;
            std::memcpy(&button, static_cast<const char*>(message) + kXiDetailOffset, sizeof(button));
            if (IsPressButton(button))
                emit SignalPress();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool UserInputWatch::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        emit SignalPress();
    return false;
}
