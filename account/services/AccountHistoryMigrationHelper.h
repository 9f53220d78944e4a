#pragma once

#include "services/AccountRecordParser.h"
#include "vorn/grand_account.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AccountHistoryMigrationCallbackHelper;

// Moves the account list that older releases kept in "account.record" into the SDK's own history, once.
// Start reads the old value (and leaves it only in encrypted form); SetHistoryToSdk hands the entries to
// the SDK and answers true when there was nothing to hand over. Otherwise DataMigrationDone follows once
// both SDK calls have answered, successfully or not, and the old value is gone by then.
class AccountHistoryMigrationHelper : public QObject
{
    Q_OBJECT

public:
    using UserInfos = AccountRecordParser::UserInfos;

    explicit AccountHistoryMigrationHelper(QObject* parent = nullptr);
    ~AccountHistoryMigrationHelper() override;

    void Start();
    bool SetHistoryToSdk();

    // The well-formed entries of an old record text, in order; anything else is logged and left out.
    static QList<UserInfos> ParseAccountRecord(const QString& strRecord);
    // A server address as the SDK keeps it: a full URL, "https" when no scheme was given.
    static QString NormalizeHost(const QString& strHost);
    static vorn::grand_account::AccountHistoryParam ToAccountHistory(const UserInfos& info);
    static vorn::grand_account::ThirdPartyAccountHistoryParam ToThirdPartyAccountHistory(const UserInfos& info);

signals:
    void DataMigrationDone();

private slots:
    void OnSetAccountHistoryFinished(int32_t nCode, std::string message);
    void OnSetThirdPartyAccountHistoryFinished(int32_t nCode, std::string message);

private:
    QString ReadOldRecord();
    void CheckMigrationDone();

    std::vector<vorn::grand_account::AccountHistoryParam> m_vecAccountHistory;
    std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam> m_vecThirdPartyAccountHistory;
    bool m_bSettingAccountHistory = false;
    bool m_bSettingThirdPartyAccountHistory = false;
    std::shared_ptr<AccountHistoryMigrationCallbackHelper> m_pCallbackHelper;
};
