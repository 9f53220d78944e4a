#pragma once

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

#include "vorn/grand_account.h"

#include <QtGlobal>

#include <cstdint>
#include <string>

// Mirrors the user's agreement to the privacy policy and user agreement, which the SDK stores, and decides
// when the agreement dialog must be shown. The SDK calls are asynchronous: their answers arrive in the
// On...Finished slots on the GUI thread, and every answer of GetAgreePrivacyPolicy is announced by
// signalAgreePrivacyPolicySettingChanged.
class AgreePrivacyPolicyHelper : public CUILogicModuleBase, public ModuleSingleton<AgreePrivacyPolicyHelper>
{
    Q_OBJECT
    friend class ModuleSingleton<AgreePrivacyPolicyHelper>;

public:
    void InitModule() override;
    void UninitModule() override;

    bool HasAgreePrivacyPolicy() const { return m_bAgreePrivacyPolicy; }
    // Asks the SDK (blocking, GUI thread) whether the policy needs to be shown again.
    bool NeedShowAgreeDialog() const;
    void ShowAgreeDialogIfNeeded(bool bChanged);

    void GetAgreePrivacyPolicy();
    void SetAgreePrivacyPolicy(bool bAgree);
    void SetPrivacyPolicyClosed();

signals:
    void signalAgreePrivacyPolicySettingChanged();
    // The agreement dialog is to be shown (`bChanged`: the wording for a changed policy).
    void signalShowAgreeDialog(bool bChanged);

public slots:
    void OnGetAgreePrivacyPolicyFinished(int32_t nCode, std::string message, bool data);
    void OnSetAgreePrivacyPolicyFinished(int32_t nCode, std::string message);
    void OnPrivacyPolicyChanged(vorn::grand_account::PrivacyPolicyText text);

private:
    AgreePrivacyPolicyHelper() = default;

    bool m_bAgreePrivacyPolicy = false;
    // Until the first agreement answer the history loading of the login engine waits for us.
    bool m_bFirstQuery = false;
    // Applies one answer of GetAgreePrivacyPolicy; `request` is its read's number, 0 for an answer handed in
    // directly (taken as the newest).
    void ApplyAgreeRead(quint64 request, int32_t nCode, const std::string& message, bool data);

    // Every read gets the next number. An answer counts only when its read was asked after the user's
    // latest choice and after the read whose answer is mirrored now, whatever order the answers come in.
    quint64 m_nLastReadRequest = 0;
    quint64 m_nLastReadBeforeChoice = 0;
    quint64 m_nAppliedReadRequest = 0;
};
