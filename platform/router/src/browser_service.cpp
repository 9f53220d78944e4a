#include "zv_router/browser_service.h"

#include "ui_base/log/LogWrapperManager.h"
#include "zv_browser/CBrowserViewBase.h"
#include "zv_browser/IBrowserViewFactory.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPluginLoader>

// QtGui's own setter of the context that QGuiApplication creates at start under
// Qt::AA_ShareOpenGLContexts; exported for the web engine, which uses it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace zv_router {
namespace browser_service {

namespace {

const char* const kTag = "browser_service";

struct State
{
    QString pluginFile = QStringLiteral("zvbrowser");
    QPluginLoader* loader = nullptr;
    IBrowserViewFactory* plugin = nullptr;
    ViewFactory factory;
};

State& S()
{
    static State s_state;
    return s_state;
}

// The web engine renders through a GL context shared with the widgets, unless Qt Quick renders in
// software. Making it costs the GL driver's start-up and memory, so it is made here, before the engine
// loads, rather than by the application at start; an application that set Qt::AA_ShareOpenGLContexts
// already has one.
void EnsureSharedGlContext()
{
    if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // With Qt Quick's software renderer the engine composites in software and needs no context.
    if (qgetenv("QT_QUICK_BACKEND") == "software") {
        ZV_LOG(8, kTag, "The web engine composites in software.");
        return;
    }
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        ZV_LOG(4, kTag, "No shared GL context; web pages may not render.");
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
    // The application deletes it after the engine has shut down; nothing may see it dangle.
    QObject::connect(context, &QObject::destroyed, []() { qt_gl_set_global_share_context(nullptr); });
    ZV_LOG(8, kTag, "Shared GL context made for the web engine.");
}

IBrowserViewFactory* Plugin()
{
    State& state = S();
    if (state.plugin)
        return state.plugin;
    EnsureSharedGlContext();
    if (!state.loader)
        state.loader = new QPluginLoader(state.pluginFile);
    QObject* instance = state.loader->instance();
    state.plugin = qobject_cast<IBrowserViewFactory*>(instance);
    if (!state.plugin) {
        ZV_LOG(4, kTag, "Browser plugin {} not loaded: {}.", state.pluginFile,
               instance ? QStringLiteral("it is no browser plugin") : state.loader->errorString());
        // A later request tries again, maybe with another file.
        delete state.loader;
        state.loader = nullptr;
        return nullptr;
    }
    ZV_LOG(8, kTag, "Browser plugin loaded from {}.", state.loader->fileName());
    return state.plugin;
}

} // namespace

Result<CBrowserViewBase*> CreateBrowserView(QWidget* parent, QString name, float zoomFactor, QString className)
{
    Result<CBrowserViewBase*> result;
    if (S().factory) {
        result.value = S().factory(parent, name, zoomFactor, className);
    } else if (IBrowserViewFactory* plugin = Plugin()) {
        result.value = plugin->CreateBrowserView(parent, name, zoomFactor, className);
    }
    if (!result.value) {
        ZV_LOG(4, kTag, "CreateBrowserView failed for class {}.", className);
        result.code = kRouterFailed;
    }
    return result;
}

void SetPluginFile(const QString& file)
{
    if (S().plugin) {
        ZV_LOG(4, kTag, "Browser plugin already loaded; {} not used.", file);
        return;
    }
    S().pluginFile = file;
}

bool IsPluginLoaded()
{
    return S().plugin != nullptr;
}

void SetViewFactory(ViewFactory factory)
{
    S().factory = std::move(factory);
}

} // namespace browser_service
} // namespace zv_router
