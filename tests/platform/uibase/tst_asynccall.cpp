/*
 * StartSdkCall runs a work function off the calling thread, hands it a done callback, and delivers
 * the first call of done to the receiver's slot on the receiver's thread. The call object is a
 * CWerrCallRetBase child of the receiver that deletes itself after delivering, goes away with the
 * receiver, and ignores later answers. With a CJugderUpdate passed in, the work waits for the
 * judger, and two startJudge calls in a row give one run and one SignalJudgeAction.
 */
#include "ui_base/async/CJugderUpdate.h"
#include "ui_base/async/CWerrCallRetBase.h"

#include <QThread>
#include <QtTest>

#include <thread>

namespace {

// Payload checks that a struct goes through the queued delivery by value.
struct Payload
{
    int value = 0;
    std::string text;
};

// Receiver records each delivery, and the thread it ran on, so tests can check the count, the
// values and the thread.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    int32_t code = 0;
    std::string message;
    Payload payload;
    QThread* thread = nullptr;

public slots:
    void OnFinished(int32_t c, std::string m, Payload p)
    {
        ++calls;
        code = c;
        message = std::move(m);
        payload = std::move(p);
        thread = QThread::currentThread();
    }
    void OnPlainFinished(int32_t c, std::string m)
    {
        ++calls;
        code = c;
        message = std::move(m);
        thread = QThread::currentThread();
    }
};

} // namespace

class tst_AsyncCall : public QObject
{
    Q_OBJECT

private slots:
    void deliversOnGuiThreadAndDeletesItself()
    {
        Receiver receiver;
        QThread* worker = nullptr;
        // The work runs on another thread and answers at once with code, message and payload.
        StartSdkCall(&receiver, &Receiver::OnFinished, [&worker](auto done) {
            worker = QThread::currentThread();
            done(901000, "wrong password", Payload{7, "x"});
        });
        QTRY_COMPARE(receiver.calls, 1);
        QVERIFY(worker != QThread::currentThread());
        QCOMPARE(receiver.thread, QThread::currentThread());
        QCOMPARE(receiver.code, 901000);
        QCOMPARE(receiver.message, std::string("wrong password"));
        QCOMPARE(receiver.payload.value, 7);
        // QTRY because the call object removes itself after delivering, not necessarily before the
        // slot returns.
        QTRY_COMPARE(receiver.findChildren<CWerrCallRetBase*>().size(), 0);
    }

    void answerFromAnotherThreadLater()
    {
        Receiver receiver;
        std::thread late;
        StartSdkCall(&receiver, &Receiver::OnPlainFinished, [&late](auto done) {
            late = std::thread([done]() {
                QThread::msleep(50);
                done(900200, "ok");
                // Only the first done reaches the slot; the second must be dropped.
                done(1, "second answer is ignored");
            });
        });
        QTRY_COMPARE(receiver.calls, 1);
        late.join();
        // Waits for any second queued delivery to arrive before checking the count.
        QTest::qWait(50);
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(receiver.code, 900200);
    }

    void droppedWhenReceiverIsGone()
    {
        // The call object count is compared with its value before the test, so objects from
        // earlier tests do not matter.
        const int liveBefore = CWerrCallRetBase::LiveCount();
        std::function<void(int32_t, std::string)> held;
        QSemaphore started;
        auto* receiver = new Receiver;
        StartSdkCall(receiver, &Receiver::OnPlainFinished, [&](auto done) {
            held = done;
            started.release();
        });
        // Waits until the work has handed over done, so the receiver is deleted while the answer
        // is still pending.
        QVERIFY(started.tryAcquire(1, 5000));
        delete receiver; // takes the call object with it
        QCOMPARE(CWerrCallRetBase::LiveCount(), liveBefore);
        held(900200, "late");
        QTest::qWait(50); // the queued delivery runs and finds nobody
        QCOMPARE(CWerrCallRetBase::LiveCount(), liveBefore);
    }

    void judgerStartsCallOncePerPeriod()
    {
        Receiver receiver;
        CJugderUpdate judger(30);
        QSignalSpy judged(&judger, &CJugderUpdate::SignalJudgeAction);
        std::atomic_int runs{0};
        auto* call = StartSdkCall(
            &receiver, &Receiver::OnPlainFinished,
            [&runs](auto done) {
                ++runs;
                done(900200, "");
            },
            &judger);
        // The call object is parented to the receiver even when a judger controls when it starts.
        QVERIFY(call->parent() == &receiver);
        QVERIFY(judger.IsInJudging());
        judger.startJudge();
        judger.startJudge();
        QTRY_COMPARE(receiver.calls, 1);
        // Two startJudge calls in a row give one SignalJudgeAction and one run of the work, and
        // the judger is no longer judging afterwards.
        QCOMPARE(judged.count(), 1);
        QCOMPARE(runs.load(), 1);
        QVERIFY(!judger.IsInJudging());
    }
};

QTEST_GUILESS_MAIN(tst_AsyncCall)
#include "tst_asynccall.moc"
