#pragma once

// The engine's login types and the SDK account type each one signs in with, one row per type.

#include "login/AccountLoginHelper.h"

#include "vorn/grand_account.h"

#include <cstdint>
#include <iterator>

namespace login_type {

// The enterprise-account login has a path of its own (LoginThirdParty) and no SDK account type.
inline constexpr int32_t kNoSdkAccountType = -1;

struct Row
{
    AccountLoginHelper::LoginType type;
    int32_t sdkAccountType;
};

inline constexpr Row kRows[] = {
    {AccountLoginHelper::PhonePassword, vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD},
    {AccountLoginHelper::EmailPassword, vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD},
    {AccountLoginHelper::SmsCode, vorn::grand_account::ACCOUNT_TYPE_SMS_CODE},
    {AccountLoginHelper::EnterpriseAccount, kNoSdkAccountType},
    {AccountLoginHelper::Sso, vorn::grand_account::ACCOUNT_TYPE_SSO},
};

// A value outside the table signs in as a mobile number with password.
constexpr int32_t SdkAccountTypeOf(int type)
{
    for (const Row& row : kRows) {
        if (row.type == type)
            return row.sdkAccountType;
    }
    return vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD;
}

} // namespace login_type
