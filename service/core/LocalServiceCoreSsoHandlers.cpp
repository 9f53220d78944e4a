/*
 * Runs the enterprise single sign-on exchange: it looks up an enterprise's third-party auth data,
 * hands out a one-time sign-on ticket, and redeems that ticket for a short-lived credential. A
 * ticket is returned either behind a loopback page's one-time code or as bare page fields. Each
 * ticket is stored only as its SHA-256 hash, both in the shared state (with the party id as its
 * subject) and in m_liveSignOnTickets, so that RevokeSignOnTickets can spend every outstanding
 * one. OnGetSsoUrl must come before OnQuerySsoAuthInfoV4, and a later OnGetSsoUrl or
 * OnCancelSsoLogin spends the tickets handed out earlier.
 */
#include "LocalServiceCore.h"
#include "LocalServiceCoreCommon.h"
#include "LocalSharedState.h"
#include "LocalSignOnPage.h"

#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/common_info.h"
#include "vorn/login_scan_controller.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace vorn {
namespace local {

using namespace grand_account;
using namespace core;
namespace scan = login_scan_controller;

// --- handlers: enterprise sign-on ------------------------------------------------------------

static_assert(kSsoTicketLifeMs == kSignOnFieldsLifeMs, "a remote client's page lives as long as its ticket");

LocalServiceCore::Reply LocalServiceCore::OnQueryThirdPartyAuthInfoV3(const QString& op, const QVariantList& args)
{
    const QString number = Q(ArgAt<std::string>(args, 0, op));
    const QString domain = Q(ArgAt<std::string>(args, 1, op));
    // An empty enterprise number selects the lookup by domain; when a number is given, the domain
    // argument is ignored.
    const Enterprise* enterprise =
        number.isEmpty() ? m_directory.FindEnterpriseByDomain(domain) : m_directory.FindEnterpriseByNumber(number);
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    ThirdPartyInfo info;
    info.partyId = S(enterprise->partyId);
    info.authUrl = S(enterprise->authUrl);
    info.enterpriseNumber = S(enterprise->enterpriseNumber);
    info.domain = S(enterprise->domain);
    info.partyName = S(enterprise->name);
    info.authType = enterprise->authType;
    return Ok(QVariant::fromValue(info));
}

LocalServiceCore::Reply LocalServiceCore::OnQueryThirdPartyAuthInfoByMailSuffix(const QString& op,
                                                                                const QVariantList& args)
{
    // Passes an empty number to the V3 lookup, so the mail suffix is looked up as a domain.
    return OnQueryThirdPartyAuthInfoV3(op, {QVariant::fromValue(std::string()), args.value(0)});
}

LocalServiceCore::Reply LocalServiceCore::OnGetSsoUrl(const QString& op, const QVariantList& args)
{
    const ThirdPartyInfo info = ArgAt<ThirdPartyInfo>(args, 0, op);
    const QString domain = Q(ArgAt<std::string>(args, 1, op));
    // Tries the info's party id first, then the info's domain, then the separate domain argument;
    // the first match wins.
    const Enterprise* enterprise = m_directory.FindEnterprise(Q(info.partyId));
    if (!enterprise)
        enterprise = m_directory.FindEnterpriseByDomain(Q(info.domain));
    if (!enterprise)
        enterprise = m_directory.FindEnterpriseByDomain(domain);
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    // Any authType other than 1 is refused here, before any earlier ticket is revoked.
    if (enterprise->authType != 1)
        return Fail(kCodeNotOffered, "this enterprise signs in with enterprise accounts, not in the browser");
    // One attempt at a time: a ticket handed out before is spent now.
    RevokeSignOnTickets("a new sign-on attempt");
    // A core with a client id of its own serves a client of the server program: a page on this machine's
    // loopback is out of that client's browser's reach, so the client's backend serves the page itself from
    // the fields answered here. The ticket is still made, kept and checked here.
    const bool remoteClient = m_strClientId != QLatin1String("local");
    // For a local client the page must be listening before a ticket is made, so a page failure
    // leaves no new ticket behind.
    if (!remoteClient && !OpenSignOnPage())
        return Fail(kCodeNotOffered, "the sign-on page is not available");
    const QString ticket = LocalSecretBox::NewToken(24);
    if (ticket.isEmpty()) {
        if (!remoteClient)
            UpdateSignOnPage();
        return Fail(kCodeInvalidArgument, "no sign-on ticket could be made");
    }
    // Only the hash is kept, so the plain ticket exists only in this reply and in the page fields.
    const QString hash = LocalSecretBox::Sha256Hex(ticket);
    m_pShared->AddOneTimeTicket(hash, QLatin1String(kTicketSso), enterprise->partyId, Now() + kSsoTicketLifeMs);
    // Also tracked here, with its expiry, so that RevokeSignOnTickets can spend it in the shared
    // state later.
    m_liveSignOnTickets.insert(hash, Now() + kSsoTicketLifeMs);
    if (m_pSignOnWatch)
        m_pSignOnWatch->start();

    // The page builds the return link from these; the ticket comes back in it and is checked here. The
    // browser's address holds only the page's one-time code, never the ticket.
    QUrlQuery fields;
    fields.addQueryItem(QStringLiteral("ticket"), ticket);
    fields.addQueryItem(QStringLiteral("party"), enterprise->name);
    // Only the first label of the domain is shown; for example, "corp.example.com" gives "corp".
    fields.addQueryItem(QStringLiteral("domain"), enterprise->domain.section(QLatin1Char('.'), 0, 0));
    // The hint is the enterprise account of the first account the directory gives for the party,
    // and it is left out when there is none.
    if (const User* hint = m_directory.FirstEnterpriseAccountOf(enterprise->partyId))
        fields.addQueryItem(QStringLiteral("hint"), hint->enterpriseAccount);
    if (remoteClient) {
        ZV_LOG(8, "LocalServiceCore", "Sign-on page fields of {} handed to client {}.", enterprise->partyId,
               m_strClientId);
        // A remote client gets the scheme, ":?" and the encoded fields, for example
        // "corvane-signon:?ticket=..&party=..".
        return Ok(QVariant::fromValue(S(QLatin1String(kSignOnFieldsScheme) + QStringLiteral(":?")
                                        + fields.toString(QUrl::FullyEncoded))));
    }
    QUrl url = m_pSignOn->PageUrl();
    QUrlQuery query;
    // The browser's address carries only the code that Offer returns, and the ticket stays with
    // the page.
    query.addQueryItem(QStringLiteral("code"), m_pSignOn->Offer(fields));
    url.setQuery(query);
    ZV_LOG(8, "LocalServiceCore", "Sign-on page of {} handed out.", enterprise->partyId);
    return Ok(QVariant::fromValue(S(url.toString(QUrl::FullyEncoded))));
}

LocalServiceCore::Reply LocalServiceCore::OnCancelSsoLogin(const QString&, const QVariantList&)
{
    RevokeSignOnTickets("the sign-on attempt ended");
    return Ok();
}

void LocalServiceCore::RevokeSignOnTickets(const char* why)
{
    const qint64 now = Now();
    // The subject that comes back is ignored, so a ticket that has already expired or been used is
    // simply dropped.
    for (auto it = m_liveSignOnTickets.cbegin(); it != m_liveSignOnTickets.cend(); ++it)
        m_pShared->TakeOneTimeTicket(it.key(), QLatin1String(kTicketSso), now);
    // The count is taken before the clear so that the log line can report it.
    const int revoked = m_liveSignOnTickets.size();
    m_liveSignOnTickets.clear();
    if (m_pSignOn)
        m_pSignOn->Withdraw();
    UpdateSignOnPage();
    if (revoked > 0)
        ZV_LOG(8, "LocalServiceCore", "{} sign-on ticket(s) revoked: {}.", revoked, why);
}

LocalServiceCore::Reply LocalServiceCore::OnQuerySsoAuthInfoV4(const QString& op, const QVariantList& args)
{
    const std::vector<Node> nodes = ArgAt<std::vector<Node>>(args, 0, op);
    QString ticket;
    QString account;
    QString domain;
    // Values are trimmed, unknown names are ignored, and a later node with the same name
    // overwrites an earlier one.
    for (const Node& node : nodes) {
        const QString name = Q(node.name);
        if (name == QLatin1String("ticket"))
            ticket = Q(node.value).trimmed();
        else if (name == QLatin1String("account"))
            account = Q(node.value).trimmed();
        else if (name == QLatin1String("domain"))
            domain = Q(node.value).trimmed();
    }
    if (ticket.isEmpty())
        return Fail(kCodeSsoTicketInvalid, "the sign-on link carries no ticket");
    // Used up whatever follows: a ticket is good for one attempt.
    const QString hash = LocalSecretBox::Sha256Hex(ticket);
    // The ticket is taken before any other check, so a link that later fails the domain or account
    // check still spends it.
    const QString partyId = m_pShared->TakeOneTimeTicket(hash, QLatin1String(kTicketSso), Now());
    // UpdateSignOnPage runs only when this core had the ticket among its live ones.
    if (m_liveSignOnTickets.remove(hash) > 0)
        UpdateSignOnPage();
    if (partyId.isEmpty())
        return Fail(kCodeSsoTicketInvalid, "sign-on ticket is invalid, used or expired");
    const Enterprise* enterprise = m_directory.FindEnterprise(partyId);
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    // The domain is optional, but when it is given it must resolve to the same party as the
    // ticket.
    if (!domain.isEmpty()) {
        const Enterprise* named = m_directory.FindEnterpriseByDomain(domain);
        if (!named || named->partyId != partyId)
            return Fail(kCodeSsoTicketInvalid, "the sign-on link names another enterprise than its ticket");
    }
    const User* user = m_directory.FindEnterpriseAccount(partyId, account);
    // The account must exist at this party and must also have a non-empty sign-on account id
    // there.
    if (!user || SsoAccountIdOf(*user, partyId).isEmpty())
        return Fail(kCodeAccountNotFound, "no such account at the enterprise");
    const QString credential = LocalSecretBox::NewToken(24);
    if (credential.isEmpty())
        return Fail(kCodeInvalidArgument, "no sign-on credential could be made");
    // Stored by hash as an in-memory sso-credential whose subject is "<user id>\n<party id>", for
    // example "u42\nP7"; only the reply carries the plain credential.
    m_pShared->AddOneTimeTicket(LocalSecretBox::Sha256Hex(credential),
                                QLatin1String(LocalSharedState::kTicketSsoCredential),
                                user->id + QLatin1Char('\n') + partyId, Now() + kSsoCredentialLifeMs);
    SsoAuthInfo info;
    // The username field carries the enterprise's domain, not the user's name.
    info.username = S(enterprise->domain);
    info.credential = S(credential);
    info.tokenAlgorithm = kSsoCredentialAlgorithm;
    ZV_LOG(8, "LocalServiceCore", "Sign-on ticket of {} accepted for user {}.", partyId, user->id);
    return Ok(QVariant::fromValue(info));
}

} // namespace local
} // namespace vorn
