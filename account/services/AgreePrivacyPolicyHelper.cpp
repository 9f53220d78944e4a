#include "services/AgreePrivacyPolicyHelper.h"

#include "host/PublicEnv.h"
#include "login/AccountLoginHelper.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "vorn/GrandAccountObserverWerr.h"

namespace {

const char* const kTag = "AgreePrivacyPolicyHelper";

bool ConfigSwitch(const char* key, bool defaultValue)
{
    return PublicEnv::Instance()->GetBool(QString::fromLatin1(key), defaultValue);
}

} // namespace

void AgreePrivacyPolicyHelper::InitModule()
{
    ZV_LOG(8, kTag, "AgreePrivacyPolicyHelper::InitModule");
    connect(vorn::grand_account::GrandAccountObserverWerr::SingleInstance().get(),
            &vorn::grand_account::GrandAccountObserverWerr::SignalOnPrivacyPolicyChanged, this,
            &AgreePrivacyPolicyHelper::OnPrivacyPolicyChanged, Qt::UniqueConnection);

    m_bFirstQuery = true;
    AccountLoginHelper::GetInstance()->IncreaseLoadAccountHistoryDataFlag();
    GetAgreePrivacyPolicy();
    // OEM builds agree on the user's behalf.
    if (ConfigSwitch("general.enable_oem", false))
        SetAgreePrivacyPolicy(true);
}

void AgreePrivacyPolicyHelper::UninitModule()
{
    ZV_LOG(8, kTag, "AgreePrivacyPolicyHelper::UninitModule");
}

bool AgreePrivacyPolicyHelper::NeedShowAgreeDialog() const
{
    if (ConfigSwitch("general.enable_sdk_imbed", false) || ConfigSwitch("general.enable_oem", false))
        return false;

    const vorn::Response<bool> alert = vorn::grand_account::IsPrivacyPolicyNeedAlert();
    if (alert.code != vorn::kSuccessCode) {
        // Without an answer the dialog is rather shown than skipped.
        ZV_LOG(4, kTag, "IsPrivacyPolicyNeedAlert failed[{} {}]!", alert.code, alert.message);
    } else if (!alert.data && m_bAgreePrivacyPolicy) {
        ZV_LOG(8, kTag, "need not alert");
        return false;
    }

    if (!ConfigSwitch("general.enable_agreement_policy", true))
        return false;

    if (!AccountLoginHelper::GetInstance()->IsNone()) {
        ZV_LOG(8, kTag, "AgreePrivacyPolicyDialogHelper account no logout.");
        return false;
    }
    ZV_LOG(8, kTag, "AgreePrivacyPolicyDialogHelper show dialog.");
    return true;
}

void AgreePrivacyPolicyHelper::ShowAgreeDialogIfNeeded(bool bChanged)
{
    if (NeedShowAgreeDialog())
        AccountWindowMgr::GetInstance()->ShowAgreePrivacyPolicyDialog(bChanged);
}

void AgreePrivacyPolicyHelper::GetAgreePrivacyPolicy()
{
    ZV_LOG(8, kTag, "GetAgreePrivacyPolicy begin.");
    ++m_nPendingReads;
    StartSdkCall(this, &AgreePrivacyPolicyHelper::OnGetAgreePrivacyPolicyFinished,
                 [](auto done) { vorn::grand_account::GetAgreePrivacyPolicy(done); });
}

void AgreePrivacyPolicyHelper::SetAgreePrivacyPolicy(bool bAgree)
{
    ZV_LOG(8, kTag, "SetAgreePrivacyPolicy begin:bAgree[{}].", bAgree);
    // The user's choice counts at once; the stored value read back after the write has the last word.
    m_nStaleReads = m_nPendingReads;
    if (m_bAgreePrivacyPolicy != bAgree) {
        m_bAgreePrivacyPolicy = bAgree;
        emit signalAgreePrivacyPolicySettingChanged();
    }
    StartSdkCall(this, &AgreePrivacyPolicyHelper::OnSetAgreePrivacyPolicyFinished,
                 [bAgree](auto done) { vorn::grand_account::SetAgreePrivacyPolicy(bAgree, done); });
}

void AgreePrivacyPolicyHelper::SetPrivacyPolicyClosed()
{
    const vorn::Response<vorn::EmptyData> response = vorn::grand_account::SetPrivacyPolicyClosed();
    if (response.code == vorn::kSuccessCode)
        ZV_LOG(8, kTag, "Set privacy policy closed successed.");
    else
        ZV_LOG(4, kTag, "Set privacy policy closed failed:nCode[{}],message[{}].", response.code, response.message);
}

void AgreePrivacyPolicyHelper::OnGetAgreePrivacyPolicyFinished(int32_t nCode, std::string message, bool data)
{
    ZV_LOG(8, kTag, "GetAgreePrivacyPolicy end:nCode[{}],message[{}],data[{}],m_bAgreePrivacyPolicy[{}]", nCode,
           message, data, m_bAgreePrivacyPolicy);
    if (m_nPendingReads > 0)
        --m_nPendingReads;
    if (m_nStaleReads > 0) {
        // Read before the user's latest choice; the read that follows the write has the last word.
        --m_nStaleReads;
        ZV_LOG(8, kTag, "GetAgreePrivacyPolicy answer predates the user's choice, ignored.");
    } else {
        // A failed answer carries false, so the dialog is shown rather than skipped.
        m_bAgreePrivacyPolicy = data;
    }
    if (m_bFirstQuery) {
        m_bFirstQuery = false;
        AccountLoginHelper::GetInstance()->DecreaseLoadAccountHistoryDataFlag();
    }
    emit signalAgreePrivacyPolicySettingChanged();
    ShowAgreeDialogIfNeeded(false);
}

void AgreePrivacyPolicyHelper::OnSetAgreePrivacyPolicyFinished(int32_t nCode, std::string message)
{
    ZV_LOG(8, kTag, "SetAgreePrivacyPolicy end:nCode[{}],message[{}].", nCode, message);
    if (nCode != vorn::kSuccessCode)
        ZV_LOG(4, kTag, "SetAgreePrivacyPolicy was not stored; the stored value is read back.");
    // Whatever the answer, the SDK's value is the one to mirror.
    GetAgreePrivacyPolicy();
}

void AgreePrivacyPolicyHelper::OnPrivacyPolicyChanged(vorn::grand_account::PrivacyPolicyText text)
{
    Q_UNUSED(text)
    ZV_LOG(8, kTag, "Privacy policy has changed.");
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    if (engine->IsLoginRunning()) {
        // The login runs on in the SDK unless cancelled there; it must not finish without the new agreement.
        engine->Logout();
        // The aborted login must not leave its progress window behind the agreement dialog.
        AccountWindowMgr::GetInstance()->CloseProcessDialog(QStringLiteral("AgreePrivacyPolicyHelper::OnPrivacyPolicyChanged"));
    }
    if (ConfigSwitch("general.enable_oem", false)) {
        SetAgreePrivacyPolicy(true);
        return;
    }
    m_bAgreePrivacyPolicy = false;
    GetAgreePrivacyPolicy();
}
