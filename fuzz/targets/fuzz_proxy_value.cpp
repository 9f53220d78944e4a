// A proxy value handed to the local account service ("SetProxyServer"): a host and port, or refused.
#include "FuzzSupport.h"

#include "LocalProxyAddress.h"

#include <QString>

using vorn::local::LocalProxyAddress;

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(InputBytes(data, size));
    LocalProxyAddress address;
    QString problem;
    if (!LocalProxyAddress::Parse(text, &address, &problem)) {
        Check(!problem.isEmpty());
        // A refusal names a rule, never the value.
        Check(!problem.contains(QLatin1Char('@')));
        return 0;
    }
    // Whatever is kept carries no sign-in.
    Check(!text.contains(QLatin1Char('@')));
    Check(address.nPort >= 0 && address.nPort <= 65535);
    if (text.trimmed().isEmpty()) {
        Check(address.host.isEmpty());
        return 0;
    }
    Check(!address.host.isEmpty());
    // Written back from its parts, it reads the same.
    QString again = address.scheme.isEmpty() ? QString() : address.scheme + QStringLiteral("://");
    again += address.host.contains(QLatin1Char(':')) && address.nPort > 0
        ? QLatin1Char('[') + address.host + QLatin1Char(']') : address.host;
    if (address.nPort > 0)
        again += QLatin1Char(':') + QString::number(address.nPort);
    LocalProxyAddress reread;
    Check(LocalProxyAddress::Parse(again, &reread));
    Check(reread.scheme == address.scheme && reread.host == address.host && reread.nPort == address.nPort);
    return 0;
}
