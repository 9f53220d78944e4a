#include "vorn/grand_account.h"

#include "ApiCall.h"

namespace vorn {
namespace grand_account {

using detail::Call;
using detail::CallFor;
using detail::Now;
using detail::Pack;

void Login(const LoginParams& params, ResultCallback done)
{
    Call("Login", Pack(params), std::move(done));
}

void LoginThirdParty(const LoginThirdPartyParams& params, ResultCallback done)
{
    Call("LoginThirdParty", Pack(params), std::move(done));
}

void LoginByHistory(const AccountHistoryParam& record, ResultCallback done)
{
    Call("LoginByHistory", Pack(record), std::move(done));
}

void LoginThirdPartyByHistory(const ThirdPartyAccountHistoryParam& record, ResultCallback done)
{
    Call("LoginThirdPartyByHistory", Pack(record), std::move(done));
}

void LoginByLoginUserInfos(const LoginUserInfos& infos, const std::string& accountId, bool recordId,
                           ResultCallback done)
{
    Call("LoginByLoginUserInfos", Pack(infos, accountId, recordId), std::move(done));
}

void LoginByNonceId(const std::string& nonceId, ResultCallback done)
{
    Call("LoginByNonceId", Pack(nonceId), std::move(done));
}

void SetEnterprise(const std::string& accountId, bool recordId, ResultCallback done)
{
    Call("SetEnterprise", Pack(accountId, recordId), std::move(done));
}

void CancelLogin(ResultCallback done)
{
    Call("CancelLogin", {}, std::move(done));
}

void Logout(ResultCallback done)
{
    Call("Logout", {}, std::move(done));
}

void GetAccountHistoryByType(std::vector<int32_t> types, PayloadCallback<std::vector<AccountHistoryParam>> done)
{
    CallFor("GetAccountHistoryByType", Pack(types), std::move(done));
}

void GetThirdPartyAccountHistory(PayloadCallback<std::vector<ThirdPartyAccountHistoryParam>> done)
{
    CallFor("GetThirdPartyAccountHistory", {}, std::move(done));
}

void SetAccountHistory(const std::vector<AccountHistoryParam>& records, ResultCallback done)
{
    Call("SetAccountHistory", Pack(records), std::move(done));
}

void SetThirdPartyAccountHistory(const std::vector<ThirdPartyAccountHistoryParam>& records, ResultCallback done)
{
    Call("SetThirdPartyAccountHistory", Pack(records), std::move(done));
}

void DelAccountHistory(const AccountHistoryParam& record, ResultCallback done)
{
    Call("DelAccountHistory", Pack(record), std::move(done));
}

void ClearAllThirdPartyAccountHistory(ResultCallback done)
{
    Call("ClearAllThirdPartyAccountHistory", {}, std::move(done));
}

void GetAutoLogin(PayloadCallback<bool> done)
{
    CallFor("GetAutoLogin", {}, std::move(done));
}

void SetAutoLogin(bool enabled, ResultCallback done)
{
    Call("SetAutoLogin", Pack(enabled), std::move(done));
}

void CheckAndDoAutoLogin(PayloadCallback<bool> done)
{
    CallFor("CheckAndDoAutoLogin", {}, std::move(done));
}

void GetLogoutFlag(PayloadCallback<LastLoginType> done)
{
    CallFor("GetLogoutFlag", {}, std::move(done));
}

void SendMobileVerifyCode(const std::string& countryCode, const std::string& phone, SmsBusinessType type,
                          const std::string& machineData, PayloadCallback<int32_t> done)
{
    CallFor("SendMobileVerifyCode", Pack(countryCode, phone, type, machineData), std::move(done));
}

void CheckMobileVerifyCode(const std::string& countryCode, const std::string& phone, SmsBusinessType type,
                           const std::string& code, PayloadCallback<std::string> done)
{
    CallFor("CheckMobileVerifyCode", Pack(countryCode, phone, type, code), std::move(done));
}

void SendTwoFactorVerifyCodeByHumanMachineVerify(FactorType factorType, const std::string& machineData,
                                                 PayloadCallback<int32_t> done)
{
    CallFor("SendTwoFactorVerifyCodeByHumanMachineVerify", Pack(factorType, machineData), std::move(done));
}

void CheckTwoFactorVerifyCode2(FactorType factorType, const std::string& code, ResultCallback done)
{
    Call("CheckTwoFactorVerifyCode2", Pack(factorType, code), std::move(done));
}

void SetNewPassword(const std::string& account, const std::string& password, const std::string& credential,
                    PasswordCheckType checkType, ResultCallback done)
{
    Call("SetNewPassword", Pack(account, password, credential, checkType), std::move(done));
}

void QueryThirdPartyAuthInfoV3(const std::string& enterpriseNumber, const std::string& domain,
                               PayloadCallback<ThirdPartyInfo> done)
{
    CallFor("QueryThirdPartyAuthInfoV3", Pack(enterpriseNumber, domain), std::move(done));
}

void QueryThirdPartyAuthInfoByMailSuffix(const std::string& mail, PayloadCallback<ThirdPartyInfo> done)
{
    CallFor("QueryThirdPartyAuthInfoByMailSuffix", Pack(mail), std::move(done));
}

void QuerySsoAuthInfoV4(const std::vector<Node>& nodes, PayloadCallback<SsoAuthInfo> done)
{
    CallFor("QuerySsoAuthInfoV4", Pack(nodes), std::move(done));
}

void GetAgreePrivacyPolicy(PayloadCallback<bool> done)
{
    CallFor("GetAgreePrivacyPolicy", {}, std::move(done));
}

void SetAgreePrivacyPolicy(bool agree, ResultCallback done)
{
    Call("SetAgreePrivacyPolicy", Pack(agree), std::move(done));
}

Response<LoginUserInfos> GetLoginUserInfos()
{
    return Now<LoginUserInfos>("GetLoginUserInfos", {});
}

Response<CurrentLoginInfo> GetCurrentLoginInfo()
{
    return Now<CurrentLoginInfo>("GetCurrentLoginInfo", {});
}

Response<AdditionalInfo> GetAdditionalInfo()
{
    return Now<AdditionalInfo>("GetAdditionalInfo", {});
}

Response<std::string> GetDispatcherHost()
{
    return Now<std::string>("GetDispatcherHost", {});
}

Response<EmptyData> SetDispatcherHost(const std::string& host)
{
    return Now<EmptyData>("SetDispatcherHost", Pack(host));
}

Response<EmptyData> SetProxyServer(const std::string& host)
{
    return Now<EmptyData>("SetProxyServer", Pack(host));
}

Response<EmptyData> SetProxyPort(int32_t port)
{
    return Now<EmptyData>("SetProxyPort", Pack(port));
}

Response<EmptyData> SetProxyAuth(int32_t type, const std::string& user, const std::string& password)
{
    return Now<EmptyData>("SetProxyAuth", Pack(type, user, password));
}

Response<EmptyData> SetPasswordRecord(bool remember)
{
    return Now<EmptyData>("SetPasswordRecord", Pack(remember));
}

Response<std::string> GetSsoUrl(const ThirdPartyInfo& info, const std::string& thirdPartyDomain)
{
    return Now<std::string>("GetSsoUrl", Pack(info, thirdPartyDomain));
}

Response<EmptyData> SetLanguage(const std::string& language)
{
    return Now<EmptyData>("SetLanguage", Pack(language));
}

Response<EmptyData> SetEnterpriseDomain(const std::string& domain)
{
    return Now<EmptyData>("SetEnterpriseDomain", Pack(domain));
}

Response<std::string> GetCloudServer()
{
    return Now<std::string>("GetCloudServer", {});
}

Response<EmptyData> SetCloudServer(const std::string& server)
{
    return Now<EmptyData>("SetCloudServer", Pack(server));
}

Response<bool> GetCloudSpeedup()
{
    return Now<bool>("GetCloudSpeedup", {});
}

Response<EmptyData> SetCloudSpeedup(bool enabled)
{
    return Now<EmptyData>("SetCloudSpeedup", Pack(enabled));
}

Response<bool> IsPrivacyPolicyNeedAlert()
{
    return Now<bool>("IsPrivacyPolicyNeedAlert", {});
}

Response<EmptyData> SetPrivacyPolicyClosed()
{
    return Now<EmptyData>("SetPrivacyPolicyClosed", {});
}

} // namespace grand_account
} // namespace vorn
