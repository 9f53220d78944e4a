#pragma once

#include "zv_browser/IBrowserViewFactory.h"

#include <QObject>
#include <QPointer>

class QWebEngineProfile;

// Entry of the browser plugin. Loading the plugin is the moment the web engine enters the process, so the
// engine's process-wide settings are made here, before the first view exists.
class BrowserViewFactory : public QObject, public IBrowserViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IBrowserViewFactory_iid FILE "zvbrowser.json")
    Q_INTERFACES(IBrowserViewFactory)
public:
    BrowserViewFactory();

    CBrowserViewBase* CreateBrowserView(QWidget* parent, const QString& name, float zoomFactor,
                                        const QString& className) override;

private:
    QWebEngineProfile* Profile();

    QPointer<QWebEngineProfile> m_pProfile;
};
