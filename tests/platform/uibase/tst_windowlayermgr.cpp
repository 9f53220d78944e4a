// Bringing a window to the front, as a second start does when it hands a link over: the window comes back
// as it was before it went to the task bar, above the other windows of its layer. On Wayland, where a window
// cannot activate itself, it asks for attention instead and the log says so.

#include "LogCapture.h"

#include "ui_base/window/WindowLayerMgr.h"

#include <QGuiApplication>
#include <QtTest>

class tst_WindowLayerMgr : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { WindowLayerMgr::GetInstance()->Clear(); }

    void foregroundBringsTheWindowBackAsItWas_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }

    void foregroundBringsTheWindowBackAsItWas()
    {
        QFETCH(bool, maximized);
        testsupport::LogCapture log;
        QWidget other;
        QWidget window;
        window.resize(300, 200);
        other.resize(300, 200);
        if (maximized)
            window.showMaximized();
        else
            window.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowLayerMgr::GetInstance()->AddWindow(&window);
        WindowLayerMgr::GetInstance()->AddWindow(&other);
        window.showMinimized();
        QTRY_VERIFY(window.windowState() & Qt::WindowMinimized);

        WindowLayerMgr::SetForegroundWidget(&window);
        QVERIFY(window.isVisible());
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));
        QCOMPARE(bool(window.windowState() & Qt::WindowMaximized), maximized);
        QCOMPARE(WindowLayerMgr::GetInstance()->TopMostWindow(), &window);

        const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        const QStringList attention = log.Lines().filter(QStringLiteral("lets no window activate itself"));
        QCOMPARE(attention.size(), wayland ? 1 : 0);
    }
};

QTEST_MAIN(tst_WindowLayerMgr)
#include "tst_windowlayermgr.moc"
