// The real browser plugin under the virtual display: loading on first use, the shipped check page and its
// messages, the page in the client's light or dark look, and what the view refuses.

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorTokens.h"
#include "zv_browser/CBrowserViewBase.h"
#include "zv_router/StandIns.h"
#include "zv_router/browser_service.h"
#include "zv_router/configure_service.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace zv_router;

namespace {

// Drags the check page's slider to the end with pointer events spread over about half a second, the way a
// hand would; answers at once, the drag goes on in the page.
const char* const kDragToEnd = R"JS(
(function () {
  var handle = document.getElementById("handle");
  var track = document.getElementById("track");
  var box = handle.getBoundingClientRect();
  var y = box.top + box.height / 2;
  var x0 = box.left + box.width / 2;
  var x1 = x0 + track.clientWidth;
  function fire(type, x) {
    handle.dispatchEvent(new PointerEvent(type, { bubbles: true, clientX: x, clientY: y, pointerId: 1,
                                                  isPrimary: true, pointerType: "mouse" }));
  }
  fire("pointerdown", x0);
  var step = 0;
  var timer = setInterval(function () {
    step += 1;
    fire("pointermove", x0 + (x1 - x0) * step / 12);
    if (step === 12) {
      clearInterval(timer);
      fire("pointerup", x1);
    }
  }, 40);
  return true;
})();
)JS";

} // namespace

// Each slot gets a fresh view and log. init clears the captured lines and installs the log sink
// before every row. cleanup deletes the view held in m_view and then detaches the sink, so no view
// or sink carries into the next row.
class tst_BrowserView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pluginLoadsOnFirstRequest();
    void checkPageRoundTrip();
    void checkPageFollowsTheLook_data();
    void checkPageFollowsTheLook();
    void foreignOriginMessagesAreDropped();
    void refusedAddresses_data();
    void refusedAddresses();
    void localPagesServeOnlyTheirOwnFiles_data();
    void localPagesServeOnlyTheirOwnFiles();

private:
    CBrowserViewBase* CreateView();
    QWebEngineView* WebView() const;
    QVariant RunJs(const QString& script);
    void LoadAndWait(const std::string& url, bool bExpectOk = true);
    bool Logged(const QString& text) const;

    QScopedPointer<CBrowserViewBase> m_view;
    QStringList m_logLines;
};

void tst_BrowserView::init()
{
    StandIns::Instance().Reset();
    browser_service::SetViewFactory({});
    m_logLines.clear();
    auto& log = ui_base::log::LogWrapperManager::Instance();
    log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
    // The sink captures this test object by pointer, so cleanup must detach it before the object
    // goes away.
    log.SetSink([this](int, const QString& tag, int, const QString& line) {
        m_logLines << tag + QLatin1String(": ") + line;
    });
}

// The view is destroyed before the sink is detached, so lines logged while the view tears down
// still land in m_logLines.
void tst_BrowserView::cleanup()
{
    m_view.reset();
    ui_base::log::LogWrapperManager::Instance().SetSink({});
}

// Returns null instead of failing, so callers wrap the call in QVERIFY. On success m_view takes
// ownership, which deletes any earlier view, and the new view is shown.
CBrowserViewBase* tst_BrowserView::CreateView()
{
    const Result<CBrowserViewBase*> result =
        browser_service::CreateBrowserView(nullptr, QString(), 1.0f, QStringLiteral("CBrowserView"));
    if (!result.ok() || !result.value)
        return nullptr;
    m_view.reset(result.value);
    m_view->show();
    return m_view.data();
}

// findChild searches recursively by default, so the web view is found however deep the plugin
// nests it. The result is null when no view has been made.
QWebEngineView* tst_BrowserView::WebView() const
{
    return m_view ? m_view->findChild<QWebEngineView*>() : nullptr;
}

// runJavaScript answers asynchronously. The callback stores the value and sets bDone, and the
// caller blocks until that happens.
QVariant tst_BrowserView::RunJs(const QString& script)
{
    QVariant result;
    bool bDone = false;
    WebView()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        bDone = true;
    });
    // QTRY_VERIFY expands to a bare return on failure, which a function returning QVariant cannot
    // hold, so it sits in a void lambda. On a timeout the lambda returns, the test is marked
    // failed, and RunJs returns an empty QVariant.
    [&] { QTRY_VERIFY(bDone); }();
    return result;
}

// The spy exists before LoadUrl, so a load that finishes at once is still counted. The method
// waits up to 30 s for one loadFinished, then compares its success flag with bExpectOk. A page the
// view refuses to serve therefore passes when bExpectOk is false.
void tst_BrowserView::LoadAndWait(const std::string& url, bool bExpectOk)
{
    QSignalSpy loaded(WebView(), &QWebEngineView::loadFinished);
    m_view->LoadUrl(url);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
    QCOMPARE(loaded.first().first().toBool(), bExpectOk);
}

// Matches substrings, so callers can pass only the start or the middle of a message.
bool tst_BrowserView::Logged(const QString& text) const
{
    for (const QString& line : m_logLines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void tst_BrowserView::pluginLoadsOnFirstRequest()
{
    // An unknown class name must fail with kRouterFailed and a null value, and must log a line
    // naming the class. The real class afterwards must leave the plugin reported as loaded.
    const Result<CBrowserViewBase*> unknown =
        browser_service::CreateBrowserView(nullptr, QString(), 1.0f, QStringLiteral("NoSuchView"));
    QCOMPARE(unknown.code, kRouterFailed);
    QVERIFY(!unknown.value);
    QVERIFY(Logged(QStringLiteral("No browser view of class NoSuchView.")));

    QVERIFY(CreateView());
    QVERIFY(browser_service::IsPluginLoaded());
    QVERIFY(WebView());
}

void tst_BrowserView::checkPageRoundTrip()
{
    QVERIFY(CreateView());
    QSignalSpy loaded(WebView(), &QWebEngineView::loadFinished);
    const QByteArray url = configure_service::GetHumanMachineVerifyUrl().value.toString().toLocal8Bit();
    // LoadUrlInRect sizes the view to the rectangle at once; the size is checked before the load
    // has finished.
    m_view->LoadUrlInRect(url.toStdString(), 0, 0, 304, 490);
    QCOMPARE(m_view->size(), QSize(304, 490));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
    QVERIFY(loaded.first().first().toBool());
    const QString channelState = QStringLiteral("document.body.dataset.channel || ''");
    // The page sets body's data-channel to "ready" once its bridge is up. The drags below wait for
    // that, for up to 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(RunJs(channelState).toString(), QString("ready"), 10000);
    // The tall layout for the tall rectangle.
    QCOMPARE(RunJs(QStringLiteral("document.body.classList.contains('compact')")).toBool(), false);

    // The spy is made before the first drag, so its count equals the number of messages the view
    // has passed on.
    QSignalSpy messages(m_view.data(), &CBrowserViewBase::SignalNotifyMessage);
    // Each attempt drags the slider and waits until the count equals the attempt number. It then
    // checks the message's sno is that number (1, then 2) and that param.data is non-empty, and
    // replies.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        RunJs(QString::fromUtf8(kDragToEnd));
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), attempt, 10000);
        const QJsonObject message =
            QJsonDocument::fromJson(messages.last().first().toString().toUtf8()).object();
        QCOMPARE(message.value(QStringLiteral("type")).toString(), QStringLiteral("postMessage"));
        QCOMPARE(message.value(QStringLiteral("sno")).toInt(), attempt);
        QVERIFY(!message.value(QStringLiteral("param")).toObject().value(QStringLiteral("data")).toString().isEmpty());

        // The first send fails and the page offers the check again; the second one passes.
        const int result = attempt == 2 ? 1 : 0;
        const QString reply = QStringLiteral("{\"sno\": %1, \"data\": {\"verifyResult\": %2}}");
        // Attempt 1 sends {"sno": 1, "data": {"verifyResult": 0}}, so the status class becomes
        // "error" and the track lacks "passed". Attempt 2 sends verifyResult 1, which gives "ok"
        // and "passed".
        m_view->PostWebMessage(reply.arg(attempt).arg(result));
        const QString expectedClass = result == 1 ? QStringLiteral("ok") : QStringLiteral("error");
        const QString statusClass = QStringLiteral("document.getElementById('status').className");
        QTRY_COMPARE_WITH_TIMEOUT(RunJs(statusClass).toString(), expectedClass, 10000);
        QCOMPARE(RunJs(QStringLiteral("document.getElementById('track').classList.contains('passed')")).toBool(),
                 result == 1);
    }
}

void tst_BrowserView::checkPageFollowsTheLook_data()
{
    QTest::addColumn<int>("scheme");
    // Each row starts the page in one look and then switches to the other, so both directions of
    // the change are covered.
    QTest::newRow("light") << int(ColorTokens::Light);
    QTest::newRow("dark") << int(ColorTokens::Dark);
}

// The check page takes the window's colours, from the start and when the look changes while it is shown,
// and every text on it stays readable (4.5:1) against what lies behind it.
void tst_BrowserView::checkPageFollowsTheLook()
{
    QFETCH(int, scheme);
    const auto look = ColorTokens::Scheme(scheme);
    const auto other = look == ColorTokens::Dark ? ColorTokens::Light : ColorTokens::Dark;
    // The application palette is saved here and set back at the end of the row.
    const QPalette before = QApplication::palette();
    // The palette is set before the view is made, so the page's first render already uses this
    // look.
    QApplication::setPalette(ColorTokens::Palette(look));
    QVERIFY(CreateView());
    LoadAndWait("corvane-local://robot-check/?provider=google");
    const QString name = look == ColorTokens::Dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString attribute = QStringLiteral("document.documentElement.getAttribute('data-color-scheme')");
    QCOMPARE(RunJs(attribute).toString(), name);
    const QColor window = ColorTokens::Color(QStringLiteral("surface"), look);
    // The page background must equal the look's "surface" token, which also serves as the fallback
    // fill when parsing colours below.
    QCOMPARE(WebView()->page()->backgroundColor(), window);

    // Each text's colour, and the fill it sits on (none: the page's background, the window's colour).
    const QString colours = QStringLiteral(R"JS(
(function () {
  var out = {};
  ["title", "hint", "label", "status", "footer"].forEach(function (id) {
    var element = document.getElementById(id);
    var back = id === "label" ? getComputedStyle(document.getElementById("track")).backgroundColor : "";
    out[id] = [getComputedStyle(element).color, back];
  });
  return JSON.stringify(out);
})();
)JS");
    // Removes every character except digits, dots and commas, then reads the first three numbers
    // as RGB. For example, "rgb(32, 33, 36)" becomes "32,33,36" and then QColor(32, 33, 36).
    // "rgba(0, 0, 0, 0)" has four parts ending in 0, so it returns the fallback. An empty string
    // splits into one part and also returns the fallback. Any non-zero alpha is ignored, so the
    // colour is read as opaque.
    const auto parse = [](const QString& css, const QColor& fallback) {
        const QStringList parts = QString(css).remove(QRegularExpression(QStringLiteral("[^0-9.,]"))).split(QLatin1Char(','));
        if (parts.size() < 3 || (parts.size() == 4 && parts.at(3).toDouble() == 0))
            return fallback;
        return QColor(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
    };
    const QJsonObject texts = QJsonDocument::fromJson(RunJs(colours).toString().toUtf8()).object();
    // One entry for each of the five ids the script walks.
    QCOMPARE(texts.size(), 5);
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
        const QJsonArray pair = it.value().toArray();
        // Only "label" carries a fill (the track's background). The other ids pass "" and are
        // measured against the window colour.
        const QColor back = parse(pair.at(1).toString(), window);
        const double ratio = ColorTokens::Contrast(parse(pair.at(0).toString(), window), back);
        // On failure the message names the text and its ratio, e.g. "hint at 3.20:1".
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 at %2:1").arg(it.key()).arg(ratio, 0, 'f', 2)));
    }

    // The look changes while the page is shown.
    QApplication::setPalette(ColorTokens::Palette(other));
    const QString otherName = other == ColorTokens::Dark ? QStringLiteral("dark") : QStringLiteral("light");
    // QTRY_COMPARE is used because the page takes the new look some time after setPalette returns.
    QTRY_COMPARE(RunJs(attribute).toString(), otherName);
    QCOMPARE(WebView()->page()->backgroundColor(), ColorTokens::Color(QStringLiteral("surface"), other));
    QApplication::setPalette(before);
}

void tst_BrowserView::foreignOriginMessagesAreDropped()
{
    QVERIFY(CreateView());
    // Loading the local check page records it as the origin that messages must come from.
    LoadAndWait("corvane-local://robot-check/");

    // Another site replaces the page in the same view and talks to the bridge.
    QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // The resource is the web channel's client script. Opening it checks that it is bundled before
    // it is inlined into the foreign page.
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QString html = QStringLiteral("<html><body><script>%1</script><script>"
                                        "new QWebChannel(qt.webChannelTransport, function (ch) {"
                                        "  ch.objects.corvane.postMessage('{\"type\":\"postMessage\",\"sno\":1,"
                                        "\"param\":{\"data\":\"forged\"}}');"
                                        "});</script></body></html>")
                             .arg(QString::fromUtf8(script.readAll()));
    QSignalSpy messages(m_view.data(), &CBrowserViewBase::SignalNotifyMessage);
    // setHtml with another site's base URL replaces the page in the same view. The forged message
    // therefore reaches the bridge from an origin that differs from the loaded local page.
    WebView()->setHtml(html, QUrl(QStringLiteral("https://foreign.example/")));
    // First wait for the view to log that a page message arrived. Then expect the line saying it
    // was dropped, naming the loaded origin, and no SignalNotifyMessage.
    QTRY_VERIFY_WITH_TIMEOUT(Logged(QStringLiteral("Page message from ")), 30000);
    QVERIFY(Logged(QStringLiteral("dropped: the loaded page is of corvane-local://robot-check.")));
    QCOMPARE(messages.count(), 0);

    // A reply towards the page is also dropped while the foreign page is shown. The log is checked
    // without waiting, so PostWebMessage must log the drop before returning.
    m_view->PostWebMessage(QStringLiteral("{\"sno\": 1, \"data\": {\"verifyResult\": 1}}"));
    QVERIFY(Logged(QStringLiteral("Message to the page dropped")));
}

void tst_BrowserView::refusedAddresses_data()
{
    // Each row gives an address the view must refuse and a piece of the log line that names the
    // reason.
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("file scheme") << QByteArray("file:///etc/passwd") << QStringLiteral("scheme[file]");
    QTest::newRow("not a URL") << QByteArray("https://exa mple.com/") << QStringLiteral("valid[false]");
    QTest::newRow("no host") << QByteArray("corvane-local:robot-check") << QStringLiteral("Refused to load");
}

void tst_BrowserView::refusedAddresses()
{
    QFETCH(QByteArray, url);
    QFETCH(QString, logLine);
    QVERIFY(CreateView());
    QSignalSpy started(WebView(), &QWebEngineView::loadStarted);
    // The log is checked right after LoadUrl, so the refusal must be logged synchronously. The 200
    // ms wait then gives an asynchronously started load time to show up before loadStarted is
    // counted as zero.
    m_view->LoadUrl(url.toStdString());
    QVERIFY(Logged(logLine));
    QTest::qWait(200);
    QCOMPARE(started.count(), 0);
}

void tst_BrowserView::localPagesServeOnlyTheirOwnFiles_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<bool>("bServed");
    QTest::addColumn<QString>("logLine");
    // bServed is the loadFinished flag LoadAndWait expects. An empty logLine skips the log check.
    QTest::newRow("the check page") << QByteArray("corvane-local://robot-check/?provider=ali") << true << QString();
    QTest::newRow("its channel script") << QByteArray("corvane-local://robot-check/qwebchannel.js") << true
                                        << QString();
    QTest::newRow("unknown page") << QByteArray("corvane-local://no-such-page/") << false
                                  << QStringLiteral("No local page at corvane-local://no-such-page/.");
    QTest::newRow("unknown file") << QByteArray("corvane-local://robot-check/secret.txt") << false
                                  << QStringLiteral("No local page at");
    // The percent escapes spell "../../", reaching for a file outside the page's folder. The
    // address must fail to load and log "Refused address".
    QTest::newRow("escaped way out") << QByteArray("corvane-local://robot-check/%2E%2E%2F%2E%2E%2Fi18n%2Faccount_en.qm")
                                     << false << QStringLiteral("Refused address");
}

void tst_BrowserView::localPagesServeOnlyTheirOwnFiles()
{
    QFETCH(QByteArray, url);
    QFETCH(bool, bServed);
    QFETCH(QString, logLine);
    QVERIFY(CreateView());
    LoadAndWait(url.toStdString(), bServed);
    if (!logLine.isEmpty())
        QVERIFY2(Logged(logLine), qPrintable(m_logLines.join(QLatin1Char('\n'))));
}

int main(int argc, char* argv[])
{
    // The web engine shares GL contexts with the widgets; this must precede the application object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The check page ships inside the SDK library; the client has it loaded for its local service, this test
    // ties it in here.
    Q_INIT_RESOURCE(local_pages);
    tst_BrowserView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browserview.moc"
