/*
 * Exports this object's scriptable slots on a D-Bus connection and claims the well-known name,
 * then turns the desktop's Activate and Open calls into SignalActivated emissions, one per link.
 * Register has to succeed before any call can arrive. When another client holds the name, it takes
 * the exported object back off the bus. StartedByBus only reads the environment that the bus sets
 * in a process it launched.
 */
#include "DesktopActivation.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDBusConnectionInterface>

namespace {

constexpr char kTag[] = "DesktopActivation";
// More would be no person's click.
constexpr int kMaxLinksPerCall = 8;

} // namespace

DesktopActivation::DesktopActivation(QObject* parent)
    : QObject(parent)
{
}

bool DesktopActivation::StartedByBus()
{
    // Any non-empty value counts; its content (session or system) is not looked at.
    return !qEnvironmentVariableIsEmpty("DBUS_STARTER_BUS_TYPE");
}

bool DesktopActivation::Register(QDBusConnection bus)
{
    if (!bus.isConnected()) {
        ZV_LOG(4, kTag, "No session bus: links from the desktop come on the command line only.");
        return false;
    }
    // ExportScriptableSlots makes only the Q_SCRIPTABLE slots callable from the bus;
    // SignalActivated and the rest of the object stay unexported.
    if (!bus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportScriptableSlots)) {
        ZV_LOG(4, kTag, "The desktop's calls can not be served: {}.", bus.lastError().message());
        return false;
    }
    // DontQueueService makes the request fail at once instead of waiting in line for a held name,
    // and DontAllowReplacement keeps a later client from taking the name away.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        QLatin1String(kBusName), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // Withdraws the export so the connection does not keep serving the path without owning the
        // name.
        bus.unregisterObject(QLatin1String(kObjectPath));
        ZV_LOG(4, kTag, "The name {} is held by another client; links from the desktop go to that one.", kBusName);
        return false;
    }
    ZV_LOG(8, kTag, "Links from the desktop come over the session bus as {}.", kBusName);
    return true;
}

void DesktopActivation::Activate(const QVariantMap&)
{
    emit SignalActivated(QUrl());
}

void DesktopActivation::Open(const QStringList& uris, const QVariantMap&)
{
    if (uris.isEmpty()) {
        emit SignalActivated(QUrl());
        return;
    }
    // For example, 10 links log once, and links 1 to 8 are emitted in the order sent.
    if (uris.size() > kMaxLinksPerCall)
        ZV_LOG(4, kTag, "The desktop sent {} links at once; the first {} are taken.", uris.size(), kMaxLinksPerCall);
    // The links go the way of any other (SchemeLinkGate and SchemeLinks check and log them).
    for (const QString& uri : uris.mid(0, kMaxLinksPerCall))
        emit SignalActivated(QUrl(uri));
}

void DesktopActivation::ActivateAction(const QString& name, const QVariantList&, const QVariantMap&)
{
    // The name is cut to 64 characters, so an oversized action name cannot swell the log line.
    ZV_LOG(4, kTag, "The desktop asked for action [{}], which the client does not offer.", name.left(64));
}
