#pragma once

#include "zv_browser/CBrowserViewBase.h"

#include <QPointer>
#include <QRect>
#include <QUrl>

class CBrowserBridge;
class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

// The web engine behind CBrowserViewBase: one QWebEngineView whose page carries a web channel with the
// "corvane" bridge. Page messages count only while the page shown has the origin of the URL the client
// loaded; the client's messages likewise reach only such a page. The page learns the client's look: its
// background is the window's colour and its root element carries data-color-scheme "light" or "dark",
// from the first paint on and again whenever the look changes.
class CBrowserView : public CBrowserViewBase
{
    Q_OBJECT
public:
    CBrowserView(QWebEngineProfile* profile, QWidget* parent, const QString& name, float zoomFactor);
    ~CBrowserView() override;

    void LoadUrlInRect(const std::string& url, int x, int y, int width, int height) override;
    void LoadUrl(const std::string& url) override;
    void PostWebMessage(const QString& message) override;

    // The URL last handed to LoadUrl*, and whether `url` shares its origin.
    QUrl LoadedUrl() const { return m_loadedUrl; }
    bool IsLoadedOrigin(const QUrl& url) const;
    static bool SameOrigin(const QUrl& first, const QUrl& second);
    static QString OriginText(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnPagePosted(const QString& text);
    void OnLoadFinished(bool bOk);
    void PlaceView();
    void ReleasePage();
    // Tells the page the look of the window colour: its background, and "dark" or "light" on its root.
    void ApplyLook();
    static QString ColorSchemeName(const QPalette& palette);

    QPointer<QWebEngineView> m_pView;
    QWebChannel* m_pChannel = nullptr;
    CBrowserBridge* m_pBridge = nullptr;
    QUrl m_loadedUrl;
    QRect m_pageRect;
};
