// Server and proxy addresses as a person types them or an old record holds them (the acceleration address,
// a dispatcher host, a proxy host): one with a user name or password is found, and its masked form for the
// log keeps none of it. Addresses handed to the system's opener pass one check.
#include "FuzzSupport.h"

#include "ui_base/network/AddressCredentials.h"
#include "ui_base/network/OpenableUrl.h"

#include <QString>
#include <QUrl>

using ui_base::AddressCredentials;
using ui_base::OpenableUrl;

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
    const bool bHas = AddressCredentials::Has(text);
    const QString masked = AddressCredentials::Masked(text);
    if (!bHas) {
        Check(masked == text);
    } else {
        Check(masked.contains(QStringLiteral("******@")));
        // What stood before the '@' is gone: masking again changes nothing more.
        Check(AddressCredentials::Masked(masked) == masked);
    }
    // Whatever the opener is allowed is a web address with a host and no credentials.
    const QUrl url(text);
    if (OpenableUrl::Refusal(url).isEmpty()) {
        const QString scheme = url.scheme().toLower();
        Check(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
        Check(!url.host().isEmpty());
        Check(url.userInfo().isEmpty());
    }
    return 0;
}
