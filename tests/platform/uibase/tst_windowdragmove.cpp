// Dragging a frameless window by a drag area, a title bar or a dialog's box: the window system is asked to
// move the window once the pointer has gone the start-drag distance; where it refuses (X11 without a window
// manager, a compositor without the move request), the window follows the pointer, with one log line.

#include "LogCapture.h"

#include "ui_base/dialog/CommonWindow.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvDragWidget.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/SystemWindowMove.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// EmbeddedTitleBar: the bar's target is a page that a host shows inside its own window.
enum class Kind
{
    DragArea,
    TitleBar,
    EmbeddedTitleBar,
    DialogBox
};

// A shown frameless window and the widget of it that drags.
struct Dragged
{
    std::unique_ptr<QWidget> window;
    QWidget* handle = nullptr;
};

Dragged Make(Kind kind)
{
    Dragged made;
    if (kind == Kind::DialogBox) {
        auto* dialog = new CommonWindow(nullptr, QStringLiteral("DragDialog"), 8, 10, false);
        dialog->resize(300, 200);
        made.window.reset(dialog);
        made.handle = dialog;
        return made;
    }
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window->resize(300, 200);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    if (kind == Kind::DragArea) {
        made.handle = new zvDragWidget(window);
    } else {
        QWidget* target = window;
        if (kind == Kind::EmbeddedTitleBar) {
            target = new QWidget(window);
            layout->addWidget(target);
            layout = new QVBoxLayout(target);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        auto* bar = new BaseTitleBar(target);
        bar->setFixedHeight(40);
        bar->ShowMinBtn(true);
        bar->SetTargetWindow(target);
        made.handle = bar;
    }
    layout->addWidget(made.handle);
    layout->addStretch();
    made.window.reset(window);
    return made;
}

// A movement with the left button held, `delta` from where the press landed (`press`, in global coordinates).
void Move(QWidget* widget, const QPoint& press, const QPoint& delta)
{
    const QPoint global = press + delta;
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_WindowDragMove : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SystemWindowMove::SetStarter({});
        SystemWindowMove::ResetRefusalLog();
    }

    void kinds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("drag area") << Kind::DragArea;
        QTest::newRow("title bar") << Kind::TitleBar;
        QTest::newRow("title bar of an embedded page") << Kind::EmbeddedTitleBar;
        QTest::newRow("dialog box") << Kind::DialogBox;
    }

    // The window system takes the drag over: the window is not moved by the client, and a press that
    // stays within the start-drag distance is left a click.
    void windowSystemMovesTheWindow_data() { kinds_data(); }
    void windowSystemMovesTheWindow()
    {
        QFETCH(Kind, kind);
        QList<QWindow*> asked;
        SystemWindowMove::SetStarter([&asked](QWindow* window) {
            asked << window;
            return true;
        });
        Dragged made = Make(kind);
        made.window->move(100, 100);
        made.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.window.get()));
        const QPoint start = made.window->pos();
        auto* area = qobject_cast<zvDragWidget*>(made.handle);
        std::unique_ptr<QSignalSpy> finished(area ? new QSignalSpy(area, &zvDragWidget::SignalDragFinished) : nullptr);

        const QPoint press(20, 20);
        const QPoint global = made.handle->mapToGlobal(press);
        QTest::mousePress(made.handle, Qt::LeftButton, Qt::NoModifier, press);
        Move(made.handle, global, QPoint(1, 1));
        QVERIFY(asked.isEmpty());
        Move(made.handle, global, QPoint(40, 30));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first(), made.window->windowHandle());
        if (finished)
            QCOMPARE(finished->count(), 1);
        // The rest of the drag is the window system's: later movements ask nothing and move nothing.
        Move(made.handle, global, QPoint(80, 60));
        QCOMPARE(asked.size(), 1);
        QTest::mouseRelease(made.handle, Qt::LeftButton, Qt::NoModifier, press + QPoint(80, 60));
        QCoreApplication::processEvents();
        QCOMPARE(made.window->pos(), start);
        if (area)
            QVERIFY(!area->IsDragging());
    }

    // A window system without the move request: the window follows the pointer, one log line for any
    // number of drags, and the window keeps answering.
    void refusedMoveFallsBackOnce_data() { kinds_data(); }
    void refusedMoveFallsBackOnce()
    {
        QFETCH(Kind, kind);
        testsupport::LogCapture log;
        int asked = 0;
        SystemWindowMove::SetStarter([&asked](QWindow*) {
            ++asked;
            return false;
        });
        Dragged made = Make(kind);
        made.window->move(100, 100);
        made.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.window.get()));

        for (int drag = 0; drag < 2; ++drag) {
            const QPoint start = made.window->pos();
            const QPoint press(20, 20);
            const QPoint global = made.handle->mapToGlobal(press);
            QTest::mousePress(made.handle, Qt::LeftButton, Qt::NoModifier, press);
            Move(made.handle, global, QPoint(40, 30));
            Move(made.handle, global, QPoint(50, 35));
            QTest::mouseRelease(made.handle, Qt::LeftButton, Qt::NoModifier,
                                made.handle->mapFromGlobal(global + QPoint(50, 35)));
            QTRY_COMPARE(made.window->pos(), start + QPoint(50, 35));
        }
        QCOMPARE(asked, 2); // once per drag, not per movement
        const QStringList refused = log.Lines().filter(QStringLiteral("The window system refused to move the window"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(QGuiApplication::platformName()), qPrintable(refused.first()));
        QVERIFY(made.window->isVisible());
    }

    // The minimise button minimises the window the bar sits in, the host's when the page is embedded.
    void minimiseActsOnTheWindow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("title bar") << Kind::TitleBar;
        QTest::newRow("title bar of an embedded page") << Kind::EmbeddedTitleBar;
    }
    void minimiseActsOnTheWindow()
    {
        QFETCH(Kind, kind);
        Dragged made = Make(kind);
        made.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.window.get()));
        auto* bar = qobject_cast<BaseTitleBar*>(made.handle);
        QVERIFY(bar);
        bar->MinButton()->click();
        QTRY_VERIFY(made.window->isMinimized());
    }

    // Without a stand-in the request goes to the real window system (here the test's platform); whatever
    // it answers, a drag ends with the window where the pointer left it or where the window system put it.
    void realWindowSystemNeverBlocks()
    {
        Dragged made = Make(Kind::TitleBar);
        made.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.window.get()));
        const QPoint global = made.handle->mapToGlobal(QPoint(20, 20));
        QTest::mousePress(made.handle, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        Move(made.handle, global, QPoint(40, 30));
        QTest::mouseRelease(made.handle, Qt::LeftButton, Qt::NoModifier,
                            made.handle->mapFromGlobal(global + QPoint(40, 30)));
        // The window still takes input: a second press and release are delivered as usual.
        QPointer<QWidget> alive(made.window.get());
        QTest::mouseClick(made.handle, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(alive && alive->isVisible());
    }
};

QTEST_MAIN(tst_WindowDragMove)
#include "tst_windowdragmove.moc"
