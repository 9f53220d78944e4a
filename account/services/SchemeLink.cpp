/*
 * Reads the links handed to the client through its URL scheme. ActionWords and ActionOf find the
 * action, Parse fills the fields that action uses, and ReadSsoReturn collects every query item of
 * a sign-on return. IsTrustedServer, helped by ServerUrl and TrustedHostList, decides whether a
 * server named by a link matches a configured entry by host and port. MaskedUrlText and the
 * sign-on log text keep only chosen query values readable and pass the rest through Masked.
 */
#include "services/SchemeLink.h"

#include "ui_base/log/LogMask.h"

#include <QUrlQuery>

namespace {

using ui_base::log::Masked;

const QLatin1String kActionSsoLogin("ssologin");
const QLatin1String kActionJoinMeeting("joinmeeting");
const QLatin1String kActionMeetingNow("meetingnow");

bool SameWord(const QString& a, const QLatin1String& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only http and https have a known port; -1 for any other scheme means there is no default.
int DefaultPortOf(const QString& scheme)
{
    if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return 443;
    if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return 80;
    return -1;
}

// Readable parts of a sign-on link; everything else (tickets, codes, states) is masked in the log.
const QStringList& SsoClearKeys()
{
    static const QStringList keys{QStringLiteral("domain"), QStringLiteral("account")};
    return keys;
}

} // namespace

QStringList SchemeLink::ActionWords(const QUrl& url)
{
    QString action = url.path().section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    if (action.isEmpty())
        action = url.host();
    return action.isEmpty() ? QStringList() : QStringList{action};
}

SchemeLink::Action SchemeLink::ActionOf(const QStringList& actions)
{
    // Only the first word counts, and it is compared without case.
    if (actions.isEmpty())
        return NoAction;
    const QString& word = actions.first();
    if (SameWord(word, kActionSsoLogin))
        return SsoLogin;
    if (SameWord(word, kActionJoinMeeting))
        return JoinMeeting;
    if (SameWord(word, kActionMeetingNow))
        return MeetingNow;
    return NoAction;
}

SchemeLink::Parsed SchemeLink::Parse(const QUrl& url, const QStringList& actions)
{
    Parsed parsed;
    // An empty or invalid URL, or a missing action word, returns the Parsed defaults without even
    // the action word.
    if (actions.isEmpty() || url.isEmpty() || !url.isValid())
        return parsed;
    parsed.actionWord = actions.first();
    parsed.action = ActionOf(actions);
    const QUrlQuery query(url);
    switch (parsed.action) {
    case JoinMeeting:
        parsed.nonceId = query.queryItemValue(QStringLiteral("nonceId"), QUrl::FullyDecoded);
        parsed.number = query.queryItemValue(QStringLiteral("number"), QUrl::FullyDecoded);
        parsed.password = query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
        parsed.server = NonceLinkServer(url);
        break;
    case SsoLogin:
        parsed.domain = query.queryItemValue(QStringLiteral("domain"), QUrl::FullyDecoded);
        parsed.server = SsoLinkServer(url);
        break;
    // MeetingNow and unknown actions keep only the action word and the action.
    default:
        break;
    }
    return parsed;
}

QString SchemeLink::NonceLinkServer(const QUrl& url)
{
    const QString text = url.toString();
    const int from = text.indexOf(QLatin1String("://"));
    if (from < 0)
        return QString();
    QString authority = text.mid(from + 3).section(QLatin1Char('/'), 0, 0);
    // The short form "<scheme>://joinmeeting?..." has no path: its query must not pass for a server.
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const int end = authority.indexOf(stop);
        if (end >= 0)
            authority.truncate(end);
    }
    if (ActionOf({authority}) != NoAction)
        return QString();
    return authority;
}

QString SchemeLink::SsoLinkServer(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyDecoded);
    // Follows the same short-form rule as NonceLinkServer, but QUrl's host carries no port.
    return SameWord(host, kActionSsoLogin) ? QString() : host;
}

SchemeLink::SsoReturn SchemeLink::ReadSsoReturn(const QUrl& url)
{
    SsoReturn sso;
    const QUrlQuery query(url);
    const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    sso.domain = query.queryItemValue(QStringLiteral("domain"), QUrl::FullyDecoded);
    sso.items.reserve(items.size());
    sso.logText = QStringLiteral("[LoginWidget::SSOLogin][params] ");
    for (const auto& item : items) {
        // Every item is kept in order as a UTF-8 pair, including items that repeat a key.
        sso.items.append({item.first.toUtf8(), item.second.toUtf8()});
        // Only domain and account appear readable in logText.
        const bool bClear = SsoClearKeys().contains(item.first, Qt::CaseInsensitive);
        sso.logText += item.first + QLatin1Char(':') + (bClear ? item.second : Masked(item.second))
            + QLatin1String(".  ");
    }
    return sso;
}

QUrl SchemeLink::ServerUrl(const QString& server, const QString& defaultScheme)
{
    QUrl url = QUrl::fromUserInput(server);
    // When the text has no "://" after its first character, the scheme guessed by fromUserInput is
    // replaced by defaultScheme, or by https when that is empty.
    if (server.indexOf(QLatin1String("://")) <= 0)
        url.setScheme(defaultScheme.isEmpty() ? QStringLiteral("https") : defaultScheme);
    return url;
}

bool SchemeLink::IsTrustedServer(const QString& server, const QStringList& trusted, const QString& defaultScheme)
{
    // The candidate is trimmed and normalised the same way as each entry, and it must have a host,
    // so a bare path or empty text is never trusted.
    const QUrl candidate = ServerUrl(server.trimmed(), defaultScheme);
    // A link naming credentials along with its server is not one the client issued.
    if (!candidate.isValid() || candidate.host().isEmpty() || !candidate.userInfo().isEmpty())
        return false;
    for (const QString& entry : trusted) {
        // Blank entries, such as the one a trailing comma in the configuration produces, are
        // skipped.
        if (entry.trimmed().isEmpty())
            continue;
        const QUrl trustedUrl = ServerUrl(entry.trimmed(), defaultScheme);
        // Suppose the default scheme is https. A trusted "srv" then has port 443, so "srv:443" and
        // "srv" pass but "srv:8443" does not; a trusted "srv:8443" accepts "srv:8443" and "srv".
        if (trustedUrl.host().isEmpty() || candidate.host().compare(trustedUrl.host(), Qt::CaseInsensitive) != 0)
            continue;
        // A link without a port goes to the scheme's port; one with a port must name the trusted one.
        if (candidate.port() == -1 || candidate.port() == trustedUrl.port(DefaultPortOf(trustedUrl.scheme())))
            return true;
    }
    return false;
}

QStringList SchemeLink::TrustedHostList(const QVariant& configured)
{
    QStringList hosts;
    if (configured.type() == QVariant::List || configured.type() == QVariant::StringList) {
        for (const QVariant& item : configured.toList())
            hosts << item.toString();
    } else {
        // Any other value is read as text and split on commas without trimming: "a, b" gives "a"
        // and " b", and IsTrustedServer trims each entry.
        hosts << configured.toString().split(QLatin1Char(','));
    }
    return hosts;
}

QString SchemeLink::MaskedUrlText(const QUrl& url, const QStringList& clearKeys)
{
    if (url.isEmpty())
        return QString();
    // User info, query and fragment are dropped here; the query is rebuilt below with masked
    // values, and the fragment becomes a fixed mask.
    QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (url.hasQuery()) {
        const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QStringList parts;
        for (const auto& item : items) {
            const bool bClear = clearKeys.contains(item.first, Qt::CaseInsensitive);
            parts << item.first + QLatin1Char('=') + (bClear ? item.second : Masked(item.second));
        }
        // A query with no items still shows "?******".
        text += QLatin1Char('?') + (parts.isEmpty() ? QStringLiteral("******") : parts.join(QLatin1Char('&')));
    }
    if (url.hasFragment())
        text += QStringLiteral("#******");
    return text;
}
