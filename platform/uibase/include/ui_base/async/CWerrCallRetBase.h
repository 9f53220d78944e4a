#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

class CJugderUpdate;
class QThreadPool;

// One asynchronous SDK call. The object is a child of the receiver; the SDK operation runs on a worker of
// the task pool and its completion (code, message[, payload]) is delivered to the receiver's finished slot
// on the GUI thread. If the receiver is gone by then, the answer is dropped.
class CWerrCallRetBase : public QObject
{
    Q_OBJECT
public:
    explicit CWerrCallRetBase(QObject* receiver);
    ~CWerrCallRetBase() override;

    // Delete this object once the answer has been delivered (or dropped).
    void EnableForceDeleteLaterWhenTaskFinish(bool enable) { m_bForceDeleteLater = enable; }
    // Start when the judger signals instead of at once.
    void ListenJudgerSignal(CJugderUpdate* judger);
    // Runs the call on a worker now.
    void StartTouchData();

    bool IsRunning() const { return m_bRunning; }

    // The pool every call runs on; created on first use, shared by the process.
    static QThreadPool* TaskPool();
    // Number of call objects alive (for leak checks in tests).
    static int LiveCount();

signals:
    void SignalTaskFinished();

protected:
    // Built on the GUI thread, run on a worker: the task works on copies only and hands its answer back to
    // the GUI thread, which then calls Finish.
    virtual std::function<void()> MakeWorkerTask() = 0;
    // Called on the GUI thread once the answer has been delivered or dropped.
    void Finish();
    QObject* Receiver() const { return m_receiver.data(); }
    QPointer<QObject> m_receiver;

private:
    bool m_bForceDeleteLater = false;
    bool m_bRunning = false;
};

// Call object for an operation whose completion delivers (code, message, Payload...).
template <typename... Payload>
class CWerrCallRet : public CWerrCallRetBase
{
public:
    using Done = std::function<void(int32_t, std::string, Payload...)>;
    using CallFunction = std::function<void(Done)>;
    using Deliver = std::function<void(int32_t, std::string, Payload...)>;

    // `deliver` runs on the GUI thread and only while the receiver exists.
    CWerrCallRet(QObject* receiver, Deliver deliver) : CWerrCallRetBase(receiver), m_deliver(std::move(deliver)) {}

    void SetCallFunction(CallFunction call) { m_call = std::move(call); }

protected:
    std::function<void()> MakeWorkerTask() override
    {
        // The completion may run on any thread, now or later, and at most one answer counts.
        auto answered = std::make_shared<std::atomic_bool>(false);
        QPointer<CWerrCallRetBase> self(this);
        Deliver deliver = m_deliver;
        QPointer<QObject> receiver = m_receiver;
        CallFunction call = m_call;
        return [call, answered, self, deliver, receiver]() {
        if (!call)
            return;
        call([answered, self, deliver, receiver](int32_t code, std::string message, Payload... payload) {
            if (answered->exchange(true))
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, deliver, receiver, code, message = std::move(message),
                 args = std::make_tuple(std::move(payload)...)]() mutable {
                    if (receiver && self)
                        std::apply([&](auto&... a) { deliver(code, message, a...); }, args);
                    if (self)
                        static_cast<CWerrCallRet*>(self.data())->Finish();
                },
                Qt::QueuedConnection);
        });
        };
    }

private:
    Deliver m_deliver;
    CallFunction m_call;
};

// Starts `call` (taking the completion function) for `receiver`, whose member `slot` gets the answer.
// Typical use:  StartSdkCall(this, &Engine::OnLoginFinished,
//                            [params](auto done) { vorn::grand_account::Login(params, done); });
template <typename Receiver, typename... Payload, typename Call>
CWerrCallRet<Payload...>* StartSdkCall(Receiver* receiver, void (Receiver::*slot)(int32_t, std::string, Payload...),
                                       Call&& call, CJugderUpdate* judger = nullptr)
{
    QPointer<Receiver> guard(receiver);
    auto* ret = new CWerrCallRet<Payload...>(receiver, [guard, slot](int32_t code, std::string message, Payload... p) {
        if (guard)
            (guard.data()->*slot)(code, std::move(message), std::move(p)...);
    });
    ret->SetCallFunction(typename CWerrCallRet<Payload...>::CallFunction(std::forward<Call>(call)));
    ret->EnableForceDeleteLaterWhenTaskFinish(true);
    if (judger)
        ret->ListenJudgerSignal(judger);
    else
        ret->StartTouchData();
    return ret;
}
