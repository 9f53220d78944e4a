/*
 * Stands in for the account interface with answers taken from its public fields or fixed defaults.
 * The logged flag drives both IsLogged and GetLoginState, loginParams and userInfo come back as
 * set, and ConnectSignals and Logout only add to counters. Every other call does nothing and
 * returns false, zero, null or an empty value, so a test observes the router's forwarding and
 * nothing else.
 */
#pragma once

#include "zv_router/AccountInterface.h"

// Answers what a test puts in its public members and counts the calls the router forwards.
class FakeAccountInterface : public zv_router::account::AccountInterface
{
public:
    bool logged = false;
    zv_router::account::LoginParamsInfo loginParams;
    vorn::grand_account::LoginUserInfo userInfo;
    // The counters start at zero and are never reset, so they hold totals across every forwarded
    // call.
    int connectSignalsCount = 0;
    int logoutCount = 0;

    void ConnectSignals() override { ++connectSignalsCount; }
    // Callers that ask for a home window or a selection widget get null and must cope without one.
    QWidget* CreateHomeWindow() override { return nullptr; }
    void HandleSchemeUrl(const QUrl&, const QStringList&) override {}
    bool IsLogged() const override { return logged; }
    void Logout() override { ++logoutCount; }
    void Reserved(int32_t) override {}
    vorn::grand_account::LoginUserInfo GetLoginUserInfo() const override { return userInfo; }
    vorn::common_info::PartyPackageConfig GetPartyPackageConfig() const override { return {}; }
    std::vector<vorn::common_info::InterpretationLanguages> GetInterpretationLanguages() const override { return {}; }
    bool IsEnterpriseResourceMenuEnabled() const override { return false; }
    bool IsEnterpriseResourceInfoEnabled() const override { return false; }
    zv_router::account::LoginParamsInfo GetLoginParams() const override { return loginParams; }
    // Always false, because SetAgreePrivacyPolicy discards its argument.
    bool HasAgreedPrivacyPolicy() const override { return false; }
    bool GetAdditionalInfoFlag() const override { return false; }
    void SetDispatcherHost(const QString&) override {}
    bool IsInviteColleaguesEnabled() const override { return false; }
    void QueryPartyInviteInfo() override {}
    // Reports 2 when logged is true and 0 when false, for example 0 for a freshly made fake.
    int32_t GetLoginState() const override { return logged ? 2 : 0; }
    QString GetAccountToken() const override { return {}; }
    zv_router::account::CountryCallingCodes GetCountryCallingCodes() const override { return {}; }
    void SetProxyHost(const QString&) override {}
    void SetProxyPort(int32_t) override {}
    bool CheckPrivacyPolicyBlocked() override { return false; }
    std::vector<vorn::grand_account::LoginUserInfo> GetLoginUserInfoList() const override { return {}; }
    QWidget* CreateEnterpriseSelectionPopWidget(QWidget*) override { return nullptr; }
    void ShowPendingNotices() override {}
    vorn::grand_account::LoginUserInfos UpdateLoginUserInfos() override { return {}; }
    void SetLoginUserInfos(vorn::grand_account::LoginUserInfos) override {}
    int32_t GetTenantServiceFeatureMode() const override { return 0; }
    void SetAgreePrivacyPolicy(bool) override {}
    void GetServiceFeature() override {}
    void SetThirdPartyDomain(const QString&) override {}
    void SetUserName(const QString&) override {}
    void SetPassword(const QString&) override {}
    void SetTokenAlgorithm(const QString&) override {}
    void SetAccountType(int32_t) override {}
    // The setters before it keep nothing and Login always returns false, so a sign-in through this
    // fake always reports failure.
    bool Login() override { return false; }
    void RequestThirdPartyInfo(const QString&) override {}
    void SetAutoLogin(bool) override {}
    vorn::common_info::EnterpriseConferenceConfig GetEnterpriseConferenceConfig() const override { return {}; }
};
