/*
 * Keeps two registries for the settings window: the setting plugins and a map of creation
 * functions by key. Plugins are held as QPointers, so a deleted plugin's entry turns null and is
 * pruned before each lookup. Registration checks its input and logs each refusal. Page navigation
 * opens the settings window, or only sends the notice when a handler claims it, and
 * ClearRegistrations closes the window and empties both registries.
 */
#include "zv_router/setting.h"

#include "SettingWindow.h"
#include "StandInAnswer.h"

#include "host/SettingPluginBase.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QMap>
#include <QPointer>

#include <algorithm>

namespace zv_router {
namespace setting {

namespace {
const QString kService = QStringLiteral("setting");

QList<QPointer<QObject>>& SettingPlugins()
{
    // Function-local statics are built on first use, so a registration made during another static
    // initializer does not depend on initialization order.
    static QList<QPointer<QObject>> s_plugins;
    return s_plugins;
}

QMap<QString, CreateFunction>& CreateFunctions()
{
    static QMap<QString, CreateFunction> s_functions;
    return s_functions;
}

void DropDeletedPlugins()
{
    QList<QPointer<QObject>>& plugins = SettingPlugins();
    plugins.erase(std::remove_if(plugins.begin(), plugins.end(), [](const QPointer<QObject>& p) { return p.isNull(); }),
                  plugins.end());
}
} // namespace

bool registerIntoSettingLogic(QObject* settingPlugin)
{
    if (!settingPlugin) {
        ZV_LOG(4, "setting", "registerIntoSettingLogic refused a null plugin!");
        return false;
    }
    // Pruning first keeps the list from growing with the null entries that deleted plugins leave
    // behind.
    DropDeletedPlugins();
    if (SettingPlugins().contains(settingPlugin)) {
        ZV_LOG(4, "setting", "registerIntoSettingLogic: {} is registered already!",
               QString::fromLatin1(settingPlugin->metaObject()->className()));
        return false;
    }
    SettingPlugins().append(settingPlugin);
    // The items are asked for once, when the plugin joins the settings window.
    if (auto* plugin = qobject_cast<SettingPluginBase*>(settingPlugin))
        plugin->InitSettingItems();
    ZV_LOG(8, "setting", "registerIntoSettingLogic: {}.", QString::fromLatin1(settingPlugin->metaObject()->className()));
    return true;
}

bool registerCreateFunction(const QString& key, CreateFunction function)
{
    if (key.isEmpty() || !function) {
        ZV_LOG(4, "setting", "registerCreateFunction refused key[{}] with {} factory!", key,
               function ? "a" : "no");
        return false;
    }
    // A second factory for the same key replaces the first after a warning, and the call still
    // succeeds.
    if (CreateFunctions().contains(key))
        ZV_LOG(4, "setting", "registerCreateFunction replaces the factory of {}.", key);
    CreateFunctions().insert(key, std::move(function));
    return true;
}

void gotoSettingPage(const QString& page)
{
    // Both branches send the same notice; only the absence of a handler for
    // "setting.gotoSettingPage" opens the window.
    if (StandIns::Instance().HasHandler(kService + QStringLiteral(".gotoSettingPage"))) {
        detail::Notify(kService, QStringLiteral("gotoSettingPage"), {page});
        return;
    }
    detail::Notify(kService, QStringLiteral("gotoSettingPage"), {page});
    SettingWindow::Open(page);
}

void closeSettingWindow()
{
    detail::Notify(kService, QStringLiteral("closeSettingWindow"));
    SettingWindow::CloseCurrent();
}

QList<QObject*> RegisteredSettingPlugins()
{
    DropDeletedPlugins();
    QList<QObject*> plugins;
    for (const QPointer<QObject>& plugin : SettingPlugins())
        plugins.append(plugin.data());
    return plugins;
}

QStringList CreateFunctionKeys()
{
    return CreateFunctions().keys();
}

CreateFunction GetCreateFunction(const QString& key)
{
    // An unknown key gives a default-constructed, empty function.
    return CreateFunctions().value(key);
}

void ClearRegistrations()
{
    SettingWindow::CloseCurrent();
    SettingPlugins().clear();
    CreateFunctions().clear();
}

} // namespace setting
} // namespace zv_router
