#pragma once

#include "zv_router/CountryCallingCode.h"
#include "zv_router/LoginParamsInfo.h"
#include "zv_router/ZvRouterGlobal.h"

#include "vorn/common_info.h"
#include "vorn/grand_account.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <vector>

class QWidget;

namespace zv_router {
namespace account {

// The account plugin's offer to the other plugins. The account plugin registers one implementation with
// account::registerInterface(); the router then calls ConnectSignals() once, after which the signals
// below relay the plugin's account events. Everything runs on the GUI thread; records are copies.
class ZVROUTER_EXPORT AccountInterface : public QObject
{
    Q_OBJECT
public:
    explicit AccountInterface(QObject* parent = nullptr) : QObject(parent) {}
    ~AccountInterface() override = default;

    virtual void ConnectSignals() = 0;
    // The pre-login home window, parented to the host's main window; the caller owns it.
    // An implementation may answer its own window type (covariant return).
    virtual QWidget* CreateHomeWindow() = 0;
    virtual void HandleSchemeUrl(const QUrl& url, const QStringList& actions) = 0;
    virtual bool IsLogged() const = 0;
    virtual void Logout() = 0;
    // Kept for the order of the table; implementations ignore the value.
    virtual void Reserved(int32_t nValue) = 0;
    virtual vorn::grand_account::LoginUserInfo GetLoginUserInfo() const = 0;
    virtual vorn::common_info::PartyPackageConfig GetPartyPackageConfig() const = 0;
    virtual std::vector<vorn::common_info::InterpretationLanguages> GetInterpretationLanguages() const = 0;
    virtual bool IsEnterpriseResourceMenuEnabled() const = 0;
    virtual bool IsEnterpriseResourceInfoEnabled() const = 0;
    virtual LoginParamsInfo GetLoginParams() const = 0;
    virtual bool HasAgreedPrivacyPolicy() const = 0;
    virtual bool GetAdditionalInfoFlag() const = 0;
    virtual void SetDispatcherHost(const QString& strHost) = 0;
    virtual bool IsInviteColleaguesEnabled() const = 0;
    // Answered by signalQueryPartyInviteInfoFinished.
    virtual void QueryPartyInviteInfo() = 0;
    // 0 logged out, 1 logging in, 2 logged in.
    virtual int32_t GetLoginState() const = 0;
    // A secret: never log it.
    virtual QString GetAccountToken() const = 0;
    virtual CountryCallingCodes GetCountryCallingCodes() const = 0;
    virtual void SetProxyHost(const QString& strHost) = 0;
    virtual void SetProxyPort(int32_t nPort) = 0;
    // Kind of the proxy set by SetProxyHost and SetProxyPort (0 none, 1 HTTP, 2 SOCKS5) and its optional
    // sign-in; the password is a secret. Before any login.
    virtual void SetProxyAuth(int32_t nType, const QString& strUser, const QString& strPassword)
    {
        Q_UNUSED(nType)
        Q_UNUSED(strUser)
        Q_UNUSED(strPassword)
    }
    // Shows the privacy-policy tip and answers true while the policy is not agreed.
    virtual bool CheckPrivacyPolicyBlocked() = 0;
    virtual std::vector<vorn::grand_account::LoginUserInfo> GetLoginUserInfoList() const = 0;
    virtual QWidget* CreateEnterpriseSelectionPopWidget(QWidget* parent) = 0;
    virtual void ShowPendingNotices() = 0;
    virtual vorn::grand_account::LoginUserInfos UpdateLoginUserInfos() = 0;
    virtual void SetLoginUserInfos(vorn::grand_account::LoginUserInfos infos) = 0;
    virtual int32_t GetTenantServiceFeatureMode() const = 0;
    virtual void SetAgreePrivacyPolicy(bool bAgree) = 0;
    // Answered by signalQueryTenantModeFinished.
    virtual void GetServiceFeature() = 0;
    virtual void SetThirdPartyDomain(const QString& strDomain) = 0;
    virtual void SetUserName(const QString& strUserName) = 0;
    // A secret: implementations store it without logging.
    virtual void SetPassword(const QString& strPassword) = 0;
    virtual void SetTokenAlgorithm(const QString& strTokenAlgorithm) = 0;
    virtual void SetAccountType(int32_t nAccountType) = 0;
    // Logs in with the context set before; answers whether the login started.
    virtual bool Login() = 0;
    // Answered by signalQueryThirdPartyAuthInfoFinished.
    virtual void RequestThirdPartyInfo(const QString& strEnterpriseNum) = 0;
    virtual void SetAutoLogin(bool bAutoLogin) = 0;
    virtual vorn::common_info::EnterpriseConferenceConfig GetEnterpriseConferenceConfig() const = 0;

signals:
    void signalLoginFailed(int nCode);
    void signalSwitchAccount();
    void signalLoginSuccessed();
    void signalReloginSuccessed();
    void signalLogoutDone();
    void signalDispatcherHostChanged();
    void signalQueryThirdPartyAuthInfoFinished(int nCode);
    void signalAccountEventDone();
    void signalKeepAliveStateChanged(bool bAccountKeepAliveState);
    void signalAccountAdditionalInfoChanged();
    void signalServiceOwershipChanged();
    void signalQueryPartyInviteInfoFinished(const vorn::common_info::PartyInviteInfo& info);
    void signalConfConfigInfoUpdateFinished();
    void signalQueryTenantModeFinished();
    void signalAgreePrivacyPolicySettingChanged();
};

} // namespace account
} // namespace zv_router
