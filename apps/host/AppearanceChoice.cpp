/*
 * Reads and writes the appearance choice through PublicEnv and pushes the matching light or dark
 * tokens into ColorScheme. The constructor reapplies whenever PublicEnv reports the key changed.
 * Under "system", it also reapplies whenever the desktop watcher reports a preference. Apply
 * starts that watcher only after FollowAfterFirstPaint has seen the window's first paint.
 */
#include "AppearanceChoice.h"

#include "DesktopSchemeWatcher.h"
#include "FirstPaintWatcher.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"

namespace {
constexpr char kTag[] = "AppearanceChoice";
}

const QString& AppearanceChoice::Key()
{
    static const QString key = QStringLiteral("host.appearance");
    return key;
}

// A missing value counts as "system". Any other unknown text is logged, cut to 32 characters, and
// also treated as "system".
AppearanceChoice::Mode AppearanceChoice::Stored(const PublicEnv& env)
{
    const QString value = env.GetString(Key(), QStringLiteral("system"));
    if (value == QLatin1String("light"))
        return Light;
    if (value == QLatin1String("dark"))
        return Dark;
    if (value != QLatin1String("system"))
        ZV_LOG(4, kTag, "The stored appearance [{}] is unknown; the desktop's is followed.", value.left(32));
    return System;
}

void AppearanceChoice::Store(PublicEnv* env, Mode mode)
{
    env->SetValue(Key(), mode == Light ? QStringLiteral("light") : mode == Dark ? QStringLiteral("dark") : QStringLiteral("system"));
}

AppearanceChoice::AppearanceChoice(PublicEnv* env, DesktopSchemeWatcher* watcher, QObject* parent)
    : QObject(parent), m_pEnv(env), m_pWatcher(watcher)
{
    connect(m_pEnv, &PublicEnv::SignalValueChanged, this, [this](const QString& key) {
        if (key == Key())
            Apply();
    });
    if (m_pWatcher) {
        connect(m_pWatcher, &DesktopSchemeWatcher::SignalPreference, this, [this](bool dark) {
            if (Stored(*m_pEnv) == System)
                ColorScheme::Instance()->Set(dark ? ColorTokens::Dark : ColorTokens::Light);
        });
    }
}

void AppearanceChoice::Apply()
{
    const Mode mode = Stored(*m_pEnv);
    if (mode != System) {
        ColorScheme::Instance()->Set(mode == Dark ? ColorTokens::Dark : ColorTokens::Light);
        return;
    }
    // If there is no watcher, "system" falls back to light. The same happens once the watcher is
    // destroyed, since the QPointer then reads null.
    if (!m_pWatcher) {
        ColorScheme::Instance()->Set(ColorTokens::Light);
        return;
    }
    if (m_bMayFollow)
        m_pWatcher->Start();
    ColorScheme::Instance()->Set(m_pWatcher->PrefersDark() ? ColorTokens::Dark : ColorTokens::Light);
}

void AppearanceChoice::FollowAfterFirstPaint(QWidget* window)
{
    auto* watcher = new FirstPaintWatcher(window, 0, this);
    // The paint watcher is used once: it is deleted on its first signal. From then on, Apply may
    // start the desktop watcher.
    connect(watcher, &FirstPaintWatcher::SignalFirstPaint, this, [this, watcher]() {
        watcher->deleteLater();
        m_bMayFollow = true;
        Apply();
    });
}
