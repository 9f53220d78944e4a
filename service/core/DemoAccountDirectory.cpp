/*
 * Loads demo users and enterprises from a versioned JSON file, checking each entry, and answers
 * lookups over them by id, login name, enterprise account, domain or number. Load clears both
 * lists, then reads enterprises before users so that each user's party id can be checked against
 * them. Bad or repeated entries are logged and skipped instead of failing the whole load.
 * UserFromJson reports failure by leaving the user's id empty, and ToJson writes a user back in
 * the same field names. Phone numbers are compared through PhoneKey, which reduces them to
 * "code:digits" with a default calling code.
 */
#include "DemoAccountDirectory.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace vorn {
namespace local {

namespace {

// Only files declaring "format": 1 are accepted; a missing or non-integer format reads as -1 and
// is refused.
constexpr int kFormat = 1;
// Larger files are not demo data; refuse rather than read them whole.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
// Filled in where a mobile has no calling code, on load and in PhoneKey and MaskedPhone;
// LoginNameOf leaves it out.
const char kDefaultCallingCode[] = "86";

// A missing or non-string value gives an empty string.
QString Text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString().trimmed();
}

// Checks only the shape, prefix plus exactly three '$': "pbkdf2-sha256$a$b$c" passes,
// "pbkdf2-sha256$a$b" does not. The parts themselves are not checked.
bool LooksLikePasswordHash(const QString& text)
{
    return text.startsWith(QLatin1String("pbkdf2-sha256$")) && text.count(QLatin1Char('$')) == 3;
}

// grand_account::FactorType values; kept here so the directory does not need the SDK headers.
constexpr int FactorMobile = 0;
constexpr int FactorEmail = 1;
constexpr int FactorPassword = 3;

// Strips every non-digit: "+86 138-0000" becomes "861380000".
QString Digits(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return text;
}

} // namespace

bool DemoAccountDirectory::Load(const QString& path)
{
    // Cleared first, so each failed load below leaves the directory empty rather than holding an
    // earlier file's entries.
    m_users.clear();
    m_enterprises.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, "DemoAccountDirectory", "Demo accounts {} can not be read: {}.", path, file.errorString());
        return false;
    }
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxFileSize) {
        ZV_LOG(4, "DemoAccountDirectory", "Demo accounts {} is too large ({} bytes); ignored.", path, file.size());
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        ZV_LOG(4, "DemoAccountDirectory", "Demo accounts {} is not a JSON object: {} at offset {}.", path,
               error.errorString(), error.offset);
        return false;
    }
    const QJsonObject root = doc.object();
    const int format = root.value(QLatin1String("format")).toInt(-1);
    if (format != kFormat) {
        ZV_LOG(4, "DemoAccountDirectory", "Demo accounts {} has format [{}], expected {}.", path, format, kFormat);
        return false;
    }

    // A missing "enterprises" key gives an empty array; the first enterprise with a given party id
    // wins.
    const QJsonArray enterprises = root.value(QLatin1String("enterprises")).toArray();
    for (int i = 0; i < enterprises.size(); ++i) {
        Enterprise enterprise;
        QString why;
        if (!EnterpriseFromJson(enterprises.at(i).toObject(), &enterprise, &why)) {
            ZV_LOG(4, "DemoAccountDirectory", "Enterprise {} of {} skipped: {}.", i, path, why);
            continue;
        }
        if (FindEnterprise(enterprise.partyId)) {
            ZV_LOG(4, "DemoAccountDirectory", "Enterprise {} of {} skipped: party id {} repeats.", i, path,
                   enterprise.partyId);
            continue;
        }
        m_enterprises.append(enterprise);
    }

    const QJsonArray users = root.value(QLatin1String("users")).toArray();
    for (int i = 0; i < users.size(); ++i) {
        QString why;
        User user = UserFromJson(users.at(i).toObject(), &why);
        // An empty id is UserFromJson's failure signal, with the reason in `why`.
        if (user.id.isEmpty()) {
            ZV_LOG(4, "DemoAccountDirectory", "User {} of {} skipped: {}.", i, path, why);
            continue;
        }
        // The first user with an id wins. Email and mobile are not checked for repeats, so
        // FindByLoginName returns the first match in file order.
        if (FindById(user.id)) {
            ZV_LOG(4, "DemoAccountDirectory", "User {} of {} skipped: id {} repeats.", i, path, user.id);
            continue;
        }
        // Unlike an invalid user, a user naming an unknown enterprise is kept, with only its
        // enterprise sign-in cleared.
        if (!user.enterprisePartyId.isEmpty() && !FindEnterprise(user.enterprisePartyId)) {
            ZV_LOG(4, "DemoAccountDirectory", "User {} of {}: unknown enterprise {}, enterprise sign-in disabled.", i,
                   path, user.enterprisePartyId);
            user.enterprisePartyId.clear();
            user.enterpriseAccount.clear();
        }
        m_users.append(user);
    }
    ZV_LOG(8, "DemoAccountDirectory", "Demo accounts loaded from {}: {} users, {} enterprises.", path, m_users.size(),
           m_enterprises.size());
    return true;
}

bool DemoAccountDirectory::EnterpriseFromJson(const QJsonObject& o, Enterprise* e, QString* error)
{
    // Fields are filled before they are checked, so on failure *e holds partial data, which Load
    // discards. The domain is lowercased to match the lowercased lookups in
    // FindEnterpriseByDomain.
    e->partyId = Text(o, "partyId");
    e->name = Text(o, "name");
    e->domain = Text(o, "domain").toLower();
    e->enterpriseNumber = Text(o, "enterpriseNumber");
    e->authUrl = Text(o, "authUrl");
    e->department = Text(o, "department");
    e->authType = o.value(QLatin1String("authType")).toInt(0);
    if (e->partyId.isEmpty() || e->name.isEmpty()) {
        *error = QStringLiteral("partyId and name are required");
        return false;
    }
    // An enterprise must be findable by at least one of domain and number.
    if (e->domain.isEmpty() && e->enterpriseNumber.isEmpty()) {
        *error = QStringLiteral("neither domain nor enterpriseNumber");
        return false;
    }
    return true;
}

DemoAccountDirectory::User DemoAccountDirectory::UserFromJson(const QJsonObject& o, QString* error)
{
    // The id is set only at the very end, after every check has passed, so every early return
    // below hands back a user with an empty id; *error is written only on those paths.
    User user;
    // toObject on a non-object value gives an empty object, so non-objects and {} both end here.
    if (o.isEmpty()) {
        *error = QStringLiteral("not an object");
        return user;
    }
    user.displayName = Text(o, "displayName");
    user.callingCode = Digits(Text(o, "callingCode"));
    user.mobile = Digits(Text(o, "mobile"));
    user.email = Text(o, "email").toLower();
    // A mobile without a calling code gets the default one, e.g. mobile "13800000000" alone is
    // stored with code "86".
    if (!user.mobile.isEmpty() && user.callingCode.isEmpty())
        user.callingCode = QLatin1String(kDefaultCallingCode);

    const QString password = Text(o, "password");
    // An absent or empty password leaves passwordHash empty: the account then has no password.
    if (!password.isEmpty()) {
        // A clear password in the file is refused rather than used.
        if (!LooksLikePasswordHash(password)) {
            *error = QStringLiteral("password is not a pbkdf2-sha256 hash");
            return user;
        }
        user.passwordHash = password;
    }

    user.mustSetPassword = o.value(QLatin1String("mustSetPassword")).toBool(false);
    // A pending password change and a stored hash are mutually exclusive.
    if (user.mustSetPassword && !user.passwordHash.isEmpty()) {
        *error = QStringLiteral("mustSetPassword with a password");
        return user;
    }
    const QJsonValue maxDevices = o.value(QLatin1String("maxDevices"));
    if (!maxDevices.isUndefined()) {
        const double count = maxDevices.toDouble(-1);
        if (count < 0 || count > 1000 || count != int(count)) {
            *error = QStringLiteral("maxDevices is not a whole number from 0 to 1000");
            return user;
        }
        user.maxDevices = int(count);
    }
    const QJsonArray factors = o.value(QLatin1String("secondFactors")).toArray();
    // One factor of unknown type or without a valid hash rejects the whole user.
    for (const QJsonValue& value : factors) {
        const QJsonObject fo = value.toObject();
        const QString type = Text(fo, "type");
        SecondFactor factor;
        if (type == QLatin1String("mobile")) {
            factor.type = FactorMobile;
        } else if (type == QLatin1String("email")) {
            factor.type = FactorEmail;
        } else if (type == QLatin1String("password")) {
            factor.type = FactorPassword;
            factor.passwordHash = Text(fo, "password");
            if (!LooksLikePasswordHash(factor.passwordHash)) {
                *error = QStringLiteral("second-factor password is not a pbkdf2-sha256 hash");
                return user;
            }
        } else {
            *error = QStringLiteral("second factor of unknown type [%1]").arg(type);
            return user;
        }
        // Mobile and email factors need the matching address on the user; a password factor needs
        // nothing more.
        if ((factor.type == FactorMobile && user.mobile.isEmpty()) || (factor.type == FactorEmail && user.email.isEmpty())) {
            *error = QStringLiteral("second factor [%1] without the address it needs").arg(type);
            return user;
        }
        user.secondFactors.append(factor);
    }

    const QJsonObject enterpriseLogin = o.value(QLatin1String("enterpriseLogin")).toObject();
    user.enterprisePartyId = Text(enterpriseLogin, "partyId");
    user.enterpriseAccount = Text(enterpriseLogin, "account").toLower();
    // partyId and account must come together: one without the other is rejected, neither means no
    // enterprise sign-in.
    if (user.enterprisePartyId.isEmpty() != user.enterpriseAccount.isEmpty()) {
        *error = QStringLiteral("enterpriseLogin needs partyId and account");
        return user;
    }
    // At least one sign-in name is required.
    if (user.mobile.isEmpty() && user.email.isEmpty() && user.enterpriseAccount.isEmpty()) {
        *error = QStringLiteral("no mobile, email or enterpriseLogin to sign in with");
        return user;
    }

    const QString id = Text(o, "id");
    const QJsonArray identities = o.value(QLatin1String("identities")).toArray();
    QSet<QString> seen;
    for (const QJsonValue& value : identities) {
        const QJsonObject io = value.toObject();
        Identity identity;
        identity.accountId = Text(io, "accountId");
        identity.partyId = Text(io, "partyId");
        identity.account = Text(io, "account");
        identity.serviceKind = io.value(QLatin1String("serviceKind")).toInt(0);
        identity.isFirstLogin = io.value(QLatin1String("isFirstLogin")).toBool(false);
        // Absent keys default to isNameSet true, status 1 and freeMinutes 40; status 1 is what
        // FindScanUser and FindNonceUser count as usable.
        identity.isNameSet = io.value(QLatin1String("isNameSet")).toBool(true);
        identity.status = io.value(QLatin1String("status")).toInt(1);
        identity.freeMinutes = io.value(QLatin1String("freeMinutes")).toInt(40);
        // accountId is required and must be unique within this user; it is not checked across
        // users.
        if (identity.accountId.isEmpty() || seen.contains(identity.accountId)) {
            *error = QStringLiteral("identity without accountId, or repeated");
            return user;
        }
        seen.insert(identity.accountId);
        user.identities.append(identity);
    }
    if (user.identities.isEmpty()) {
        *error = QStringLiteral("no identities");
        return user;
    }
    // The id is checked last, so a user breaking several rules reports an earlier one.
    if (id.isEmpty()) {
        *error = QStringLiteral("no id");
        return user;
    }
    user.id = id;
    return user;
}

QJsonObject DemoAccountDirectory::ToJson(const User& user)
{
    // Leaves out empty optional fields and writes callingCode only together with a mobile. Factor
    // types map back to the names UserFromJson accepts, any type other than mobile or email
    // becoming "password"; maxDevices is written only when above 0.
    QJsonObject o;
    o.insert(QStringLiteral("id"), user.id);
    o.insert(QStringLiteral("displayName"), user.displayName);
    if (!user.mobile.isEmpty()) {
        o.insert(QStringLiteral("callingCode"), user.callingCode);
        o.insert(QStringLiteral("mobile"), user.mobile);
    }
    if (!user.email.isEmpty())
        o.insert(QStringLiteral("email"), user.email);
    if (!user.enterprisePartyId.isEmpty()) {
        QJsonObject enterpriseLogin;
        enterpriseLogin.insert(QStringLiteral("partyId"), user.enterprisePartyId);
        enterpriseLogin.insert(QStringLiteral("account"), user.enterpriseAccount);
        o.insert(QStringLiteral("enterpriseLogin"), enterpriseLogin);
    }
    if (user.mustSetPassword)
        o.insert(QStringLiteral("mustSetPassword"), true);
    if (user.maxDevices > 0)
        o.insert(QStringLiteral("maxDevices"), user.maxDevices);
    if (!user.secondFactors.isEmpty()) {
        QJsonArray factors;
        for (const SecondFactor& factor : user.secondFactors) {
            QJsonObject fo;
            fo.insert(QStringLiteral("type"), factor.type == FactorMobile ? QStringLiteral("mobile")
                                              : factor.type == FactorEmail ? QStringLiteral("email")
                                                                           : QStringLiteral("password"));
            if (!factor.passwordHash.isEmpty())
                fo.insert(QStringLiteral("password"), factor.passwordHash);
            factors.append(fo);
        }
        o.insert(QStringLiteral("secondFactors"), factors);
    }
    QJsonArray identities;
    for (const Identity& identity : user.identities) {
        QJsonObject io;
        io.insert(QStringLiteral("accountId"), identity.accountId);
        if (!identity.partyId.isEmpty())
            io.insert(QStringLiteral("partyId"), identity.partyId);
        io.insert(QStringLiteral("account"), identity.account);
        io.insert(QStringLiteral("serviceKind"), identity.serviceKind);
        io.insert(QStringLiteral("isFirstLogin"), identity.isFirstLogin);
        io.insert(QStringLiteral("isNameSet"), identity.isNameSet);
        io.insert(QStringLiteral("status"), identity.status);
        io.insert(QStringLiteral("freeMinutes"), identity.freeMinutes);
        identities.append(io);
    }
    o.insert(QStringLiteral("identities"), identities);
    return o;
}

void DemoAccountDirectory::AddUser(const User& user)
{
    // Users without an id or identities are ignored; otherwise no checks are made. A user with a
    // known id replaces the old entry in place, keeping its position; a new id is appended.
    if (user.id.isEmpty() || user.identities.isEmpty())
        return;
    for (User& existing : m_users) {
        if (existing.id == user.id) {
            existing = user;
            return;
        }
    }
    m_users.append(user);
}

const DemoAccountDirectory::User* DemoAccountDirectory::FindById(const QString& id) const
{
    for (const User& user : m_users) {
        if (user.id == id)
            return &user;
    }
    return nullptr;
}

const DemoAccountDirectory::User* DemoAccountDirectory::FindByLoginName(const QString& userName) const
{
    // Names containing '@' match the lowercased email exactly; all others go through PhoneKey, so
    // "+86 13800000000", "86 13800000000" and "13800000000" all reach the user stored with code
    // "86" and mobile "13800000000".
    const QString name = userName.trimmed();
    if (name.isEmpty())
        return nullptr;
    if (name.contains(QLatin1Char('@'))) {
        const QString email = name.toLower();
        for (const User& user : m_users) {
            if (!user.email.isEmpty() && user.email == email)
                return &user;
        }
        return nullptr;
    }
    const QString key = PhoneKey(name);
    // A name that is not a valid phone number, such as one with letters, gives an empty key and
    // finds nobody.
    if (key.isEmpty())
        return nullptr;
    for (const User& user : m_users) {
        if (!user.mobile.isEmpty() && PhoneKey(user.callingCode, user.mobile) == key)
            return &user;
    }
    return nullptr;
}

const DemoAccountDirectory::User* DemoAccountDirectory::FindEnterpriseAccount(const QString& partyId,
                                                                                const QString& account) const
{
    // The account is compared lowercased against the lowercased stored one, the party id exactly;
    // an empty account never matches.
    const QString wanted = account.trimmed().toLower();
    for (const User& user : m_users) {
        if (!wanted.isEmpty() && user.enterprisePartyId == partyId && user.enterpriseAccount == wanted)
            return &user;
    }
    return nullptr;
}

const DemoAccountDirectory::Enterprise* DemoAccountDirectory::FindEnterprise(const QString& partyId) const
{
    for (const Enterprise& enterprise : m_enterprises) {
        if (enterprise.partyId == partyId)
            return &enterprise;
    }
    return nullptr;
}

const DemoAccountDirectory::Enterprise* DemoAccountDirectory::FindEnterpriseByDomain(const QString& domain) const
{
    QString wanted = domain.trimmed().toLower();
    if (wanted.contains(QLatin1Char('@')))
        wanted = wanted.section(QLatin1Char('@'), -1);
    if (wanted.isEmpty())
        return nullptr;
    for (const Enterprise& enterprise : m_enterprises) {
        if (enterprise.domain.isEmpty())
            continue;
        if (enterprise.domain == wanted || enterprise.domain.section(QLatin1Char('.'), 0, 0) == wanted)
            return &enterprise;
    }
    return nullptr;
}

const DemoAccountDirectory::Enterprise* DemoAccountDirectory::FindEnterpriseByNumber(const QString& number) const
{
    // An exact number match comes first; otherwise the text is tried as a domain, and an empty
    // number finds nothing there either.
    const QString wanted = number.trimmed();
    for (const Enterprise& enterprise : m_enterprises) {
        if (!wanted.isEmpty() && enterprise.enterpriseNumber == wanted)
            return &enterprise;
    }
    // The number field may also carry the domain (the client passes either).
    return FindEnterpriseByDomain(wanted);
}

// The first user in load order tied to the party.
const DemoAccountDirectory::User* DemoAccountDirectory::FirstEnterpriseAccountOf(const QString& partyId) const
{
    for (const User& user : m_users) {
        if (!partyId.isEmpty() && user.enterprisePartyId == partyId)
            return &user;
    }
    return nullptr;
}

const DemoAccountDirectory::User* DemoAccountDirectory::FindScanUser(int identities) const
{
    // Returns the first user with a mobile, no second factor and no pending password whose count
    // of status-1 identities equals `identities`; identities with statuses 1, 0, 1 count as 2.
    for (const User& user : m_users) {
        if (user.mobile.isEmpty() || !user.secondFactors.isEmpty() || user.mustSetPassword)
            continue;
        const int usable = std::count_if(user.identities.begin(), user.identities.end(),
                                         [](const Identity& identity) { return identity.status == 1; });
        if (usable == identities)
            return &user;
    }
    return nullptr;
}

const DemoAccountDirectory::User* DemoAccountDirectory::FindNonceUser() const
{
    for (const User& user : m_users) {
        // The first user with a mobile and a password, no second factor, and exactly one identity,
        // which has status 1.
        if (!user.mobile.isEmpty() && !user.passwordHash.isEmpty() && user.secondFactors.isEmpty()
            && user.identities.size() == 1 && user.identities.first().status == 1)
            return &user;
    }
    return nullptr;
}

QString DemoAccountDirectory::LoginNameOf(const User& user)
{
    // An email when there is no mobile, the bare mobile when the code is missing or the default,
    // else "code mobile" such as "44 7700900000", which PhoneKey splits back at the first blank.
    if (user.mobile.isEmpty())
        return user.email;
    if (user.callingCode.isEmpty() || user.callingCode == QLatin1String(kDefaultCallingCode))
        return user.mobile;
    return user.callingCode + QLatin1Char(' ') + user.mobile;
}

void DemoAccountDirectory::SetDisplayName(const QString& userId, const QString& name)
{
    // Updates each user with that id; nothing happens when the id is unknown.
    for (User& user : m_users) {
        if (user.id == userId)
            user.displayName = name;
    }
}

QString DemoAccountDirectory::PhoneKey(const QString& userName)
{
    // E.g. "+44 7700 900000": the '+' is dropped, the first blank splits off "44", and the rest
    // "7700 900000" becomes "44:7700900000". With no blank the whole name is the number and the
    // default code is used.
    QString name = userName.simplified();
    if (name.startsWith(QLatin1Char('+')))
        name.remove(0, 1);
    const int blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return PhoneKey(QString(), name);
    return PhoneKey(name.left(blank), name.mid(blank + 1));
}

QString DemoAccountDirectory::PhoneKey(const QString& callingCode, const QString& number)
{
    const QString digits = Digits(number);
    // The digits must equal the number with its spaces removed, so any other character rejects it:
    // "138-0000" has 7 digits against 8 characters and gives an empty key. Non-digits in the
    // calling code are only stripped.
    if (digits.isEmpty() || digits.size() != number.trimmed().remove(QLatin1Char(' ')).size())
        return {};
    QString code = Digits(callingCode);
    if (code.isEmpty())
        code = QLatin1String(kDefaultCallingCode);
    return code + QLatin1Char(':') + digits;
}

QString DemoAccountDirectory::UserNameOfPhoneKey(const QString& phoneKey)
{
    // Turns PhoneKey's output back into a login name that PhoneKey accepts again: "44:7700900000"
    // becomes "44 7700900000".
    return phoneKey.section(QLatin1Char(':'), 0, 0) + QLatin1Char(' ') + phoneKey.section(QLatin1Char(':'), 1);
}

QString DemoAccountDirectory::MaskedPhone(const QString& callingCode, const QString& number)
{
    QString code = Digits(callingCode);
    if (code.isEmpty())
        code = QLatin1String(kDefaultCallingCode);
    const QString digits = Digits(number);
    QString masked;
    // Eight or more digits keep the first 3 and last 4, so "13800001234" (11 digits) becomes
    // "138****1234" with 11 - 7 = 4 stars; shorter ones keep the last 2, so "123456" becomes
    // "****56".
    if (digits.size() >= 8)
        masked = digits.left(3) + QString(digits.size() - 7, QLatin1Char('*')) + digits.right(4);
    else
        masked = QString(qMax(0, digits.size() - 2), QLatin1Char('*')) + digits.right(2);
    return QLatin1Char('+') + code + QLatin1Char(' ') + masked;
}

QString DemoAccountDirectory::MaskedEmail(const QString& email)
{
    const int at = email.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return QStringLiteral("***");
    return email.left(1) + QStringLiteral("***") + email.mid(at);
}

} // namespace local
} // namespace vorn
