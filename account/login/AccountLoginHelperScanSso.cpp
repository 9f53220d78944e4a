/*
 * Drives QR-scan, single sign-on and nonce logins for AccountLoginHelper. Scan controller statuses
 * arrive at SlotScanStatusChanged2, which stores them in m_nScanState, turns failing codes into
 * tips, sends READY to FetchLoginUrl and CONFIRMED to OnScanConfirmed. FetchLoginUrl fetches the
 * URL on the task pool and posts the result back to the main thread. OnScanConfirmed begins an
 * attempt and passes the confirmed user infos to WechatLoginByLoginUserInfos, which signs in
 * directly or asks for binding or an enterprise choice. The SSO and nonce paths begin an attempt,
 * show its progress and start an engine call whose finish handler ends, fails or resets the
 * attempt.
 */
#include "login/AccountLoginHelper.h"
#include "login/QrLoginUrl.h"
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

// --- QR code ------------------------------------------------------------------------------------------------

bool AccountLoginHelper::RefreshLoginUrl()
{
    // A signed-in user gets no new code; false tells the caller that nothing was started.
    if (m_stateCurrent == Logged)
        return false;
    // SCANNED, CONFIRMED and any other status fall to default and change nothing, yet still return
    // true.
    switch (m_nScanState) {
    case scan::SCAN_STATUS_CLOSED:
        // A closed code is opened, not refreshed; the progress is only shown when no login is
        // running.
        scan::OpenWeChatLoginUrl();
        // Only while no login shows its own progress.
        if (!IsLoginRunning())
            ShowAttemptProgress("ScanLoginHelper::SlotScanStatusChanged,Preparing", false);
        break;
    // Server error, ready and expired each ask the controller for a fresh WeChat URL.
    case scan::SCAN_STATUS_SERVER_ERROR:
    case scan::SCAN_STATUS_READY:
    case scan::SCAN_STATUS_EXPIRED:
        scan::RefreshLoginUrl(scan::SCAN_TYPE_WECHAT);
        ZV_LOG(8, kTag, "RefreshLoginUrl");
        break;
    default:
        break;
    }
    return true;
}


void AccountLoginHelper::CloseQRCode()
{
    ZV_LOG(8, kTag, "AccountLoginHelper::CloseQRCode");
    // Set before the controller call, so a later RefreshLoginUrl takes the CLOSED branch and opens
    // the URL again.
    m_nScanState = scan::SCAN_STATUS_CLOSED;
    scan::CloseLoginUrl(scan::SCAN_TYPE_WECHAT);
}

void AccountLoginHelper::SlotScanStatusChanged2(scan::ScanType type, scan::ScanStatus status, int32_t nCode,
                                                std::string message)
{
    ZV_LOG(8, kTag, "type:{},last status:{},new status:{} bizcode: {} message: {}", type, m_nScanState, status,
           nCode, message);
    // Stored before the type check, so a status of another scan type also becomes the state that
    // RefreshLoginUrl switches on.
    m_nScanState = status;
    if (type != scan::SCAN_TYPE_WECHAT)
        return;

    // A failing code ends handling whatever the status. The tip falls back from the code's table
    // text to the server message to the bare code: code 1203 with neither text gives "(1203)". A
    // zero or negative code with no text passes an empty string to ShowToastTip.
    if (nCode != vorn::kSuccessCode) {
        QString text = ConvertToTip(nCode);
        if (text.isEmpty())
            text = FromUtf8(message);
        if (text.isEmpty() && nCode > 0)
            text = QStringLiteral("(%1)").arg(nCode);
        ShowToastTip(text);
        emit SignalAccountLoginError();
        return;
    }

    switch (status) {
    // Only the QR code's own progress is closed before the page learns the code is gone.
    case scan::SCAN_STATUS_CLOSED:
    case scan::SCAN_STATUS_EXPIRED:
        CloseQrProgress("AccountLoginHelper::SlotScanStatusChanged,Closed or Expired");
        emit SignalScannedExpired();
        break;
    case scan::SCAN_STATUS_SERVER_ERROR:
        emit SignalScannedServerError();
        break;
    case scan::SCAN_STATUS_READY:
        // The URL comes back asynchronously through SignalCodeParpared.
        FetchLoginUrl();
        break;
    case scan::SCAN_STATUS_SCANNED:
        emit SignalScanned();
        break;
    case scan::SCAN_STATUS_CONFIRMED:
        OnScanConfirmed();
        break;
    default:
        break;
    }
}

void AccountLoginHelper::FetchLoginUrl()
{
    // guard turns null if the helper is destroyed before the posted lambda runs. attempt lets
    // IsCurrentAttempt drop a reply that belongs to an older attempt, and what names the call for
    // it.
    QPointer<AccountLoginHelper> guard(this);
    const quint64 attempt = m_nLoginAttempt;
    const char* what = ENGINE_SDK_CALL(vorn::op::login_scan_controller::GetLoginUrl).op;
    // GetLoginUrl is called off the main thread. The worker only copies guard and never
    // dereferences it.
    CWerrCallRetBase::TaskPool()->start(QRunnable::create([guard, attempt, what]() {
        const vorn::Response<scan::LoginUriEx> response = scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT);
        const QString text = FromUtf8(response.data.url);
        // The URL carries the one-time ticket that the phone confirms.
        ZV_LOG(8, kTag, "GetLoginUrl:data:{}", QrLoginUrl::LogText(text));
        QString url;
        // A failed check is only logged; the signal below is sent only when url is not empty.
        const QrLoginUrl::Status status = QrLoginUrl::Check(text, &url);
        if (status != QrLoginUrl::Ok) {
            ZV_LOG(4, kTag, "GetLoginUrl gave no usable url ({})[{} {}], the QR code stays as it is.",
                   QrLoginUrl::StatusText(status), response.code, response.message);
        }
        // Queued to the application object, so the rest runs on the main thread, where guard may
        // be dereferenced.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, url, attempt, what]() {
                if (!guard || !guard->IsCurrentAttempt(attempt, what))
                    return;
                // The progress closes even when no URL came, so a failed fetch does not leave it
                // up.
                guard->CloseQrProgress("AccountLoginHelper::FetchLoginUrl");
                if (!url.isEmpty())
                    emit guard->SignalCodeParpared(url);
            },
            Qt::QueuedConnection);
    }));
}

void AccountLoginHelper::CloseQrProgress(const char* caller)
{
    // A login's progress is not the QR code's to close.
    if (!m_bQrProgress)
        return;
    // Cleared before emitting, so a second call, for example an expiry after the fetch, emits
    // nothing.
    m_bQrProgress = false;
    emit SignalCloseProgress(QString::fromLatin1(caller));
}

void AccountLoginHelper::OnScanConfirmed()
{
    // A blocked login and a running login both close the QR code and start nothing.
    if (Account::GetInstance()->CheckLoginBlocked()) {
        ZV_LOG(8, kTag, "CheckUnloginMeetingOrNoAgreement no login");
        CloseQRCode();
        return;
    }
    if (IsLoginRunning()) {
        ZV_LOG(4, kTag, "Scan confirmation ignored: another login is running.");
        CloseQRCode();
        return;
    }
    // The scan login is an attempt from here on, also while an enterprise is chosen or a number bound.
    BeginAttemptInNone();
    // A failing call ends the attempt begun just above, so it does not stay current.
    const vorn::Response<LoginUserInfos> response = scan::GetWeChatLoginConfirmedInfo();
    ZV_LOG(8, kTag, "GetAccountLoginConfirmedInfo,code:{},name:{},accountinfo size:{}", response.code,
           response.data.name, response.data.accountInfos.size());
    if (response.code == vorn::kSuccessCode)
        WechatLoginByLoginUserInfos(response.data);
    else
        EndAttempt("AccountLoginHelper::OnScanConfirmed");
}

void AccountLoginHelper::WechatLoginByLoginUserInfos(LoginUserInfos infos)
{
    // Any state other than None means another step owns the login, so the infos are dropped.
    if (m_stateCurrent != None) {
        ZV_LOG(4, kTag, "WechatLoginByLoginUserInfos ignored, state[{}].", m_stateCurrent);
        return;
    }
    // Also reached from OnBindWechatMobileFinished, where this path ran no BeginAttemptInNone.
    EnsureAttemptInNone();
    // With no account the phone must be bound first. The bind answer comes back here with the new
    // infos.
    if (infos.accountInfos.empty()) {
        emit SignalNeedBindAccount();
        return;
    }
    // A single account signs straight in, without recording its id.
    if (infos.accountInfos.size() == 1) {
        ShowAttemptProgress("ScanLoginHelper::SlotScanStatusChanged,Confirmed");
        StartLoginByLoginUserInfos(infos, infos.accountInfos.front().accountId, false);
        return;
    }
    // With several accounts, the infos are kept in m_loginUserInfos and m_bScanConfirmed is set
    // for the enterprise choice that follows.
    m_bScanConfirmed = true;
    m_loginUserInfos = infos;
    OnNeedSelecteEnterprise(infos);
}

void AccountLoginHelper::StartLoginByLoginUserInfos(const LoginUserInfos& infos, const std::string& accountId,
                                                    bool recordId)
{
    // The lambda owns copies of infos and accountId. done routes the answer to
    // OnLoginByLoginUserInfosFinished.
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::LoginByLoginUserInfos),
                    &AccountLoginHelper::OnLoginByLoginUserInfosFinished, [infos, accountId, recordId](auto done) {
                        LoginByLoginUserInfos(infos, accountId, recordId, [done](int32_t nCode, std::string message) {
                            ZV_LOG(8, kTag, "WechatLoginByLoginUserInfos,code:{},msg:{}", nCode, message);
                            done(nCode, std::move(message));
                        });
                    });
}

void AccountLoginHelper::OnLoginByLoginUserInfosFinished(int32_t nCode, std::string message)
{
    // Only the code matters; the message goes only to the log inside the lambda.
    SlotScanLoginFinish(nCode);
}

void AccountLoginHelper::SlotScanLoginFinish(int nCode)
{
    // Cleared on every outcome. Success and kLoginIgnored leave the attempt as it is; any other
    // code fails it.
    m_bEnterpriseChosen = false;
    if (nCode == vorn::kSuccessCode || nCode == kLoginIgnored)
        return;
    // The scan result and its confirmation are spent with the attempt.
    FailAttempt(nCode);
}

// --- single sign-on and nonce -------------------------------------------------------------------------------

void AccountLoginHelper::SsoLogin(const ThirdPartyInfo& info, const QString& thirdPartyDomain)
{
    ZV_LOG(8, kTag, "{}: thirdPartyDomain[{}]", "AccountLoginHelper::SsoLogin", thirdPartyDomain);
    // Fetched synchronously. On failure nothing opens and no attempt is begun or ended.
    const vorn::Response<std::string> response = GetSsoUrl(info, Utf8(thirdPartyDomain));
    if (response.code != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "OpenSSOUrl failed[{} {}]!", response.code, response.message);
        return;
    }
    UITaskAction_Common_OpenUrl(QStringLiteral("AccountLoginHelper::SsoLogin"), QUrl(FromUtf8(response.data)), false,
                                true);
}

void AccountLoginHelper::EndSsoAttempt()
{
    // The result only chooses the log level, 8 on success and 4 otherwise.
    const vorn::Response<vorn::EmptyData> response = vorn::grand_account::CancelSsoLogin();
    ZV_LOG(response.code == vorn::kSuccessCode ? 8 : 4, kTag, "EndSsoAttempt: sign-on page withdrawn[{} {}].",
           response.code, response.message);
}

void AccountLoginHelper::QuerySsoAuthInfo(const std::vector<Node>& nodes, const QString& thirdPartyDomain)
{
    // The finish handler signs in with m_loginContext.thirdPartyDomain, not with a captured value.
    SetThirdPartyDomain(thirdPartyDomain);
    BeginAttemptInNone();
    ShowAttemptProgress("AccountUrlHelper::SsologinLogin");
    // nodes is copied into the lambda, so the caller's vector may go away.
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::QuerySsoAuthInfoV4),
                    &AccountLoginHelper::OnQuerySsoAuthInfoFinished,
                    [nodes](auto done) { QuerySsoAuthInfoV4(nodes, done); });
}

void AccountLoginHelper::OnQuerySsoAuthInfoFinished(int32_t nCode, std::string message, SsoAuthInfo info)
{
    if (nCode != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "QuerySsoAuthInfo failed[{} {}]!", nCode, message);
        // The attempt ends before the signal, so its progress does not outlive the failure.
        EndAttempt("AccountLoginHelper::OnQuerySsoAuthInfoFinished");
        emit SignalLoginFailed(nCode);
        return;
    }
    ZV_LOG(8, kTag, "QuerySsoAuthInfo successed");
    // Auto login is switched on before Login, whatever Login then decides.
    SetAutoLogin(true);
    // The attempt is ended only when Login returns false and the state is still None.
    if (!Login(FromUtf8(info.username), FromUtf8(info.credential), Sso, FromUtf8(info.tokenAlgorithm),
               m_loginContext.thirdPartyDomain, false)
        && m_stateCurrent == None) {
        // Refused by the guard (in a meeting, or the policy not agreed): the link's progress must not stay up.
        ZV_LOG(4, kTag, "QuerySsoAuthInfo: the login was refused.");
        EndAttempt("AccountLoginHelper::OnQuerySsoAuthInfoFinished");
    }
}

void AccountLoginHelper::LoginByNonceId(const QString& nonceId)
{
    const std::string nonce = Utf8(nonceId);
    // The nonce is converted first so the lambda captures its own std::string.
    BeginAttemptInNone();
    ShowAttemptProgress("AccountUrlHelper::CheckNonceIdUrl");
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::LoginByNonceId),
                    &AccountLoginHelper::OnNonceIdLoginFinished,
                    [nonce](auto done) { vorn::grand_account::LoginByNonceId(nonce, done); });
}

void AccountLoginHelper::OnNonceIdLoginFinished(int32_t biz, std::string message)
{
    // Success only logs here.
    if (biz == vorn::kSuccessCode) {
        ZV_LOG(8, kTag, "nonceid Login call successed.");
        return;
    }
    ZV_LOG(8, kTag, "nonceid Login failed[{} {}]!", biz, message);
    if (m_stateCurrent == Logged) {
        // The signed-in session is not the nonce's to end.
        ZV_LOG(4, kTag, "nonceid Login failure ignored: a user is signed in.");
        // The pending URL is cleared on both failure paths, so the same nonce is not tried again
        // from it.
        AccountUrlHelper::GetInstance()->ClearPendingUrl();
        return;
    }
    // Reset before the signal, so the page handling it sees the state as None.
    ResetStateToNone();
    emit SignalLoginFailed(biz);
    AccountUrlHelper::GetInstance()->ClearPendingUrl();
}
