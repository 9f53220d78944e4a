#include "BrowserViewFactory.h"

#include "CBrowserView.h"
#include "LocalPageSchemeHandler.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWebEngineProfile>

#include <unistd.h>

namespace {
const char* const kTag = "BrowserViewFactory";
}

BrowserViewFactory::BrowserViewFactory()
{
    // The engine's renderer refuses to start as root with its sandbox on.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        ZV_LOG(4, kTag, "Running as root: the web engine sandbox is turned off.");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    if (!QOpenGLContext::globalShareContext() && qgetenv("QT_QUICK_BACKEND") != "software")
        ZV_LOG(4, kTag, "No shared GL context; web pages may not render.");
    LocalPageSchemeHandler::RegisterScheme();
}

CBrowserViewBase* BrowserViewFactory::CreateBrowserView(QWidget* parent, const QString& name, float zoomFactor,
                                                        const QString& className)
{
    if (className != QLatin1String("CBrowserView")) {
        ZV_LOG(4, kTag, "No browser view of class {}.", className);
        return nullptr;
    }
    return new CBrowserView(Profile(), parent, name, zoomFactor);
}

QWebEngineProfile* BrowserViewFactory::Profile()
{
    if (!m_pProfile) {
        // Off the record: the check pages leave no cookies or cache on disk. The application owns it so
        // that it goes before the engine shuts down.
        m_pProfile = new QWebEngineProfile(QCoreApplication::instance());
        m_pProfile->installUrlSchemeHandler(LocalPageSchemeHandler::kScheme,
                                            new LocalPageSchemeHandler(m_pProfile));
        ZV_LOG(8, kTag, "Browser profile ready.");
    }
    return m_pProfile;
}
