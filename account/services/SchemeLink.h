#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

// Reading of a scheme link ("<scheme>://<server>/<action>?..." or the short "<scheme>://<action>?..."), apart
// from acting on it: which action it asks for, the values it carries, the server it names and whether that
// server is one the client trusts. Links come from any web page, so everything here takes any text and
// answers plain values; nothing touches the modules, the SDK or the widgets.
class SchemeLink
{
public:
    enum Action { NoAction, SsoLogin, JoinMeeting, MeetingNow };
    // The longest link kept in the configuration for later (a `meetingnow` link).
    static constexpr int kMaxKeptLinkBytes = 2048;

    // One "ssologin" link read for the sign-on call: every query item in order as 8-bit name and value,
    // "domain" among them and also apart; the log text masks every value but the domain and account.
    struct SsoReturn
    {
        QList<QPair<QByteArray, QByteArray>> items;
        QString domain;
        QString logText;
    };

    struct Parsed
    {
        Action action = NoAction;
        QString actionWord;
        QString nonceId;  // joinmeeting
        QString number;   // joinmeeting
        QString password; // joinmeeting
        QString domain;   // ssologin
        // The server the link sends the login to; empty when the link names none.
        QString server;
    };

    // The action words of a link as the host hands them over: the first path segment, else the host.
    static QStringList ActionWords(const QUrl& url);
    // The first word compared without regard to case; unknown words give NoAction.
    static Action ActionOf(const QStringList& actions);
    // Everything the plugin reads from a link. An invalid or empty URL gives NoAction.
    static Parsed Parse(const QUrl& url, const QStringList& actions);

    // The server a nonce link names: the authority between "://" and the path; empty when the link names
    // none (no "://", or the short form whose authority is the action word).
    static QString NonceLinkServer(const QUrl& url);
    // The server an "ssologin" link names: its host; empty in the short form.
    static QString SsoLinkServer(const QUrl& url);
    // The sign-on items of an "ssologin" link; no items when the query is empty.
    static SsoReturn ReadSsoReturn(const QUrl& url);

    // A server (host, "host:port" or full URL) as a URL; `defaultScheme` when none is written.
    static QUrl ServerUrl(const QString& server, const QString& defaultScheme);
    // Whether a link may send the login to `server`: its host is one of `trusted` (compared without case)
    // and a port, if the link names one, is that server's port. Credentials in the server never pass.
    static bool IsTrustedServer(const QString& server, const QStringList& trusted, const QString& defaultScheme);
    // The configured extra hosts: a comma-separated text, or a list where the configuration holds an array.
    static QStringList TrustedHostList(const QVariant& configured);

    // The URL for a log line: query values, fragment and user info masked, as links carry nonces and tickets.
    // Values of the keys in `clearKeys` stay readable.
    static QString MaskedUrlText(const QUrl& url, const QStringList& clearKeys = QStringList());
};
