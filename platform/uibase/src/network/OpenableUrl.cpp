/*
 * Checks whether an address may be opened as a web page, returning the reason to refuse it, or an
 * empty string when it passes.
 */
#include "ui_base/network/OpenableUrl.h"

namespace ui_base {

QString OpenableUrl::Refusal(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return QStringLiteral("not a valid address");
    // Length is measured on the encoded form, where each percent-escape counts three bytes.
    if (url.toEncoded().size() > kMaxLength)
        return QStringLiteral("longer than %1 bytes").arg(kMaxLength);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return QStringLiteral("scheme [%1] is not a web address").arg(scheme.left(32));
    if (url.host().isEmpty())
        return QStringLiteral("no host");
    if (!url.userInfo().isEmpty())
        return QStringLiteral("a user name or password in the address");
    return {};
}

} // namespace ui_base
