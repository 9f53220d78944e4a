/*
 * Follows the desktop's colour scheme through the settings portal using only asynchronous D-Bus
 * calls. Start picks the bus, subscribes to SettingChanged, asks the bus daemon who owns the
 * portal name and reads the current value. Both the read's reply and each change signal end in
 * Take, which unwraps the value, checks it and emits SignalPreference. m_strOwner is filled by
 * whichever answer comes first, the owner query or the read's reply sender. Change signals are
 * accepted only from that sender, so changes arriving before either answer are dropped.
 */
#include "DesktopSchemeWatcher.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr char kTag[] = "DesktopSchemeWatcher";
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Without an address libdbus would try to launch a bus of its own, which can take long or start a
// program; a desktop session always has one or the other.
bool SessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Only an existing entry named "bus" in the runtime directory counts; the directory alone is
    // not enough.
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

} // namespace

// The named connection was never opened, so m_bus stays disconnected until Start swaps in the
// session bus; m_bSessionBus allows that swap.
DesktopSchemeWatcher::DesktopSchemeWatcher(QObject* parent)
    : QObject(parent), m_bus(QStringLiteral("corvane-no-bus")), m_bSessionBus(true)
{
}

// m_bSessionBus keeps its default false here, so Start uses the given connection as it is.
DesktopSchemeWatcher::DesktopSchemeWatcher(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus)
{
}

void DesktopSchemeWatcher::Start()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    // When the bus is unreachable, m_bus stays the unopened placeholder and the check below logs
    // and returns, leaving m_bDark false.
    if (m_bSessionBus && SessionBusReachable())
        m_bus = QDBusConnection::sessionBus();
    if (!m_bus.isConnected()) {
        ZV_LOG(4, kTag, "No session bus; the desktop's colour scheme is not followed, the look stays light.");
        return;
    }
    // An empty service: naming the portal here would make Qt ask the bus for its owner and wait.
    // The sender is checked in the slot instead.
    m_bus.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
    // GetNameOwner answers with the portal's unique name, the only name a signal's sender carries,
    // which is why a well-known name can not be compared directly.
    QDBusMessage owner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("GetNameOwner"));
    owner << kService;
    // The owner query and the reads share m_nTimeoutMs, so SetTimeout only matters when called
    // before Start.
    auto* ownerCall = new QDBusPendingCallWatcher(m_bus.asyncCall(owner, m_nTimeoutMs), this);
    connect(ownerCall, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QString> reply = *call;
        // Fills the owner only if the read's reply has not already set it.
        if (!reply.isError() && m_strOwner.isEmpty())
            m_strOwner = reply.value();
    });
    // Tries ReadOne first; OnReadDone falls back to Read.
    Read(true);
}

void DesktopSchemeWatcher::Read(bool readOne)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          readOne ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
    message << kNamespace << kKey;
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(message, m_nTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, readOne](QDBusPendingCallWatcher* done) { OnReadDone(done, readOne); });
}

void DesktopSchemeWatcher::OnReadDone(QDBusPendingCallWatcher* call, bool readOne)
{
    // deleteLater rather than delete, because the watcher is still inside its finished emission.
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Portals before version 2 know only Read.
        if (readOne && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            Read(false);
            return;
        }
        ZV_LOG(4, kTag, "The settings portal gave no colour scheme ({}); the look stays light.", reply.errorName());
        return;
    }
    if (m_strOwner.isEmpty())
        m_strOwner = reply.service();
    if (reply.arguments().size() != 1) {
        ZV_LOG(4, kTag, "The settings portal answered {} values for the colour scheme; the look stays light.",
               reply.arguments().size());
        return;
    }
    Take(reply.arguments().constFirst(), "read");
}

void DesktopSchemeWatcher::OnSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    if (nameSpace != kNamespace || key != kKey)
        return;
    // message() is only meaningful while a call is delivered from the bus; a direct call gets an
    // empty sender and is rejected.
    const QString sender = calledFromDBus() ? message().service() : QString();
    if (m_strOwner.isEmpty() || sender != m_strOwner) {
        ZV_LOG(4, kTag, "A colour scheme change from {} is not the portal's; ignored.", sender);
        return;
    }
    Take(value.variant(), "change");
}

void DesktopSchemeWatcher::Take(const QVariant& value, const char* source)
{
    // Read wraps the value in one more variant than ReadOne.
    QVariant inner = value;
    // For example, Read's reply QDBusVariant(QDBusVariant(uint 1)) unwraps twice to uint 1; at
    // most three layers are removed.
    for (int depth = 0; depth < 3 && inner.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    const int type = inner.userType();
    if (type != QMetaType::UInt && type != QMetaType::Int) {
        ZV_LOG(4, kTag, "The portal's colour scheme ({}) is of type {}, not a number; the look stays as it is.", source,
               inner.typeName() ? inner.typeName() : "none");
        return;
    }
    const qlonglong scheme = inner.toLongLong();
    // Only 0, 1 and 2 pass; 0 and 2 both end as light, since only 1 sets m_bDark.
    if (scheme < 0 || scheme > 2) {
        ZV_LOG(4, kTag, "The portal's colour scheme ({}) {} is unknown; the look stays as it is.", source, scheme);
        return;
    }
    // Once set, m_bAnswered is never cleared.
    m_bAnswered = true;
    m_bDark = scheme == 1;
    ZV_LOG(8, kTag, "The desktop's colour scheme ({}) is {}.", source, scheme);
    emit SignalPreference(m_bDark);
}
