/*
 * Keeps the one current backend in a process-wide shared pointer under a mutex and routes every
 * dispatched call to it. SetBackend swaps a backend in. Dispatch and DispatchNow take their own
 * reference first, so a backend replaced meanwhile still finishes the call it was given. With no
 * backend, both answer kNoBackendCode at once.
 */
#include "vorn/Backend.h"

#include "ApiCall.h"
#include "vorn/MetaTypes.h"

#include "ui_base/log/LogWrapperManager.h"

#include <mutex>

namespace vorn {

namespace {

std::mutex g_backendMutex;
std::shared_ptr<Backend> g_backend;

const char kNoBackendMessage[] = "no backend";

} // namespace

Backend::~Backend() = default;

void SetBackend(std::shared_ptr<Backend> backend)
{
    // The metatypes are registered before the new backend is installed.
    RegisterMetaTypes();
    std::shared_ptr<Backend> previous;
    {
        std::lock_guard<std::mutex> lock(g_backendMutex);
        previous = std::move(g_backend);
        g_backend = std::move(backend);
    }
    // The old backend may be released here, outside the lock.
}

std::shared_ptr<Backend> CurrentBackend()
{
    std::lock_guard<std::mutex> lock(g_backendMutex);
    return g_backend;
}

namespace detail {

void ReportTypeMismatch(const QString& context, const QVariant& value, int expectedType)
{
    ZV_LOG(4, "VornSdk", "{}: payload of type {} where {} was expected, default value used.", context,
           QString::fromLatin1(value.typeName()), QString::fromLatin1(QMetaType::typeName(expectedType)));
}

void ReportMissingArgument(const QString& op, int index, int count)
{
    ZV_LOG(4, "VornSdk", "{}: argument {} missing ({} given), default value used.", op, index, count);
}

void Dispatch(const char* op, const QVariantList& args, Completion done)
{
    // The copy keeps this backend alive through Invoke, even if SetBackend replaces it on another
    // thread.
    std::shared_ptr<Backend> backend = CurrentBackend();
    if (!backend) {
        ZV_LOG(4, "VornSdk", "{} refused: {}.", op, kNoBackendMessage);
        // The completion, when given, runs on the caller's thread before Dispatch returns.
        if (done)
            done(kNoBackendCode, kNoBackendMessage, QVariant());
        return;
    }
    backend->Invoke(QString::fromLatin1(op), args, std::move(done));
}

SdkAnswer DispatchNow(const char* op, const QVariantList& args)
{
    std::shared_ptr<Backend> backend = CurrentBackend();
    if (!backend) {
        ZV_LOG(4, "VornSdk", "{} refused: {}.", op, kNoBackendMessage);
        SdkAnswer answer;
        answer.code = kNoBackendCode;
        answer.message = kNoBackendMessage;
        return answer;
    }
    return backend->InvokeNow(QString::fromLatin1(op), args);
}

} // namespace detail
} // namespace vorn
