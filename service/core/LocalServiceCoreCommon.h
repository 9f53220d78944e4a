#pragma once

// Result codes, store keys and small helpers shared by the LocalServiceCore source files.

#include <QDateTime>
#include <QHash>
#include <QString>

#include <string>

namespace vorn {
namespace local {
namespace core {

// Result codes of the local service, chosen to read like the cloud's.
constexpr int32_t kCodeInvalidArgument = 901002;
constexpr int32_t kCodeWrongPassword = 901000;
constexpr int32_t kCodeAccountNotFound = 901003;
constexpr int32_t kCodeAccountDisabled = 901004;
constexpr int32_t kCodeCredentialInvalid = 901009;
constexpr int32_t kCodeWrongVerifyCode = 901011;
constexpr int32_t kCodeVerifyCodeExpired = 901012;
constexpr int32_t kCodeTooFrequent = 901025;
constexpr int32_t kCodePasswordTooWeak = 901030;
constexpr int32_t kCodeNoPasswordSet = 901031;
constexpr int32_t kCodeNotSignedIn = 901050;
constexpr int32_t kCodeFactorTypeChanged = 901057;
constexpr int32_t kCodeEnterpriseNotFound = 901060;
constexpr int32_t kCodeNoEnterpriseChoice = 901061;
constexpr int32_t kCodeNotOffered = 901062;
constexpr int32_t kCodeNoConfirmedScan = 901065;
constexpr int32_t kCodeNoSecondFactor = 901066;
constexpr int32_t kCodeNonceInvalid = 901067;
constexpr int32_t kCodeSsoTicketInvalid = 901068;
constexpr int32_t kCodeScanNotBound = 901069;
constexpr int32_t kCodeNoSuchProfile = 901070;
constexpr int32_t kCodeScanAlreadyBound = 901071;
constexpr int32_t kCodeSavedAccountsUnavailable = 901072;
// The kicked-offline code of a session ended because the account signed in on another device.
constexpr int32_t kCodeSignedInElsewhere = 901073;
constexpr int32_t kCodeUnknownOperation = 900400;
constexpr int32_t kCodeServiceUnavailable = 900503;

constexpr char kDeviceTokenAlgorithm[] = "device-token";
constexpr char kSsoCredentialAlgorithm[] = "sso-credential";
constexpr char kDefaultServer[] = "account.corvane.local";
constexpr int kMinPasswordLength = 8;
constexpr qint64 kSsoTicketLifeMs = 10 * 60 * 1000;
// How often an open sign-on page looks whether its tickets have expired.
constexpr int kSignOnWatchMs = 1000;
constexpr qint64 kSsoCredentialLifeMs = 2 * 60 * 1000;
constexpr qint64 kNonceLifeMs = 10 * 60 * 1000;
constexpr char kTicketSso[] = "sso";
constexpr char kTicketNonce[] = "nonce";
constexpr char kScheme[] = "corvane";
constexpr qint64 kDefaultCredentialExpiry = 14 * 24 * 60 * 60;

// Settings keys of the store.
constexpr char kAutoLogin[] = "auto_login";
constexpr char kPasswordRecord[] = "password_record";
constexpr char kLastLoginType[] = "last_login_type";
constexpr char kPrivacyAgreed[] = "privacy_agreed";
constexpr char kPolicyVersion[] = "privacy_policy_version";
constexpr char kPolicyClosedVersion[] = "privacy_policy_closed_version";
constexpr char kDispatcherHost[] = "dispatcher_host";
constexpr char kProxyHost[] = "proxy_host";
constexpr char kCloudServer[] = "cloud_server";
constexpr char kProxyPort[] = "proxy_port";
constexpr char kLastIdentityPrefix[] = "last_identity:";

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string S(const QString& text)
{
    return text.toStdString();
}

inline qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Operations that read or write one plain setting.
inline const QHash<QString, QString>& SettingKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("GetDispatcherHost"), QLatin1String(kDispatcherHost)},
        {QStringLiteral("SetDispatcherHost"), QLatin1String(kDispatcherHost)},
        {QStringLiteral("SetProxyServer"), QLatin1String(kProxyHost)},
        {QStringLiteral("SetLanguage"), QStringLiteral("language")},
        {QStringLiteral("SetEnterpriseDomain"), QStringLiteral("enterprise_domain")},
        {QStringLiteral("GetCloudServer"), QLatin1String(kCloudServer)},
        {QStringLiteral("SetCloudServer"), QLatin1String(kCloudServer)},
        {QStringLiteral("SetPasswordRecord"), QLatin1String(kPasswordRecord)},
        {QStringLiteral("GetCloudSpeedup"), QStringLiteral("cloud_speedup")},
        {QStringLiteral("SetCloudSpeedup"), QStringLiteral("cloud_speedup")},
    };
    return keys;
}

inline bool BoolDefaultOf(const QString& key)
{
    // Password saving is on unless the client turns it off.
    return key == QLatin1String(kPasswordRecord);
}


} // namespace core
} // namespace local
} // namespace vorn
