// The client's way to the web engine: no Qt::AA_ShareOpenGLContexts and no link to the engine, so no GL
// context exists until the first page is asked for; the page then still renders and takes real input.
// CTest runs it twice: with GL, and as the client runs, without a GL integration and with Qt Quick's
// software renderer (QT_XCB_GL_INTEGRATION=none, QT_QUICK_BACKEND=software), where no context is made.

#include "ui_base/log/LogWrapperManager.h"
#include "zv_browser/CBrowserViewBase.h"
#include "zv_router/StandIns.h"
#include "zv_router/browser_service.h"
#include "zv_router/configure_service.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_router;

class tst_BrowserLazyGl : public QObject
{
    Q_OBJECT
private slots:
    void glContextComesWithTheFirstPage();
};

void tst_BrowserLazyGl::glContextComesWithTheFirstPage()
{
    QStringList lines;
    auto& log = ui_base::log::LogWrapperManager::Instance();
    log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
    log.SetSink([&lines](int, const QString& tag, int, const QString& line) { lines << tag + ": " + line; });
    StandIns::Instance().Reset();

    QVERIFY(!QOpenGLContext::globalShareContext());
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));

    const Result<CBrowserViewBase*> made =
        browser_service::CreateBrowserView(nullptr, QString(), 1.0f, QStringLiteral("CBrowserView"));
    QVERIFY(made.ok() && made.value);
    QScopedPointer<CBrowserViewBase> view(made.value);
    if (qgetenv("QT_QUICK_BACKEND") == "software") {
        QVERIFY(!QOpenGLContext::globalShareContext());
        QVERIFY(lines.contains(QStringLiteral("browser_service: The web engine composites in software.")));
    } else {
        QVERIFY(QOpenGLContext::globalShareContext());
        QVERIFY(QOpenGLContext::globalShareContext()->isValid());
        QVERIFY(lines.contains(QStringLiteral("browser_service: Shared GL context made for the web engine.")));
    }
    QVERIFY(!lines.filter(QStringLiteral("No shared GL context")).size());

    // The check page, worked with the keyboard as a person would: focus the slider, then step it right.
    QWidget* engineView = view->findChild<QWidget*>(QString(), Qt::FindChildrenRecursively);
    while (engineView && !engineView->inherits("QWebEngineView"))
        engineView = engineView->findChild<QWidget*>();
    QVERIFY(engineView);
    QSignalSpy loaded(engineView, SIGNAL(loadFinished(bool)));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.data()));
    const QByteArray url = configure_service::GetHumanMachineVerifyUrl().value.toString().toLocal8Bit();
    view->LoadUrlInRect(url.toStdString(), 0, 0, 304, 490);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
    QVERIFY(loaded.first().first().toBool());

    QSignalSpy messages(view.data(), &CBrowserViewBase::SignalNotifyMessage);
    QWidget* input = engineView->focusProxy() ? engineView->focusProxy() : engineView;
    // The page's bridge comes up after the load; keys before it are answered with "offline" and a reset.
    for (int attempt = 0; attempt < 20 && messages.isEmpty(); ++attempt) {
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Tab);
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(input, Qt::Key_Right);
            QTest::qWait(30);
        }
        QTest::qWait(200);
    }
    QVERIFY(!messages.isEmpty());
    const QJsonObject message = QJsonDocument::fromJson(messages.first().first().toString().toUtf8()).object();
    QCOMPARE(message.value(QStringLiteral("type")).toString(), QStringLiteral("postMessage"));

    // The page rendered something: not one flat colour.
    const QImage shot = view->grab().toImage();
    QVERIFY(!shot.isNull());
    bool bVaried = false;
    const QRgb first = shot.pixel(0, 0);
    for (int y = 0; y < shot.height() && !bVaried; y += 4) {
        for (int x = 0; x < shot.width() && !bVaried; x += 4)
            bVaried = shot.pixel(x, y) != first;
    }
    QVERIFY(bVaried);
    log.SetSink({});
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(local_pages);
    tst_BrowserLazyGl test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browserlazygl.moc"
