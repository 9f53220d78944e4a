/*
 * Handles the step of a sign-in where the service offers several enterprise identities. It keeps
 * the dispatcher host and proxy settings in m_loginContext and passes them to the SDK, and it
 * queries enterprise (third-party) sign-in information. Asynchronous SDK calls go through
 * StartEngineCall or StartThirdPartyInfoQuery, whose callbacks run only while the helper still
 * exists and only while IsCurrentAttempt accepts the attempt number taken when the call started.
 * SetEnterprise and OnSetEnterpriseFinished share m_bEnterpriseChosen so only one choice is in
 * flight at a time, and the third-party queries share a request counter so only the newest answer
 * is delivered. The account list can be reread on a worker thread and handed back to the
 * application's thread.
 */
#include "login/AccountLoginHelper.h"
#include "services/SchemeLink.h"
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

// --- enterprise selection -----------------------------------------------------------------------------------

void AccountLoginHelper::OnNeedSelecteEnterprise(LoginUserInfos infos)
{
    ZV_LOG(8, kTag, "OnNeedSelecteEnterprise:infos.accountInfos.size[{}].", infos.accountInfos.size());
    if (infos.accountInfos.empty()) {
        ZV_LOG(8, kTag, "Login failed[{}],infos is empty!", "AccountLoginHelper::OnNeedSelecteEnterprise");
        // No identity to choose from ends the attempt, with tip code 0 rather than a specific tip.
        FailAttempt(0);
        return;
    }
    // The whole list is kept, unavailable entries included. GetAvailableAccounts filters it on
    // demand, and FetchAccountListInBackground may later replace it.
    m_accountList = QList<LoginUserInfo>(infos.accountInfos.begin(), infos.accountInfos.end());

    // Embedded in another application the choice cannot be shown: take the first usable identity.
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_sdk_imbed"), false)) {
        const QList<LoginUserInfo> available = GetAvailableAccounts();
        if (available.isEmpty()) {
            ZV_LOG(4, kTag, "{}: account unavaliable!", "AccountLoginHelper::OnNeedSelecteEnterprise");
            // The failure's toast is the unavailable-account tip. The attempt is over: nobody is asked to
            // choose, so the failure is reported once.
            FailAttempt(kAccountUnavailableTip);
            return;
        } else {
            // SignalNeedSelecteEnterprise is still emitted below. Because SetEnterprise has
            // already set m_bEnterpriseChosen, a choice made in answer to that signal is ignored
            // until OnSetEnterpriseFinished clears the flag.
            SetEnterprise(available.first(), false);
        }
    }
    emit SignalNeedSelecteEnterprise();
}

// Keeps, in list order, the entries of m_accountList whose status is 1. The result is empty when
// none match, which OnNeedSelecteEnterprise treats as no usable identity.
QList<LoginUserInfo> AccountLoginHelper::GetAvailableAccounts() const
{
    QList<LoginUserInfo> available;
    for (const LoginUserInfo& info : m_accountList) {
        if (info.status == 1)
            available.append(info);
    }
    return available;
}

void AccountLoginHelper::SetEnterprise(const LoginUserInfo& info, bool recordId)
{
    ZV_LOG(8, kTag, "SetEnterprise:accountId[{}].", info.accountId);
    // m_bEnterpriseChosen admits one choice per round. It is set here and cleared only in
    // OnSetEnterpriseFinished, so a second call while the SDK call runs is dropped.
    if (m_bEnterpriseChosen) {
        ZV_LOG(4, kTag, "SetEnterprise ignored: this login's enterprise is chosen already.");
        return;
    }
    m_bEnterpriseChosen = true;
    ShowAttemptProgress("AccountLoginHelper::SetEnterprise");
    // After a confirmed scan the identities are already held in m_loginUserInfos, so the login
    // starts from them with the chosen account id instead of going through the SDK's
    // SetEnterprise. The flag is not cleared on this path.
    if (m_bScanConfirmed) {
        StartLoginByLoginUserInfos(m_loginUserInfos, info.accountId, recordId);
        return;
    }
    // The id is captured by value so the queued call does not depend on the caller's reference.
    const std::string accountId = info.accountId;
    StartEngineCall(
        ENGINE_SDK_CALL(vorn::op::grand_account::SetEnterprise), &AccountLoginHelper::OnSetEnterpriseFinished,
        [accountId, recordId](auto done) { vorn::grand_account::SetEnterprise(accountId, recordId, done); });
}

void AccountLoginHelper::OnSetEnterpriseFinished(int32_t nCode, std::string message)
{
    // Cleared first so that, whatever the answer, a new choice is accepted again.
    m_bEnterpriseChosen = false;
    if (nCode == vorn::kSuccessCode) {
        ZV_LOG(8, kTag, "SetEnterprise successd!");
        return;
    }
    ZV_LOG(8, kTag, "OnSetEnterpriseFinished,code:{},msg:{}", nCode, message);
    // A cancelled or ignored sign-in ends quietly, with no logout and no failure signal.
    if (nCode == kLoginCancelled || nCode == kLoginIgnored)
        return;
    // Any other failure logs out, reports the code and sends the UI back to the login page.
    Logout();
    emit SignalLoginFailed(nCode);
    emit SignalReturnLoginPage(false);
}

// --- dispatcher host and proxy ------------------------------------------------------------------------------

void AccountLoginHelper::SetAccountType(LoginType type)
{
    ZV_LOG(8, kTag, "SetAccountType: {}.", type);
    m_loginContext.loginType = type;
}

void AccountLoginHelper::SetUserName(const QString& strUserName)
{
    ZV_LOG(8, kTag, "SetUserName: {}.", strUserName);
    m_loginContext.userName = strUserName;
}

void AccountLoginHelper::SetPassword(const QString& strPassword)
{
    // Not logged, unlike the other setters, so the password stays out of the log.
    m_loginContext.password = strPassword;
}

void AccountLoginHelper::SetTokenAlgorithm(const QString& strTokenAlgorithm)
{
    // The token algorithm may carry a saved account's stored credential.
    ZV_LOG(8, kTag, "SetTokenAlgorithm: {}.", Masked(strTokenAlgorithm));
    m_loginContext.tokenAlgorithm = strTokenAlgorithm;
}

void AccountLoginHelper::SetThirdPartyDomain(const QString& strThirdPartyDomain)
{
    ZV_LOG(8, kTag, "SetThirdPartyDomain: {}.", strThirdPartyDomain);
    m_loginContext.thirdPartyDomain = strThirdPartyDomain;
}

void AccountLoginHelper::SetProxyHost(const QString& strProxyHost)
{
    ZV_LOG(8, kTag, "SetProxyHost: {}.", MaskedProxyText(strProxyHost));
    m_loginContext.proxyHost = strProxyHost;
    // The log gets the masked text, but the SDK gets the host as typed, credentials included.
    SetProxyServer(Utf8(strProxyHost));
}

void AccountLoginHelper::SetProxyPort(unsigned short nProxyPort)
{
    ZV_LOG(8, kTag, "SetProxyPort: {}.", nProxyPort);
    m_loginContext.proxyPort = nProxyPort;
    // The port is widened to the SDK's int32_t, which holds every unsigned short.
    vorn::grand_account::SetProxyPort(static_cast<int32_t>(nProxyPort));
}

void AccountLoginHelper::SetProxyAuth(int32_t nType, const QString& strUser, const QString& strPassword)
{
    ZV_LOG(8, kTag, "SetProxyAuth: type[{}] user[{}] password[{}].", nType, strUser,
           strPassword.isEmpty() ? "none" : "set");
    vorn::grand_account::SetProxyAuth(nType, Utf8(strUser), Utf8(strPassword));
}

void AccountLoginHelper::SetDispatcherHost(const QString& host)
{
    // The host changes only at state None; at any other state the call is silently ignored.
    if (m_stateCurrent != None)
        return;
    if (m_bLoginRunningInNone) {
        // The running login belongs to the server it started on.
        ZV_LOG(4, kTag, "SetDispatcherHost ignored: a login is running.");
        return;
    }
    // Normalized to a URL with the configured service scheme before it is stored and passed on, so
    // m_loginContext and the SDK hold the same string.
    const QUrl url = ToDispatcherUrl(host);
    ZV_LOG(8, kTag, "SetDispatcherHost: {}.", MaskedAddress(host));
    m_loginContext.dispatcherHost = url.toString();
    // A shown QR code is closed before the SDK switches hosts. Listeners hear of the change last,
    // when the SDK already holds the new host.
    CloseQRCode();
    vorn::grand_account::SetDispatcherHost(Utf8(m_loginContext.dispatcherHost));
    emit SignalDispatcherHostChanged();
}

QUrl AccountLoginHelper::ToDispatcherUrl(const QString& host)
{
    return SchemeLink::ServerUrl(host, PublicEnv::Instance()->GetString(QStringLiteral("general.service_cloud_scheme")));
}

QString AccountLoginHelper::GetDispatcherHost()
{
    // Synchronous SDK read. A failed read and a bare "https:" both come back as an empty string,
    // which CheckLoadAccountHistoryDataDone takes as no host and replaces with a default.
    const vorn::Response<std::string> response = vorn::grand_account::GetDispatcherHost();
    if (response.code != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "Get dispatch host failed, bizCode:{}, message:{}", response.code, response.message);
        return QString();
    }
    const QString host = FromUtf8(response.data);
    if (host == QLatin1String("https:"))
        return QString();
    return host;
}

// --- enterprise information ---------------------------------------------------------------------------------

void AccountLoginHelper::RequestThirdPartyInfo(const QString& strEnterpriseNum)
{
    ZV_LOG(8, kTag, "RequestThirdPartyInfo:strEnterpriseNum[{}], strThirdPartyDomain[{}].", strEnterpriseNum,
           m_loginContext.thirdPartyDomain);
    // Set before the query starts; CheckLoadAccountHistoryDataDone does not report the account
    // event done while it is true.
    m_bQueryingThirdPartyInfo = true;
    std::string enterpriseNumber;
    std::string domain;
    // general.zms_version_app picks the key: non-zero sends the enterprise number, zero sends the
    // stored third-party domain, and the other argument stays empty.
    if (PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) != 0)
        enterpriseNumber = Utf8(strEnterpriseNum);
    else
        domain = Utf8(m_loginContext.thirdPartyDomain);
    StartThirdPartyInfoQuery(
        ENGINE_SDK_CALL(vorn::op::grand_account::QueryThirdPartyAuthInfoV3),
        [enterpriseNumber, domain](auto done) { QueryThirdPartyAuthInfoV3(enterpriseNumber, domain, done); });
}

void AccountLoginHelper::RequestThirdPartyInfoByMailSuffix(const QString& strMail)
{
    m_bQueryingThirdPartyInfo = true;
    const std::string mail = Utf8(strMail);
    StartThirdPartyInfoQuery(ENGINE_SDK_CALL(vorn::op::grand_account::QueryThirdPartyAuthInfoByMailSuffix),
                             [mail](auto done) { QueryThirdPartyAuthInfoByMailSuffix(mail, done); });
}

template <typename Call>
void AccountLoginHelper::StartThirdPartyInfoQuery(const engine_sdk_call::Entry& entry, Call&& call)
{
    // Each query takes a new number, and only the answer carrying the latest number is delivered.
    // Example: queries 4 and 5 start; the answer to 4 arrives while the counter is 5 and is
    // dropped, so only 5 reaches OnQueryThirdPartyAuthInfoFinished.
    const quint64 request = ++m_nThirdPartyInfoRequest;
    const quint64 attempt = m_nLoginAttempt;
    const char* what = entry.op;
    QPointer<AccountLoginHelper> guard(this);
    auto* ret = new CWerrCallRet<ThirdPartyInfo>(
        this, [guard, request, attempt, what](int32_t code, std::string message, ThirdPartyInfo info) {
            if (!guard)
                return;
            // An answer from a superseded attempt is not delivered. If no newer query is waiting,
            // it still clears the busy flag, which would otherwise stay set.
            if (!guard->IsCurrentAttempt(attempt, what)) {
                if (request == guard->m_nThirdPartyInfoRequest)
                    guard->m_bQueryingThirdPartyInfo = false;
                return;
            }
            // An overtaken answer leaves the flag alone, because the newer query still runs and
            // will clear it.
            if (request != guard->m_nThirdPartyInfoRequest) {
                ZV_LOG(4, kTag, "Dropped the answer[{}] of an enterprise-information query overtaken by a newer one.",
                       code);
                return;
            }
            guard->OnQueryThirdPartyAuthInfoFinished(code, std::move(message), std::move(info));
        });
    ret->SetCallFunction(CWerrCallRet<ThirdPartyInfo>::CallFunction(std::forward<Call>(call)));
    // The call object deletes itself once its task finishes, so nothing here keeps a pointer to
    // it.
    ret->EnableForceDeleteLaterWhenTaskFinish(true);
    ret->StartTouchData();
}

void AccountLoginHelper::OnQueryThirdPartyAuthInfoFinished(int32_t nCode, std::string message, ThirdPartyInfo info)
{
    m_bQueryingThirdPartyInfo = false;
    if (nCode == vorn::kSuccessCode) {
        // Only a successful answer replaces m_thirdPartyInfo; a failure keeps the previous value.
        // The signal carries the code either way.
        m_thirdPartyInfo = info;
        ZV_LOG(8, kTag, "QueryThirdPartyAuthInfo successd.");
    } else {
        ZV_LOG(4, kTag, "QueryThirdPartyAuthInfo failed[{} {}]!", nCode, message);
    }
    emit SignalQueryThirdPartyAuthInfoFinished(nCode);
}

// --- identities ---------------------------------------------------------------------------------------------

LoginUserInfos AccountLoginHelper::UpdateLoginUserInfos()
{
    // Same read as ReadLoginUserInfos, on the caller's thread.
    return ReadLoginUserInfos();
}

// Uses no member of the helper, which lets FetchAccountListInBackground call it from a pool
// thread. A failed read returns an empty LoginUserInfos. An empty list reported as success is only
// logged and returned as is.
LoginUserInfos AccountLoginHelper::ReadLoginUserInfos()
{
    ZV_LOG(8, kTag, "UpdateLoginUserInfos.");
    const vorn::Response<LoginUserInfos> response = GetLoginUserInfos();
    if (response.code != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "GetLoginUserInfos failed[{}]!", response.code);
        return LoginUserInfos();
    }
    if (response.data.accountInfos.empty())
        ZV_LOG(8, kTag, "GetLoginUserInfos failed,response.data.accountInfos is empty!");
    return response.data;
}

void AccountLoginHelper::FetchAccountListInBackground()
{
    QPointer<AccountLoginHelper> guard(this);
    const quint64 attempt = m_nLoginAttempt;
    const char* what = ENGINE_SDK_CALL(vorn::op::grand_account::GetLoginUserInfos).op;
    // The SDK read runs on the shared task pool. The result is copied into a lambda queued to the
    // application object, so UpdateAccountList runs on that object's thread, and only if the
    // helper still exists and the attempt taken above is still current.
    CWerrCallRetBase::TaskPool()->start(QRunnable::create([guard, attempt, what]() {
        const LoginUserInfos infos = ReadLoginUserInfos();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, infos, attempt, what]() {
                if (guard && guard->IsCurrentAttempt(attempt, what))
                    guard->UpdateAccountList(infos);
            },
            Qt::QueuedConnection);
    }));
}

void AccountLoginHelper::UpdateAccountList(LoginUserInfos infos)
{
    // Replaces the whole list; nothing is merged with the previous entries.
    m_accountList = QList<LoginUserInfo>(infos.accountInfos.begin(), infos.accountInfos.end());
}
