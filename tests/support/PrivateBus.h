#pragma once

// A session bus of the test's own (tests/support/test-session-bus.conf): nothing installed on the machine is
// activated on it, so a fake service is the only one that can answer. Header-only, for tests of any layer.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class PrivateBus
{
public:
    PrivateBus() = default;
    ~PrivateBus() { Stop(); }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts the daemon; on failure `error` says why and the address stays empty.
    bool Start(QString* error)
    {
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--config-file=" CORVANE_TEST_BUS_CONFIG), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(10000)) {
            *error = QStringLiteral("dbus-daemon could not be started: %1").arg(m_daemon.errorString());
            return false;
        }
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        m_strAddress = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_strAddress.isEmpty()) {
            *error = QStringLiteral("dbus-daemon printed no address: %1")
                         .arg(QString::fromUtf8(m_daemon.readAllStandardError()));
            return false;
        }
        return true;
    }

    void Stop()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(1000);
    }

    QString Address() const { return m_strAddress; }

    // What answers on `bus` beside the bus itself and `own` (the test's connections' unique names are
    // left out): services that could stand in for a test's fakes. Empty on a bus of the test's own.
    static QStringList Strangers(const QDBusConnection& bus, const QStringList& own = QStringList())
    {
        QStringList names = bus.interface()->registeredServiceNames().value();
        names += bus.interface()->activatableServiceNames().value();
        QStringList out;
        for (const QString& name : qAsConst(names)) {
            if (name.startsWith(QLatin1Char(':')) || name == QLatin1String("org.freedesktop.DBus") || own.contains(name)
                || out.contains(name))
                continue;
            out << name;
        }
        return out;
    }

    // Takes `name` for `bus`; when another connection holds it, `error` names the owner, which would answer
    // in the test's place.
    static bool Own(QDBusConnection& bus, const QString& name, QString* error)
    {
        if (bus.registerService(name))
            return true;
        const QString owner = bus.interface()->serviceOwner(name).value();
        *error = QStringLiteral("%1 is taken on the test bus by %2 (%3): a service answers in the fake's place")
                     .arg(name, owner.isEmpty() ? QStringLiteral("nobody") : owner, bus.lastError().message());
        return false;
    }

private:
    QProcess m_daemon;
    QString m_strAddress;
};

} // namespace testsupport
