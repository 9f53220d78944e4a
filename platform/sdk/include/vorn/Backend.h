#pragma once

// The one seam behind the SDK API: every vorn:: operation becomes a call of the installed
// backend, named after the operation ("Login", "GetAccountHistoryByType" for vorn::grand_account;
// "<namespace>::<Name>" for the other namespaces, e.g. "login_scan_controller::GetLoginUrl",
// "common_info::QueryMetaInfo", "profile::GetIntProfile", "sip_account::SetCallBitRate").
// The header of each namespace lists, per operation, its name, the arguments in order with their
// C++ types, and the payload type the answer must carry.
//
// Backends are called from worker threads (callback operations) and from the GUI thread
// (immediate ones), concurrently, so they must be thread-safe.

#include "vorn/Response.h"
#include "vorn/VornSdkGlobal.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vorn {

struct SdkAnswer
{
    int32_t code = kSuccessCode;
    std::string message;
    QVariant payload;               // invalid: the payload type's default value
};

// Completion of a callback operation: call it exactly once, from any thread, now or later.
using Completion = std::function<void(int32_t code, std::string message, QVariant payload)>;

class VORNSDK_EXPORT Backend
{
public:
    virtual ~Backend();

    // Callback form.
    virtual void Invoke(const QString& op, const QVariantList& args, Completion done) = 0;
    // Immediate form; blocks the caller until answered.
    virtual SdkAnswer InvokeNow(const QString& op, const QVariantList& args) = 0;
};

// Installs the backend for all later calls (nullptr removes it). Calls already handed to the old
// backend stay with it.
VORNSDK_EXPORT void SetBackend(std::shared_ptr<Backend> backend);
VORNSDK_EXPORT std::shared_ptr<Backend> CurrentBackend();

namespace detail {
VORNSDK_EXPORT void ReportTypeMismatch(const QString& context, const QVariant& value, int expectedType);
VORNSDK_EXPORT void ReportMissingArgument(const QString& op, int index, int count);
} // namespace detail

// Typed value of a QVariant: an invalid variant gives T's default; a variant that holds another
// type is converted when Qt can, otherwise logged and answered with T's default.
template <class T>
T ValueOf(const QVariant& value, const QString& context)
{
    if (!value.isValid())
        return T{};
    const int type = qMetaTypeId<T>();
    if (value.userType() == type)
        return *static_cast<const T*>(value.constData());
    QVariant converted(value);
    if (converted.canConvert(type) && converted.convert(type))
        return *static_cast<const T*>(converted.constData());
    detail::ReportTypeMismatch(context, value, type);
    return T{};
}

// Argument `index` of an operation, for backends; a missing argument is logged and defaulted.
template <class T>
T ArgAt(const QVariantList& args, int index, const QString& op)
{
    if (index < 0 || index >= args.size()) {
        detail::ReportMissingArgument(op, index, args.size());
        return T{};
    }
    return ValueOf<T>(args.at(index), op);
}

} // namespace vorn
