/*
 * Handles second-factor checks, SMS verification codes, setting a new password and binding a
 * WeChat mobile for AccountLoginHelper. Each request converts its Qt strings to std::string copies
 * captured by a lambda, and StartEngineCall runs it with the finish handler that later emits a
 * signal or shows a tip. A successful VerifyMobileCode stores m_strVerifyCredential, which
 * SetNewPassword then sends. That credential is cleared only by a successful save or by
 * ForgetVerifyCredential. A successful bind hands its user infos to WechatLoginByLoginUserInfos,
 * which continues the scan login.
 */
#include "login/AccountLoginHelper.h"
#include "login/AccountLoginHelperCommon.h"

#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ShowTipInfo.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

using namespace vorn::grand_account;
using namespace login_helper;
namespace scan = vorn::login_scan_controller;

// --- second factor ------------------------------------------------------------------------------------------

void AccountLoginHelper::OnNeedTwoFactorAuth(std::vector<AuthFactor> factors)
{
    ZV_LOG(8, kTag, "OnNeedTwoFactorAuth: factors.size[{}].", factors.size());
    if (factors.empty()) {
        ZV_LOG(8, kTag, "Login failed,factors is empty!");
        // The attempt fails with code 0 because there is no factor to ask for.
        FailAttempt(0);
        return;
    }
    // The page asks for the first factor: without a place to send its code nobody could answer it.
    if (factors.front().destination.empty()) {
        ZV_LOG(4, kTag, "Login failed,the first factor has no destination!");
        FailAttempt(0);
        return;
    }
    // Stored for the verify page. A Logged state is ended through OnGrandAccountLoggedOut before
    // the page is asked for.
    m_vecAuthFactors = factors;
    if (m_stateCurrent == Logged)
        OnGrandAccountLoggedOut();
    emit SignalNeedVerify();
}

void AccountLoginHelper::OnNeedSetPasswordByTwoFactors()
{
    if (m_stateCurrent == Logged) {
        // While signed in, the login is cancelled, the logout is announced, history is refreshed
        // and the login page returns before the password page is asked for.
        CancelLogin();
        // Announced here; the SDK's logged-out notice that follows must not announce it again.
        m_bLogoutAnnounced = true;
        emit SignalLogoutDone();
        UpdateAccountHistorys();
        emit SignalReturnLoginPage(false);
        emit SignalNeedSetPassword(true, false, true);
        return;
    }
    // Not signed in: the state goes back to None, then the password page is asked for with other
    // flags.
    ResetStateToNone();
    emit SignalNeedSetPassword(true, true, false);
}

// --- verification codes, second factor, new password ------------------------------------------------------

void AccountLoginHelper::SendMobileVerifyCode(const QString& strCountryCode, const QString& strPhoneNumber,
                                              const QString& strMachineData, int type)
{
    ZV_LOG(8, kTag, "SendMobileVerifyCode,{},{}", strCountryCode, strPhoneNumber);
    // Type 1 sets a password, 2 binds a mobile, and any other value is a login code; for example 0
    // or 3 both give SMS_BUSINESS_LOGIN.
    SmsBusinessType business = SMS_BUSINESS_LOGIN;
    if (type == 1)
        business = SMS_BUSINESS_SET_PASSWORD;
    else if (type == 2)
        business = SMS_BUSINESS_BIND_MOBILE;
    const std::string countryCode = Utf8(strCountryCode);
    const std::string phone = Utf8(strPhoneNumber);
    const std::string machineData = Utf8(strMachineData);
    // The answer goes to OnSendVerifyCodeWithMachineFinished, the handler the two-factor send also
    // uses.
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::SendMobileVerifyCode),
                    &AccountLoginHelper::OnSendVerifyCodeWithMachineFinished,
                    [countryCode, phone, business, machineData](auto done) {
                        vorn::grand_account::SendMobileVerifyCode(countryCode, phone, business, machineData, done);
                    });
}

void AccountLoginHelper::SendTwoFactorVerifyCodeByHumanMachineVerify(int factorType, const QString& strMachineData)
{
    ZV_LOG(8, kTag, "SendTwoFactorVerifyCodeByHumanMachineVerify,{}", factorType);
    // Cast unchecked: the caller must pass a valid FactorType value.
    const FactorType type = static_cast<FactorType>(factorType);
    const std::string machineData = Utf8(strMachineData);
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify),
                    &AccountLoginHelper::OnSendVerifyCodeWithMachineFinished, [type, machineData](auto done) {
                        vorn::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify(type, machineData, done);
                    });
}

void AccountLoginHelper::CheckTwoFactorVerifyCode2(int type, const QString& code)
{
    // The code is masked in the log, as are the codes and passwords logged below.
    ZV_LOG(8, kTag, "Try to CheckTwoFactorVerifyCode2, type: {}, code: {}", type, Masked(code));
    const FactorType factorType = static_cast<FactorType>(type);
    const std::string text = Utf8(code);
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::CheckTwoFactorVerifyCode2),
                    &AccountLoginHelper::OnCheckTwoFactorVerifyCodeFinished, [factorType, text](auto done) {
                        vorn::grand_account::CheckTwoFactorVerifyCode2(factorType, text, done);
                    });
    // The login goes on: its progress is up until the answer (a rejection closes it).
    ShowAttemptProgress("LoginTwoFactorWidget::OnOkBtnClicked");
}

void AccountLoginHelper::VerifyMobileCode(const QString& strCountryCode, const QString& strPhone,
                                          const QString& strCode)
{
    ZV_LOG(8, kTag, "VerifyMobileCode,{},{},{}", strCountryCode, strPhone, Masked(strCode));
    const std::string countryCode = Utf8(strCountryCode);
    const std::string phone = Utf8(strPhone);
    const std::string code = Utf8(strCode);
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::CheckMobileVerifyCode),
                    &AccountLoginHelper::OnVerifyMobileCodeToSetPasswordFinished,
                    [countryCode, phone, code](auto done) {
                        // The business is always SET_PASSWORD. Success stores the credential that
                        // SetNewPassword needs.
                        CheckMobileVerifyCode(countryCode, phone, SMS_BUSINESS_SET_PASSWORD, code, done);
                    });
}

void AccountLoginHelper::SetNewPassword(const QString& strAccount, const QString& strPassword)
{
    ZV_LOG(8, kTag, "SetNewPassword,{},{}", strAccount, Masked(strPassword));
    const std::string account = Utf8(strAccount);
    const std::string password = Utf8(strPassword);
    // Kept until a save succeeds, so that a failed save can be tried again.
    const std::string credential = Utf8(m_strVerifyCredential);
    // If no mobile code was verified, or ForgetVerifyCredential ran, the credential sent is empty.
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::SetNewPassword),
                    &AccountLoginHelper::OnSetNewPasswordFinished, [account, password, credential](auto done) {
                        vorn::grand_account::SetNewPassword(account, password, credential,
                                                            PASSWORD_CHECK_SMS_CREDENTIAL, done);
                    });
}

void AccountLoginHelper::ForgetVerifyCredential()
{
    // After this, SetNewPassword sends an empty credential until VerifyMobileCode succeeds again.
    m_strVerifyCredential.clear();
}

void AccountLoginHelper::CheckBindAccountCode(const QString& strPhone, const QString& strRegionCode,
                                              const QString& strVerifyCode)
{
    ZV_LOG(8, kTag, "Try to CheckBindAccountCode,strPhone{},strRegionCode:{},strVerifyCode:{}", strPhone,
           strRegionCode, Masked(strVerifyCode));
    const std::string phone = Utf8(strPhone);
    const std::string regionCode = Utf8(strRegionCode);
    const std::string verifyCode = Utf8(strVerifyCode);
    // The answer goes to OnBindWechatMobileFinished, which signs in with the returned infos.
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::login_scan_controller::BindWeChatMobile),
                    &AccountLoginHelper::OnBindWechatMobileFinished, [phone, regionCode, verifyCode](auto done) {
                        scan::BindWeChatMobile(phone, regionCode, verifyCode,
                                               [done](int32_t nCode, std::string message, LoginUserInfos infos) {
                                                   ZV_LOG(8, kTag,
                                                          "BindWeChatMobile,nCode:{},strMessage:{},info size:{}", nCode,
                                                          message, infos.accountInfos.size());
                                                   // The message and infos are moved into done after
                                                   // logging.
                                                   done(nCode, std::move(message), std::move(infos));
                                               });
                    });
}

void AccountLoginHelper::OnSendVerifyCodeWithMachineFinished(int32_t nCode, std::string message, int32_t nRes)
{
    ZV_LOG(8, kTag, "SendVerifyCodeWithMachineFinished code:{},msg:{},res:{}", nCode, message, nRes);
    // The robot check decides from nRes whether to ask again, so it always comes first.
    emit SignalSendMachineVerifyCode(nRes);
    // A failure also emits SignalSendVerifyCodeFailed after nRes. Success emits no success signal
    // here, unlike OnSendVerifyCodeFinished.
    if (nCode != vorn::kSuccessCode)
        emit SignalSendVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnSendVerifyCodeFinished(int32_t nCode, std::string message)
{
    if (nCode == vorn::kSuccessCode) {
        ZV_LOG(8, kTag, "SendMobileLoginVerifyCode successed.");
        emit SignalSendVerifyCodeSuccessed();
        return;
    }
    ZV_LOG(4, kTag, "SendMobileLoginVerifyCode failed[{} {}]!", nCode, message);
    emit SignalSendVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnSendTwoFactorVerifyCodeFinished(int32_t nCode, std::string message, std::string dst)
{
    if (nCode == vorn::kSuccessCode) {
        ZV_LOG(8, kTag, "SendTwoFactorVerifyCodee successed.");
        return;
    }
    ZV_LOG(4, kTag, "SendTwoFactorVerifyCodee failed[{} {}]!", nCode, message);
    // kVerifyCodeTypeChanged gets its own signal, which carries that same code; any other failure
    // reports the send as failed.
    if (nCode == kVerifyCodeTypeChanged)
        emit SignalVerifyCodeTypeChanged(kVerifyCodeTypeChanged);
    else
        emit SignalSendTwoFactorVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnCheckTwoFactorVerifyCodeFinished(int32_t nCode, std::string message)
{
    // Success only logs. The progress shown by CheckTwoFactorVerifyCode2 is not closed here.
    if (nCode == vorn::kSuccessCode) {
        ZV_LOG(8, kTag, "CheckTwoFactorVerifyCode successed.");
        return;
    }
    ZV_LOG(4, kTag, "CheckTwoFactorVerifyCode failed[{} {}]!", nCode, message);
    // As with the send, a changed code type is told apart from a plain rejection.
    if (nCode == kVerifyCodeTypeChanged)
        emit SignalVerifyCodeTypeChanged(kVerifyCodeTypeChanged);
    else
        emit SignalCheckTwoFactorVerifyCodeFailed(nCode);
}

void AccountLoginHelper::OnVerifyMobileCodeToSetPasswordFinished(int32_t nCode, std::string message,
                                                                 std::string credential)
{
    if (nCode == vorn::kSuccessCode) {
        // Kept for SetNewPassword.
        m_strVerifyCredential = FromUtf8(credential);
        emit SignalChangePasswordVerifyPassed();
        return;
    }
    // The progress is closed only on failure; success leaves it to the next page.
    emit SignalCloseProgress(QStringLiteral("AccountLoginHelper::OnVerifyMobileCodeToSetPasswordFinished"));
    QString text = ConvertToTip(nCode);
    // A code with no table text gets the translated generic text. For example, 57 gives
    // "Verification code error(57)"; a field width of 0 adds no padding. A zero or negative code
    // gets no number.
    if (text.isEmpty()) {
        text = zvTranslateMgr::Tr(ZV_TRKEY("ui_business_unit", "Verification code error"));
        if (nCode > 0)
            text += QStringLiteral("(%1)").arg(nCode, 0, 10, QLatin1Char(' '));
    }
    ShowToastTip(text);
}

void AccountLoginHelper::OnSetNewPasswordFinished(int32_t nCode, std::string message)
{
    if (nCode == vorn::kSuccessCode) {
        // The credential was good for this one change.
        m_strVerifyCredential.clear();
        ShowToastTip(zvTranslateMgr::Tr(ZV_TRKEY("account", "set password success")));
        emit SignalReturnLoginPage(true);
        return;
    }
    // A failure shows a tip for the code and returns with false. Success returns with true.
    ShowToastTip(nCode, 0);
    emit SignalReturnLoginPage(false);
}

void AccountLoginHelper::OnBindWechatMobileFinished(int32_t nCode, std::string message, LoginUserInfos stData)
{
    // Signing in there requires the state to be None. A failure only shows a tip for the code.
    if (nCode == vorn::kSuccessCode)
        WechatLoginByLoginUserInfos(stData);
    else
        ShowToastTip(nCode, 0);
}
