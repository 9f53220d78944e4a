/*
 * Builds saved-account records whose password and credential fields are fixed, so tests vary only
 * user, host, time and account type. LoadHistory scripts the backend's answers for the history,
 * auto-login and last-login queries, then starts the engine singleton's history load and waits for
 * it.
 */
#include "HistoryRecords.h"
#include "vorn/Operations.h"

#include <QtTest>

namespace testsupport {

vorn::grand_account::AccountHistoryParam CommonRecord(const char* user, const char* host, int64_t time,
                                                      int32_t accountType)
{
    vorn::grand_account::AccountHistoryParam record;
    record.username = user;
    record.dispatcherHost = host;
    record.lastLoginTime = time;
    record.accountType = accountType;
    record.password = "stored-pass";
    record.tokenAlgorithm = "stored-credential";
    return record;
}

vorn::grand_account::ThirdPartyAccountHistoryParam ThirdPartyRecord(const char* user, const char* host,
                                                                    int64_t time)
{
    vorn::grand_account::ThirdPartyAccountHistoryParam record;
    record.username = user;
    record.dispatcherHost = host;
    record.lastLoginTime = time;
    record.password = "stored-pass";
    record.tokenAlgorithm = "stored-credential";
    return record;
}

void LoadHistory(vorn::ScriptedBackend& sdk, const std::vector<vorn::grand_account::AccountHistoryParam>& common,
                 const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& thirdParty,
                 bool bAutoLogin, int32_t lastLoginType)
{
    sdk.SetPayload(QString(vorn::op::grand_account::GetAccountHistoryByType), QVariant::fromValue(common));
    sdk.SetPayload(QString(vorn::op::grand_account::GetThirdPartyAccountHistory), QVariant::fromValue(thirdParty));
    sdk.SetPayload(QString(vorn::op::grand_account::GetAutoLogin), QVariant::fromValue(bAutoLogin));
    // The int is cast to LastLoginType so that the payload holds the enum type rather than a plain
    // int.
    sdk.SetPayload(QString(vorn::op::grand_account::GetLogoutFlag),
                   QVariant::fromValue(static_cast<vorn::grand_account::LastLoginType>(lastLoginType)));
    // All four payloads are scripted before InitAccountHistorys is called.
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    engine->InitAccountHistorys();
    // QTRY_COMPARE keeps processing events until the flag reads 0, and fails the test if it does
    // not within QtTest's default timeout.
    QTRY_COMPARE(engine->GetLoadAccountHistoryDataFlag(), 0);
}

} // namespace testsupport
