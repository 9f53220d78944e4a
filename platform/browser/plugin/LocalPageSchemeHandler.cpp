/*
 * Serves the pages of a custom scheme from Qt resources, with one folder per host. RegisterScheme
 * declares the scheme with host syntax, once per process; requestStarted then takes only GET
 * requests, maps the URL through ResourcePath and replies with the opened resource file and a type
 * from ContentType. An empty path from ResourcePath means refusal, and a path that does not open
 * is answered as not found.
 */
#include "LocalPageSchemeHandler.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

const char* const kTag = "LocalPageSchemeHandler";
// Every page served lies under this prefix, followed by the host's folder.
const QString kResourceRoot = QStringLiteral(":/corvane-local/");
// The web channel's script as Qt ships it in its own resources.
const QString kWebChannelScript = QStringLiteral(":/qtwebchannel/qwebchannel.js");

} // namespace

const char* const LocalPageSchemeHandler::kScheme = "corvane-local";

LocalPageSchemeHandler::LocalPageSchemeHandler(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

void LocalPageSchemeHandler::RegisterScheme()
{
    // A static flag turns repeat calls into no-ops, so registration happens only once.
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    QWebEngineUrlScheme scheme(kScheme);
    // A host makes a real origin ("corvane-local://robot-check"), which the view's message check relies on.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // With no default port, origins of this scheme carry no port.
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    // Local: web sites can not pull these pages in; local access: the pages can load their own scripts.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme
                    | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString LocalPageSchemeHandler::ResourcePath(const QUrl& url)
{
    // Hosts are lowercase letters, digits and hyphens and do not start with a hyphen:
    // "robot-check" passes, "Robot" and "-x" do not.
    static const QRegularExpression s_host(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
    // A segment may not start with a dot, which rules out hidden names and "." as a whole segment.
    static const QRegularExpression s_segment(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    if (!url.isValid() || url.scheme() != QLatin1String(kScheme) || !s_host.match(url.host()).hasMatch())
        return {};

    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return kResourceRoot + url.host() + QStringLiteral("/index.html");
    for (const QString& segment : segments) {
        // No "..", no hidden names, nothing that could leave the host's folder.
        if (!s_segment.match(segment).hasMatch() || segment.contains(QStringLiteral("..")))
            return {};
    }
    // Only a top-level "qwebchannel.js" maps to the shared script; the same name deeper in the
    // path is looked up in the host's folder.
    if (segments.size() == 1 && segments.first() == QLatin1String("qwebchannel.js"))
        return kWebChannelScript;
    return kResourceRoot + url.host() + QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

QByteArray LocalPageSchemeHandler::ContentType(const QString& resourcePath)
{
    // Takes the text after the last dot, lowercased; a path with no dot yields the whole path and
    // falls through to octet-stream.
    const QString suffix = resourcePath.section(QLatin1Char('.'), -1).toLower();
    if (suffix == QLatin1String("html"))
        return QByteArrayLiteral("text/html");
    if (suffix == QLatin1String("js"))
        return QByteArrayLiteral("application/javascript");
    if (suffix == QLatin1String("css"))
        return QByteArrayLiteral("text/css");
    if (suffix == QLatin1String("svg"))
        return QByteArrayLiteral("image/svg+xml");
    if (suffix == QLatin1String("png"))
        return QByteArrayLiteral("image/png");
    return QByteArrayLiteral("application/octet-stream");
}

void LocalPageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    // Any method other than GET is refused before the path is even looked at.
    if (job->requestMethod() != QByteArrayLiteral("GET")) {
        ZV_LOG(4, kTag, "Refused {} request for {}.", job->requestMethod(), url.toString(QUrl::RemoveQuery));
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = ResourcePath(url);
    if (path.isEmpty()) {
        ZV_LOG(4, kTag, "Refused address {}.", url.toString(QUrl::RemoveQuery));
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The file is created on the heap because the engine reads it after this returns; if it fails
    // to open, it is deleted here, since no job owns it yet.
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        ZV_LOG(4, kTag, "No local page at {}.", url.toString(QUrl::RemoveQuery));
        delete file;
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The engine reads the file after this returns; it goes when the job does.
    connect(job, &QObject::destroyed, file, &QObject::deleteLater);
    job->reply(ContentType(path), file);
}
