#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace vorn {
namespace local {

// The accounts the local service knows: the demo accounts shipped as JSON beside the client, plus
// those the service registered itself (SMS sign-up). Passwords are only ever held as salted
// hashes. Invalid entries of the file are logged and skipped; the rest stays usable.
class DemoAccountDirectory
{
public:
    struct Enterprise
    {
        QString partyId;
        QString name;
        QString domain;             // full sign-in domain, e.g. "acme.corvane.local"
        QString enterpriseNumber;
        QString authUrl;
        QString department;
        int authType = 0;           // 0 enterprise account and password, 1 browser sign-on
    };

    struct Identity
    {
        QString accountId;
        QString partyId;            // empty: personal account
        QString account;            // cloud account number
        int serviceKind = 0;
        bool isFirstLogin = false;
        bool isNameSet = true;
        int status = 1;
        int freeMinutes = 40;       // meeting minutes of a free account; -1 unlimited
    };

    // A second step after the password: a code to the mobile or e-mail address, or a second password.
    struct SecondFactor
    {
        int type = 0;               // grand_account::FactorType
        QString passwordHash;       // only for the password type
    };

    struct User
    {
        QString id;
        QString displayName;
        QString callingCode;
        QString mobile;
        QString email;
        QString passwordHash;       // empty: no password, SMS codes only
        QString enterprisePartyId;  // enterprise-account sign-in, with enterpriseAccount
        QString enterpriseAccount;
        bool mustSetPassword = false;   // an SMS sign-in asks for a password first
        int maxDevices = 0;             // devices signed in at once; a sign-in past it signs out the oldest; 0: any
        QList<SecondFactor> secondFactors;
        QList<Identity> identities;
    };

    // Replaces the directory with the file's content. False (and an empty directory) when the file
    // is missing or not a demo-account file.
    bool Load(const QString& path);
    // Adds or replaces a user (registered accounts); its identities must not be empty.
    void AddUser(const User& user);

    int UserCount() const { return m_users.size(); }
    const User* FindById(const QString& id) const;
    // A mobile number in the client's user-name forms ("13800000000", "44 7700900123",
    // "+86 13800000000") or an e-mail address.
    const User* FindByLoginName(const QString& userName) const;
    const User* FindEnterpriseAccount(const QString& partyId, const QString& account) const;
    const Enterprise* FindEnterprise(const QString& partyId) const;
    // By full domain, by the part before its first dot, or by e-mail suffix.
    const Enterprise* FindEnterpriseByDomain(const QString& domain) const;
    const Enterprise* FindEnterpriseByNumber(const QString& number) const;
    // First user with an enterprise account of the party; nullptr when there is none.
    const User* FirstEnterpriseAccountOf(const QString& partyId) const;
    // The user a simulated scan confirms: the first one with a mobile number, no second factor and
    // exactly `identities` usable identities.
    const User* FindScanUser(int identities) const;
    // The user of developer nonce links: the first one with a mobile number, a password, no second
    // factor and one usable identity.
    const User* FindNonceUser() const;
    // The name the user signs in with: the mobile number ("13800000000", "44 7700900123") or e-mail.
    static QString LoginNameOf(const User& user);

    void SetDisplayName(const QString& userId, const QString& name);

    // "<calling code>:<number>", the calling code 86 when the name has none.
    static QString PhoneKey(const QString& userName);
    static QString PhoneKey(const QString& callingCode, const QString& number);
    // "86 13800000000": a user name that FindByLoginName resolves to the key's number.
    static QString UserNameOfPhoneKey(const QString& phoneKey);
    // "+86 138****0000"
    static QString MaskedPhone(const QString& callingCode, const QString& number);
    // "d***@corvane.local"
    static QString MaskedEmail(const QString& email);

    static QJsonObject ToJson(const User& user);
    // Empty id on failure; `error` tells why.
    static User UserFromJson(const QJsonObject& object, QString* error);

private:
    static bool EnterpriseFromJson(const QJsonObject& object, Enterprise* enterprise, QString* error);

    QList<User> m_users;
    QList<Enterprise> m_enterprises;
};

} // namespace local
} // namespace vorn
