/*
 * Moves the entries of the old "account.record" value into the SDK's account history. Start reads
 * the value, leaves it stored only in encrypted form, and parses it into two lists, common and
 * third-party. SetHistoryToSdk passes each non-empty list to its own SDK call. Each answer arrives
 * through the callback helper on a queued connection, clears its busy flag and its list, and
 * CheckMigrationDone removes the old value and raises DataMigrationDone once both flags are clear.
 */
#include "services/AccountHistoryMigrationHelper.h"

#include "services/AccountHistoryMigrationCallbackHelper.h"
#include "services/AccountRecordParser.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>

#include <atomic>


namespace {

const char kTag[] = "AccountHistoryMigrationHelper";

// Keys in the PublicEnv store that Start and ReadOldRecord read, write or remove.
const QString kRecordKey = QStringLiteral("account.record");
const QString kDataVersionKey = QStringLiteral("general.data_version");
const QString kAutoLoginCheckedKey = QStringLiteral("account.auto_login_checked");
// What toEncrypt puts in front of its output.
const QString kEncryptedPrefix = QStringLiteral("enc1:");
// Attached to an entry only when it carries a token; see ToAccountHistory.
const char kTokenAlgorithm[] = "a1_hash";

// Gives the UTF-8 bytes for the SDK's std::string fields.
std::string fromQString(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

AccountHistoryMigrationHelper::AccountHistoryMigrationHelper(QObject* parent) : QObject(parent) {}

AccountHistoryMigrationHelper::~AccountHistoryMigrationHelper() = default;

void AccountHistoryMigrationHelper::Start()
{
    // Queued connections copy their arguments through the meta-type system, so both argument types
    // of the answer signals are registered before any answer can be queued.
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<std::string>("std::string");

    // A second Start begins from empty lists instead of appending to the first run's entries.
    m_vecAccountHistory.clear();
    m_vecThirdPartyAccountHistory.clear();

    // Released with deleteLater so that the last owner may let go of it on any thread.
    m_pCallbackHelper = std::shared_ptr<AccountHistoryMigrationCallbackHelper>(
        new AccountHistoryMigrationCallbackHelper, [](AccountHistoryMigrationCallbackHelper* helper) {
            // Replacing the pointer on a second Start releases the old helper, so answers still
            // owed to the earlier run find no helper and are dropped.
            helper->deleteLater();
        });
    // Queued even when the SDK answers inside the call, so that both calls are out before either
    // answer is looked at.
    connect(m_pCallbackHelper.get(), &AccountHistoryMigrationCallbackHelper::SetAccountHistoryFinished, this,
            &AccountHistoryMigrationHelper::OnSetAccountHistoryFinished, Qt::QueuedConnection);
    connect(m_pCallbackHelper.get(), &AccountHistoryMigrationCallbackHelper::SetThirdPartyAccountHistoryFinished,
            this, &AccountHistoryMigrationHelper::OnSetThirdPartyAccountHistoryFinished, Qt::QueuedConnection);

    // By the time this returns, the stored value is already encrypted, before any entry is parsed.
    const QString strRecord = ReadOldRecord();
    // Written before parsing, so it is set even when the record is empty or yields no entries.
    PublicEnv::Instance()->SetValue(kDataVersionKey, 1);

    const QList<UserInfos> entries = ParseAccountRecord(strRecord);
    // Each entry goes to one list by its bThirdParty flag; order within each list follows the
    // record.
    for (const UserInfos& info : entries) {
        if (info.bThirdParty)
            m_vecThirdPartyAccountHistory.push_back(ToThirdPartyAccountHistory(info));
        else
            m_vecAccountHistory.push_back(ToAccountHistory(info));
    }
    // Nothing is logged when there was no old record.
    if (!strRecord.isEmpty())
        ZV_LOG(8, kTag, "Old account record: {} common and {} third-party entries.", m_vecAccountHistory.size(),
               m_vecThirdPartyAccountHistory.size());

    // Removed on every Start, whether or not a record existed.
    PublicEnv::Instance()->Remove(kAutoLoginCheckedKey);
}

QString AccountHistoryMigrationHelper::ReadOldRecord()
{
    PublicEnv* env = PublicEnv::Instance();
    const QVariant stored = env->GetValue(kRecordKey);
    // A missing key and a null value both mean there is nothing to migrate.
    if (!stored.isValid() || stored.isNull())
        return QString();

    QString strStored;
    if (stored.type() == QVariant::String) {
        strStored = stored.toString();
    } else {
        // Someone stored the JSON itself instead of its text; it may hold secrets all the same.
        ZV_LOG(4, kTag, "Old account record is not stored as text.");
        const QJsonValue json = QJsonValue::fromVariant(stored);
        // For example, a stored map becomes its compact JSON text, which is then encrypted below
        // like any other text.
        if (json.isObject())
            strStored = QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
        else if (json.isArray())
            strStored = QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
        else
            strStored = stored.toString();
    }
    if (strStored.isEmpty())
        return QString();

    // An earlier run stopped before the SDK answered: the value is already encrypted.
    if (strStored.startsWith(kEncryptedPrefix)) {
        // The plain text is only returned for parsing; the stored encrypted value stays until
        // CheckMigrationDone removes it.
        const QString strPlain = fromEncrypt(strStored);
        if (strPlain.isEmpty())
            ZV_LOG(4, kTag, "Old account record can not be decrypted; nothing to migrate.");
        return strPlain;
    }

    // The old value holds tokens and passwords in clear; it must not stay like that, even if the
    // migration never finishes.
    const QString strEncrypted = toEncrypt(strStored);
    // With an empty result the empty text is written back, so the next run reads nothing; this run
    // still returns the clear text.
    if (strEncrypted.isEmpty())
        ZV_LOG(4, kTag, "Old account record could not be encrypted; only this run can migrate it.");
    env->SetValue(kRecordKey, strEncrypted);
    return strStored;
}

QList<AccountHistoryMigrationHelper::UserInfos> AccountHistoryMigrationHelper::ParseAccountRecord(
    const QString& strRecord)
{
    return AccountRecordParser::Parse(strRecord);
}

QString AccountHistoryMigrationHelper::NormalizeHost(const QString& strHost)
{
    return AccountRecordParser::NormalizeHost(strHost);
}

vorn::grand_account::AccountHistoryParam AccountHistoryMigrationHelper::ToAccountHistory(const UserInfos& info)
{
    vorn::grand_account::AccountHistoryParam param;
    param.dispatcherHost = fromQString(NormalizeHost(info.strHost));
    param.proxyHost = fromQString(info.strProxyHost);
    param.proxyPort = info.uPort;
    param.username = fromQString(info.strUserName);
    param.password = fromQString(info.strToken);
    // tokenAlgorithm keeps its default when there is no token.
    if (!info.strToken.isEmpty())
        param.tokenAlgorithm = kTokenAlgorithm;
    param.accountId = fromQString(info.strAccountId);
    // The account type follows IsEmail on the user name; any other name gets the mobile type.
    param.accountType = IsEmail(info.strUserName) ? vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD
                                                  : vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD;
    param.recordVersion = 1;
    // An entry without an account id is still handed over, but not marked to be remembered.
    param.remember = !info.strAccountId.isEmpty();
    param.lastLoginTime = info.timeLastLogin;
    return param;
}

vorn::grand_account::ThirdPartyAccountHistoryParam AccountHistoryMigrationHelper::ToThirdPartyAccountHistory(
    const UserInfos& info)
{
    vorn::grand_account::ThirdPartyAccountHistoryParam param;
    // Third-party entries use their own user name and password fields, not strUserName or
    // strToken, and carry no account id, type or remember flag.
    param.dispatcherHost = fromQString(NormalizeHost(info.strHost));
    param.proxyHost = fromQString(info.strProxyHost);
    param.proxyPort = info.uPort;
    param.domain = fromQString(info.strThirdPartyDomain);
    param.username = fromQString(info.strThirdPartyUserName);
    param.password = fromQString(info.strThirdPartyPwd);
    param.lastLoginTime = info.timeLastLogin;
    return param;
}

bool AccountHistoryMigrationHelper::SetHistoryToSdk()
{
    // Refuses while an earlier hand-over still waits for an answer; this false does not mean that
    // a call was started.
    if (m_bSettingAccountHistory || m_bSettingThirdPartyAccountHistory)
        return false;

    // The completions capture only this weak reference, so an answer that comes after the helper
    // is released is dropped instead of reaching a deleted object.
    const std::weak_ptr<AccountHistoryMigrationCallbackHelper> weakHelper = m_pCallbackHelper;
    if (!m_vecAccountHistory.empty()) {
        ZV_LOG(8, kTag, "SetAccountHistory begin: data size[{}].", m_vecAccountHistory.size());
        m_bSettingAccountHistory = true;
        // Only the first answer counts: a second one would end the migration twice.
        auto answered = std::make_shared<std::atomic_bool>(false);
        vorn::grand_account::SetAccountHistory(
            m_vecAccountHistory, [weakHelper, answered](int32_t nCode, std::string message) {
                // exchange returns the old value: false on the first answer, true on any later
                // one.
                if (answered->exchange(true))
                    return;
                if (auto helper = weakHelper.lock())
                    emit helper->SetAccountHistoryFinished(nCode, message);
            });
    }
    if (!m_vecThirdPartyAccountHistory.empty()) {
        ZV_LOG(8, kTag, "SetThirdPartyAccountHistory begin: data size[{}].", m_vecThirdPartyAccountHistory.size());
        m_bSettingThirdPartyAccountHistory = true;
        // Same guard as above, with a flag of its own for this call.
        auto answered = std::make_shared<std::atomic_bool>(false);
        vorn::grand_account::SetThirdPartyAccountHistory(
            m_vecThirdPartyAccountHistory, [weakHelper, answered](int32_t nCode, std::string message) {
                if (answered->exchange(true))
                    return;
                if (auto helper = weakHelper.lock())
                    emit helper->SetThirdPartyAccountHistoryFinished(nCode, message);
            });
    }
    // Two common and no third-party entries set only the first flag, so the result is false and
    // DataMigrationDone follows that one answer. With both lists empty no flag is set, the result
    // is true, and neither the answer slots nor CheckMigrationDone run.
    return !m_bSettingAccountHistory && !m_bSettingThirdPartyAccountHistory;
}

void AccountHistoryMigrationHelper::OnSetAccountHistoryFinished(int32_t nCode, std::string message)
{
    if (nCode == vorn::kSuccessCode)
        ZV_LOG(8, kTag, "SetAccountHistory done.");
    else
        ZV_LOG(4, kTag, "SetAccountHistory failed[{} {}]!", nCode, message);
    // The flag is cleared whatever the code, so a failed call also counts toward finishing.
    m_bSettingAccountHistory = false;
    // Not retried either way; the tokens need not stay in memory.
    m_vecAccountHistory.clear();
    CheckMigrationDone();
}

void AccountHistoryMigrationHelper::OnSetThirdPartyAccountHistoryFinished(int32_t nCode, std::string message)
{
    if (nCode == vorn::kSuccessCode)
        ZV_LOG(8, kTag, "SetThirdPartyAccountHistory done.");
    else
        ZV_LOG(4, kTag, "SetThirdPartyAccountHistory failed[{} {}]!", nCode, message);
    m_bSettingThirdPartyAccountHistory = false;
    m_vecThirdPartyAccountHistory.clear();
    CheckMigrationDone();
}

void AccountHistoryMigrationHelper::CheckMigrationDone()
{
    // When both calls were made, the first answer stops here and the second finds both flags
    // clear.
    if (m_bSettingAccountHistory || m_bSettingThirdPartyAccountHistory)
        return;
    ZV_LOG(8, kTag, "ClearOldAccountHistorys.");
    // The old value is removed even when an SDK call failed.
    PublicEnv::Instance()->Remove(kRecordKey);
    emit DataMigrationDone();
}
