#pragma once

#include <QString>
#include <QtPlugin>

class CBrowserViewBase;
class QWidget;

// Entry of the browser plugin ("zvbrowser"), reached through QPluginLoader::instance().
class IBrowserViewFactory
{
public:
    virtual ~IBrowserViewFactory() = default;

    // A new view of class `className` ("CBrowserView"), or null for a class the plugin does not offer.
    // `name` becomes the view's object name when not empty; `zoomFactor` scales the page.
    virtual CBrowserViewBase* CreateBrowserView(QWidget* parent, const QString& name, float zoomFactor,
                                                const QString& className) = 0;
};

#define IBrowserViewFactory_iid "corvane.browser/1.0"
Q_DECLARE_INTERFACE(IBrowserViewFactory, IBrowserViewFactory_iid)
