/*
 * Checks a proxy text of an optional scheme, a host and an optional port, and fills the address
 * only when every rule passes. On a refusal the address is left as it was and problem, when given,
 * receives the reason. Blank text is accepted as an empty address. The checks run in a fixed
 * order: length, '@', characters, scheme, path, then host and port by the host's form.
 */
#include "LocalProxyAddress.h"

#include <QRegularExpression>
#include <QStringList>

#include <arpa/inet.h>

namespace vorn {
namespace local {

namespace {

bool Refuse(QString* problem, const char* why)
{
    if (problem)
        *problem = QLatin1String(why);
    return false;
}

bool IsHostName(const QString& host)
{
    // Labels of 1 to 63 letters, digits or hyphens, no hyphen at either end, 253 characters at
    // most in all: "proxy.local" passes, "-a.com" and "a." fail.
    static const QRegularExpression name(QStringLiteral(
        "^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    // All digits and dots, yet not an address: a mistyped IPv4 address, not a name.
    static const QRegularExpression digits(QStringLiteral("^[0-9.]+$"));
    return name.match(host).hasMatch() && !digits.match(host).hasMatch();
}

// Dotted quads as the system's resolver reads them, leading zeros included ("192.168.001.010"); the
// values never hold anything but ASCII by the time they get here.
bool IsIpv4(const QString& host)
{
    in_addr address{};
    // The three-dot test keeps out short forms such as "10.1", which inet_aton also takes.
    return host.count(QLatin1Char('.')) == 3 && inet_aton(host.toLatin1().constData(), &address) != 0;
}

// Without a scope: a proxy is never reached through one named interface.
bool IsIpv6(const QString& host)
{
    in6_addr address{};
    return !host.contains(QLatin1Char('%')) && inet_pton(AF_INET6, host.toLatin1().constData(), &address) == 1;
}

bool ReadPort(const QString& text, int* port)
{
    // Up to five digits, then the range: "0" and "65536" are refused, "08080" gives 8080.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}$"));
    if (!number.match(text).hasMatch())
        return false;
    const int value = text.toInt();
    if (value < 1 || value > 65535)
        return false;
    *port = value;
    return true;
}

} // namespace

bool LocalProxyAddress::Parse(const QString& text, LocalProxyAddress* address, QString* problem)
{
    LocalProxyAddress parsed;
    // Outer whitespace is trimmed before the character check, so only inner spaces refuse.
    QString rest = text.trimmed();
    if (rest.isEmpty()) {
        *address = parsed;
        return true;
    }
    if (rest.size() > kMaxLength)
        return Refuse(problem, "longer than a host and port can be");
    // Checked first, so that no other rule can let a sign-in through.
    if (rest.contains(QLatin1Char('@')))
        return Refuse(problem, "it carries a user or password; those are set apart and never kept");
    for (const QChar c : rest) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return Refuse(problem, "it holds spaces, control or non-ASCII characters");
    }
    const int schemeEnd = rest.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0) {
        parsed.scheme = rest.left(schemeEnd).toLower();
        static const QStringList known{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("socks5")};
        if (!known.contains(parsed.scheme))
            return Refuse(problem, "its scheme is not http, https or socks5");
        rest = rest.mid(schemeEnd + 3);
    }
    if (rest.contains(QLatin1Char('/')) || rest.contains(QLatin1Char('?')) || rest.contains(QLatin1Char('#')))
        return Refuse(problem, "it carries more than a host and port");

    QString portText;
    if (rest.startsWith(QLatin1Char('['))) {
        const int close = rest.indexOf(QLatin1Char(']'));
        if (close < 0)
            return Refuse(problem, "an IPv6 address without its closing bracket");
        // "[::1]:8080" gives host "::1" and port text "8080"; "[]" gives an empty host that fails
        // IsIpv6.
        parsed.host = rest.mid(1, close - 1);
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':')))
                return Refuse(problem, "text after the IPv6 address is not a port");
            portText = after.mid(1);
            if (portText.isEmpty())
                return Refuse(problem, "the port is not a number from 1 to 65535");
        }
        if (!IsIpv6(parsed.host))
            return Refuse(problem, "the bracketed host is not an IPv6 address");
    } else if (rest.count(QLatin1Char(':')) > 1) {
        // An IPv6 address without brackets can carry no port.
        if (!IsIpv6(rest))
            return Refuse(problem, "the host is not a name or address");
        // "fe80::1:8080" is taken as one whole address with no port.
        parsed.host = rest;
    } else {
        const int colon = rest.indexOf(QLatin1Char(':'));
        // "proxy:3128" gives host "proxy" and port text "3128"; "1.2.3" fails both IsIpv4 and
        // IsHostName.
        parsed.host = colon < 0 ? rest : rest.left(colon);
        if (colon >= 0) {
            portText = rest.mid(colon + 1);
            if (portText.isEmpty())
                return Refuse(problem, "the port is not a number from 1 to 65535");
        }
        if (!IsIpv4(parsed.host) && !IsHostName(parsed.host))
            return Refuse(problem, "the host is not a name or address");
    }
    // Without a port text, nPort keeps the value of a default-built address.
    if (!portText.isEmpty() && !ReadPort(portText, &parsed.nPort))
        return Refuse(problem, "the port is not a number from 1 to 65535");
    *address = parsed;
    return true;
}

} // namespace local
} // namespace vorn
