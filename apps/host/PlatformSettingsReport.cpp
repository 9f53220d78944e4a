#include "PlatformSettingsReport.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {

QByteArray EnvOr(const char* name, const char* unset)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(unset);
}

QByteArray OnOff(Qt::ApplicationAttribute attribute)
{
    return QCoreApplication::testAttribute(attribute) ? "on" : "off";
}

// Whether a GL driver was really loaded, whatever the variables said (Qt links the GL dispatch library
// either way; the driver comes with a GL integration).
bool GlDriverLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    return text.contains("/libGLX_mesa.so") || text.contains("/libEGL_mesa.so") || text.contains("_dri.so")
        || text.contains("/libGLX_nvidia.so");
}

} // namespace

QByteArray PlatformSettingsReport::Line()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return "platform-settings platform=" + QGuiApplication::platformName().toLatin1()
        + " gl-integration=" + EnvOr("QT_XCB_GL_INTEGRATION", "default")
        + " quick-backend=" + EnvOr("QT_QUICK_BACKEND", "default")
        + " high-dpi-scaling=" + OnOff(Qt::AA_EnableHighDpiScaling)
        + " high-dpi-pixmaps=" + OnOff(Qt::AA_UseHighDpiPixmaps)
        + " pixel-ratio=" + QByteArray::number(screen ? screen->devicePixelRatio() : 1.0)
        + " gl-driver=" + (GlDriverLoaded() ? "loaded" : "not-loaded");
}
