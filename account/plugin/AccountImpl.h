/*
 * Declares the router's account interface implementation. Each override is a one-line forward or a
 * small range check defined in AccountImpl.cpp, and the class holds no fields.
 */
#pragma once

#include "zv_router/AccountInterface.h"

// The account interface other plugins reach through the router. Holds no state: every operation is
// answered by one of the plugin's modules.
class AccountImpl : public zv_router::account::AccountInterface
{
    Q_OBJECT
public:
    explicit AccountImpl(QObject* parent = nullptr);

    // Not called by the constructor. It has to run after the login engine, Account, the ability
    // helper and the privacy helper exist.
    void ConnectSignals() override;
    QWidget* CreateHomeWindow() override;
    void HandleSchemeUrl(const QUrl& url, const QStringList& actions) override;
    bool IsLogged() const override;
    void Logout() override;
    // Accepts a value and ignores it.
    void Reserved(int32_t nValue) override;
    vorn::grand_account::LoginUserInfo GetLoginUserInfo() const override;
    vorn::common_info::PartyPackageConfig GetPartyPackageConfig() const override;
    std::vector<vorn::common_info::InterpretationLanguages> GetInterpretationLanguages() const override;
    bool IsEnterpriseResourceMenuEnabled() const override;
    bool IsEnterpriseResourceInfoEnabled() const override;
    zv_router::account::LoginParamsInfo GetLoginParams() const override;
    bool HasAgreedPrivacyPolicy() const override;
    // Queries the SDK on each call and returns false on any failure.
    bool GetAdditionalInfoFlag() const override;
    void SetDispatcherHost(const QString& strHost) override;
    bool IsInviteColleaguesEnabled() const override;
    void QueryPartyInviteInfo() override;
    int32_t GetLoginState() const override;
    // Empty when the SDK call fails.
    QString GetAccountToken() const override;
    zv_router::account::CountryCallingCodes GetCountryCallingCodes() const override;
    void SetProxyHost(const QString& strHost) override;
    // Values outside 0 to 65535 are logged and ignored.
    void SetProxyPort(int32_t nPort) override;
    // Types other than 0, 1 and 2 are logged and ignored.
    void SetProxyAuth(int32_t nType, const QString& strUser, const QString& strPassword) override;
    bool CheckPrivacyPolicyBlocked() override;
    std::vector<vorn::grand_account::LoginUserInfo> GetLoginUserInfoList() const override;
    QWidget* CreateEnterpriseSelectionPopWidget(QWidget* parent) override;
    void ShowPendingNotices() override;
    vorn::grand_account::LoginUserInfos UpdateLoginUserInfos() override;
    void SetLoginUserInfos(vorn::grand_account::LoginUserInfos infos) override;
    int32_t GetTenantServiceFeatureMode() const override;
    void SetAgreePrivacyPolicy(bool bAgree) override;
    void GetServiceFeature() override;
    void SetThirdPartyDomain(const QString& strDomain) override;
    void SetUserName(const QString& strUserName) override;
    void SetPassword(const QString& strPassword) override;
    void SetTokenAlgorithm(const QString& strTokenAlgorithm) override;
    void SetAccountType(int32_t nAccountType) override;
    // Runs the engine's LoginAgain.
    bool Login() override;
    void RequestThirdPartyInfo(const QString& strEnterpriseNum) override;
    void SetAutoLogin(bool bAutoLogin) override;
    vorn::common_info::EnterpriseConferenceConfig GetEnterpriseConferenceConfig() const override;
};
