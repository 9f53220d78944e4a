#pragma once

#include "zv_browser/ZvBrowserGlobal.h"

#include <QString>
#include <QWidget>

#include <string>

// An embedded web page as the plugins see it. The engine behind it lives in the browser plugin, which the
// router loads on the first request, so including this header pulls no web engine into a library.
//
// The page talks back through the bridge object "corvane" of its web channel:
//   new QWebChannel(qt.webChannelTransport, ch => ch.objects.corvane.postMessage(text));
// and hears the client on the same object: ch.objects.corvane.signalMessage.connect(text => ...).
// Only messages from a page of the loaded URL's origin reach SignalNotifyMessage.
//
// GUI thread only.
class ZVBROWSERBASE_EXPORT CBrowserViewBase : public QWidget
{
    Q_OBJECT
public:
    explicit CBrowserViewBase(QWidget* parent = nullptr);
    ~CBrowserViewBase() override;

    // Loads `url` (8-bit text) into a page of width x height placed at (x, y); the view takes the fixed size
    // that holds it. A malformed URL or one of a refused scheme is logged and loads nothing.
    virtual void LoadUrlInRect(const std::string& url, int x, int y, int width, int height) = 0;
    // Loads `url` keeping the current geometry.
    virtual void LoadUrl(const std::string& url) = 0;
    // Hands a text to the page (its "signalMessage" handlers); dropped while no page listens.
    virtual void PostWebMessage(const QString& message) = 0;

signals:
    // A text the loaded page posted.
    void SignalNotifyMessage(QString message);
};
