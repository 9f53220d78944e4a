#pragma once

// Constants and small helpers shared by the AccountLoginHelper source files.

#include "login/AccountLoginHelper.h"
#include "ui_base/log/LogMask.h"

#include "ui_base/toast/ShowTipInfo.h"
#include "ui_base/toast/ToastCenter.h"
#include "vorn/GrandAccountObserverWerr.h"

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

inline int32_t SdkAccountTypeOf(int loginType)
{
    switch (loginType) {
    case AccountLoginHelper::EmailPassword:
        return vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD;
    case AccountLoginHelper::SmsCode:
        return vorn::grand_account::ACCOUNT_TYPE_SMS_CODE;
    case AccountLoginHelper::Sso:
        return vorn::grand_account::ACCOUNT_TYPE_SSO;
    default:
        return vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD;
    }
}

// A toast carrying its own text (tip code 0).
} // namespace login_helper
