#pragma once

#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <string>

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

// Serves the client's scheme links ("<scheme>://<server>/<action>?..."): single sign-on returns, joining a
// meeting (after a login by one-time nonce when the link carries one) and instant meetings. A link that names
// a server the client does not already trust is dropped, because its nonce or ticket would sign the user in
// there. GUI thread only; the logins it starts answer through the login engine's signals.
class AccountUrlHelper : public CUILogicModuleBase, public ModuleSingleton<AccountUrlHelper>
{
    Q_OBJECT
    friend class ModuleSingleton<AccountUrlHelper>;

public:
    void InitModule() override;
    void UninitModule() override;

    // `actions` holds the link's action word first ("ssologin", "joinmeeting", "meetingnow", any case).
    void HandleSchemeUrl(const QUrl& url, const QStringList& actions);
    // Also the home window's join entry, with an empty URL: opens the join dialog.
    void HandleJoinMeetingUrl(const QUrl& url);
    // Logs in with the nonce on the link's server and remembers the link until the login is over.
    void CheckNonceIdUrl(const QString& nonceId, const QUrl& url);
    void SsologinLogin(const QUrl& url);
    // Joins the meeting of the link whose nonce login has just succeeded; nothing when none is pending.
    void JoinPendingMeeting();
    void ClearPendingUrl();
    QUrl GetPendingUrl() const { return m_pendingJoinUrl; }
    // The joinmeeting link that came before the privacy policy was agreed; it goes on once it is.
    QUrl GetLinkAwaitingAgreement() const { return m_linkAwaitingAgreement; }
    // The user declined the privacy policy: the waiting link is dropped (logged) and its nonce spent.
    void DropLinkAwaitingAgreement();

    // Whether a link may send the login to `server` (a host, "host:port" or a full URL): only the servers the
    // client already uses or is configured for.
    bool IsTrustedServer(const QString& server) const;
    // The URL for a log line: query values, fragment and user info masked, as links carry nonces and tickets.
    // Values of the keys in `clearKeys` stay readable.
    static QString MaskedUrlText(const QUrl& url, const QStringList& clearKeys = QStringList());

private:
    AccountUrlHelper() = default;

    // The server a nonce link names: the authority between "://" and the path; empty when the link names
    // none (no "://", or the short form whose authority is the action word).
    static QString NonceLinkServer(const QUrl& url);
    // The server an "ssologin" link names: its host; empty in the short form.
    static QString SsoLinkServer(const QUrl& url);
    // Logs and tells the user when `server` is not trusted; an empty server (none named) is accepted.
    bool AcceptLinkServer(const QString& server, const char* action) const;
    void KeepMeetingNowLink(const QUrl& url);
    QStringList TrustedServers() const;
    // True (logged, with a toast) while a login runs: the link's nonce is then spent unused.
    static bool RefuseNonceDuringLogin();
    // Uses up the nonce of a link that is refused or ignored, so that nobody can replay it later.
    void DiscardNonce(const QString& nonceId, const QUrl& url);
    void OnDiscardNonceFinished(int32_t nCode, std::string message);
    // Keeps `url` while the agreement is missing (OEM builds agree by themselves); false when it is there.
    bool KeepUntilAgreed(const QUrl& url);
    void OnAgreementChanged();

    QUrl m_pendingJoinUrl;
    QUrl m_linkAwaitingAgreement;
};
