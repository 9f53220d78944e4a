#pragma once

// Glue between the typed API functions and the untyped backend seam.

#include "vorn/Backend.h"
#include "vorn/Response.h"

#include <QLatin1String>
#include <QVariant>
#include <QVariantList>

#include <utility>

namespace vorn {
namespace detail {

template <class... Args>
QVariantList Pack(const Args&... args)
{
    return QVariantList{QVariant::fromValue(args)...};
}

// Hands the call to the current backend, or answers kNoBackendCode at once when there is none.
void Dispatch(const char* op, const QVariantList& args, Completion done);
SdkAnswer DispatchNow(const char* op, const QVariantList& args);

inline void Call(const char* op, const QVariantList& args, ResultCallback done)
{
    Dispatch(op, args, [done = std::move(done)](int32_t code, std::string message, QVariant) {
        if (done)
            done(code, std::move(message));
    });
}

template <class T>
void CallFor(const char* op, const QVariantList& args, PayloadCallback<T> done)
{
    Dispatch(op, args, [op, done = std::move(done)](int32_t code, std::string message, QVariant payload) {
        if (done)
            done(code, std::move(message), ValueOf<T>(payload, QLatin1String(op)));
    });
}

template <class T>
Response<T> Now(const char* op, const QVariantList& args)
{
    SdkAnswer answer = DispatchNow(op, args);
    Response<T> response;
    response.data = ValueOf<T>(answer.payload, QLatin1String(op));
    response.code = answer.code;
    response.message = std::move(answer.message);
    return response;
}

// Operations without payload ignore whatever the backend attached.
template <>
inline Response<EmptyData> Now<EmptyData>(const char* op, const QVariantList& args)
{
    SdkAnswer answer = DispatchNow(op, args);
    Response<EmptyData> response;
    response.code = answer.code;
    response.message = std::move(answer.message);
    return response;
}

} // namespace detail
} // namespace vorn
