#pragma once

#include "zv_browser/CBrowserViewBase.h"

#include <QList>
#include <QRect>
#include <QStringList>

#include <string>

// A browser view without a web engine: records what the dialog loads and posts, and lets a test speak as
// the page.
class FakeBrowserView : public CBrowserViewBase
{
    Q_OBJECT
public:
    struct Load
    {
        std::string url;
        QRect rect;     // invalid for a load without a rectangle
    };

    using CBrowserViewBase::CBrowserViewBase;

    void LoadUrlInRect(const std::string& url, int x, int y, int width, int height) override
    {
        loads.append({url, QRect(x, y, width, height)});
        setFixedSize(x + width, y + height);
    }
    void LoadUrl(const std::string& url) override { loads.append({url, QRect()}); }
    void PostWebMessage(const QString& message) override { posted.append(message); }

    void PageSays(const QString& text) { emit SignalNotifyMessage(text); }

    QList<Load> loads;
    QStringList posted;
};
