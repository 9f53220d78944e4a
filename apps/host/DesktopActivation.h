#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

// The desktop starts the client through D-Bus activation (its desktop entry is DBusActivatable): a link a
// person opens comes in the call (org.freedesktop.Application.Open), never on a command line, where other
// users could read it for as long as the process lives. The bus starts the client when no client holds the
// name and hands the call to the one that does; the session bus only lets this user's programs call it.
class DesktopActivation : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static constexpr char kBusName[] = "example.corvane.client";
    static constexpr char kObjectPath[] = "/example/corvane/client";

    explicit DesktopActivation(QObject* parent = nullptr);

    // The bus started this process for a call, which waits until the name is taken.
    static bool StartedByBus();
    // Serves the calls on `bus` and takes the name; false (logged) when the bus is not there or another
    // client holds the name.
    bool Register(QDBusConnection bus);

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    Q_SCRIPTABLE void ActivateAction(const QString& name, const QVariantList& parameter,
                                     const QVariantMap& platformData);

signals:
    // As ClientInstance's: the window is asked for, with a link or without (empty).
    void SignalActivated(const QUrl& link);
};
