#pragma once

#include <QString>

class PublicEnv;

namespace zv_router {
namespace account {
class AccountInterface;
}
} // namespace zv_router

// The proxy the client signs in through: none, HTTP or SOCKS5, with host, port and an optional user and
// password. Kept in the configuration under "network.proxy_*"; the password only sealed (toEncrypt).
class ProxySettings
{
public:
    enum Type { None = 0, Http = 1, Socks5 = 2 };

    int nType = None;
    QString strHost;
    int nPort = 0;
    QString strUser;
    QString strPassword;

    // Translation key of what is wrong with the typed text; empty when it is fine. A host is a DNS
    // name or an IPv4 or IPv6 address; a port a number from 1 to 65535.
    static QString CheckHost(const QString& text);
    static QString CheckPort(const QString& text, int* port = nullptr);
    // Empty when the settings can be saved (a proxy needs host and port; no proxy needs nothing).
    QString Check() const;

    static ProxySettings Load(const PublicEnv& env);
    // False (nothing stored) when the settings do not pass Check or the password can not be sealed.
    bool Save(PublicEnv* env) const;
    // Hands the proxy to the login engine; with None it clears the engine's proxy.
    void Apply(zv_router::account::AccountInterface* account) const;
};
