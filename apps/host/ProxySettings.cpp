/*
 * Checks, loads, stores and applies the proxy settings. CheckHost and CheckPort return a
 * translation key naming the first rule broken, or an empty string when the text is fine; Check
 * combines them for a whole settings value. Load falls back to no proxy for an unknown type or for
 * a stored proxy that fails Check. Save refuses anything Check rejects and seals the password.
 * Apply passes the values to the account interface.
 */
#include "ProxySettings.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "zv_router/AccountInterface.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

constexpr char kTag[] = "ProxySettings";
const QString kTypeKey = QStringLiteral("network.proxy_type");
const QString kHostKey = QStringLiteral("network.proxy_host");
const QString kPortKey = QStringLiteral("network.proxy_port");
const QString kUserKey = QStringLiteral("network.proxy_user");
const QString kPasswordKey = QStringLiteral("network.proxy_password");

// An IPv6 address, with or without a zone ("fe80::1%eth0"), or an IPv4 address, dotted or in the older
// short, octal and hex forms ("127.1", "0x7f.0.0.1") that resolvers still take.
bool IsAddress(const QString& host)
{
    const QByteArray text = host.toUtf8();
    // A NUL byte would end the C string early, so the text after it would go unchecked.
    if (text.contains('\0'))
        return false;
    unsigned char address[sizeof(in6_addr)];
    if (text.contains(':')) {
        // inet_pton takes no zone, so only the text before the last '%' is parsed.
        const int zone = text.lastIndexOf('%');
        return ::inet_pton(AF_INET6, text.left(zone < 0 ? text.size() : zone).constData(), address) == 1;
    }
    if (::inet_pton(AF_INET, text.constData(), address) == 1)
        return true;
    // inet_aton also takes whatever follows a space; only digits, hex marks and dots are an address.
    static const QRegularExpression numeric(QStringLiteral("^[0-9A-Fa-fXx.]+$"));
    in_addr ipv4 = {};
    // For example, "127.1" fails inet_pton but matches the pattern and inet_aton takes it, so it
    // counts as an address.
    return numeric.match(host).hasMatch() && ::inet_aton(text.constData(), &ipv4) != 0;
}

} // namespace

QString ProxySettings::CheckHost(const QString& text)
{
    const QString host = text.trimmed();
    if (host.isEmpty())
        return QStringLiteral("client.Enter the proxy host.");
    if (IsAddress(host))
        return QString();
    // What a proxy address copied from elsewhere often carries, each with its own hint.
    if (host.contains(QLatin1Char('@')))
        return QStringLiteral("client.Enter the user and password in their own fields, not in the host.");
    if (host.contains(QLatin1String("://")))
        return QStringLiteral("client.Enter the host without http:// or socks5:// in front.");
    static const QRegularExpression withPort(QStringLiteral("^[^:]+:[0-9]*$"));
    // A colon here means the text is no IPv6 address, so "proxy.local:8080" or "proxy.local:" is
    // taken as a host with its port attached.
    if (withPort.match(host).hasMatch())
        return QStringLiteral("client.Enter the port in its own field.");
    // Each dot-separated label is 1 to 63 letters, digits or inner hyphens, and the whole name is
    // 1 to 253 characters.
    static const QRegularExpression name(QStringLiteral(
        "^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    if (!name.match(host).hasMatch())
        return QStringLiteral("client.The proxy host is not a valid name or address.");
    // All digits and dots, yet no address: a mistyped IPv4 address.
    static const QRegularExpression digits(QStringLiteral("^[0-9.]+$"));
    if (digits.match(host).hasMatch())
        return QStringLiteral("client.The proxy host is not a valid name or address.");
    return QString();
}

QString ProxySettings::CheckPort(const QString& text, int* port)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("client.Enter the proxy port.");
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}$"));
    // The pattern keeps out signs and anything longer than five digits; "65536" passes the pattern
    // and fails the range.
    if (!ok || !number.match(trimmed).hasMatch() || value < 1 || value > 65535)
        return QStringLiteral("client.The port is a number from 1 to 65535.");
    if (port)
        *port = value;
    return QString();
}

QString ProxySettings::Check() const
{
    if (nType == None)
        return QString();
    if (nType != Http && nType != Socks5)
        return QStringLiteral("client.Choose the kind of proxy.");
    const QString host = CheckHost(strHost);
    if (!host.isEmpty())
        return host;
    // The port goes through the same text check the page uses, so a stored 0 or 70000 fails here.
    return CheckPort(QString::number(nPort));
}

ProxySettings ProxySettings::Load(const PublicEnv& env)
{
    ProxySettings settings;
    settings.nType = env.GetInt(kTypeKey, None);
    if (settings.nType != Http && settings.nType != Socks5)
        settings.nType = None;
    settings.strHost = env.GetString(kHostKey);
    settings.nPort = env.GetInt(kPortKey, 0);
    settings.strUser = env.GetString(kUserKey);
    const QString sealed = env.GetString(kPasswordKey);
    if (!sealed.isEmpty()) {
        settings.strPassword = fromEncrypt(sealed);
        // An empty result from opening a sealed password means it could not be opened; the proxy
        // still loads, just without a password.
        if (settings.strPassword.isEmpty())
            ZV_LOG(4, kTag, "The stored proxy password can not be opened; enter it again.");
    }
    if (settings.nType != None && !settings.Check().isEmpty()) {
        // The stored text may be anything, a password included: the log gets the rule it broke.
        ZV_LOG(4, kTag, "The stored proxy is not valid ({}); no proxy is used.", settings.Check());
        // Only the type is reset; the host, port and user stay in the returned value.
        settings.nType = None;
    }
    return settings;
}

bool ProxySettings::Save(PublicEnv* env) const
{
    if (!Check().isEmpty())
        return false;
    QString sealed;
    // No password is sealed for no proxy, so switching to no proxy drops any stored password.
    if (nType != None && !strPassword.isEmpty()) {
        sealed = toEncrypt(strPassword);
        if (sealed.isEmpty()) {
            ZV_LOG(4, kTag, "The proxy password can not be sealed; the proxy is not saved.");
            return false;
        }
    }
    // Writing starts only after sealing has succeeded, so a failed seal leaves the stored proxy as
    // it was.
    env->SetValue(kTypeKey, nType);
    env->SetValue(kHostKey, nType == None ? QString() : strHost.trimmed());
    env->SetValue(kPortKey, nType == None ? 0 : nPort);
    env->SetValue(kUserKey, nType == None ? QString() : strUser);
    // An empty password removes the key rather than storing an empty sealed value.
    if (sealed.isEmpty())
        env->Remove(kPasswordKey);
    else
        env->SetValue(kPasswordKey, sealed);
    ZV_LOG(8, kTag, "Proxy saved: type[{}] host[{}] port[{}] user[{}].", nType, nType == None ? QString() : strHost,
           nType == None ? 0 : nPort, nType == None ? QString() : strUser);
    return true;
}

void ProxySettings::Apply(zv_router::account::AccountInterface* account) const
{
    if (!account)
        return;
    const bool on = nType != None;
    account->SetProxyHost(on ? strHost.trimmed() : QString());
    account->SetProxyPort(on ? nPort : 0);
    // With no proxy, the engine gets an empty host, port 0 and no credentials.
    account->SetProxyAuth(on ? nType : None, on ? strUser : QString(), on ? strPassword : QString());
}
