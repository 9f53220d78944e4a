/*
 * Exposes the login-scan operations as plain functions that hand each operation id and its
 * arguments, packed by Pack or left empty, to the shared call layer. Five of them return their
 * result directly as a Response of the named payload type, while binding a mobile number passes
 * the result to the caller's callback instead.
 */
#include "vorn/login_scan_controller.h"
#include "vorn/Operations.h"

#include "ApiCall.h"

namespace vorn {
namespace login_scan_controller {

using detail::CallFor;
using detail::Now;
using detail::Pack;

Response<LoginUriEx> GetLoginUrl(ScanType type)
{
    return Now<LoginUriEx>(vorn::op::login_scan_controller::GetLoginUrl, Pack(type));
}

Response<EmptyData> RefreshLoginUrl(ScanType type)
{
    return Now<EmptyData>(vorn::op::login_scan_controller::RefreshLoginUrl, Pack(type));
}

Response<EmptyData> CloseLoginUrl(ScanType type)
{
    return Now<EmptyData>(vorn::op::login_scan_controller::CloseLoginUrl, Pack(type));
}

Response<EmptyData> OpenWeChatLoginUrl()
{
    return Now<EmptyData>(vorn::op::login_scan_controller::OpenWeChatLoginUrl, {});
}

Response<grand_account::LoginUserInfos> GetWeChatLoginConfirmedInfo()
{
    return Now<grand_account::LoginUserInfos>(vorn::op::login_scan_controller::GetWeChatLoginConfirmedInfo, {});
}

// The callback receives the login user infos, and it is moved into the call layer, so it is not
// kept here.
void BindWeChatMobile(const std::string& phone, const std::string& regionCode, const std::string& verifyCode,
                      PayloadCallback<grand_account::LoginUserInfos> done)
{
    CallFor(vorn::op::login_scan_controller::BindWeChatMobile, Pack(phone, regionCode, verifyCode), std::move(done));
}

} // namespace login_scan_controller
} // namespace vorn
