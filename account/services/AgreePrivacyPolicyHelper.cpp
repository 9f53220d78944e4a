/*
 * Keeps a local copy of the agreement the SDK stores, and decides when to ask for the agreement
 * dialog. Reads run asynchronously and are numbered. ApplyAgreeRead keeps an answer only when its
 * read was asked after the latest user choice or policy change, and after the read already
 * mirrored. A user choice counts at once, is written, and is then read back; a policy change
 * cancels a running login, resets the copy and reads again. The first answer after InitModule
 * releases the login engine's history loading. Every answer emits
 * signalAgreePrivacyPolicySettingChanged and may request the dialog.
 */
#include "services/AgreePrivacyPolicyHelper.h"

#include "host/PublicEnv.h"
#include "login/AccountLoginHelper.h"

#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "vorn/GrandAccountObserverWerr.h"

#include <QPointer>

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
    // The flag is raised before the first read so that ApplyAgreeRead lowers it again on the first
    // answer, whatever that answer says.
    AccountLoginHelper::GetInstance()->IncreaseLoadAccountHistoryDataFlag();
    // This read gets number 1. An OEM choice right after sets m_nLastReadBeforeChoice to 1, so the
    // answer of read 1 is not mirrored, while read 2, asked after the write, is.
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
    // Embedded and OEM builds never show the dialog. After that, only a successful SDK answer of
    // no alert, with the agreement given, skips it; the configuration switch and a signed-in
    // account can still suppress it.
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
        emit signalShowAgreeDialog(bChanged);
}

void AgreePrivacyPolicyHelper::GetAgreePrivacyPolicy()
{
    ZV_LOG(8, kTag, "GetAgreePrivacyPolicy begin.");
    const quint64 request = ++m_nLastReadRequest;
    // The QPointer keeps a late answer from reaching a destroyed helper, and the captured number
    // lets ApplyAgreeRead judge the answer's age.
    QPointer<AgreePrivacyPolicyHelper> guard(this);
    auto* ret = new CWerrCallRet<bool>(this, [guard, request](int32_t nCode, std::string message, bool data) {
        if (guard)
            guard->ApplyAgreeRead(request, nCode, message, data);
    });
    ret->SetCallFunction([](auto done) { vorn::grand_account::GetAgreePrivacyPolicy(done); });
    ret->EnableForceDeleteLaterWhenTaskFinish(true);
    ret->StartTouchData();
}

void AgreePrivacyPolicyHelper::SetAgreePrivacyPolicy(bool bAgree)
{
    ZV_LOG(8, kTag, "SetAgreePrivacyPolicy begin:bAgree[{}].", bAgree);
    // The user's choice counts at once; the stored value read back after the write has the last word.
    m_nLastReadBeforeChoice = m_nLastReadRequest;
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
    // Number 0 bypasses both age checks and marks the newest read as applied.
    ApplyAgreeRead(0, nCode, message, data);
}

void AgreePrivacyPolicyHelper::ApplyAgreeRead(quint64 request, int32_t nCode, const std::string& message, bool data)
{
    ZV_LOG(8, kTag, "GetAgreePrivacyPolicy end:nCode[{}],message[{}],data[{}],m_bAgreePrivacyPolicy[{}]", nCode,
           message, data, m_bAgreePrivacyPolicy);
    if (request != 0 && request <= m_nLastReadBeforeChoice) {
        ZV_LOG(8, kTag, "GetAgreePrivacyPolicy answer predates the user's choice, ignored.");
    } else if (request != 0 && request <= m_nAppliedReadRequest) {
        ZV_LOG(8, kTag, "GetAgreePrivacyPolicy answer is older than the one applied, ignored.");
    } else {
        // A failed answer carries false, so the dialog is shown rather than skipped.
        m_bAgreePrivacyPolicy = data;
        // For example, with read 5 the newest, a direct answer sets the applied number to 5, so
        // the answer of read 5 arriving later is ignored.
        m_nAppliedReadRequest = request != 0 ? request : m_nLastReadRequest;
    }
    if (m_bFirstQuery) {
        m_bFirstQuery = false;
        AccountLoginHelper::GetInstance()->DecreaseLoadAccountHistoryDataFlag();
    }
    // Emitted even for an ignored answer, so listeners re-read the current value.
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
        // Its end also takes its progress window away from behind the agreement dialog.
        engine->Logout();
    }
    if (ConfigSwitch("general.enable_oem", false)) {
        SetAgreePrivacyPolicy(true);
        return;
    }
    // Answers to reads asked before the change speak of the old policy.
    m_nLastReadBeforeChoice = m_nLastReadRequest;
    // No signal is emitted here; listeners hear of the reset when the new read answers.
    m_bAgreePrivacyPolicy = false;
    GetAgreePrivacyPolicy();
}
