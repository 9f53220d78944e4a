#pragma once

// A backend in front of another (the scripted SDK or the local service) that spoils the answers of one
// operation on purpose: a failure code instead of the real answer, the real answer twice, the answer held
// until the test lets it go (so that its receiver can be gone by then), or no answer at all.

#include "vorn/Backend.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace testsupport {

class FaultBackend : public vorn::Backend
{
public:
    enum Fault { NoFault, Fail, Twice, Held, Never };

    static constexpr int32_t kInjectedCode = 901999;

    explicit FaultBackend(std::shared_ptr<vorn::Backend> inner) : m_inner(std::move(inner)) {}

    void Inject(const QString& op, Fault fault)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_op = op;
        m_fault = fault;
    }

    int CallCount(const QString& op) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls.count(op);
    }

    // Answers the held calls, in order; returns how many.
    int ReleaseHeld()
    {
        QList<std::function<void()>> held;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            held.swap(m_held);
        }
        for (const auto& answer : held)
            answer();
        return held.size();
    }

    void Invoke(const QString& op, const QVariantList& args, vorn::Completion done) override
    {
        const Fault fault = FaultFor(op);
        switch (fault) {
        case Fail:
            done(kInjectedCode, "injected failure", QVariant());
            return;
        case Never: {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_never.append(std::move(done));
            return;
        }
        case Twice:
            m_inner->Invoke(op, args, [done](int32_t code, std::string message, QVariant payload) {
                done(code, message, payload);
                done(code, message, payload);
            });
            return;
        case Held:
            m_inner->Invoke(op, args, [this, done](int32_t code, std::string message, QVariant payload) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_held.append([done, code, message, payload]() { done(code, message, payload); });
            });
            return;
        case NoFault:
            m_inner->Invoke(op, args, std::move(done));
            return;
        }
    }

    vorn::SdkAnswer InvokeNow(const QString& op, const QVariantList& args) override
    {
        if (FaultFor(op) == Fail)
            return vorn::SdkAnswer{kInjectedCode, "injected failure", QVariant()};
        return m_inner->InvokeNow(op, args);
    }

private:
    Fault FaultFor(const QString& op)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.append(op);
        return op == m_op ? m_fault : NoFault;
    }

    std::shared_ptr<vorn::Backend> m_inner;
    mutable std::mutex m_mutex;
    QString m_op;
    Fault m_fault = NoFault;
    QStringList m_calls;
    QList<std::function<void()>> m_held;
    QList<vorn::Completion> m_never; // kept alive, never called
};

} // namespace testsupport
