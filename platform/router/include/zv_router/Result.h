#pragma once

#include <cstdint>

namespace zv_router {

// Codes of router answers that carry one: the plugin behind the call may be missing or refuse.
constexpr int32_t kRouterOk = 0;
constexpr int32_t kRouterFailed = 1;

// A router answer made of a result code and a value. Callers that only need the value read `value`.
template <class T>
struct Result
{
    int32_t code = kRouterOk;
    T value{};

    bool ok() const { return code == kRouterOk; }
};

} // namespace zv_router
