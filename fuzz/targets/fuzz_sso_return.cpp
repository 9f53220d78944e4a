// The single sign-on return: the query of an "ssologin" link, read into the items handed to the sign-on
// call and the masked log line.
#include "FuzzSupport.h"

#include "services/SchemeLink.h"

#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QUrl url(QStringLiteral("corvane://account.corvane.local/ssologin"));
    url.setQuery(QString::fromUtf8(InputBytes(data, size)));
    const SchemeLink::SsoReturn sso = SchemeLink::ReadSsoReturn(url);
    // The domain handed over apart is always one of the items.
    if (!sso.domain.isEmpty()) {
        bool bFound = false;
        for (const auto& item : sso.items)
            bFound = bFound || item.second == sso.domain.toUtf8();
        if (!bFound)
            __builtin_trap();
    }
    SchemeLink::Parse(url, SchemeLink::ActionWords(url));
    return 0;
}
