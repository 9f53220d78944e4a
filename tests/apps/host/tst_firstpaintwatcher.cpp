// The first paint of a window told once, after the paint and never inside it, or the fallback when no paint
// comes in time.

#include "FirstPaintWatcher.h"

#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Checks that FirstPaintWatcher reports a window's first paint exactly once per data row, and
// never when the window is neither shown nor given a fallback. Each row sets when the window is
// shown and the fallback interval. The slot records the reported value and whether the widget was
// inside its paint event at that moment. After the expected report, a forced repaint and a wait
// past any fallback must add no further report, and IsDone must be true only when a report came.
class tst_FirstPaintWatcher : public QObject
{
    Q_OBJECT

private slots:
    void toldOnce_data()
    {
        QTest::addColumn<int>("showAfterMs");     // -1: never shown
        QTest::addColumn<int>("fallbackMs");      // 0: none
        QTest::addColumn<int>("told");
        QTest::addColumn<bool>("painted");

        QTest::newRow("shown") << 0 << 0 << 1 << true;
        QTest::newRow("shown, fallback not needed") << 0 << 5000 << 1 << true;
        QTest::newRow("never shown, fallback") << -1 << 100 << 1 << false;
        QTest::newRow("shown after the fallback") << 300 << 100 << 1 << false;
        QTest::newRow("never shown, no fallback") << -1 << 0 << 0 << false;
    }

    void toldOnce()
    {
        QFETCH(int, showAfterMs);
        QFETCH(int, fallbackMs);
        QFETCH(int, told);
        QFETCH(bool, painted);

        QWidget window;
        window.resize(200, 120);
        FirstPaintWatcher watcher(&window, fallbackMs);
        QList<bool> inPaint;
        QList<bool> results;
        connect(&watcher, &FirstPaintWatcher::SignalFirstPaint, this, [&](bool wasPainted) {
            results << wasPainted;
            // WA_WState_InPaintEvent is set only while paintEvent runs, so recording it shows
            // whether the report was delivered from inside the paint.
            inPaint << window.testAttribute(Qt::WA_WState_InPaintEvent);
        });
        if (showAfterMs == 0)
            window.show();
        else if (showAfterMs > 0)
            QTimer::singleShot(showAfterMs, &window, [&window]() { window.show(); });
        if (showAfterMs >= 0) {
            QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 10000);
            QVERIFY(QTest::qWaitForWindowExposed(&window, 10000));
        }
        if (told > 0)
            QTRY_COMPARE_WITH_TIMEOUT(results.size(), told, 10000);
        // Repaints and the fallback's time tell nothing more.
        window.update();
        // The wait always outlasts the fallback, for example 5200 ms for a 5000 ms fallback and
        // 300 ms when there is none, so a second report would have had time to arrive.
        QTest::qWait(qMax(fallbackMs, 100) + 200);
        QCOMPARE(results.size(), told);
        QCOMPARE(watcher.IsDone(), told > 0);
        if (told > 0) {
            QCOMPARE(results.first(), painted);
            QCOMPARE(inPaint.first(), false);
        }
    }
};

QTEST_MAIN(tst_FirstPaintWatcher)
#include "tst_firstpaintwatcher.moc"
