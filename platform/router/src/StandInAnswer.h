/*
 * Helpers that route a router function through StandIns::Invoke under the name "service.function"
 * and hand back its answer in the function's own type. Answer converts the answer with
 * StandIns::As, AnswerWithCode also attaches the code set for that name, and Notify serves
 * functions that return nothing. Each helper records one call through Invoke, so call counts and
 * last arguments see it.
 */
#pragma once

#include "zv_router/Result.h"
#include "zv_router/StandIns.h"

#include <QString>
#include <QVariantList>

namespace zv_router {
namespace detail {

// A stand-in call answered as the router function's type.
template <class T>
T Answer(const QString& service, const QString& function, const QVariantList& args = {},
         const QString& visibleText = {})
{
    // visibleText is passed on to Invoke, which decides whether to show it.
    const QVariant value = StandIns::Instance().Invoke(service, function, args, visibleText);
    // The full name is passed to As along with the value.
    return StandIns::As<T>(value, service + QLatin1Char('.') + function);
}

template <class T>
Result<T> AnswerWithCode(const QString& service, const QString& function, const QVariantList& args = {})
{
    Result<T> result;
    result.value = Answer<T>(service, function, args);
    // The code is read after the call, so a handler that sets a code for this name during Invoke
    // changes this result.
    result.code = StandIns::Instance().Code(service + QLatin1Char('.') + function);
    return result;
}

inline void Notify(const QString& service, const QString& function, const QVariantList& args = {},
                   const QString& visibleText = {})
{
    // The answer is discarded; only the recording and any shown text matter.
    StandIns::Instance().Invoke(service, function, args, visibleText);
}

} // namespace detail
} // namespace zv_router
