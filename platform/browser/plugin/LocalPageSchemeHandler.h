#pragma once

#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

class QUrl;
class QWebEngineUrlRequestJob;

// Serves the pages that ship inside the client ("corvane-local://robot-check/") from Qt resources, so they
// work without a network. The host names a folder ":/corvane-local/<host>/" whose "index.html" is the page;
// "qwebchannel.js" is the web channel's own script under every host. Everything else is refused.
class LocalPageSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    static const char* const kScheme;

    explicit LocalPageSchemeHandler(QObject* parent = nullptr);

    // Must run before the first web engine profile exists; later calls do nothing.
    static void RegisterScheme();
    // The resource behind `url`, or an empty text when the address is refused.
    static QString ResourcePath(const QUrl& url);
    static QByteArray ContentType(const QString& resourcePath);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
};
