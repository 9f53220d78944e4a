#pragma once

#include "vorn/VornSdkGlobal.h"

#include <QMetaType>

#include <cstdint>
#include <functional>
#include <string>

namespace vorn {

// Every answer of every operation carries one of these codes; anything but success is a failure.
constexpr int32_t kSuccessCode = 900200;
// Answered by every operation while no backend is installed.
constexpr int32_t kNoBackendCode = 900500;

// Payload of operations that answer nothing but a code.
struct EmptyData {};

// Answer of an immediate operation: payload, code, message. The payload is only meaningful
// when the code is kSuccessCode.
template <class T>
struct Response
{
    T data{};
    int32_t code = kSuccessCode;
    std::string message;
};

// Completion of a callback operation. It may run on any thread, during the call or later.
using ResultCallback = std::function<void(int32_t code, std::string message)>;
template <class T>
using PayloadCallback = std::function<void(int32_t code, std::string message, T payload)>;

} // namespace vorn

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(vorn::EmptyData)
