#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>

class QDBusPendingCallWatcher;

// The desktop's colour scheme, from the settings portal ("org.freedesktop.appearance" "color-scheme":
// 1 prefers dark, 2 prefers light, 0 no preference), read once and then followed through SettingChanged.
// Everything is asynchronous: the window never waits on the portal. Without a session bus, a portal, or a
// usable answer the preference stays light; a value it does not know keeps the last one.
class DesktopSchemeWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    explicit DesktopSchemeWatcher(QObject* parent = nullptr);
    // On the given bus instead of the session bus (tests).
    DesktopSchemeWatcher(const QDBusConnection& bus, QObject* parent);

    // Asks the portal and starts listening; does nothing the second time.
    void Start();
    void SetTimeout(int ms) { m_nTimeoutMs = ms; }
    bool PrefersDark() const { return m_bDark; }
    // True once the portal gave a usable value.
    bool HasAnswer() const { return m_bAnswered; }

signals:
    // After every usable value from the portal, changed or not.
    void SignalPreference(bool dark);

private slots:
    void OnSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void Read(bool readOne);
    void OnReadDone(QDBusPendingCallWatcher* call, bool readOne);
    void Take(const QVariant& value, const char* source);

    QDBusConnection m_bus;
    bool m_bSessionBus = false;   // connects to the session bus on Start, not before
    bool m_bStarted = false;
    bool m_bDark = false;
    bool m_bAnswered = false;
    QString m_strOwner;   // unique bus name of the portal; signals from any other sender are ignored
    int m_nTimeoutMs = 3000;
};
