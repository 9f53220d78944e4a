#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The host's settings window. Plugins register their settings objects and page factories here;
// the host reads them when it builds the window.
namespace zv_router {
namespace setting {

using CreateFunction = std::function<QWidget*(QWidget* parent)>;

// Registers a plugin's settings object (a SettingPluginBase of the host); the caller keeps ownership.
// Refuses null and an object registered already.
ZVROUTER_EXPORT bool registerIntoSettingLogic(QObject* settingPlugin);
// Registers the factory of a settings page under its key; a second factory for a key replaces the first.
// Refuses an empty key or an empty factory.
ZVROUTER_EXPORT bool registerCreateFunction(const QString& key, CreateFunction function);

ZVROUTER_EXPORT void gotoSettingPage(const QString& page);
ZVROUTER_EXPORT void closeSettingWindow();

// For the host: what plugins registered. Deleted settings objects drop out of the list.
ZVROUTER_EXPORT QList<QObject*> RegisteredSettingPlugins();
ZVROUTER_EXPORT QStringList CreateFunctionKeys();
// Empty when nothing is registered under `key`.
ZVROUTER_EXPORT CreateFunction GetCreateFunction(const QString& key);
// Forgets every registration (host shut-down, tests).
ZVROUTER_EXPORT void ClearRegistrations();

} // namespace setting
} // namespace zv_router
