#pragma once

#include <QString>

namespace vorn {
namespace local {

// A proxy as a host and port: "host", "host:port", "[v6]:port", optionally after "http://", "https://"
// or "socks5://". Whatever else a value may carry is refused, above all a user and password
// ("user:pw@proxy:3128"): the proxy's sign-in comes apart (SetProxyAuth) and is never kept, so a value
// holding one is neither stored nor logged.
class LocalProxyAddress
{
public:
    static constexpr int kMaxLength = 300;

    // True with the parts filled in when `text` (trimmed) is a proxy address; an empty text is none and
    // is true as well. Otherwise false, and `problem` says which rule the text broke without quoting it.
    static bool Parse(const QString& text, LocalProxyAddress* address, QString* problem = nullptr);

    QString scheme;   // lower case; empty when none was given
    QString host;     // a DNS name, an IPv4 address or an IPv6 address (without brackets)
    int nPort = 0;    // 0 when none was given
};

} // namespace local
} // namespace vorn
