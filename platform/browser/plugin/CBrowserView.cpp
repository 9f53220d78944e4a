/*
 * Hosts one web engine view inside the client widget and guards both directions of its web channel
 * by origin. LoadUrl records the address that passed PageOrigin::LoadableUrl as the loaded URL,
 * and OnPagePosted and PostWebMessage compare the page's current URL with it before any text
 * crosses. ApplyLook keeps the page's background and colour-scheme attribute in step with the
 * widget palette, both through a script run at document creation and at once on the page already
 * shown. The inner view is held by a QPointer and deleted by ReleasePage, so the methods that
 * reach it test it first.
 */
#include "CBrowserView.h"

#include "CBrowserBridge.h"
#include "LocalPageSchemeHandler.h"

#include "ui_base/log/LogWrapperManager.h"
#include "zv_browser/PageOrigin.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

const char* const kTag = "CBrowserView";
constexpr float kMinZoom = 0.25f;
constexpr float kMaxZoom = 5.0f;
// Name under which the look script sits in the page's script collection, so that ApplyLook can
// find and replace the earlier copy.
const char* const kLookScript = "corvane-color-scheme";

// Run as the document is made, before its root element exists: the attribute goes on as soon as it does.
QString LookSource(const QString& scheme)
{
    // The scheme goes into a single-quoted JavaScript string through arg; the only caller passes
    // "dark" or "light" from ColorSchemeName.
    return QStringLiteral("(function () {"
                          " function set() {"
                          "  if (!document.documentElement) return false;"
                          "  document.documentElement.setAttribute('data-color-scheme', '%1'); return true;"
                          " }"
                          " if (!set()) {"
                          "  var watch = new MutationObserver(function () { if (set()) watch.disconnect(); });"
                          "  watch.observe(document, { childList: true });"
                          " }"
                          "})();")
        .arg(scheme);
}

} // namespace

// The page is parented to the inner view, so deleting the view in ReleasePage takes the page with
// it.
CBrowserView::CBrowserView(QWebEngineProfile* profile, QWidget* parent, const QString& name, float zoomFactor)
    : CBrowserViewBase(parent)
{
    setObjectName(name.isEmpty() ? QStringLiteral("CBrowserView") : name);
    m_pView = new QWebEngineView(this);
    m_pView->setObjectName(QStringLiteral("BrowserWebView"));
    // Page navigation and "view source" have no place in the client's small pages.
    m_pView->setContextMenuPolicy(Qt::NoContextMenu);
    auto* page = new QWebEnginePage(profile, m_pView);
    m_pView->setPage(page);

    // A factor outside 0.25 to 5 is logged, and the page keeps the engine's default zoom.
    if (zoomFactor >= kMinZoom && zoomFactor <= kMaxZoom) {
        page->setZoomFactor(zoomFactor);
    } else {
        ZV_LOG(4, kTag, "Zoom factor {} out of range, using 1.", zoomFactor);
    }

    // The bridge and the channel are children of this widget, not of the inner view, so they
    // outlive the page; the destructor relies on this.
    m_pBridge = new CBrowserBridge(this);
    m_pChannel = new QWebChannel(this);
    m_pChannel->registerObject(QStringLiteral("corvane"), m_pBridge);
    page->setWebChannel(m_pChannel);

    // Runs after the page exists and before any load, so the look script is already in place for
    // the first document.
    ApplyLook();

    // Page posts go through OnPagePosted and its origin checks; nothing connects the bridge
    // straight to SignalNotifyMessage.
    connect(m_pBridge, &CBrowserBridge::SignalPagePosted, this, &CBrowserView::OnPagePosted);
    connect(page, &QWebEnginePage::loadFinished, this, &CBrowserView::OnLoadFinished);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                ZV_LOG(4, kTag, "Page renderer ended, status {} exit code {}.", status, exitCode);
            });
    // The profile belongs to the application and must outlive every page; a view still open when the
    // application quits gives up its page first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &CBrowserView::ReleasePage);
}

CBrowserView::~CBrowserView()
{
    // The page goes before the channel and the bridge it still refers to.
    ReleasePage();
}

// Deleting through the QPointer also clears it, so later calls see a null view and a second call
// deletes nothing.
void CBrowserView::ReleasePage()
{
    delete m_pView.data();
}

// A rectangle with a negative corner or an empty size is refused, but the URL still loads with the
// old geometry. Example: x=10, y=20, width=300, height=200 fixes the widget at 310x220 and places
// the page at (10,20).
void CBrowserView::LoadUrlInRect(const std::string& url, int x, int y, int width, int height)
{
    if (x < 0 || y < 0 || width <= 0 || height <= 0) {
        ZV_LOG(4, kTag, "Page rectangle {},{} {}x{} refused, keeping the current one.", x, y, width, height);
    } else {
        m_pageRect = QRect(x, y, width, height);
        setFixedSize(x + width, y + height);
        PlaceView();
    }
    LoadUrl(url);
}

void CBrowserView::LoadUrl(const std::string& url)
{
    // A refused address leaves m_loadedUrl unchanged, so the origin checks keep using the previous
    // page's origin.
    const QUrl target = PageOrigin::LoadableUrl(url);
    if (!target.isValid()) {
        // The text is parsed again in strict mode only to report its scheme and validity.
        const QUrl refused(QString::fromLocal8Bit(url.data(), int(url.size())), QUrl::StrictMode);
        // The address may hold tokens: only its scheme is logged.
        ZV_LOG(4, kTag, "Refused to load an address (scheme[{}] valid[{}]).", refused.scheme(), refused.isValid());
        return;
    }
    // Once the view has been released nothing loads, and the loaded URL stays as it was.
    if (!m_pView)
        return;
    // Recorded before loading starts, so messages are judged against this origin from the moment
    // of navigation.
    m_loadedUrl = target;
    ZV_LOG(8, kTag, "Loading a page of {}.", OriginText(target));
    m_pView->load(target);
}

void CBrowserView::PostWebMessage(const QString& message)
{
    // Checks the URL shown now, not the one requested; a page that has moved to another origin
    // gets no message.
    const QUrl current = m_pView ? m_pView->page()->url() : QUrl();
    if (!IsLoadedOrigin(current)) {
        ZV_LOG(4, kTag, "Message to the page dropped: the page shown is of {}, not of the loaded {}.",
               OriginText(current), OriginText(m_loadedUrl));
        return;
    }
    emit m_pBridge->signalMessage(message);
}

bool CBrowserView::IsLoadedOrigin(const QUrl& url) const
{
    // Until a LoadUrl succeeds, the loaded URL is invalid and no page counts as the loaded one.
    return m_loadedUrl.isValid() && SameOrigin(m_loadedUrl, url);
}

bool CBrowserView::SameOrigin(const QUrl& first, const QUrl& second)
{
    return PageOrigin::SameOrigin(first, second);
}

QString CBrowserView::OriginText(const QUrl& url)
{
    return PageOrigin::OriginText(url);
}

void CBrowserView::resizeEvent(QResizeEvent* event)
{
    CBrowserViewBase::resizeEvent(event);
    // Keeps the inner view on the page rectangle, or on the whole widget when no rectangle was
    // given.
    PlaceView();
}

void CBrowserView::changeEvent(QEvent* event)
{
    CBrowserViewBase::changeEvent(event);
    // A new palette may change the window colour, so the look is applied again.
    if (event->type() == QEvent::PaletteChange)
        ApplyLook();
}

QString CBrowserView::ColorSchemeName(const QPalette& palette)
{
    // A window colour with lightness below 128 of 255 counts as dark: a lightness of 40 gives
    // "dark" and 200 gives "light".
    return palette.color(QPalette::Window).lightness() < 128 ? QStringLiteral("dark") : QStringLiteral("light");
}

void CBrowserView::ApplyLook()
{
    if (!m_pView)
        return;
    QWebEnginePage* page = m_pView->page();
    const QString scheme = ColorSchemeName(palette());
    // Before the page paints: no light flash in a dark window, nor the other way round.
    page->setBackgroundColor(palette().color(QPalette::Window));
    QWebEngineScriptCollection& scripts = page->scripts();
    // Every earlier copy is removed by name first, so each palette change leaves exactly one look
    // script.
    for (const QWebEngineScript& old : scripts.findScripts(QLatin1String(kLookScript)))
        scripts.remove(old);
    QWebEngineScript look;
    look.setName(QLatin1String(kLookScript));
    look.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The application world keeps the script apart from the page's own scripts, while the
    // attribute it sets on the shared DOM is still visible to the page.
    look.setWorldId(QWebEngineScript::ApplicationWorld);
    // Only the main frame gets the attribute.
    look.setRunsOnSubFrames(false);
    look.setSourceCode(LookSource(scheme));
    scripts.insert(look);
    // The page already shown changes at once.
    page->runJavaScript(LookSource(scheme), QWebEngineScript::ApplicationWorld);
}

// Two checks in order: the page shown must be of the loaded origin, and PageOrigin::AcceptsMessage
// must then take the text; only after both is SignalNotifyMessage emitted.
void CBrowserView::OnPagePosted(const QString& text)
{
    const QUrl current = m_pView ? m_pView->page()->url() : QUrl();
    if (!IsLoadedOrigin(current)) {
        ZV_LOG(4, kTag, "Page message from {} dropped: the loaded page is of {}.", OriginText(current),
               OriginText(m_loadedUrl));
        return;
    }
    if (!PageOrigin::AcceptsMessage(m_loadedUrl, current, text)) {
        // Only the length is logged, never the text.
        ZV_LOG(4, kTag, "Page message of length {} dropped.", text.size());
        return;
    }
    emit SignalNotifyMessage(text);
}

void CBrowserView::OnLoadFinished(bool bOk)
{
    if (!m_pView)
        return;
    // On failure the requested URL is logged in place of the current one.
    if (bOk)
        ZV_LOG(8, kTag, "Page of {} loaded.", OriginText(m_pView->page()->url()));
    else
        ZV_LOG(4, kTag, "Page of {} failed to load.", OriginText(m_pView->page()->requestedUrl()));
}

void CBrowserView::PlaceView()
{
    if (!m_pView)
        return;
    if (m_pageRect.isValid())
        m_pView->setGeometry(m_pageRect);
    else
        m_pView->setGeometry(rect());
}
