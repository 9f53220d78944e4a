#include "services/AccountHistoryMigrationHelper.h"

#include "services/AccountHistoryMigrationCallbackHelper.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QMetaType>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {

const char kTag[] = "AccountHistoryMigrationHelper";

const QString kRecordKey = QStringLiteral("account.record");
const QString kDataVersionKey = QStringLiteral("general.data_version");
const QString kAutoLoginCheckedKey = QStringLiteral("account.auto_login_checked");
// What toEncrypt puts in front of its output.
const QString kEncryptedPrefix = QStringLiteral("enc1:");
const char kTokenAlgorithm[] = "a1_hash";

// Reads one member of an old entry. Missing (or null) members keep their empty value; a member of another
// type is converted when that loses nothing (a port written as the text "443", a number as a text), and
// otherwise makes the entry unusable, logged by key only since the values may be secrets.
class EntryReader
{
public:
    EntryReader(const QJsonObject& object, int nIndex) : m_object(object), m_nIndex(nIndex) {}

    bool Ok() const { return m_bOk; }

    void Text(const char* key, QString* out)
    {
        const QJsonValue v = Member(key);
        if (v.isUndefined())
            return;
        if (v.isString()) {
            *out = v.toString();
            return;
        }
        // Whole numbers up to 2^53 print back exactly (a phone number kept as a number).
        if (v.isDouble()) {
            const double d = v.toDouble();
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= std::ldexp(1.0, 53)) {
                *out = QString::number(static_cast<qint64>(d));
                return;
            }
        }
        Reject(key, "not a text");
    }

    void Flag(const char* key, bool* out)
    {
        const QJsonValue v = Member(key);
        if (v.isUndefined())
            return;
        if (v.isBool()) {
            *out = v.toBool();
            return;
        }
        if (v.isString() && (v.toString() == QLatin1String("true") || v.toString() == QLatin1String("false"))) {
            *out = v.toString() == QLatin1String("true");
            return;
        }
        if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1)) {
            *out = v.toDouble() == 1;
            return;
        }
        Reject(key, "not a bool");
    }

    // A number truncated toward zero; it must fit the range [minValue, maxValue].
    void Integer(const char* key, qint64 minValue, qint64 maxValue, qint64* out)
    {
        const QJsonValue v = Member(key);
        if (v.isUndefined())
            return;
        double number = 0;
        if (v.isDouble()) {
            number = v.toDouble();
        } else if (v.isString()) {
            // Only a plain integer text; "443abc" or "4.5e2" are not taken for numbers.
            bool bOk = false;
            const qlonglong parsed = v.toString().trimmed().toLongLong(&bOk, 10);
            if (!bOk)
                return Reject(key, "not a number");
            if (parsed < minValue || parsed > maxValue)
                return Reject(key, "out of range");
            *out = parsed;
            return;
        } else {
            return Reject(key, "not a number");
        }
        const double d = std::trunc(number);
        // 2^63 itself is not representable; compare in double before converting.
        if (!std::isfinite(d) || d < static_cast<double>(minValue) || d >= std::ldexp(1.0, 63)
            || static_cast<qint64>(d) > maxValue)
            return Reject(key, "out of range");
        *out = static_cast<qint64>(d);
    }

    void TextList(const char* key, QStringList* out)
    {
        const QJsonValue v = Member(key);
        if (v.isUndefined())
            return;
        if (!v.isArray())
            return Reject(key, "not a list");
        QStringList list;
        for (const QJsonValue& item : v.toArray()) {
            if (!item.isString())
                return Reject(key, "not a list of texts");
            list.append(item.toString());
        }
        *out = list;
    }

private:
    QJsonValue Member(const char* key) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        return v.isNull() ? QJsonValue(QJsonValue::Undefined) : v;
    }

    void Reject(const char* key, const char* why)
    {
        if (m_bOk)
            ZV_LOG(4, kTag, "Old account entry {} skipped: \"{}\" is {}.", m_nIndex, key, why);
        m_bOk = false;
    }

    const QJsonObject& m_object;
    const int m_nIndex;
    bool m_bOk = true;
};

std::string fromQString(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

AccountHistoryMigrationHelper::AccountHistoryMigrationHelper(QObject* parent) : QObject(parent) {}

AccountHistoryMigrationHelper::~AccountHistoryMigrationHelper() = default;

void AccountHistoryMigrationHelper::Start()
{
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<std::string>("std::string");

    m_vecAccountHistory.clear();
    m_vecThirdPartyAccountHistory.clear();

    // Released with deleteLater so that the last owner may let go of it on any thread.
    m_pCallbackHelper = std::shared_ptr<AccountHistoryMigrationCallbackHelper>(
        new AccountHistoryMigrationCallbackHelper, [](AccountHistoryMigrationCallbackHelper* helper) {
            helper->deleteLater();
        });
    // Queued even when the SDK answers inside the call, so that both calls are out before either
    // answer is looked at.
    connect(m_pCallbackHelper.get(), &AccountHistoryMigrationCallbackHelper::SetAccountHistoryFinished, this,
            &AccountHistoryMigrationHelper::OnSetAccountHistoryFinished, Qt::QueuedConnection);
    connect(m_pCallbackHelper.get(), &AccountHistoryMigrationCallbackHelper::SetThirdPartyAccountHistoryFinished,
            this, &AccountHistoryMigrationHelper::OnSetThirdPartyAccountHistoryFinished, Qt::QueuedConnection);

    const QString strRecord = ReadOldRecord();
    PublicEnv::Instance()->SetValue(kDataVersionKey, 1);

    m_leftOver = QJsonArray();
    const QList<UserInfos> entries = ParseAccountRecord(strRecord, &m_leftOver);
    for (const UserInfos& info : entries) {
        if (info.bThirdParty)
            m_vecThirdPartyAccountHistory.push_back(ToThirdPartyAccountHistory(info));
        else
            m_vecAccountHistory.push_back(ToAccountHistory(info));
    }
    if (!strRecord.isEmpty())
        ZV_LOG(8, kTag, "Old account record: {} common and {} third-party entries.", m_vecAccountHistory.size(),
               m_vecThirdPartyAccountHistory.size());

    PublicEnv::Instance()->Remove(kAutoLoginCheckedKey);
}

QString AccountHistoryMigrationHelper::ReadOldRecord()
{
    PublicEnv* env = PublicEnv::Instance();
    const QVariant stored = env->GetValue(kRecordKey);
    if (!stored.isValid() || stored.isNull())
        return QString();

    QString strStored;
    if (stored.type() == QVariant::String) {
        strStored = stored.toString();
    } else {
        // Someone stored the JSON itself instead of its text; it may hold secrets all the same.
        ZV_LOG(4, kTag, "Old account record is not stored as text.");
        const QJsonValue json = QJsonValue::fromVariant(stored);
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
        const QString strPlain = fromEncrypt(strStored);
        if (strPlain.isEmpty())
            ZV_LOG(4, kTag, "Old account record can not be decrypted; nothing to migrate.");
        return strPlain;
    }

    // The old value holds tokens and passwords in clear; it must not stay like that, even if the
    // migration never finishes.
    const QString strEncrypted = toEncrypt(strStored);
    if (strEncrypted.isEmpty())
        ZV_LOG(4, kTag, "Old account record could not be encrypted; only this run can migrate it.");
    env->SetValue(kRecordKey, strEncrypted);
    return strStored;
}

QList<AccountHistoryMigrationHelper::UserInfos> AccountHistoryMigrationHelper::ParseAccountRecord(
    const QString& strRecord, QJsonArray* pLeftOver)
{
    QList<UserInfos> result;
    if (strRecord.isEmpty())
        return result;

    QJsonParseError error{};
    // The record is stored as Unicode text; names may be in any script.
    const QJsonDocument doc = QJsonDocument::fromJson(strRecord.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        ZV_LOG(4, kTag, "Old account record is no JSON ({} at {}); nothing to migrate.", error.errorString(),
               error.offset);
        return result;
    }
    if (!doc.isObject()) {
        ZV_LOG(4, kTag, "Old account record is not a JSON object; nothing to migrate.");
        return result;
    }
    const QJsonValue accounts = doc.object().value(QLatin1String("accounts"));
    if (!accounts.isArray()) {
        ZV_LOG(4, kTag, "Old account record has no \"accounts\" list; nothing to migrate.");
        return result;
    }

    const QJsonArray array = accounts.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            ZV_LOG(4, kTag, "Old account entry {} skipped: not an object.", i);
            if (pLeftOver)
                pLeftOver->append(array.at(i));
            continue;
        }
        const QJsonObject object = array.at(i).toObject();
        EntryReader reader(object, i);
        UserInfos info;
        qint64 nPort = 0;
        qint64 nSchemeAuth = 0;
        reader.Text("strUserName", &info.strUserName);
        reader.Text("strToken", &info.strToken);
        reader.Text("strHost", &info.strHost);
        reader.Text("strProxyHost", &info.strProxyHost);
        reader.Text("strAccountId", &info.strAccountId);
        reader.Integer("uPort", 0, std::numeric_limits<quint16>::max(), &nPort);
        reader.Integer("timeLastLogin", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                       &info.timeLastLogin);
        reader.Integer("schemeAuth", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &nSchemeAuth);
        reader.TextList("listDir", &info.listDir);
        reader.Flag("bThirdParty", &info.bThirdParty);
        reader.Text("strThirdPartyDomain", &info.strThirdPartyDomain);
        reader.Text("strThirdPartyUserName", &info.strThirdPartyUserName);
        reader.Text("strThirdPartyPwd", &info.strThirdPartyPwd);
        if (!reader.Ok()) {
            ZV_LOG(4, kTag, "Old account entry {} stays in the old record.", i);
            if (pLeftOver)
                pLeftOver->append(object);
            continue;
        }
        info.uPort = static_cast<quint16>(nPort);
        info.schemeAuth = static_cast<int>(nSchemeAuth);
        result.append(info);
    }
    return result;
}

QString AccountHistoryMigrationHelper::NormalizeHost(const QString& strHost)
{
    // An entry without a server stays without one rather than becoming a bare "https:".
    if (strHost.isEmpty())
        return QString();
    QUrl url = QUrl::fromUserInput(strHost);
    if (strHost.indexOf(QLatin1String("://")) <= 0)
        url.setScheme(QStringLiteral("https"));
    return url.toString();
}

vorn::grand_account::AccountHistoryParam AccountHistoryMigrationHelper::ToAccountHistory(const UserInfos& info)
{
    vorn::grand_account::AccountHistoryParam param;
    param.dispatcherHost = fromQString(NormalizeHost(info.strHost));
    param.proxyHost = fromQString(info.strProxyHost);
    param.proxyPort = info.uPort;
    param.username = fromQString(info.strUserName);
    param.password = fromQString(info.strToken);
    if (!info.strToken.isEmpty())
        param.tokenAlgorithm = kTokenAlgorithm;
    param.accountId = fromQString(info.strAccountId);
    param.accountType = IsEmail(info.strUserName) ? vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD
                                                  : vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD;
    param.recordVersion = 1;
    param.remember = !info.strAccountId.isEmpty();
    param.lastLoginTime = info.timeLastLogin;
    return param;
}

vorn::grand_account::ThirdPartyAccountHistoryParam AccountHistoryMigrationHelper::ToThirdPartyAccountHistory(
    const UserInfos& info)
{
    vorn::grand_account::ThirdPartyAccountHistoryParam param;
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
    if (m_bSettingAccountHistory || m_bSettingThirdPartyAccountHistory)
        return false;

    const std::weak_ptr<AccountHistoryMigrationCallbackHelper> weakHelper = m_pCallbackHelper;
    if (!m_vecAccountHistory.empty()) {
        ZV_LOG(8, kTag, "SetAccountHistory begin: data size[{}].", m_vecAccountHistory.size());
        m_bSettingAccountHistory = true;
        vorn::grand_account::SetAccountHistory(m_vecAccountHistory, [weakHelper](int32_t nCode, std::string message) {
            if (auto helper = weakHelper.lock())
                emit helper->SetAccountHistoryFinished(nCode, message);
        });
    }
    if (!m_vecThirdPartyAccountHistory.empty()) {
        ZV_LOG(8, kTag, "SetThirdPartyAccountHistory begin: data size[{}].", m_vecThirdPartyAccountHistory.size());
        m_bSettingThirdPartyAccountHistory = true;
        vorn::grand_account::SetThirdPartyAccountHistory(
            m_vecThirdPartyAccountHistory, [weakHelper](int32_t nCode, std::string message) {
                if (auto helper = weakHelper.lock())
                    emit helper->SetThirdPartyAccountHistoryFinished(nCode, message);
            });
    }
    return !m_bSettingAccountHistory && !m_bSettingThirdPartyAccountHistory;
}

void AccountHistoryMigrationHelper::OnSetAccountHistoryFinished(int32_t nCode, std::string message)
{
    if (nCode == vorn::kSuccessCode)
        ZV_LOG(8, kTag, "SetAccountHistory done.");
    else
        ZV_LOG(4, kTag, "SetAccountHistory failed[{} {}]!", nCode, message);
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
    if (m_bSettingAccountHistory || m_bSettingThirdPartyAccountHistory)
        return;
    PublicEnv* env = PublicEnv::Instance();
    if (m_leftOver.isEmpty()) {
        ZV_LOG(8, kTag, "ClearOldAccountHistorys.");
        env->Remove(kRecordKey);
    } else {
        // What could not be migrated is kept (encrypted) rather than lost; only migrated entries leave.
        ZV_LOG(4, kTag, "{} old account entries could not be migrated and stay in the old record.",
               m_leftOver.size());
        QJsonObject rest;
        rest.insert(QStringLiteral("accounts"), m_leftOver);
        const QString strRest = QString::fromUtf8(QJsonDocument(rest).toJson(QJsonDocument::Compact));
        const QString strEncrypted = toEncrypt(strRest);
        if (strEncrypted.isEmpty())
            ZV_LOG(4, kTag, "Remaining old account entries could not be encrypted; the record is removed.");
        env->SetValue(kRecordKey, strEncrypted);
        m_leftOver = QJsonArray();
    }
    emit DataMigrationDone();
}
