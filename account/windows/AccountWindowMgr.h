#pragma once

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>

class AgreePrivacyPolicyDialog;
class ProgressDialog;
class TextDialog;
class QWidget;

// Raises the plugin's modal windows (through the modal-pop service, one window per pop id) and its
// login-failure toasts. Everything runs on the GUI thread; windows it shows are owned by the pop service or
// delete themselves, so the module keeps only guarded references and a closed window simply goes null.
class AccountWindowMgr : public CUILogicModuleBase, public ModuleSingleton<AccountWindowMgr>
{
    Q_OBJECT
    friend class ModuleSingleton<AccountWindowMgr>;

public:
    // Pop ids of the modal-pop service (type 0).
    static constexpr const char* kLoginProgressPopId = "LoginProgress";
    static constexpr const char* kKickOffPopId = "KickOffDialog";
    static constexpr const char* kAccountNotExistPopId = "AccountNotExistDialog";
    static constexpr const char* kSetNamePopId = "SetNameDialog";
    static constexpr const char* kNeedSetPasswordPopId = "NeedSetPasswordDialog";
    static constexpr const char* kAgreePrivacyPopId = "AgreePrivacy";
    static constexpr const char* kRobotCheckPopId = "Robot_Check";
    static constexpr int kModalPopType = 0;

    void InitModule() override;
    void UninitModule() override;
    // Shows what the engine and the services report (progress, prompts, notices); InitModule makes these
    // connections with the four of the failure tips. Once only, however often it is called.
    void ConnectReports();

    // Shows the login progress window, or replaces its text when it is up. `caller` is only logged.
    // Nothing is shown while "general.app_hosted_opened" holds.
    void ShowProcessDialog(const QString& caller, const QString& text);
    // The login progress; after the cancel delay (15 s) it offers Cancel, which cancels the login.
    void ShowLoginProgress(const QString& caller);
    void SetLoginCancelDelay(int ms);
    void CloseProcessDialog(const QString& caller);

    // A modal prompt whose buttons close every type-0 pop; null (and nothing shown) when `popId` is up.
    // Callers add their own Confirm/Cancel handling to the returned dialog.
    TextDialog* ShowModalTextDialogInMnd(const QString& objectName, const QString& title, const QString& confirmText,
                                         const QString& cancelText, const QString& text, const QString& popId);

    void ShowForceLogoutDialog(int nCode);
    void ShowSetUserNameDialog();
    void ShowNeedSetPasswordDialog(bool bEnterprise, bool bCancelLoginOnConfirm, bool bResetLoginOnCancel);
    void ShowAgreePrivacyPolicyDialog(bool bChanged);
    void ShowRobotCheckDialog(QString countryCode, QString phoneNumber, int type);
    void ShowSetPasswordDialog();

    // The caller owns what these return.
    QWidget* CreateHomeWindow();
    QWidget* CreateEnterpriseSelectionPopWidget(QWidget* parent);

    ProgressDialog* GetProgressDialog() const;
    AgreePrivacyPolicyDialog* GetAgreePrivacyPolicyDialog() const;
    QWidget* GetRobotCheckDialog() const;
    QWidget* GetSetPasswordDialog() const;

    // The login failure toast for a result code (nothing for success).
    void ShowLoginFailedTip(int nCode);

signals:
    void SignalShowSetPasswordPage();

public slots:
    void SlotLoginFailed(int nCode);
    void SlotShowSendMobileLoginVerifyCodeFailedTip(int nCode);
    void SlotLoginSuccessed();
    void SlotShowServerErrorTip();
    void SlotCloseMndModal();
    void SlotCloseSetPasswordModal();
    void SlotTwoFactorNeedSetPasswordDialogConfirm();
    void SlotCancelLogin();
    void SlotShowProgress(QString caller, bool bSigningIn);

private:
    AccountWindowMgr() = default;

    // Puts a widget on the host's mask under `popId` with the settings every pop of this module shares.
    static bool PopModal(QWidget* widget, const QString& popId);
    static void ShowTextToast(const QString& text);
    static TextDialog* CreateTextDialog(bool bShowCancel);
    void OnCancelLoginFinished(int32_t nCode, std::string message);

    QPointer<AgreePrivacyPolicyDialog> m_pAgreePrivacyPolicyDialog;
    QPointer<ProgressDialog> m_pProgressDialog;
    QPointer<QWidget> m_pRobotCheckDialog;
    QPointer<QWidget> m_pSetPasswordDialog;
    // Well before a remote account service's call deadline (15 s), so that a slow service can be left.
    int m_nLoginCancelDelayMs = 5000;
};
