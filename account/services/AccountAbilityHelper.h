#pragma once

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

#include "vorn/common_info.h"
#include "vorn/grand_account.h"

#include <QList>

#include <cstdint>
#include <string>
#include <vector>

class QTimer;

// What the signed-in user's service allows. Every query is asynchronous: it returns at once and its answer
// lands in the matching On...Finished slot on the GUI thread, which updates the cache and raises the signal
// named beside it. The accessors answer copies of the cache.
class AccountAbilityHelper : public CUILogicModuleBase, public ModuleSingleton<AccountAbilityHelper>
{
    Q_OBJECT
    friend class ModuleSingleton<AccountAbilityHelper>;

public:
    // Conference configuration of the account: two answers that are asked for together.
    struct AccountConfConfigInfo
    {
        bool bPersonalConfigPending = false;
        bool bServiceTicketAvailablePending = false;
        bool bPersonalConfigReceived = false;
        bool bServiceTicketAvailableReceived = false;
        vorn::common_info::PersonalConferenceConfig personalConferenceConfig;
        std::vector<vorn::common_info::ServiceTicketAvailable> vecServiceTicketAvailable;
    };

    void InitModule() override;
    void UninitModule() override;

    // Answered by signalServiceTicketChanged.
    void UpdateServiceTicket();
    // Answered by signalFreeConferenceAbilityChanged.
    void UpdateFreeConfAbility();
    // Answered by signalQueryPartyInviteInfoFinished, on success only.
    void QueryPartyInviteInfo();
    // Answered by signalConfConfigInfoUpdateFinished once both parts are in; refused while they are pending.
    void UpdateAccountConfConfigInfo();
    void QueryEnterpriseConferenceConfig();
    // Answered by signalQueryTenantModeFinished, success or not.
    void GetServiceFeature();
    void QueryMetaInfo();
    void UpdatePartyPackageConfig();

    // Reads the signed-in identity from the SDK at once; signalAccountInfoChanged when it was replaced.
    void UpdateCurrentLoginInfo();
    // The two flags of the SDK's additional information, read at once; false when the SDK refuses.
    bool GetAdditionalInfoFlag() const;
    bool IsEnterpriseResourceRestricted() const;

    // Forgets the identity and the party package limits when nobody is signed in any more.
    void ResetCachedAccountData();

    vorn::grand_account::LoginUserInfo GetCurLoginUserInfo() const { return m_currentLoginInfo; }
    vorn::common_info::PartyPackageConfig GetPartyPackageConfig() const { return m_partyPackageConfig; }
    std::vector<vorn::common_info::InterpretationLanguages> GetInterpretationLanguages() const
    {
        return m_vecInterpretationLanguages;
    }
    int32_t GetTenantServiceFeatureMode() const { return m_nTenantServiceFeatureMode; }
    vorn::common_info::EnterpriseConferenceConfig GetEnterpriseConferenceConfig() const
    {
        return m_enterpriseConferenceConfig;
    }
    bool IsEnableEnterpriseThirdParty() const { return m_bEnableEnterpriseThirdParty; }
    bool IsQueryingServiceFeature() const { return m_bQueryingServiceFeature; }
    QList<vorn::common_info::ServiceTicketInfo> GetServiceTickets() const { return m_listServiceTicket; }
    vorn::common_info::FreeConferenceAbilityInfo GetFreeConferenceAbility() const { return m_freeConferenceAbility; }
    AccountConfConfigInfo GetAccountConfConfigInfo() const { return m_accountConfConfigInfo; }

signals:
    void signalServiceTicketChanged();
    void signalFreeConferenceAbilityChanged();
    void signalQueryPartyInviteInfoFinished(vorn::common_info::PartyInviteInfo info);
    void signalConfConfigInfoUpdateFinished();
    void signalQueryTenantModeFinished();
    void signalQueryServiceFeatureFailed(int nCode);
    void signalAccountInfoChanged();

public slots:
    void OnQueryServiceTicketFinished(int32_t nCode, std::string message,
                                      std::vector<vorn::common_info::ServiceTicketInfo> tickets);
    void OnQueryFreeConferenceAbilityFinished(int32_t nCode, std::string message,
                                              vorn::common_info::FreeConferenceAbilityInfo ability);
    void OnQueryPartyInviteInfoFinished(int32_t nCode, std::string message, vorn::common_info::PartyInviteInfo info);
    void OnQueryPersonalConferenceConfigFinished(int32_t nCode, std::string message,
                                                 vorn::common_info::PersonalConferenceConfig config);
    void OnQueryServiceTicketAvailableFinished(int32_t nCode, std::string message,
                                               vorn::common_info::ServiceTicketAvailableList list);
    void OnQueryEnterpriseConferenceConfigFinished(int32_t nCode, std::string message,
                                                   vorn::common_info::EnterpriseConferenceConfig config);
    void OnQueryServiceFeatureFinished(int32_t nCode, std::string message, vorn::common_info::ServiceFeature feature);
    void QueryInterpretationLanguages();
    void OnQueryInterpretationLanguagesFinished(int32_t nCode, std::string message,
                                                std::vector<vorn::common_info::InterpretationLanguages> languages);
    void OnQueryMetaInfoFinished(int32_t nCode, std::string message, vorn::common_info::SchedulerMetaInfo info);
    void OnLoginSuccessed();
    void OnLogoutDone();
    void OnSavePartyPackageConfig(vorn::common_info::PartyPackageConfig config);
    void SlotOnLoginUserInfoChange(int32_t nCode);

private:
    AccountAbilityHelper() = default;

    void EmitIfConfConfigInfoDone();

    QList<vorn::common_info::ServiceTicketInfo> m_listServiceTicket;
    vorn::common_info::FreeConferenceAbilityInfo m_freeConferenceAbility{-1, -1};
    std::vector<vorn::common_info::InterpretationLanguages> m_vecInterpretationLanguages;
    vorn::grand_account::LoginUserInfo m_currentLoginInfo;
    vorn::common_info::PartyPackageConfig m_partyPackageConfig;
    AccountConfConfigInfo m_accountConfConfigInfo;
    int32_t m_nTenantServiceFeatureMode = 0;
    bool m_bEnableEnterpriseThirdParty = false;
    bool m_bQueryingServiceFeature = false;
    bool m_bNeedQueryMetaInfo = true;
    QTimer* m_pMetaInfoTimer = nullptr;
    vorn::common_info::EnterpriseConferenceConfig m_enterpriseConferenceConfig{0, 0, 0, -1};
};
