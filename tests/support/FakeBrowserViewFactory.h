#pragma once

// While it lives, every browser view the plugin asks for is a FakeBrowserView; the latest one is kept.

#include "FakeBrowserView.h"

#include "zv_router/browser_service.h"

#include <QPointer>

namespace testsupport {

class FakeBrowserViewFactory
{
public:
    FakeBrowserViewFactory()
    {
        zv_router::browser_service::SetViewFactory(
            [this](QWidget* parent, const QString&, float, const QString&) -> CBrowserViewBase* {
                m_view = new FakeBrowserView(parent);
                return m_view;
            });
    }
    ~FakeBrowserViewFactory() { zv_router::browser_service::SetViewFactory({}); }
    FakeBrowserViewFactory(const FakeBrowserViewFactory&) = delete;
    FakeBrowserViewFactory& operator=(const FakeBrowserViewFactory&) = delete;

    FakeBrowserView* View() const { return m_view; }

private:
    QPointer<FakeBrowserView> m_view;
};

} // namespace testsupport
