#pragma once

// Every SDK call of the login engine whose answer comes back later, in one list. The engine starts each of them
// through StartEngineCall with its entry here, so this list is the whole of what can answer the engine late.
//
// A call made for a login attempt answers only while that attempt is current: Cancel, Back, logout, a newer
// attempt or a policy change end the attempt, and its late answers are dropped with a log line. A data call
// (history, switches, deletions, the logout and cancel themselves) answers whatever runs meanwhile: it brings
// data or a log line only and never signs anyone in or out.

#include "vorn/Operations.h"

#include <iterator>
#include <string_view>

namespace engine_sdk_call {

enum class Scope
{
    Attempt,
    Data
};

struct Entry
{
    const char* op;
    Scope scope;
};

namespace op = vorn::op;

inline constexpr Entry kCalls[] = {
    // Logins and their steps.
    {op::grand_account::Login, Scope::Attempt},
    {op::grand_account::LoginByHistory, Scope::Attempt},
    {op::grand_account::LoginThirdParty, Scope::Attempt},
    {op::grand_account::LoginThirdPartyByHistory, Scope::Attempt},
    {op::grand_account::CheckAndDoAutoLogin, Scope::Attempt},
    {op::grand_account::LoginByLoginUserInfos, Scope::Attempt},
    {op::grand_account::SetEnterprise, Scope::Attempt},
    {op::grand_account::QuerySsoAuthInfoV4, Scope::Attempt},
    {op::grand_account::LoginByNonceId, Scope::Attempt},
    {op::grand_account::QueryThirdPartyAuthInfoV3, Scope::Attempt},
    {op::grand_account::QueryThirdPartyAuthInfoByMailSuffix, Scope::Attempt},
    {op::login_scan_controller::GetLoginUrl, Scope::Attempt},
    {op::grand_account::GetLoginUserInfos, Scope::Attempt},
    // Codes, second factor, binding, new password.
    {op::grand_account::SendMobileVerifyCode, Scope::Attempt},
    {op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify, Scope::Attempt},
    {op::grand_account::CheckTwoFactorVerifyCode2, Scope::Attempt},
    {op::login_scan_controller::BindWeChatMobile, Scope::Attempt},
    {op::grand_account::CheckMobileVerifyCode, Scope::Attempt},
    {op::grand_account::SetNewPassword, Scope::Attempt},
    // Data.
    {op::grand_account::GetAutoLogin, Scope::Data},
    {op::grand_account::GetLogoutFlag, Scope::Data},
    {op::grand_account::GetAccountHistoryByType, Scope::Data},
    {op::grand_account::GetThirdPartyAccountHistory, Scope::Data},
    {op::grand_account::SetAutoLogin, Scope::Data},
    {op::grand_account::DelAccountHistory, Scope::Data},
    {op::grand_account::ClearAllThirdPartyAccountHistory, Scope::Data},
    {op::grand_account::Logout, Scope::Data},
    {op::grand_account::CancelLogin, Scope::Data},
};

constexpr int kNotListed = -1;

constexpr int IndexOf(std::string_view name)
{
    for (int i = 0; i < int(std::size(kCalls)); ++i) {
        if (name == kCalls[i].op)
            return i;
    }
    return kNotListed;
}

// The entry of a call the engine makes; a call missing from the list does not compile.
template <int Index> constexpr const Entry& Listed()
{
    static_assert(Index != kNotListed, "an SDK call of the engine must be listed in kCalls");
    return kCalls[Index];
}

} // namespace engine_sdk_call

// The list entry of `name`, checked while compiling.
#define ENGINE_SDK_CALL(name) (engine_sdk_call::Listed<engine_sdk_call::IndexOf(name)>())
