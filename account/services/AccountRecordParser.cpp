/*
 * Turns the stored text of the old account list into UserInfos values, and turns a server address
 * into a full URL. Parse checks the text level by level: valid JSON, then an object, then an
 * "accounts" array, then each element an object. At any failing level it returns an empty or
 * shorter list instead of failing. For each entry it runs one EntryReader over every known key,
 * and the reader records the first bad member. An entry with any bad member is left out whole,
 * while the other entries are kept in order.
 */
#include "services/AccountRecordParser.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {

const char kTag[] = "AccountHistoryMigrationHelper";

// Reads one member of an old entry. Missing (or null) members keep their empty value; a member of another
// type makes the whole entry unusable, logged by key only since the values may be secrets.
class EntryReader
{
public:
    // Holds a reference to the entry object, so the object must outlive the reader; Parse declares
    // it just before.
    EntryReader(const QJsonObject& object, int nIndex) : m_object(object), m_nIndex(nIndex) {}

    bool Ok() const { return m_bOk; }

    void Text(const char* key, QString* out)
    {
        const QJsonValue v = Member(key);
        if (v.isUndefined())
            return;
        if (!v.isString())
            return Reject(key, "not a text");
        *out = v.toString();
    }

    void Flag(const char* key, bool* out)
    {
        const QJsonValue v = Member(key);
        if (v.isUndefined())
            return;
        if (!v.isBool())
            return Reject(key, "not a bool");
        *out = v.toBool();
    }

    // A number truncated toward zero; it must fit the range [minValue, maxValue].
    void Integer(const char* key, qint64 minValue, qint64 maxValue, qint64* out)
    {
        const QJsonValue v = Member(key);
        if (v.isUndefined())
            return;
        if (!v.isDouble())
            return Reject(key, "not a number");
        // Truncation happens before the range test, so 443.9 is read as port 443, and -0.5 becomes
        // 0 and passes a minimum of 0.
        const double d = std::trunc(v.toDouble());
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
        // Only the first bad member of an entry is logged; later failures still clear the flag but
        // stay silent.
        if (m_bOk)
            ZV_LOG(4, kTag, "Old account entry {} skipped: \"{}\" is {}.", m_nIndex, key, why);
        m_bOk = false;
    }

    const QJsonObject& m_object;
    const int m_nIndex;
    bool m_bOk = true;
};

} // namespace

QList<AccountRecordParser::UserInfos> AccountRecordParser::Parse(const QString& strRecord)
{
    QList<UserInfos> result;
    // An empty record means there are no old accounts and is not logged.
    if (strRecord.isEmpty())
        return result;

    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(strRecord.toLatin1(), &error);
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
    // The index is kept so log lines name the entry's position in the array, counting from 0.
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            ZV_LOG(4, kTag, "Old account entry {} skipped: not an object.", i);
            continue;
        }
        const QJsonObject object = array.at(i).toObject();
        EntryReader reader(object, i);
        UserInfos info;
        // Port and scheme are read into 64-bit temporaries because Integer writes qint64. The
        // narrowing casts below run only after the range checks pass, so 70000 for uPort rejects
        // the entry instead of wrapping.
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
        // One bad member drops the whole entry, while a missing member only leaves its default.
        if (!reader.Ok())
            continue;
        info.uPort = static_cast<quint16>(nPort);
        info.schemeAuth = static_cast<int>(nSchemeAuth);
        result.append(info);
    }
    return result;
}

QString AccountRecordParser::NormalizeHost(const QString& strHost)
{
    // An entry without a server stays without one rather than becoming a bare "https:".
    if (strHost.isEmpty())
        return QString();
    QUrl url = QUrl::fromUserInput(strHost);
    if (strHost.indexOf(QLatin1String("://")) <= 0)
        url.setScheme(QStringLiteral("https"));
    return url.toString();
}
