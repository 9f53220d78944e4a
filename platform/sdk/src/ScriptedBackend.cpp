/*
 * Scripted backend for tests: each op answers from a fixed SdkAnswer or a responder, and every
 * call is recorded with its arguments. The per-op mode decides when Invoke calls its completion.
 * Now answers inside Invoke, Later parks the completion in m_pending until a Release, and Never
 * parks it in m_unanswered, where only Reset drops it. InvokeNow answers at once in every mode.
 * Responders and completions run outside m_mutex, so they may call back into the backend.
 */
#include "vorn/ScriptedBackend.h"

#include <utility>

namespace vorn {

void ScriptedBackend::SetAnswer(const QString& op, const SdkAnswer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.insert(op, answer);
}

void ScriptedBackend::SetAnswer(const QString& op, int32_t code, const std::string& message, const QVariant& payload)
{
    SetAnswer(op, SdkAnswer{code, message, payload});
}

void ScriptedBackend::SetPayload(const QString& op, const QVariant& payload)
{
    SetAnswer(op, SdkAnswer{kSuccessCode, std::string(), payload});
}

// A null responder removes the op's responder, so the fixed answer applies again.
void ScriptedBackend::SetResponder(const QString& op, Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (responder)
        m_responders.insert(op, std::move(responder));
    else
        m_responders.remove(op);
}

void ScriptedBackend::SetMode(const QString& op, AnswerMode mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_modes.insert(op, mode);
}

int ScriptedBackend::ReleasePending(const QString& op)
{
    return Release(op, nullptr);
}

int ScriptedBackend::ReleasePending(const QString& op, const SdkAnswer& answer)
{
    return Release(op, &answer);
}

int ScriptedBackend::ReleaseAll()
{
    return Release(QString(), nullptr);
}

// A null op selects every op. Matches are removed under the lock and completed afterwards in queue
// order, with answer, when given, replacing each stored one. For pending A, B, A, Release("A")
// completes both A calls, returns 2 and leaves B.
int ScriptedBackend::Release(const QString& op, const SdkAnswer* answer)
{
    QList<Pending> released;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (op.isNull() || it->op == op) {
                released.append(std::move(*it));
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Pending& call : released) {
        const SdkAnswer& reply = answer ? *answer : call.answer;
        if (call.done)
            call.done(reply.code, reply.message, reply.payload);
    }
    return released.size();
}

int ScriptedBackend::PendingCount(const QString& op) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null op counts every pending call.
    if (op.isNull())
        return m_pending.size();
    int count = 0;
    for (const Pending& call : m_pending)
        count += call.op == op ? 1 : 0;
    return count;
}

QList<ScriptedBackend::Call> ScriptedBackend::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

QList<ScriptedBackend::Call> ScriptedBackend::CallsOf(const QString& op) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<Call> calls;
    for (const Call& call : m_calls) {
        if (call.op == op)
            calls.append(call);
    }
    return calls;
}

int ScriptedBackend::CallCount(const QString& op) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const Call& call : m_calls)
        count += call.op == op ? 1 : 0;
    return count;
}

QVariantList ScriptedBackend::LastArgs(const QString& op) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Scanning from the newest end returns the latest call's args. An op never called gives an
    // empty list, just as a call with no args does.
    for (auto it = m_calls.crbegin(); it != m_calls.crend(); ++it) {
        if (it->op == op)
            return it->args;
    }
    return QVariantList();
}

void ScriptedBackend::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void ScriptedBackend::Reset()
{
    QList<Pending> pending;
    QList<Pending> unanswered;
    QHash<QString, Responder> responders;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.clear();
        m_modes.clear();
        m_calls.clear();
        responders.swap(m_responders);
        pending.swap(m_pending);
        unanswered.swap(m_unanswered);
    }
    // Captured state of the dropped completions and responders is released outside the lock.
}

// The call is recorded before it is answered, and a responder overrides the fixed answer. With
// neither set, the op gets a default-constructed SdkAnswer.
SdkAnswer ScriptedBackend::AnswerFor(const QString& op, const QVariantList& args, bool immediate)
{
    Responder responder;
    SdkAnswer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.append(Call{op, args, immediate});
        responder = m_responders.value(op);
        answer = m_answers.value(op);
    }
    if (responder)
        answer = responder(args);
    return answer;
}

void ScriptedBackend::Invoke(const QString& op, const QVariantList& args, Completion done)
{
    SdkAnswer answer = AnswerFor(op, args, false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The answer is built before the mode is read, so a Later or Never call still records its
        // call and runs its responder now.
        const AnswerMode mode = m_modes.value(op, AnswerMode::Now);
        if (mode == AnswerMode::Later) {
            m_pending.append(Pending{op, std::move(answer), std::move(done)});
            return;
        }
        if (mode == AnswerMode::Never) {
            m_unanswered.append(Pending{op, std::move(answer), std::move(done)});
            return;
        }
    }
    if (done)
        done(answer.code, answer.message, answer.payload);
}

SdkAnswer ScriptedBackend::InvokeNow(const QString& op, const QVariantList& args)
{
    // Recorded with immediate set, so tests can tell these calls from Invoke calls.
    return AnswerFor(op, args, true);
}

} // namespace vorn
