#pragma once

#include "vorn/Backend.h"
#include "vorn/VornSdkGlobal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <mutex>

namespace vorn {

// A backend that answers what it is told to and records every call, for tests and demos.
// Unscripted operations succeed at once with the payload type's default value. Observer notices
// are raised by emitting the bridges' signals directly.
//
// Completions run outside the backend's lock, so they may call back into it.
class VORNSDK_EXPORT ScriptedBackend : public Backend
{
public:
    // When a callback operation is answered: inside Invoke, when released, or not at all.
    // Immediate operations always answer at once.
    enum class AnswerMode { Now, Later, Never };

    struct Call
    {
        QString op;
        QVariantList args;
        bool immediate = false;
    };

    using Responder = std::function<SdkAnswer(const QVariantList& args)>;

    void SetAnswer(const QString& op, const SdkAnswer& answer);
    void SetAnswer(const QString& op, int32_t code, const std::string& message = {}, const QVariant& payload = {});
    // Success carrying `payload`.
    void SetPayload(const QString& op, const QVariant& payload);
    // Answers computed from the arguments; takes precedence over SetAnswer. Runs outside the lock.
    void SetResponder(const QString& op, Responder responder);
    void SetMode(const QString& op, AnswerMode mode);

    // Answers the held calls of `op` (Later mode) in call order, with the answer chosen when each
    // call was made; returns how many were answered.
    int ReleasePending(const QString& op);
    // The same with one answer for all of them.
    int ReleasePending(const QString& op, const SdkAnswer& answer);
    int ReleaseAll();
    int PendingCount(const QString& op = QString()) const;

    QList<Call> Calls() const;
    QList<Call> CallsOf(const QString& op) const;
    int CallCount(const QString& op) const;
    // Arguments of the latest call of `op`; empty when it was never called.
    QVariantList LastArgs(const QString& op) const;
    void ClearCalls();

    // Forgets answers, modes, responders and calls; held completions are dropped unanswered.
    void Reset();

    void Invoke(const QString& op, const QVariantList& args, Completion done) override;
    SdkAnswer InvokeNow(const QString& op, const QVariantList& args) override;

private:
    struct Pending
    {
        QString op;
        SdkAnswer answer;
        Completion done;
    };

    SdkAnswer AnswerFor(const QString& op, const QVariantList& args, bool immediate);
    int Release(const QString& op, const SdkAnswer* answer);

    mutable std::mutex m_mutex;
    QHash<QString, SdkAnswer> m_answers;
    QHash<QString, Responder> m_responders;
    QHash<QString, AnswerMode> m_modes;
    QList<Call> m_calls;
    QList<Pending> m_pending;
    QList<Pending> m_unanswered;    // Never mode: kept alive, never called
};

} // namespace vorn
