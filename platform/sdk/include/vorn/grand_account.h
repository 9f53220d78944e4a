#pragma once

// Account operations of the SDK. Every function hands its arguments to the installed backend
// (vorn/Backend.h) under the operation name given in its comment; the arguments travel in the
// order listed, as QVariants of the C++ types of the parameters (std::string stays std::string,
// records and enums as their registered meta-types).
//
// Callback operations return at once; the completion runs exactly once, on any thread, during the
// call or later (a backend may also never answer). Immediate operations block until the backend
// answers. Without a backend every operation answers kNoBackendCode.

#include "vorn/Response.h"
#include "vorn/VornSdkGlobal.h"

#include <QMetaType>

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {
namespace grand_account {

// Account type of the login parameters and history records.
enum AccountType : int32_t {
    ACCOUNT_TYPE_MOBILE_PASSWORD = 0,
    ACCOUNT_TYPE_EMAIL_PASSWORD = 1,
    ACCOUNT_TYPE_SMS_CODE = 2,
    ACCOUNT_TYPE_SSO = 6,
};

// How the previous run ended: with which kind of account the user was signed in.
enum LastLoginType : int32_t {
    LAST_LOGIN_NONE = 0,
    LAST_LOGIN_COMMON = 1,
    LAST_LOGIN_THIRD_PARTY = 2,
};

enum TimeUnit : int32_t {
    TIME_UNIT_SECOND = 0,
    TIME_UNIT_MINUTE = 1,
    TIME_UNIT_HOUR = 2,
};

// Kind of a second factor.
enum FactorType : int32_t {
    FACTOR_TYPE_MOBILE = 0,
    FACTOR_TYPE_EMAIL = 1,
    FACTOR_TYPE_AUTHENTICATOR = 2,
    FACTOR_TYPE_PASSWORD = 3,
};

// What a second factor is bound to on the server side.
enum FactorBindType : int32_t {
    FACTOR_BIND_NONE = 0,
    FACTOR_BIND_MOBILE = 1,
    FACTOR_BIND_EMAIL = 2,
};

// Purpose of an SMS code.
enum SmsBusinessType : int32_t {
    SMS_BUSINESS_SET_PASSWORD = 1,
    SMS_BUSINESS_LOGIN = 2,
    SMS_BUSINESS_BIND_MOBILE = 3,
};

// How SetNewPassword proves the right to set the password.
enum PasswordCheckType : int32_t {
    PASSWORD_CHECK_SMS_CREDENTIAL = 1,
};

// Department the identity belongs to.
struct GroupInfo
{
    std::string id;
    std::string name;
};

// One identity of the user in one enterprise (or the personal account).
struct LoginUserInfo
{
    std::string accountId;
    bool isNameSet = false;         // the user has chosen a display name
    std::string partyName;          // enterprise name
    int32_t status = 0;             // 1: the identity can be used
    int32_t partyFlag = 0;          // 1: the account belongs to an enterprise party
    int32_t enterpriseType = 0;     // 0: personal account
    int32_t serviceKind = 0;        // 1: licensed (service tickets), else free
    bool isFirstLogin = false;      // never signed in to this enterprise
    bool isLastLogin = false;       // the enterprise of the last login
    std::string account;            // cloud account number
    std::string server;             // server the account lives on; with `account` it names the user's data folder
    std::string displayName;
    std::string shortNumber;
    std::string mobile;
    std::string email;
    bool isEmailVerified = false;
    bool isPasswordSet = false;
    int32_t passwordKind = 0;       // non-zero: a password may be set with an SMS code
    int32_t thirdPartyAccount = 0;  // 1: account of an enterprise's own sign-on
    std::string enterpriseDomain;
    std::string partyId;
    std::vector<GroupInfo> groupInfos;
    std::string token;              // session token; only filled for the signed-in identity
};

// Answer of GetCurrentLoginInfo: the signed-in identity with its session token.
using CurrentLoginInfo = LoginUserInfo;

// The identities behind one sign-in (also the answer of a confirmed QR-code scan).
struct LoginUserInfos
{
    std::vector<LoginUserInfo> accountInfos;
    std::string name;               // the name the identities were found by (mobile, e-mail, scan nickname)
    std::string loginTicket;        // proves the confirmed scan to LoginByLoginUserInfos
    int32_t accountType = 0;
};

// Sent when the server locks logins after too many attempts.
struct OperationFrequentInfo
{
    int64_t lockTime = 0;
    TimeUnit timeUnit = TIME_UNIT_MINUTE;
    int32_t remainingAttempts = 0;
};

// Sign-on configuration of an enterprise.
struct ThirdPartyInfo
{
    std::string partyId;
    std::string authUrl;
    std::string enterpriseNumber;
    std::string domain;
    std::string partyName;
    int32_t authType = 0;           // 0: enterprise account and password, 1: browser sign-on
};

struct LoginParams
{
    std::string username;
    std::string password;
    std::string tokenAlgorithm;     // how `password` is to be read; empty for a typed password
    std::string thirdPartyDomain;   // only for ACCOUNT_TYPE_SSO
    int32_t accountType = ACCOUNT_TYPE_MOBILE_PASSWORD;
    bool isPasswordEncrypted = false;
    bool forceLogin = false;
};

struct LoginThirdPartyParams
{
    std::string username;
    std::string password;
    std::string partyId;
    std::string authUrl;
    std::string verifyCode;
    std::string thirdPartyDomain;
    bool forceLogin = false;
};

// One saved account of the ordinary login ways.
struct AccountHistoryParam
{
    std::string dispatcherHost;
    std::string proxyHost;
    int32_t proxyPort = 0;
    std::string username;
    std::string password;           // stored password (or token) of the account
    std::string tokenAlgorithm;     // companion of the stored password
    std::string accountId;
    std::string thirdPartyDomain;
    int32_t accountType = ACCOUNT_TYPE_MOBILE_PASSWORD;
    int32_t recordVersion = 0;      // format generation of the saved record
    bool remember = false;
    int64_t lastLoginTime = -1;
};

// One saved enterprise account.
struct ThirdPartyAccountHistoryParam
{
    std::string dispatcherHost;
    std::string proxyHost;
    int32_t proxyPort = 0;
    std::string domain;
    std::string enterpriseNumber;
    std::string username;
    std::string password;
    std::string tokenAlgorithm;
    std::string partyId;
    std::string authUrl;
    int64_t lastLoginTime = -1;
};

struct AuthFactor
{
    FactorType type = FACTOR_TYPE_MOBILE;
    std::string destination;        // masked mobile number or e-mail address, or the account for a password
};

// Result of a browser sign-on, to be used for an ordinary login.
struct SsoAuthInfo
{
    std::string username;
    std::string credential;
    std::string tokenAlgorithm;
};

// One name/value pair of a sign-on return link.
struct Node
{
    std::string name;
    std::string value;
};

struct PrivacyPolicyText
{
    std::string version;
    std::string privacyPolicy;
    std::string userAgreement;
};

struct AdditionalInfo
{
    bool additionalFlag = false;
    bool enterpriseResourceRestricted = false;
};

// --- login (callback) ------------------------------------------------------------------------

// "Login"(LoginParams) -> no payload
VORNSDK_EXPORT void Login(const LoginParams& params, ResultCallback done);
// "LoginThirdParty"(LoginThirdPartyParams) -> no payload
VORNSDK_EXPORT void LoginThirdParty(const LoginThirdPartyParams& params, ResultCallback done);
// "LoginByHistory"(AccountHistoryParam) -> no payload
VORNSDK_EXPORT void LoginByHistory(const AccountHistoryParam& record, ResultCallback done);
// "LoginThirdPartyByHistory"(ThirdPartyAccountHistoryParam) -> no payload
VORNSDK_EXPORT void LoginThirdPartyByHistory(const ThirdPartyAccountHistoryParam& record, ResultCallback done);
// "LoginByLoginUserInfos"(LoginUserInfos, std::string accountId, bool recordId) -> no payload
VORNSDK_EXPORT void LoginByLoginUserInfos(const LoginUserInfos& infos, const std::string& accountId, bool recordId,
                                          ResultCallback done);
// "LoginByNonceId"(std::string nonceId) -> no payload
VORNSDK_EXPORT void LoginByNonceId(const std::string& nonceId, ResultCallback done);
// "DiscardNonceId"(std::string nonceId) -> no payload. Uses the nonce up without a login, for a link the
// client refused or ignored; an unknown or spent nonce is a failure.
VORNSDK_EXPORT void DiscardNonceId(const std::string& nonceId, ResultCallback done);
// "SetEnterprise"(std::string accountId, bool recordId) -> no payload
VORNSDK_EXPORT void SetEnterprise(const std::string& accountId, bool recordId, ResultCallback done);
// "CancelLogin"() -> no payload
VORNSDK_EXPORT void CancelLogin(ResultCallback done);
// "Logout"() -> no payload
VORNSDK_EXPORT void Logout(ResultCallback done);

// --- history and auto-login (callback) -------------------------------------------------------

// "GetAccountHistoryByType"(std::vector<int32_t> accountTypes) -> std::vector<AccountHistoryParam>
VORNSDK_EXPORT void GetAccountHistoryByType(std::vector<int32_t> types,
                                            PayloadCallback<std::vector<AccountHistoryParam>> done);
// "GetThirdPartyAccountHistory"() -> std::vector<ThirdPartyAccountHistoryParam>
VORNSDK_EXPORT void GetThirdPartyAccountHistory(PayloadCallback<std::vector<ThirdPartyAccountHistoryParam>> done);
// "SetAccountHistory"(std::vector<AccountHistoryParam>) -> no payload
VORNSDK_EXPORT void SetAccountHistory(const std::vector<AccountHistoryParam>& records, ResultCallback done);
// "SetThirdPartyAccountHistory"(std::vector<ThirdPartyAccountHistoryParam>) -> no payload
VORNSDK_EXPORT void SetThirdPartyAccountHistory(const std::vector<ThirdPartyAccountHistoryParam>& records,
                                                ResultCallback done);
// "DelAccountHistory"(AccountHistoryParam) -> no payload
VORNSDK_EXPORT void DelAccountHistory(const AccountHistoryParam& record, ResultCallback done);
// "ClearAllThirdPartyAccountHistory"() -> no payload
VORNSDK_EXPORT void ClearAllThirdPartyAccountHistory(ResultCallback done);
// "GetAutoLogin"() -> bool
VORNSDK_EXPORT void GetAutoLogin(PayloadCallback<bool> done);
// "SetAutoLogin"(bool) -> no payload
VORNSDK_EXPORT void SetAutoLogin(bool enabled, ResultCallback done);
// "CheckAndDoAutoLogin"() -> bool: an automatic login was started
VORNSDK_EXPORT void CheckAndDoAutoLogin(PayloadCallback<bool> done);
// "GetLogoutFlag"() -> LastLoginType
VORNSDK_EXPORT void GetLogoutFlag(PayloadCallback<LastLoginType> done);

// --- codes and passwords (callback) ----------------------------------------------------------

// "SendMobileVerifyCode"(std::string countryCode, std::string phone, SmsBusinessType, std::string machineData)
//   -> int32_t: result of the human-machine check (1 = code sent)
VORNSDK_EXPORT void SendMobileVerifyCode(const std::string& countryCode, const std::string& phone,
                                         SmsBusinessType type, const std::string& machineData,
                                         PayloadCallback<int32_t> done);
// "CheckMobileVerifyCode"(std::string countryCode, std::string phone, SmsBusinessType, std::string code)
//   -> std::string: credential for SetNewPassword
VORNSDK_EXPORT void CheckMobileVerifyCode(const std::string& countryCode, const std::string& phone,
                                          SmsBusinessType type, const std::string& code,
                                          PayloadCallback<std::string> done);
// "SendTwoFactorVerifyCodeByHumanMachineVerify"(FactorType, std::string machineData) -> int32_t (as above)
VORNSDK_EXPORT void SendTwoFactorVerifyCodeByHumanMachineVerify(FactorType factorType, const std::string& machineData,
                                                                PayloadCallback<int32_t> done);
// "CheckTwoFactorVerifyCode2"(FactorType, std::string code) -> no payload
VORNSDK_EXPORT void CheckTwoFactorVerifyCode2(FactorType factorType, const std::string& code, ResultCallback done);
// "SetNewPassword"(std::string account, std::string password, std::string credential, PasswordCheckType)
//   -> no payload
VORNSDK_EXPORT void SetNewPassword(const std::string& account, const std::string& password,
                                   const std::string& credential, PasswordCheckType checkType, ResultCallback done);

// --- enterprise sign-on (callback) -----------------------------------------------------------

// "QueryThirdPartyAuthInfoV3"(std::string enterpriseNumber, std::string domain) -> ThirdPartyInfo
VORNSDK_EXPORT void QueryThirdPartyAuthInfoV3(const std::string& enterpriseNumber, const std::string& domain,
                                              PayloadCallback<ThirdPartyInfo> done);
// "QueryThirdPartyAuthInfoByMailSuffix"(std::string mail) -> ThirdPartyInfo
VORNSDK_EXPORT void QueryThirdPartyAuthInfoByMailSuffix(const std::string& mail, PayloadCallback<ThirdPartyInfo> done);
// "QuerySsoAuthInfoV4"(std::vector<Node>) -> SsoAuthInfo
VORNSDK_EXPORT void QuerySsoAuthInfoV4(const std::vector<Node>& nodes, PayloadCallback<SsoAuthInfo> done);

// --- privacy policy (callback) ---------------------------------------------------------------

// "GetAgreePrivacyPolicy"() -> bool
VORNSDK_EXPORT void GetAgreePrivacyPolicy(PayloadCallback<bool> done);
// "SetAgreePrivacyPolicy"(bool) -> no payload
VORNSDK_EXPORT void SetAgreePrivacyPolicy(bool agree, ResultCallback done);

// --- immediate -------------------------------------------------------------------------------

// "GetLoginUserInfos"() -> LoginUserInfos
VORNSDK_EXPORT Response<LoginUserInfos> GetLoginUserInfos();
// "GetCurrentLoginInfo"() -> CurrentLoginInfo
VORNSDK_EXPORT Response<CurrentLoginInfo> GetCurrentLoginInfo();
// "GetAdditionalInfo"() -> AdditionalInfo
VORNSDK_EXPORT Response<AdditionalInfo> GetAdditionalInfo();
// "GetDispatcherHost"() -> std::string
VORNSDK_EXPORT Response<std::string> GetDispatcherHost();
// "SetDispatcherHost"(std::string host) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetDispatcherHost(const std::string& host);
// "SetProxyServer"(std::string host) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetProxyServer(const std::string& host);
// "SetProxyPort"(int32_t port) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetProxyPort(int32_t port);
// "SetProxyAuth"(int32_t type: 0 none, 1 HTTP, 2 SOCKS5; std::string user; std::string password) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetProxyAuth(int32_t type, const std::string& user, const std::string& password);
// "SetPasswordRecord"(bool remember) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetPasswordRecord(bool remember);
// "GetSsoUrl"(ThirdPartyInfo, std::string thirdPartyDomain) -> std::string: page to open in the browser
VORNSDK_EXPORT Response<std::string> GetSsoUrl(const ThirdPartyInfo& info, const std::string& thirdPartyDomain);
// "CancelSsoLogin"() -> EmptyData: the sign-on page GetSsoUrl handed out is withdrawn (the attempt ended:
// cancelled, left, or replaced by a new one); its ticket signs no one in and the page stops listening
VORNSDK_EXPORT Response<EmptyData> CancelSsoLogin();
// "SetLanguage"(std::string language) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetLanguage(const std::string& language);
// "SetEnterpriseDomain"(std::string domain) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetEnterpriseDomain(const std::string& domain);
// "GetCloudServer"() -> std::string
VORNSDK_EXPORT Response<std::string> GetCloudServer();
// "SetCloudServer"(std::string server) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetCloudServer(const std::string& server);
// "GetCloudSpeedup"() -> bool
VORNSDK_EXPORT Response<bool> GetCloudSpeedup();
// "SetCloudSpeedup"(bool) -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetCloudSpeedup(bool enabled);
// "IsPrivacyPolicyNeedAlert"() -> bool
VORNSDK_EXPORT Response<bool> IsPrivacyPolicyNeedAlert();
// "SetPrivacyPolicyClosed"() -> EmptyData
VORNSDK_EXPORT Response<EmptyData> SetPrivacyPolicyClosed();

} // namespace grand_account
} // namespace vorn

Q_DECLARE_METATYPE(vorn::grand_account::AccountType)
Q_DECLARE_METATYPE(vorn::grand_account::LastLoginType)
Q_DECLARE_METATYPE(vorn::grand_account::TimeUnit)
Q_DECLARE_METATYPE(vorn::grand_account::FactorType)
Q_DECLARE_METATYPE(vorn::grand_account::FactorBindType)
Q_DECLARE_METATYPE(vorn::grand_account::SmsBusinessType)
Q_DECLARE_METATYPE(vorn::grand_account::PasswordCheckType)
Q_DECLARE_METATYPE(vorn::grand_account::GroupInfo)
Q_DECLARE_METATYPE(vorn::grand_account::LoginUserInfo)
Q_DECLARE_METATYPE(vorn::grand_account::LoginUserInfos)
Q_DECLARE_METATYPE(vorn::grand_account::OperationFrequentInfo)
Q_DECLARE_METATYPE(vorn::grand_account::ThirdPartyInfo)
Q_DECLARE_METATYPE(vorn::grand_account::LoginParams)
Q_DECLARE_METATYPE(vorn::grand_account::LoginThirdPartyParams)
Q_DECLARE_METATYPE(vorn::grand_account::AccountHistoryParam)
Q_DECLARE_METATYPE(vorn::grand_account::ThirdPartyAccountHistoryParam)
Q_DECLARE_METATYPE(vorn::grand_account::AuthFactor)
Q_DECLARE_METATYPE(vorn::grand_account::SsoAuthInfo)
Q_DECLARE_METATYPE(vorn::grand_account::Node)
Q_DECLARE_METATYPE(vorn::grand_account::PrivacyPolicyText)
Q_DECLARE_METATYPE(vorn::grand_account::AdditionalInfo)
Q_DECLARE_METATYPE(std::vector<vorn::grand_account::LoginUserInfo>)
Q_DECLARE_METATYPE(std::vector<vorn::grand_account::AccountHistoryParam>)
Q_DECLARE_METATYPE(std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>)
Q_DECLARE_METATYPE(std::vector<vorn::grand_account::AuthFactor>)
Q_DECLARE_METATYPE(std::vector<vorn::grand_account::Node>)
