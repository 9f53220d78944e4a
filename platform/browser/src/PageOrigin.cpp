/*
 * Decides which URLs may be loaded and whether two URLs share an origin, and renders an origin for
 * display. LoadableUrl admits only strictly parsed http, https or kLocalScheme URLs that have a
 * host. SameOrigin compares scheme, host and port. AcceptsMessage adds to that check a text that
 * is non-empty and within kMaxMessageLength.
 */
#include "zv_browser/PageOrigin.h"

const char* const PageOrigin::kLocalScheme = "corvane-local";

namespace {

// Known defaults let an implied port equal an explicit one; other schemes get -1, so their ports
// match only as written.
int DefaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

bool IsAllowedScheme(const QString& scheme)
{
    return scheme == QLatin1String("https") || scheme == QLatin1String("http")
        || scheme == QLatin1String(PageOrigin::kLocalScheme);
}

} // namespace

QUrl PageOrigin::LoadableUrl(const std::string& url)
{
    const QUrl target(QString::fromLocal8Bit(url.data(), int(url.size())), QUrl::StrictMode);
    // A URL without a host (a file path, for instance) is refused even under an allowed scheme.
    if (!target.isValid() || !IsAllowedScheme(target.scheme()) || target.host().isEmpty())
        return QUrl();
    return target;
}

bool PageOrigin::SameOrigin(const QUrl& first, const QUrl& second)
{
    if (!first.isValid() || !second.isValid() || first.host().isEmpty())
        return false;
    const QString scheme = first.scheme().toLower();
    return scheme == second.scheme().toLower() && first.host().toLower() == second.host().toLower()
        && first.port(DefaultPort(scheme)) == second.port(DefaultPort(scheme));
}

bool PageOrigin::AcceptsMessage(const QUrl& loaded, const QUrl& current, const QString& text)
{
    return SameOrigin(loaded, current) && !text.isEmpty() && text.size() <= kMaxMessageLength;
}

QString PageOrigin::OriginText(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return QStringLiteral("(none)");
    return url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}
