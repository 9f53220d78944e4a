/*
 * Defines the operation names that the backend seam receives, as inline constexpr character arrays
 * grouped by SDK namespace. Being inline constexpr gives each name one definition across every
 * translation unit that includes the header. As constant-initialized arrays, the names are usable
 * in constant expressions and need no runtime initialization. Each value is the exact string a
 * backend matches on, so changing a value renames the operation for every caller and backend
 * spelling it from here.
 */
#pragma once

// Names of the SDK operations as the backends receive them. The API, the scripted backend, the local
// service and the tests all spell them from here, so that a renamed operation cannot drift apart.

namespace vorn::op {

namespace common_info {
// These names carry their namespace as a "common_info::" prefix, as do the login_scan_controller,
// profile and sip_account names below; only the grand_account names are bare.
inline constexpr char QueryEnterpriseConferenceConfig[] = "common_info::QueryEnterpriseConferenceConfig";
inline constexpr char QueryFreeConferenceAbility[] = "common_info::QueryFreeConferenceAbility";
inline constexpr char QueryInterpretationLanguages[] = "common_info::QueryInterpretationLanguages";
inline constexpr char QueryMetaInfo[] = "common_info::QueryMetaInfo";
inline constexpr char QueryPartyInviteInfo[] = "common_info::QueryPartyInviteInfo";
inline constexpr char QueryPartyPackageConfig[] = "common_info::QueryPartyPackageConfig";
inline constexpr char QueryPersonalConferenceConfig[] = "common_info::QueryPersonalConferenceConfig";
inline constexpr char QueryServiceFeature[] = "common_info::QueryServiceFeature";
inline constexpr char QueryServiceTicket[] = "common_info::QueryServiceTicket";
inline constexpr char QueryServiceTicketAvailable[] = "common_info::QueryServiceTicketAvailable";
} // namespace common_info

namespace grand_account {
// The names are bare, matching the rule in Backend.h that vorn::grand_account operations are named
// after the operation alone.
inline constexpr char CancelLogin[] = "CancelLogin";
inline constexpr char CheckAndDoAutoLogin[] = "CheckAndDoAutoLogin";
inline constexpr char CheckMobileVerifyCode[] = "CheckMobileVerifyCode";
inline constexpr char CheckTwoFactorVerifyCode2[] = "CheckTwoFactorVerifyCode2";
inline constexpr char ClearAllThirdPartyAccountHistory[] = "ClearAllThirdPartyAccountHistory";
inline constexpr char DelAccountHistory[] = "DelAccountHistory";
inline constexpr char DiscardNonceId[] = "DiscardNonceId";
inline constexpr char GetAccountHistoryByType[] = "GetAccountHistoryByType";
inline constexpr char CancelSsoLogin[] = "CancelSsoLogin";
inline constexpr char GetAdditionalInfo[] = "GetAdditionalInfo";
inline constexpr char GetAgreePrivacyPolicy[] = "GetAgreePrivacyPolicy";
inline constexpr char GetAutoLogin[] = "GetAutoLogin";
inline constexpr char GetCloudServer[] = "GetCloudServer";
inline constexpr char GetCloudSpeedup[] = "GetCloudSpeedup";
inline constexpr char GetCurrentLoginInfo[] = "GetCurrentLoginInfo";
inline constexpr char GetDispatcherHost[] = "GetDispatcherHost";
inline constexpr char GetLoginUserInfos[] = "GetLoginUserInfos";
inline constexpr char GetLogoutFlag[] = "GetLogoutFlag";
// According to the local service's header, this hands out a sign-on page with a one-time ticket
// that is good for ten minutes.
inline constexpr char GetSsoUrl[] = "GetSsoUrl";
inline constexpr char GetThirdPartyAccountHistory[] = "GetThirdPartyAccountHistory";
inline constexpr char IsPrivacyPolicyNeedAlert[] = "IsPrivacyPolicyNeedAlert";
inline constexpr char Login[] = "Login";
inline constexpr char LoginByHistory[] = "LoginByHistory";
inline constexpr char LoginByLoginUserInfos[] = "LoginByLoginUserInfos";
// Each nonce made by the local service's MakeNonceLink serves one call of this within ten minutes.
inline constexpr char LoginByNonceId[] = "LoginByNonceId";
inline constexpr char LoginThirdParty[] = "LoginThirdParty";
inline constexpr char LoginThirdPartyByHistory[] = "LoginThirdPartyByHistory";
inline constexpr char Logout[] = "Logout";
inline constexpr char QuerySsoAuthInfoV4[] = "QuerySsoAuthInfoV4";
inline constexpr char QueryThirdPartyAuthInfoByMailSuffix[] = "QueryThirdPartyAuthInfoByMailSuffix";
inline constexpr char QueryThirdPartyAuthInfoV3[] = "QueryThirdPartyAuthInfoV3";
inline constexpr char SendMobileVerifyCode[] = "SendMobileVerifyCode";
inline constexpr char SendTwoFactorVerifyCodeByHumanMachineVerify[] = "SendTwoFactorVerifyCodeByHumanMachineVerify";
inline constexpr char SetAccountHistory[] = "SetAccountHistory";
inline constexpr char SetAgreePrivacyPolicy[] = "SetAgreePrivacyPolicy";
inline constexpr char SetAutoLogin[] = "SetAutoLogin";
inline constexpr char SetCloudServer[] = "SetCloudServer";
inline constexpr char SetCloudSpeedup[] = "SetCloudSpeedup";
// This, SetLanguage and sip_account::SetCallBitRate are the settings that a held local service
// answers at once through InvokeNow when it takes the value.
inline constexpr char SetDispatcherHost[] = "SetDispatcherHost";
inline constexpr char SetEnterprise[] = "SetEnterprise";
inline constexpr char SetEnterpriseDomain[] = "SetEnterpriseDomain";
inline constexpr char SetLanguage[] = "SetLanguage";
inline constexpr char SetNewPassword[] = "SetNewPassword";
inline constexpr char SetPasswordRecord[] = "SetPasswordRecord";
inline constexpr char SetPrivacyPolicyClosed[] = "SetPrivacyPolicyClosed";
inline constexpr char SetProxyPort[] = "SetProxyPort";
inline constexpr char SetProxyAuth[] = "SetProxyAuth";
inline constexpr char SetProxyServer[] = "SetProxyServer";
inline constexpr char SetThirdPartyAccountHistory[] = "SetThirdPartyAccountHistory";
} // namespace grand_account

namespace login_scan_controller {
// After a confirmed scan that offers 0 identities, the local service needs this with an SMS code.
inline constexpr char BindWeChatMobile[] = "login_scan_controller::BindWeChatMobile";
inline constexpr char CloseLoginUrl[] = "login_scan_controller::CloseLoginUrl";
inline constexpr char GetLoginUrl[] = "login_scan_controller::GetLoginUrl";
inline constexpr char GetWeChatLoginConfirmedInfo[] = "login_scan_controller::GetWeChatLoginConfirmedInfo";
inline constexpr char OpenWeChatLoginUrl[] = "login_scan_controller::OpenWeChatLoginUrl";
inline constexpr char RefreshLoginUrl[] = "login_scan_controller::RefreshLoginUrl";
} // namespace login_scan_controller

namespace profile {
// The local service answers this from its store alone, even while it is held.
inline constexpr char GetIntProfile[] = "profile::GetIntProfile";
} // namespace profile

namespace sip_account {
inline constexpr char SetCallBitRate[] = "sip_account::SetCallBitRate";
} // namespace sip_account

} // namespace vorn::op
