#pragma once

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

#include <QPointer>
#include <QString>

class ActionPool;
class AccountHistoryMigrationHelper;

// Ties the plugin's modules to the SDK's account notices, the translation manager and the router's
// schedule service, and holds the guards the views share.
class Account : public CUILogicModuleBase, public ModuleSingleton<Account>
{
    Q_OBJECT
    friend class ModuleSingleton<Account>;

public:
    void InitModule() override;
    void UninitModule() override;

    // Per-login set-up and tear-down, driven by the login engine.
    void ApplyScheduleAccount();
    void ResetForLogout();
    void ClearResource();
    void MakeWorkingDir();
    void EnsureActionPool();

    QString GetUserWorkDir() const { return m_strUserWorkDir; }
    ActionPool* GetActionPool() const { return m_pActionPool; }

    // Guards: true means blocked (a toast has been shown).
    bool CheckPrivacyPolicyBlocked();
    bool CheckInMeetingBlocked();
    bool CheckLoginBlocked();
    bool CheckJoinMeetingAllowed();

    // Enterprise resource switches read by the router interface.
    bool IsEnterpriseResourceMenuEnabled();
    bool IsEnterpriseResourceInfoEnabled();

signals:
    void signalKeepAliveStateChanged(bool bAccountKeepAliveState);
    void signalServiceOwershipChanged();
    void signalAccountAdditionalInfoChanged();
    void signalAccountEventDone();

public slots:
    void SlotOpenForgetPasswordUrl();
    void SlotUserAgreementClicked();
    void SlotPrivacyPolicyClicked();
    void SlotJumpToRegister();
    void SlotJumpToPersonInfo();
    void OnVmrChanged();
    void OnMeetingAccountKeepAliveStateChanged(bool state);
    void OnTokenChangedByNetwork();
    void SetLanguage(const QString& lang);

private:
    Account() = default;

    QString m_strUserWorkDir;
    ActionPool* m_pActionPool = nullptr;
    AccountHistoryMigrationHelper* m_pHistoryMigrationHelper = nullptr;
};
