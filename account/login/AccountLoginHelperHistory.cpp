/*
 * Loads the saved sign-in state at start-up (the auto-login setting, the last login type and the
 * common and third-party account histories) and then decides whether to sign in automatically.
 * m_nLoadHistoryFlag counts outstanding requests. Each request raises it before starting, its
 * handler lowers it on every path, and CheckLoadAccountHistoryDataDone acts only when the count
 * reaches zero. Both history handlers rewrite or remove records tied to the hosts named in the
 * account.need_change_dispatcher_host and account.after_change_dispatcher_host settings, with
 * different treatment in test builds. The file also holds the auto-login switch, per-record
 * deletion and history logging with addresses masked.
 */
#include "login/AccountLoginHelper.h"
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

// --- history and auto-login ---------------------------------------------------------------------------------

void AccountLoginHelper::IncreaseLoadAccountHistoryDataFlag()
{
    // Not checked for going below zero, so each increase must be paired with exactly one
    // DecreaseLoadAccountHistoryDataFlag.
    ++m_nLoadHistoryFlag;
    ZV_LOG(8, kTag, "IncreaseLoadAccountHistoryDataFlag: flag[{}].", m_nLoadHistoryFlag);
}

void AccountLoginHelper::DecreaseLoadAccountHistoryDataFlag()
{
    --m_nLoadHistoryFlag;
    ZV_LOG(8, kTag, "DecreaseLoadAccountHistoryDataFlag: flag[{}].", m_nLoadHistoryFlag);
    // Every decrease checks for completion, so whichever answer arrives last runs the completion
    // step.
    CheckLoadAccountHistoryDataDone();
}

void AccountLoginHelper::InitAccountHistorys()
{
    ZV_LOG(8, kTag, "InitAccountHistorys.");
    // Held until every request below has been started, so an early answer cannot conclude the load.
    IncreaseLoadAccountHistoryDataFlag();
    CheckAutoLogin();
    CheckLogoutLastRuntime();
    UpdateAccountHistorys();
    // Worked count: this method's own 1, auto-login 1, logout flag 1 and the two history reads 2
    // make 5. This decrease leaves 4, and the fourth answer brings the count to 0. Answers that
    // arrived earlier could only bring it down to 1.
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::CheckAutoLogin()
{
    ZV_LOG(8, kTag, "CheckAutoLogin.");
    IncreaseLoadAccountHistoryDataFlag();
    // Raised before the call starts and lowered in OnCheckAutoLoginFinished.
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::GetAutoLogin),
                    &AccountLoginHelper::OnCheckAutoLoginFinished, [](auto done) { GetAutoLogin(done); });
}

void AccountLoginHelper::CheckLogoutLastRuntime()
{
    ZV_LOG(8, kTag, "CheckLogoutLastRuntime.");
    IncreaseLoadAccountHistoryDataFlag();
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::GetLogoutFlag),
                    &AccountLoginHelper::OnCheckLogoutLastRuntimeFinished, [](auto done) { GetLogoutFlag(done); });
}

void AccountLoginHelper::UpdateAccountHistorys()
{
    ZV_LOG(8, kTag, "GetAccountHistoryByType.");
    // Two reads, two increases. Each handler lowers the flag once on both its success and failure
    // paths.
    IncreaseLoadAccountHistoryDataFlag();
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::GetAccountHistoryByType),
                    &AccountLoginHelper::OnGetCommonAccountHistoryFinished, [](auto done) {
                        // Only these four account types are read into m_listCommonHistory.
                        GetAccountHistoryByType({ACCOUNT_TYPE_MOBILE_PASSWORD, ACCOUNT_TYPE_EMAIL_PASSWORD,
                                                 ACCOUNT_TYPE_SMS_CODE, ACCOUNT_TYPE_SSO},
                                                done);
                    });
    ZV_LOG(8, kTag, "GetThirdPartyAccountHistory.");
    IncreaseLoadAccountHistoryDataFlag();
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::GetThirdPartyAccountHistory),
                    &AccountLoginHelper::OnGetThirdPartyAccountHistoryFinished,
                    [](auto done) { GetThirdPartyAccountHistory(done); });
}

void AccountLoginHelper::OnCheckAutoLoginFinished(int32_t nCode, std::string message, bool bEnabled)
{
    if (nCode == vorn::kSuccessCode) {
        // On failure the previous m_bAutoLogin is kept; the state signal is emitted either way.
        m_bAutoLogin = bEnabled;
        ZV_LOG(8, kTag, "OnCheckAutoLoginFinished m_bAutoLogin: {}.", m_bAutoLogin);
    } else {
        ZV_LOG(4, kTag, "GetAutoLogin failed[{} {}]!", nCode, message);
    }
    emit SignalAutoLoginStateChanged();
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::OnCheckLogoutLastRuntimeFinished(int32_t nCode, std::string message, LastLoginType type)
{
    if (nCode == vorn::kSuccessCode) {
        // A stored type takes precedence in GetLastLoginType over comparing history times.
        m_lastLoginType = type;
        ZV_LOG(8, kTag, "OnCheckLogoutLastRuntimeFinished m_lastLoginType: {}.", m_lastLoginType);
    } else {
        ZV_LOG(4, kTag, "CheckLogoutLastRuntime failed[{} {}]!", nCode, message);
    }
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::OnGetCommonAccountHistoryFinished(int32_t nCode, std::string message,
                                                           std::vector<AccountHistoryParam> data)
{
    if (nCode != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "GetAccountHistoryByType failed[{} {}]!", nCode, message);
        // A failed read leaves m_listCommonHistory as it was and still lowers the flag.
        DecreaseLoadAccountHistoryDataFlag();
        return;
    }
    ZV_LOG(8, kTag, "OnGetCommonAccountHistoryFinished size: {}.", data.size());
    PrintCommonHistorysLog(data);

    const bool bTestVersion = IsTestVersion();
    PublicEnv* env = PublicEnv::Instance();
    const QString needChangeHost = env->GetString(QStringLiteral("account.need_change_dispatcher_host"));
    const QString afterChangeHost = env->GetString(QStringLiteral("account.after_change_dispatcher_host"));

    m_listCommonHistory.clear();
    QList<AccountHistoryParam> toDelete;
    // Records are taken by value, so the edits below change only the copy kept in
    // m_listCommonHistory, not data.
    for (AccountHistoryParam record : data) {
        const QString host = FromUtf8(record.dispatcherHost);
        // A test build drops accounts of the retired server from the SDK's store.
        if (bTestVersion && !afterChangeHost.isEmpty() && host == afterChangeHost) {
            toDelete.append(record);
            continue;
        }
        // SMS code records keep no token algorithm in memory.
        if (record.accountType == ACCOUNT_TYPE_SMS_CODE)
            record.tokenAlgorithm.clear();
        // In a non-test build, a record on the old host is moved to the new host in memory only;
        // both settings must be non-empty. Nothing here writes the change back to the SDK.
        if (!bTestVersion && !needChangeHost.isEmpty() && !afterChangeHost.isEmpty() && host == needChangeHost)
            record.dispatcherHost = Utf8(afterChangeHost);
        m_listCommonHistory.append(record);
    }
    // The records to delete never entered m_listCommonHistory, so DelAccountHistory's local search
    // finds nothing for them and only its SDK calls matter. An empty list does nothing.
    DelAccountHistory(toDelete);
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::OnGetThirdPartyAccountHistoryFinished(int32_t nCode, std::string message,
                                                               std::vector<ThirdPartyAccountHistoryParam> data)
{
    if (nCode != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "GetThirdPartyAccountHistory failed[{} {}]!", nCode, message);
        DecreaseLoadAccountHistoryDataFlag();
        return;
    }
    ZV_LOG(8, kTag, "OnGetThirdPartyAccountHistoryFinished size: {}.", data.size());
    PrintThirdPartyistorysLog(data);

    const bool bTestVersion = IsTestVersion();
    PublicEnv* env = PublicEnv::Instance();
    const QString needChangeHost = env->GetString(QStringLiteral("account.need_change_dispatcher_host"));
    const QString afterChangeHost = env->GetString(QStringLiteral("account.after_change_dispatcher_host"));

    // Only the first record's host is checked. If it is the new host in a test build, the SDK's
    // whole third-party history is cleared and m_listThirdPartyHistory keeps what it held before.
    if (bTestVersion && !afterChangeHost.isEmpty() && !data.empty()
        && FromUtf8(data.front().dispatcherHost) == afterChangeHost) {
        ClearAllThirdPartyAccountHistory();
        DecreaseLoadAccountHistoryDataFlag();
        return;
    }
    m_listThirdPartyHistory.clear();
    for (ThirdPartyAccountHistoryParam record : data) {
        if (!bTestVersion && !needChangeHost.isEmpty() && !afterChangeHost.isEmpty()
            && FromUtf8(record.dispatcherHost) == needChangeHost)
            record.dispatcherHost = Utf8(afterChangeHost);
        m_listThirdPartyHistory.append(record);
    }
    DecreaseLoadAccountHistoryDataFlag();
}

void AccountLoginHelper::CheckLoadAccountHistoryDataDone()
{
    ZV_LOG(8, kTag, "CheckLoadAccountHistoryDataDone: flag[{}].", m_nLoadHistoryFlag);
    // Nothing happens until the last outstanding answer has arrived.
    if (m_nLoadHistoryFlag != 0)
        return;

    // The load is reported and the host settled only at state None. A missing or unreadable host
    // falls back to the ZMS or cloud default, chosen by general.zms_version_app. An existing host
    // is stored normalized by QUrl without being sent to the SDK again.
    if (m_stateCurrent == None) {
        emit SignalLoadHistorysDone();
        const QString host = GetDispatcherHost();
        if (host.isEmpty()) {
            const bool bZms = PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) != 0;
            // SetDispatcherHost still refuses while a login runs at state None, leaving
            // m_loginContext.dispatcherHost unchanged.
            SetDispatcherHost(bZms ? mod_ZMSHost() : mod_CloudHost());
        } else {
            m_loginContext.dispatcherHost = QUrl(host).toString();
        }
    }

    // A started auto-login takes over, and the account event is not reported done here.
    if (AutoLogin())
        return;

    const bool bQueryingServiceFeature = AccountAbilityHelper::GetInstance()->IsQueryingServiceFeature();
    ZV_LOG(8, kTag, "{}: check data done[{},{},{},{}]", "AccountLoginHelper::CheckLoadAccountHistoryDataDone",
           m_stateCurrent == None, m_nLoadHistoryFlag == 0, m_bQueryingThirdPartyInfo, bQueryingServiceFeature);
    // The account event is reported done only when neither a third-party query nor a
    // service-feature query is still running.
    if (m_stateCurrent == None && m_nLoadHistoryFlag == 0 && !m_bQueryingThirdPartyInfo && !bQueryingServiceFeature)
        emit Account::GetInstance()->signalAccountEventDone();
}

bool AccountLoginHelper::NeedAutoLogin() const
{
    // After SetLoginByUser, this is false even when the auto-login setting is on.
    return m_bAutoLogin && !m_bLoginByUser;
}

bool AccountLoginHelper::AutoLogin()
{
    // Never in place of a login that runs (a scan, a sign-on or a nonce login runs at state None).
    if (!NeedAutoLogin() || m_stateCurrent != None || m_bLoginRunningInNone || GetLastLoginType() == LAST_LOGIN_NONE
        || AgreePrivacyPolicyHelper::GetInstance()->NeedShowAgreeDialog())
        return false;

    ZV_LOG(8, kTag, "start CheckAndDoAutoLogin");
    // StartEngineCall reads m_nLoginAttempt when it is called, so the answer is tied to the
    // attempt current after UserLogon.
    UserLogon();
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::CheckAndDoAutoLogin),
                    &AccountLoginHelper::OnCheckAndDoAutoLoginFinished, [](auto done) { CheckAndDoAutoLogin(done); });
    ShowAttemptProgress("AccountLoginHelper::AutoLogin");
    return true;
}

void AccountLoginHelper::OnCheckAndDoAutoLoginFinished(int32_t nCode, std::string message, bool bStarted)
{
    ZV_LOG(8, kTag, "auto Login finish[{} {}]!", nCode, bStarted);
    // Ignored or cancelled answers return before the privacy dialog check below.
    if (nCode == kLoginIgnored || nCode == kLoginCancelled)
        return;
    // Success without a started login means the SDK found nothing to sign in with.
    if (nCode != vorn::kSuccessCode || !bStarted) {
        // A failed or not started auto-login resets the state and reports the code. For success
        // without a started login, that code is kSuccessCode.
        ResetStateToNone();
        emit SignalLoginFailed(nCode);
    }
    // Reached on success and on failure alike.
    AgreePrivacyPolicyHelper::GetInstance()->ShowAgreeDialogIfNeeded(true);
}

int32_t AccountLoginHelper::GetLastLoginType() const
{
    if (m_lastLoginType != LAST_LOGIN_NONE)
        return m_lastLoginType;
    // Only the first entry of each list is compared, and -1 stands for an empty list. Example: no
    // common history (-1) against a third-party time of 1000 gives LAST_LOGIN_THIRD_PARTY. Equal
    // times also give third party, since the test is strictly greater.
    const int64_t commonTime = m_listCommonHistory.isEmpty() ? -1 : m_listCommonHistory.first().lastLoginTime;
    const int64_t thirdPartyTime =
        m_listThirdPartyHistory.isEmpty() ? -1 : m_listThirdPartyHistory.first().lastLoginTime;
    if (commonTime == -1 && thirdPartyTime == -1)
        return LAST_LOGIN_NONE;
    return commonTime > thirdPartyTime ? LAST_LOGIN_COMMON : LAST_LOGIN_THIRD_PARTY;
}

void AccountLoginHelper::SetAutoLogin(bool b)
{
    ZV_LOG(8, kTag, "SetAutoLogin: {}.", b);
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::SetAutoLogin), &AccountLoginHelper::OnSetAutoLoginFinished,
                    [b](auto done) { vorn::grand_account::SetAutoLogin(b, done); });
    // The password record is set to true whatever b is, synchronously, and a failure is only
    // logged.
    const vorn::Response<vorn::EmptyData> response = SetPasswordRecord(true);
    if (response.code != vorn::kSuccessCode)
        ZV_LOG(4, kTag, "SetRememberPassword failed,error code[{}] [{}]!", response.code, response.message);
    // Local state changes at once without waiting for the SDK. A failed answer is logged in
    // OnSetAutoLoginFinished but not rolled back.
    m_bAutoLogin = b;
    emit SignalAutoLoginStateChanged();
}

void AccountLoginHelper::OnSetAutoLoginFinished(int32_t nCode, std::string message)
{
    if (nCode != vorn::kSuccessCode)
        ZV_LOG(4, kTag, "SetAutoLogin failed,nCode[{} {}]!", nCode, message);
}

void AccountLoginHelper::SetLoginByUser()
{
    m_bLoginByUser = true;
}

void AccountLoginHelper::DelAccountHistory(const QList<AccountHistoryParam>& list)
{
    ZV_LOG(8, kTag, "DelAccountHistory.");
    for (const AccountHistoryParam& record : list) {
        // One SDK call per record, each answered separately.
        StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::DelAccountHistory),
                        &AccountLoginHelper::OnDelAccountHistoryFinished,
                        [record](auto done) { vorn::grand_account::DelAccountHistory(record, done); });
        // Then the first local record matching on last login time, user name and dispatcher host
        // is removed; further duplicates stay.
        for (int i = 0; i < m_listCommonHistory.size(); ++i) {
            const AccountHistoryParam& item = m_listCommonHistory.at(i);
            if (item.lastLoginTime == record.lastLoginTime && item.username == record.username
                && item.dispatcherHost == record.dispatcherHost) {
                m_listCommonHistory.removeAt(i);
                break;
            }
        }
    }
}

void AccountLoginHelper::OnDelAccountHistoryFinished(int32_t nCode, std::string message)
{
    if (nCode == vorn::kSuccessCode)
        ZV_LOG(8, kTag, "DelAccountHistory successed.");
    else
        ZV_LOG(4, kTag, "DelAccountHistory failed[{} {}]!", nCode, message);
}

void AccountLoginHelper::ClearAllThirdPartyAccountHistory()
{
    ZV_LOG(8, kTag, "ClearAllThirdPartyAccountHistory.");
    StartEngineCall(ENGINE_SDK_CALL(vorn::op::grand_account::ClearAllThirdPartyAccountHistory),
                    &AccountLoginHelper::OnClearAllThirdPartyAccountHistoryFinished,
                    [](auto done) { vorn::grand_account::ClearAllThirdPartyAccountHistory(done); });
}

void AccountLoginHelper::OnClearAllThirdPartyAccountHistoryFinished(int32_t nCode, std::string message)
{
    ZV_LOG(8, kTag, "ClearAllThirdPartyAccountHistory done[{} {}].", nCode, message);
}

// Returns a filtered copy; m_listCommonHistory is not changed.
QList<AccountHistoryParam> AccountLoginHelper::GetSsoAccountHistorys() const
{
    QList<AccountHistoryParam> records;
    for (const AccountHistoryParam& record : m_listCommonHistory) {
        if (record.accountType == ACCOUNT_TYPE_SSO)
            records.append(record);
    }
    return records;
}

void AccountLoginHelper::PrintCommonHistorysLog(const std::vector<AccountHistoryParam>& records) const
{
    ZV_LOG(8, kTag, "{} begin", "AccountLoginHelper::PrintCommonHistorysLog");
    for (const AccountHistoryParam& record : records) {
        // Dispatcher and proxy addresses are masked because a record may carry a user name and
        // password in them.
        ZV_LOG(8, kTag,
               "username[{}], accountId[{}], thirdPartyDomain[{}], accountType[{}], remember[{}], dispatcherHost[{}], "
               "proxyHost[{}], proxyPort[{}]",
               record.username, record.accountId, record.thirdPartyDomain, record.accountType, record.remember,
               MaskedAddress(record.dispatcherHost), MaskedAddress(record.proxyHost), record.proxyPort);
    }
    ZV_LOG(8, kTag, "{} end", "AccountLoginHelper::PrintCommonHistorysLog");
}

void AccountLoginHelper::PrintThirdPartyistorysLog(const std::vector<ThirdPartyAccountHistoryParam>& records) const
{
    ZV_LOG(8, kTag, "{} begin", "AccountLoginHelper::PrintThirdPartyistorysLog");
    for (const ThirdPartyAccountHistoryParam& record : records) {
        ZV_LOG(8, kTag,
               "username[{}], partyId[{}], authUrl[{}], domain[{}], enterpriseNumber[{}], dispatcherHost[{}], "
               "proxyHost[{}], proxyPort[{}]",
               record.username, record.partyId, record.authUrl, record.domain, record.enterpriseNumber,
               MaskedAddress(record.dispatcherHost), MaskedAddress(record.proxyHost), record.proxyPort);
    }
    ZV_LOG(8, kTag, "{} end", "AccountLoginHelper::PrintThirdPartyistorysLog");
}
