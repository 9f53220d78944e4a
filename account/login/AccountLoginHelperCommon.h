#pragma once

// Constants and small helpers shared by the AccountLoginHelper source files.

#include "login/AccountLoginHelper.h"
#include "login/LoginTypeTable.h"
#include "ui_base/log/LogMask.h"

#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/network/AddressCredentials.h"
#include "ui_base/toast/ShowTipInfo.h"
#include "ui_base/toast/ToastCenter.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/RemoteService.h"

#include <QPointer>
#include <QString>

#include <string>

namespace login_helper {

constexpr char kTag[] = "AccountLoginHelper";

constexpr int32_t kPasswordWrong = 901000;
constexpr int32_t kPasswordWrongLocked = 901009;
constexpr int32_t kLoginCancelled = 902018;
constexpr int32_t kLoginIgnored = 901055;
constexpr int32_t kKickOfflineSilent = 902109;
constexpr int32_t kAccountUnavailableTip = 131078;
constexpr int32_t kVerifyCodeTypeChanged = 901057;

// A sign-in the service was not heard to answer (its deadline passed, the connection dropped) may still be
// finished there.
inline bool MayStillFinish(int32_t code)
{
    return code == vorn::kServiceTimeoutCode || code == vorn::kServiceUnreachableCode;
}

inline std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

inline QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Secrets keep their place in a log line but never their value.
using ui_base::log::Masked;

// A proxy as typed may carry "user:password@"; the log gets the host and port only.
inline QString MaskedProxyText(const QString& proxy)
{
    const int at = proxy.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return proxy;
    const int schemeEnd = proxy.indexOf(QLatin1String("://"));
    const int infoStart = schemeEnd >= 0 && schemeEnd < at ? schemeEnd + 3 : 0;
    return proxy.left(infoStart) + QStringLiteral("******") + proxy.mid(at);
}

// A server or proxy address (a migrated record's, say) without the user name and password it may hold.
inline QString MaskedAddress(const QString& address)
{
    return ui_base::AddressCredentials::Masked(address);
}
inline QString MaskedAddress(const std::string& address)
{
    return MaskedAddress(QString::fromStdString(address));
}

using login_type::SdkAccountTypeOf;

// A toast carrying its own text (tip code 0).
} // namespace login_helper

template <typename... Payload, typename Call>
void AccountLoginHelper::StartEngineCall(const engine_sdk_call::Entry& entry,
                                         void (AccountLoginHelper::*slot)(int32_t, std::string, Payload...),
                                         Call&& call)
{
    QPointer<AccountLoginHelper> guard(this);
    const quint64 attempt = m_nLoginAttempt;
    const bool bAttempt = entry.scope == engine_sdk_call::Scope::Attempt;
    const char* what = entry.op;
    auto* ret = new CWerrCallRet<Payload...>(
        this, [guard, slot, attempt, bAttempt, what](int32_t code, std::string message, Payload... p) {
            if (guard && (!bAttempt || guard->IsCurrentAttempt(attempt, what)))
                (guard.data()->*slot)(code, std::move(message), std::move(p)...);
        });
    ret->SetCallFunction(typename CWerrCallRet<Payload...>::CallFunction(std::forward<Call>(call)));
    ret->EnableForceDeleteLaterWhenTaskFinish(true);
    ret->StartTouchData();
}
