#pragma once

#include <QObject>
#include <QPointer>

class DesktopSchemeWatcher;
class QWidget;
class PublicEnv;

// The look the person chose in the settings window ("host.appearance": "system", "light" or "dark"),
// applied to ColorScheme at once and whenever the choice or, under "system", the desktop changes.
class AppearanceChoice : public QObject
{
    Q_OBJECT
public:
    enum Mode { System, Light, Dark };

    static const QString& Key();
    static Mode Stored(const PublicEnv& env);
    static void Store(PublicEnv* env, Mode mode);

    // `watcher` may be null (no desktop to follow); it is started the first time "system" needs it.
    AppearanceChoice(PublicEnv* env, DesktopSchemeWatcher* watcher, QObject* parent = nullptr);

    // Applies the stored choice; under "system" the look is light until the desktop answers, and the
    // desktop is asked only once FollowAfterFirstPaint let it.
    void Apply();
    // Connecting to the bus waits on it for a moment: the desktop is followed from `window`'s first paint on.
    void FollowAfterFirstPaint(QWidget* window);

private:
    bool m_bMayFollow = false;
    PublicEnv* m_pEnv;
    QPointer<DesktopSchemeWatcher> m_pWatcher;
};
