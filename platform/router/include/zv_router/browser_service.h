#pragma once

#include "zv_router/Result.h"
#include "zv_router/ZvRouterGlobal.h"

#include <QString>

#include <functional>

class CBrowserViewBase;
class QWidget;

// Embedded web pages. The web engine comes with the browser plugin ("zvbrowser"), loaded on the first
// request, so a client that never shows a page never starts the engine nor its GL context (made on that
// first request unless the application set Qt::AA_ShareOpenGLContexts). GUI thread only.
namespace zv_router {
namespace browser_service {

// A new view (`className` "CBrowserView"); the caller owns it through `parent` or by reparenting it.
// kRouterFailed with a null view when the plugin can not be loaded or offers no such class.
ZVROUTER_EXPORT Result<CBrowserViewBase*> CreateBrowserView(QWidget* parent, QString name, float zoomFactor,
                                                            QString className);

// Plugin file to load: a path, or a name looked up in the library paths (default "zvbrowser"). Takes effect
// only while no plugin is loaded.
ZVROUTER_EXPORT void SetPluginFile(const QString& file);
ZVROUTER_EXPORT bool IsPluginLoaded();

// Makes the views instead of the plugin (tests); an empty factory restores the plugin.
using ViewFactory = std::function<CBrowserViewBase*(QWidget* parent, const QString& name, float zoomFactor,
                                                    const QString& className)>;
ZVROUTER_EXPORT void SetViewFactory(ViewFactory factory);

} // namespace browser_service
} // namespace zv_router
