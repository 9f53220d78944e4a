/*
 * Turns account history records into compact JSON, seals each one with the secret box under a
 * context for its kind, and keeps them as rows in the account store. Every read goes through
 * OpenAll, which leaves out the rows that do not open and logs each such row once per vault. Every
 * read, save and delete opens and decodes the rows afresh; only the set of rows already logged is
 * kept between calls. Saves and deletes match records by user name and dispatcher host, and hand
 * back the stored passwords of what they replace or remove.
 */
#include "LocalHistoryVault.h"

#include "LocalAccountStore.h"
#include "LocalSecretBox.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vorn {
namespace local {

using grand_account::AccountHistoryParam;
using grand_account::ThirdPartyAccountHistoryParam;

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// An absent or non-string member gives an empty text, so a missing field decodes as empty rather
// than failing.
std::string S(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

// The context ties a sealed row to its kind: kind 1 gives "local_account_service.history.1", and
// the same text must be given to Seal and Open for that row.
QByteArray ContextOf(int kind)
{
    return QByteArrayLiteral("local_account_service.history.") + QByteArray::number(kind);
}

QByteArray Encode(const AccountHistoryParam& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("dispatcherHost"), Q(r.dispatcherHost));
    o.insert(QStringLiteral("proxyHost"), Q(r.proxyHost));
    o.insert(QStringLiteral("proxyPort"), r.proxyPort);
    o.insert(QStringLiteral("username"), Q(r.username));
    o.insert(QStringLiteral("password"), Q(r.password));
    o.insert(QStringLiteral("tokenAlgorithm"), Q(r.tokenAlgorithm));
    o.insert(QStringLiteral("accountId"), Q(r.accountId));
    o.insert(QStringLiteral("thirdPartyDomain"), Q(r.thirdPartyDomain));
    o.insert(QStringLiteral("accountType"), r.accountType);
    o.insert(QStringLiteral("recordVersion"), r.recordVersion);
    o.insert(QStringLiteral("remember"), r.remember);
    // Stored as a decimal text, because a JSON number is a double and would lose digits above
    // 2^53; Decode reads it back with toLongLong.
    o.insert(QStringLiteral("lastLoginTime"), QString::number(r.lastLoginTime));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool Decode(const QByteArray& json, AccountHistoryParam* r)
{
    // Text that is not JSON, or not an object, gives an empty object here, and so does "{}";
    // either way the row is not a record.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    if (o.isEmpty())
        return false;
    r->dispatcherHost = S(o, "dispatcherHost");
    r->proxyHost = S(o, "proxyHost");
    r->proxyPort = o.value(QLatin1String("proxyPort")).toInt();
    r->username = S(o, "username");
    r->password = S(o, "password");
    r->tokenAlgorithm = S(o, "tokenAlgorithm");
    r->accountId = S(o, "accountId");
    r->thirdPartyDomain = S(o, "thirdPartyDomain");
    r->accountType = o.value(QLatin1String("accountType")).toInt();
    r->recordVersion = o.value(QLatin1String("recordVersion")).toInt();
    r->remember = o.value(QLatin1String("remember")).toBool();
    bool ok = false;
    // A missing or non-numeric time becomes -1, the same value HistoryRow uses by default; the
    // other fields fall back to empty, 0 or false.
    r->lastLoginTime = o.value(QLatin1String("lastLoginTime")).toString().toLongLong(&ok);
    if (!ok)
        r->lastLoginTime = -1;
    return true;
}

QByteArray Encode(const ThirdPartyAccountHistoryParam& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("dispatcherHost"), Q(r.dispatcherHost));
    o.insert(QStringLiteral("proxyHost"), Q(r.proxyHost));
    o.insert(QStringLiteral("proxyPort"), r.proxyPort);
    o.insert(QStringLiteral("domain"), Q(r.domain));
    o.insert(QStringLiteral("enterpriseNumber"), Q(r.enterpriseNumber));
    o.insert(QStringLiteral("username"), Q(r.username));
    o.insert(QStringLiteral("password"), Q(r.password));
    o.insert(QStringLiteral("tokenAlgorithm"), Q(r.tokenAlgorithm));
    o.insert(QStringLiteral("partyId"), Q(r.partyId));
    o.insert(QStringLiteral("authUrl"), Q(r.authUrl));
    o.insert(QStringLiteral("lastLoginTime"), QString::number(r.lastLoginTime));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool Decode(const QByteArray& json, ThirdPartyAccountHistoryParam* r)
{
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    if (o.isEmpty())
        return false;
    r->dispatcherHost = S(o, "dispatcherHost");
    r->proxyHost = S(o, "proxyHost");
    r->proxyPort = o.value(QLatin1String("proxyPort")).toInt();
    r->domain = S(o, "domain");
    r->enterpriseNumber = S(o, "enterpriseNumber");
    r->username = S(o, "username");
    r->password = S(o, "password");
    r->tokenAlgorithm = S(o, "tokenAlgorithm");
    r->partyId = S(o, "partyId");
    r->authUrl = S(o, "authUrl");
    bool ok = false;
    r->lastLoginTime = o.value(QLatin1String("lastLoginTime")).toString().toLongLong(&ok);
    if (!ok)
        r->lastLoginTime = -1;
    return true;
}

// The identity of a record is only its user name and dispatcher host; a record with a new password
// or proxy still counts as the same account and replaces the old one.
template <class Record>
bool SameAccount(const Record& a, const Record& b)
{
    return a.username == b.username && a.dispatcherHost == b.dispatcherHost;
}

} // namespace

LocalHistoryVault::LocalHistoryVault(LocalAccountStore* store, const LocalSecretBox* box)
    : m_pStore(store), m_pBox(box)
{
}

QList<LocalHistoryVault::Opened> LocalHistoryVault::OpenAll(Kind kind) const
{
    QList<Opened> opened;
    // Without the key no row can be told apart from a foreign one; they all wait for it.
    if (!m_pBox->IsReady())
        return opened;
    const QByteArray context = ContextOf(kind);
    for (const LocalAccountStore::HistoryRow& row : m_pStore->HistoryRows(kind)) {
        QByteArray json;
        // A row that fails to open is skipped but stays in the store, so a later run with the key
        // that sealed it can read it.
        if (!m_pBox->Open(row.sealed, context, &json)) {
            // Never dropped: the key that sealed it (an earlier one, or one the keychain gives another run) may
            // be back.
            if (!m_toldAside.contains(row.id)) {
                // m_toldAside is mutable so that const reads can record what they have logged;
                // each row id is logged once for the life of this vault.
                m_toldAside.insert(row.id);
                ZV_LOG(4, "LocalHistoryVault",
                       "History row {} does not open with this installation's key; kept aside for a run with the "
                       "key that sealed it.",
                       row.id);
            }
            continue;
        }
        opened.append(Opened{row.id, json});
    }
    return opened;
}

// Stored rows minus opened rows, per kind; with two kinds and three stored common rows of which
// one opens, that gives 2. Returns 0 while the box is not ready, even though nothing opens then.
int LocalHistoryVault::RowsAside() const
{
    if (!m_pBox->IsReady())
        return 0;
    int aside = 0;
    for (const Kind kind : {Common, ThirdParty})
        aside += m_pStore->HistoryRows(kind).size() - OpenAll(kind).size();
    return aside;
}

// Does not need the key: it only hands out the first common row, or else the first third-party
// row, and its context. Returns false with both outputs untouched when there is no history at all.
bool LocalHistoryVault::SampleRow(QByteArray* sealed, QByteArray* context) const
{
    for (const Kind kind : {Common, ThirdParty}) {
        const auto rows = m_pStore->HistoryRows(kind);
        if (!rows.isEmpty()) {
            *sealed = rows.first().sealed;
            *context = ContextOf(kind);
            return true;
        }
    }
    return false;
}

// An existingId above 0 updates that row, 0 inserts a new one; the id InsertHistory returns is not
// kept.
void LocalHistoryVault::Write(Kind kind, qint64 existingId, qint64 lastLoginTime, const QByteArray& json)
{
    // Write does not check IsReady itself; it relies on Seal giving an empty result when it can
    // not seal.
    const QByteArray sealed = m_pBox->Seal(json, ContextOf(kind));
    if (sealed.isEmpty()) {
        // Never fall back to writing the record in clear.
        ZV_LOG(4, "LocalHistoryVault", "Sealing a history failed; it is not saved.");
        return;
    }
    if (existingId > 0)
        m_pStore->UpdateHistory(existingId, lastLoginTime, sealed);
    else
        m_pStore->InsertHistory(kind, lastLoginTime, sealed);
}

std::vector<AccountHistoryParam> LocalHistoryVault::CommonRecords() const
{
    std::vector<AccountHistoryParam> records;
    // Records come out in the order HistoryRows gives; a row that opens but does not decode is
    // logged on every call, not just once.
    for (const Opened& row : OpenAll(Common)) {
        AccountHistoryParam record;
        if (Decode(row.json, &record))
            records.push_back(record);
        else
            ZV_LOG(4, "LocalHistoryVault", "History row {} is not a record; skipped.", row.id);
    }
    return records;
}

std::vector<ThirdPartyAccountHistoryParam> LocalHistoryVault::ThirdPartyRecords() const
{
    std::vector<ThirdPartyAccountHistoryParam> records;
    for (const Opened& row : OpenAll(ThirdParty)) {
        ThirdPartyAccountHistoryParam record;
        if (Decode(row.json, &record))
            records.push_back(record);
        else
            ZV_LOG(4, "LocalHistoryVault", "History row {} is not a record; skipped.", row.id);
    }
    return records;
}

// Only the first matching row is replaced. Rows kept aside never match, so a record whose old row
// was sealed with another key gets a second row, and an empty password comes back.
std::string LocalHistoryVault::SaveCommon(const AccountHistoryParam& record)
{
    for (const Opened& row : OpenAll(Common)) {
        AccountHistoryParam old;
        if (Decode(row.json, &old) && SameAccount(old, record)) {
            Write(Common, row.id, record.lastLoginTime, Encode(record));
            return old.password;
        }
    }
    Write(Common, 0, record.lastLoginTime, Encode(record));
    return {};
}

std::string LocalHistoryVault::SaveThirdParty(const ThirdPartyAccountHistoryParam& record)
{
    for (const Opened& row : OpenAll(ThirdParty)) {
        ThirdPartyAccountHistoryParam old;
        if (Decode(row.json, &old) && SameAccount(old, record)) {
            Write(ThirdParty, row.id, record.lastLoginTime, Encode(record));
            return old.password;
        }
    }
    Write(ThirdParty, 0, record.lastLoginTime, Encode(record));
    return {};
}

// Unlike the saves, this deletes every matching row rather than stopping at the first, returning
// their passwords in row order.
std::vector<std::string> LocalHistoryVault::DeleteCommon(const AccountHistoryParam& record)
{
    std::vector<std::string> retired;
    for (const Opened& row : OpenAll(Common)) {
        AccountHistoryParam old;
        if (!Decode(row.json, &old) || !SameAccount(old, record))
            continue;
        m_pStore->DeleteHistory(row.id);
        retired.push_back(old.password);
    }
    return retired;
}

// Deletes every row that opens, even one that does not decode, whose password is then not
// returned; rows kept aside stay.
std::vector<std::string> LocalHistoryVault::ClearThirdParty()
{
    std::vector<std::string> retired;
    for (const Opened& row : OpenAll(ThirdParty)) {
        ThirdPartyAccountHistoryParam old;
        if (Decode(row.json, &old))
            retired.push_back(old.password);
        m_pStore->DeleteHistory(row.id);
    }
    return retired;
}

} // namespace local
} // namespace vorn
