// A scheme link from any web page: the host's action words, what the plugin reads from the link, the server
// it names and the trust check of that server, and the masked log text.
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
    static const QStringList trusted{QStringLiteral("https://account.corvane.local"),
                                     QStringLiteral("zms.corvane.local:8443"), QStringLiteral(" "),
                                     QStringLiteral("http://[::1]:8080")};
    const QUrl url(QString::fromUtf8(InputBytes(data, size)));
    const QStringList actions = SchemeLink::ActionWords(url);
    const SchemeLink::Parsed parsed = SchemeLink::Parse(url, actions);
    SchemeLink::IsTrustedServer(parsed.server, trusted, QStringLiteral("https"));
    SchemeLink::IsTrustedServer(SchemeLink::NonceLinkServer(url), trusted, QString());
    SchemeLink::IsTrustedServer(SchemeLink::SsoLinkServer(url), trusted, QStringLiteral("http"));
    SchemeLink::MaskedUrlText(url, {QStringLiteral("number"), QStringLiteral("domain")});
    // The same text as a configured list of trusted hosts.
    SchemeLink::IsTrustedServer(QStringLiteral("account.corvane.local"),
                                SchemeLink::TrustedHostList(url.toString()), QStringLiteral("https"));
    return 0;
}
