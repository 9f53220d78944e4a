/*
 * Public account API in which each function forwards its op id and packed parameters to one of
 * three helpers. Call serves ops whose callback gets only a result, and CallFor serves ops whose
 * callback also gets a typed payload. Now, from GetLoginUserInfos on, returns a Response<T> at
 * once instead of taking a callback. Pack receives the parameters in declaration order, so
 * changing that order changes the argument list each op receives.
 */
#include "vorn/grand_account.h"
#include "vorn/Operations.h"

#include "ApiCall.h"

namespace vorn {
namespace grand_account {

using detail::Call;
using detail::CallFor;
using detail::Now;
using detail::Pack;

// Login and the other Call wrappers pass the params struct as a single argument; the callback gets
// no payload.
void Login(const LoginParams& params, ResultCallback done)
{
    Call(vorn::op::grand_account::Login, Pack(params), std::move(done));
}

void LoginThirdParty(const LoginThirdPartyParams& params, ResultCallback done)
{
    Call(vorn::op::grand_account::LoginThirdParty, Pack(params), std::move(done));
}

void LoginByHistory(const AccountHistoryParam& record, ResultCallback done)
{
    Call(vorn::op::grand_account::LoginByHistory, Pack(record), std::move(done));
}

void LoginThirdPartyByHistory(const ThirdPartyAccountHistoryParam& record, ResultCallback done)
{
    Call(vorn::op::grand_account::LoginThirdPartyByHistory, Pack(record), std::move(done));
}

void LoginByLoginUserInfos(const LoginUserInfos& infos, const std::string& accountId, bool recordId,
                           ResultCallback done)
{
    // Three arguments, in order: infos, accountId, recordId.
    Call(vorn::op::grand_account::LoginByLoginUserInfos, Pack(infos, accountId, recordId), std::move(done));
}

// LoginByNonceId and DiscardNonceId send the same single-string argument shape to different ops.
void LoginByNonceId(const std::string& nonceId, ResultCallback done)
{
    Call(vorn::op::grand_account::LoginByNonceId, Pack(nonceId), std::move(done));
}

void DiscardNonceId(const std::string& nonceId, ResultCallback done)
{
    Call(vorn::op::grand_account::DiscardNonceId, Pack(nonceId), std::move(done));
}

// Account id then recordId, the same pair LoginByLoginUserInfos takes after its infos.
void SetEnterprise(const std::string& accountId, bool recordId, ResultCallback done)
{
    Call(vorn::op::grand_account::SetEnterprise, Pack(accountId, recordId), std::move(done));
}

// Ops without parameters pass an empty {} list.
void CancelLogin(ResultCallback done)
{
    Call(vorn::op::grand_account::CancelLogin, {}, std::move(done));
}

void Logout(ResultCallback done)
{
    Call(vorn::op::grand_account::Logout, {}, std::move(done));
}

// The type list is taken by value and packed as one std::vector<int32_t> argument.
void GetAccountHistoryByType(std::vector<int32_t> types, PayloadCallback<std::vector<AccountHistoryParam>> done)
{
    CallFor(vorn::op::grand_account::GetAccountHistoryByType, Pack(types), std::move(done));
}

void GetThirdPartyAccountHistory(PayloadCallback<std::vector<ThirdPartyAccountHistoryParam>> done)
{
    CallFor(vorn::op::grand_account::GetThirdPartyAccountHistory, {}, std::move(done));
}

// The whole record list is one argument, not one argument per record.
void SetAccountHistory(const std::vector<AccountHistoryParam>& records, ResultCallback done)
{
    Call(vorn::op::grand_account::SetAccountHistory, Pack(records), std::move(done));
}

void SetThirdPartyAccountHistory(const std::vector<ThirdPartyAccountHistoryParam>& records, ResultCallback done)
{
    Call(vorn::op::grand_account::SetThirdPartyAccountHistory, Pack(records), std::move(done));
}

void DelAccountHistory(const AccountHistoryParam& record, ResultCallback done)
{
    Call(vorn::op::grand_account::DelAccountHistory, Pack(record), std::move(done));
}

void ClearAllThirdPartyAccountHistory(ResultCallback done)
{
    Call(vorn::op::grand_account::ClearAllThirdPartyAccountHistory, {}, std::move(done));
}

// Reading the flag uses CallFor with a bool payload, while SetAutoLogin below uses Call.
void GetAutoLogin(PayloadCallback<bool> done)
{
    CallFor(vorn::op::grand_account::GetAutoLogin, {}, std::move(done));
}

void SetAutoLogin(bool enabled, ResultCallback done)
{
    Call(vorn::op::grand_account::SetAutoLogin, Pack(enabled), std::move(done));
}

void CheckAndDoAutoLogin(PayloadCallback<bool> done)
{
    CallFor(vorn::op::grand_account::CheckAndDoAutoLogin, {}, std::move(done));
}

// The payload is the LastLoginType enum, which MetaTypes registers.
void GetLogoutFlag(PayloadCallback<LastLoginType> done)
{
    CallFor(vorn::op::grand_account::GetLogoutFlag, {}, std::move(done));
}

void SendMobileVerifyCode(const std::string& countryCode, const std::string& phone, SmsBusinessType type,
                          const std::string& machineData, PayloadCallback<int32_t> done)
{
    // Four arguments: country code, phone, business type, machine data. The payload is an int32_t.
    CallFor(vorn::op::grand_account::SendMobileVerifyCode, Pack(countryCode, phone, type, machineData), std::move(done));
}

void CheckMobileVerifyCode(const std::string& countryCode, const std::string& phone, SmsBusinessType type,
                           const std::string& code, PayloadCallback<std::string> done)
{
    // The same three leading arguments as the send call, with the code last. The payload is a
    // string.
    CallFor(vorn::op::grand_account::CheckMobileVerifyCode, Pack(countryCode, phone, type, code), std::move(done));
}

void SendTwoFactorVerifyCodeByHumanMachineVerify(FactorType factorType, const std::string& machineData,
                                                 PayloadCallback<int32_t> done)
{
    // Two arguments: factor type, then machine data.
    CallFor(vorn::op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify, Pack(factorType, machineData), std::move(done));
}

void CheckTwoFactorVerifyCode2(FactorType factorType, const std::string& code, ResultCallback done)
{
    Call(vorn::op::grand_account::CheckTwoFactorVerifyCode2, Pack(factorType, code), std::move(done));
}

void SetNewPassword(const std::string& account, const std::string& password, const std::string& credential,
                    PasswordCheckType checkType, ResultCallback done)
{
    // Four arguments, in this order: account, password, credential, check type.
    Call(vorn::op::grand_account::SetNewPassword, Pack(account, password, credential, checkType), std::move(done));
}

void QueryThirdPartyAuthInfoV3(const std::string& enterpriseNumber, const std::string& domain,
                               PayloadCallback<ThirdPartyInfo> done)
{
    // Enterprise number first, then domain.
    CallFor(vorn::op::grand_account::QueryThirdPartyAuthInfoV3, Pack(enterpriseNumber, domain), std::move(done));
}

void QueryThirdPartyAuthInfoByMailSuffix(const std::string& mail, PayloadCallback<ThirdPartyInfo> done)
{
    CallFor(vorn::op::grand_account::QueryThirdPartyAuthInfoByMailSuffix, Pack(mail), std::move(done));
}

void QuerySsoAuthInfoV4(const std::vector<Node>& nodes, PayloadCallback<SsoAuthInfo> done)
{
    // The node list is packed as one std::vector<Node> argument.
    CallFor(vorn::op::grand_account::QuerySsoAuthInfoV4, Pack(nodes), std::move(done));
}

void GetAgreePrivacyPolicy(PayloadCallback<bool> done)
{
    CallFor(vorn::op::grand_account::GetAgreePrivacyPolicy, {}, std::move(done));
}

void SetAgreePrivacyPolicy(bool agree, ResultCallback done)
{
    // The agree flag is the only argument.
    Call(vorn::op::grand_account::SetAgreePrivacyPolicy, Pack(agree), std::move(done));
}

Response<LoginUserInfos> GetLoginUserInfos()
{
    // From here on each call is synchronous. Now is given the payload type and returns a Response
    // of it instead of calling back.
    return Now<LoginUserInfos>(vorn::op::grand_account::GetLoginUserInfos, {});
}

Response<CurrentLoginInfo> GetCurrentLoginInfo()
{
    return Now<CurrentLoginInfo>(vorn::op::grand_account::GetCurrentLoginInfo, {});
}

Response<AdditionalInfo> GetAdditionalInfo()
{
    return Now<AdditionalInfo>(vorn::op::grand_account::GetAdditionalInfo, {});
}

Response<std::string> GetDispatcherHost()
{
    // The host comes back as a std::string payload.
    return Now<std::string>(vorn::op::grand_account::GetDispatcherHost, {});
}

Response<EmptyData> SetDispatcherHost(const std::string& host)
{
    // Setters answered at once carry EmptyData as their payload type.
    return Now<EmptyData>(vorn::op::grand_account::SetDispatcherHost, Pack(host));
}

Response<EmptyData> SetProxyServer(const std::string& host)
{
    return Now<EmptyData>(vorn::op::grand_account::SetProxyServer, Pack(host));
}

Response<EmptyData> SetProxyPort(int32_t port)
{
    return Now<EmptyData>(vorn::op::grand_account::SetProxyPort, Pack(port));
}

Response<EmptyData> SetProxyAuth(int32_t type, const std::string& user, const std::string& password)
{
    // Three arguments: type, user, password.
    return Now<EmptyData>(vorn::op::grand_account::SetProxyAuth, Pack(type, user, password));
}

Response<EmptyData> SetPasswordRecord(bool remember)
{
    return Now<EmptyData>(vorn::op::grand_account::SetPasswordRecord, Pack(remember));
}

Response<std::string> GetSsoUrl(const ThirdPartyInfo& info, const std::string& thirdPartyDomain)
{
    // The info struct and the domain string are packed as two arguments.
    return Now<std::string>(vorn::op::grand_account::GetSsoUrl, Pack(info, thirdPartyDomain));
}

Response<EmptyData> CancelSsoLogin()
{
    return Now<EmptyData>(vorn::op::grand_account::CancelSsoLogin, {});
}

Response<EmptyData> SetLanguage(const std::string& language)
{
    return Now<EmptyData>(vorn::op::grand_account::SetLanguage, Pack(language));
}

Response<EmptyData> SetEnterpriseDomain(const std::string& domain)
{
    return Now<EmptyData>(vorn::op::grand_account::SetEnterpriseDomain, Pack(domain));
}

Response<std::string> GetCloudServer()
{
    // GetCloudServer and SetCloudServer move the server as a std::string in each direction.
    return Now<std::string>(vorn::op::grand_account::GetCloudServer, {});
}

Response<EmptyData> SetCloudServer(const std::string& server)
{
    return Now<EmptyData>(vorn::op::grand_account::SetCloudServer, Pack(server));
}

Response<bool> GetCloudSpeedup()
{
    // Getters of a flag answer with Response<bool>.
    return Now<bool>(vorn::op::grand_account::GetCloudSpeedup, {});
}

Response<EmptyData> SetCloudSpeedup(bool enabled)
{
    return Now<EmptyData>(vorn::op::grand_account::SetCloudSpeedup, Pack(enabled));
}

Response<bool> IsPrivacyPolicyNeedAlert()
{
    return Now<bool>(vorn::op::grand_account::IsPrivacyPolicyNeedAlert, {});
}

Response<EmptyData> SetPrivacyPolicyClosed()
{
    // No arguments, and no payload beyond EmptyData.
    return Now<EmptyData>(vorn::op::grand_account::SetPrivacyPolicyClosed, {});
}

} // namespace grand_account
} // namespace vorn
