#pragma once

// QR-code login of the SDK. Operation names carry the namespace: "login_scan_controller::<Name>".
// Argument and answer conventions as in vorn/grand_account.h.

#include "vorn/Response.h"
#include "vorn/VornSdkGlobal.h"
#include "vorn/grand_account.h"

#include <QMetaType>

#include <cstdint>
#include <string>

namespace vorn {
namespace login_scan_controller {

enum ScanType : int32_t {
    SCAN_TYPE_NONE = 0,
    SCAN_TYPE_APP = 1,
    SCAN_TYPE_MEETING_ROOM = 2,
    SCAN_TYPE_WECHAT = 3,
};

// Life of one QR code, as reported by SignalOnScanStatusChange2.
enum ScanStatus : int32_t {
    SCAN_STATUS_CLOSED = 0,
    SCAN_STATUS_PREPARING = 1,
    SCAN_STATUS_SERVER_ERROR = 2,
    SCAN_STATUS_READY = 3,
    SCAN_STATUS_SCANNED = 4,
    SCAN_STATUS_CONFIRMED = 5,
    SCAN_STATUS_EXPIRED = 6,
};

struct LoginUriEx
{
    std::string url;                // text to render as the QR code
    ScanType type = SCAN_TYPE_NONE;
    int64_t expireTime = 0;         // seconds since 1970
};

// immediate "login_scan_controller::GetLoginUrl"(ScanType) -> LoginUriEx
VORNSDK_EXPORT Response<LoginUriEx> GetLoginUrl(ScanType type);
// immediate "login_scan_controller::RefreshLoginUrl"(ScanType) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> RefreshLoginUrl(ScanType type);
// immediate "login_scan_controller::CloseLoginUrl"(ScanType) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> CloseLoginUrl(ScanType type);
// immediate "login_scan_controller::OpenWeChatLoginUrl"() -> EmptyData; the code follows as scan notices
VORNSDK_EXPORT Response<EmptyData> OpenWeChatLoginUrl();
// immediate "login_scan_controller::GetWeChatLoginConfirmedInfo"() -> grand_account::LoginUserInfos
VORNSDK_EXPORT Response<grand_account::LoginUserInfos> GetWeChatLoginConfirmedInfo();
// callback "login_scan_controller::BindWeChatMobile"(std::string phone, std::string regionCode, std::string verifyCode)
//   -> grand_account::LoginUserInfos of the bound identity
VORNSDK_EXPORT void BindWeChatMobile(const std::string& phone, const std::string& regionCode,
                                     const std::string& verifyCode,
                                     PayloadCallback<grand_account::LoginUserInfos> done);

} // namespace login_scan_controller
} // namespace vorn

Q_DECLARE_METATYPE(vorn::login_scan_controller::ScanType)
Q_DECLARE_METATYPE(vorn::login_scan_controller::ScanStatus)
Q_DECLARE_METATYPE(vorn::login_scan_controller::LoginUriEx)
