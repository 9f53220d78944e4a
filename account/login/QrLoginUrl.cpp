/*
 * Checks a scanned sign-in address before it is shown: blanks, then length, then parsing, then the
 * scheme, so the first check that fails decides the status. It also masks addresses for log lines
 * and names each status.
 */
#include "login/QrLoginUrl.h"

#include "services/SchemeLink.h"

#include <QUrl>

QrLoginUrl::Status QrLoginUrl::Check(const QString& text, QString* url)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Empty;
    // Length is counted in UTF-8 bytes, which is what the QR code stores, not in characters. For
    // example, 1100 two-byte characters count as 2200 and are too long.
    if (trimmed.toUtf8().size() > kMaxLength)
        return TooLong;
    const QUrl parsed(trimmed, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty() || !parsed.userInfo().isEmpty())
        return Malformed;
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return NotWebAddress;
    if (url)
        *url = trimmed;
    return Ok;
}

QString QrLoginUrl::LogText(const QString& text)
{
    return SchemeLink::MaskedUrlText(QUrl(text.trimmed()));
}

const char* QrLoginUrl::StatusText(Status status)
{
    switch (status) {
    case Ok: return "ok";
    case Empty: return "empty";
    case Malformed: return "malformed";
    case NotWebAddress: return "not a web address";
    case TooLong: return "too long";
    }
    return "unknown";
}
