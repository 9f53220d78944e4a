/*
 * Receives scheme links, sends each to the handler of its action, and guards every sign-in a link
 * can start. A join link first passes the privacy gate: while the agreement is missing, the link
 * waits in m_linkAwaitingAgreement and OnAgreementChanged replays it later. A link with a nonce
 * goes through CheckNonceIdUrl, which points the login engine at the link's server, keeps the link
 * in m_pendingJoinUrl and starts the nonce login; JoinPendingMeeting then joins its meeting. A
 * link naming a server outside TrustedServers is refused with a toast, and the nonce of a refused
 * or ignored link is spent through DiscardNonce.
 */
#include "services/AccountUrlHelper.h"

#include "services/AgreePrivacyPolicyHelper.h"
#include "services/SchemeLink.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogMask.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ShowTipInfo.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/grand_account.h"
#include "zv_router/meeting.h"

#include <QTimer>
#include <QUrlQuery>

#include <string>
#include <vector>

namespace {

using ui_base::log::Masked;

constexpr char kTag[] = "AccountUrlHelper";
// The nonce line keeps the tag the log readers already search for.
constexpr char kNonceTag[] = "AccAccountUrlHelperount";

// Read from the configuration on each call and handed to SchemeLink along with each server it
// compares or prints.
QString ServiceScheme()
{
    return PublicEnv::Instance()->GetString(QStringLiteral("general.service_cloud_scheme"));
}

} // namespace

void AccountUrlHelper::InitModule()
{
    ZV_LOG(8, kTag, "AccountUrlHelper::InitModule");
}

void AccountUrlHelper::UninitModule()
{
    ZV_LOG(8, kTag, "AccountUrlHelper::UninitModule");
    // The waiting link is only cleared here; no DiscardNonce call is made for its nonce.
    if (!m_linkAwaitingAgreement.isEmpty()) {
        ZV_LOG(8, kTag, "joinmeeting link dropped: the client stops before the privacy policy was agreed.");
        m_linkAwaitingAgreement.clear();
    }
}

void AccountUrlHelper::HandleSchemeUrl(const QUrl& url, const QStringList& actions)
{
    if (actions.isEmpty())
        return;
    const QString action = actions.first();
    if (url.isEmpty() || !url.isValid()) {
        // The error text of QUrl quotes the link, which may hold a nonce: not logged.
        ZV_LOG(4, kTag, "Ignore scheme url of action[{}]: the link is malformed.", action);
        return;
    }
    // Only number, domain and account stay readable in the log; other query values such as nonceId
    // are masked.
    ZV_LOG(8, kTag, "HandleSchemeUrl:action[{}], url[{}].", action,
           MaskedUrlText(url, {QStringLiteral("number"), QStringLiteral("domain"), QStringLiteral("account")}));

    switch (SchemeLink::ActionOf(actions)) {
    case SchemeLink::SsoLogin:
        SsologinLogin(url);
        break;
    case SchemeLink::JoinMeeting:
        HandleJoinMeetingUrl(url);
        break;
    case SchemeLink::MeetingNow:
        KeepMeetingNowLink(url);
        break;
    case SchemeLink::NoAction:
        break;
    }
}

void AccountUrlHelper::KeepMeetingNowLink(const QUrl& url)
{
    // The host starts the meeting from the stored link once a user is logged in. It is kept in the
    // configuration, so it gets the checks of any other link first: a trusted server and a bounded size.
    if (AccountLoginHelper::GetInstance()->IsLogged())
        return;
    // The size is measured on the percent-encoded form, which is longer than the displayed text
    // when the link holds escaped characters.
    const int bytes = url.toEncoded().size();
    if (bytes > SchemeLink::kMaxKeptLinkBytes) {
        ZV_LOG(4, kTag, "Ignore meetingnow: the link has {} bytes, more than {}.", bytes, SchemeLink::kMaxKeptLinkBytes);
        return;
    }
    if (!AcceptLinkServer(NonceLinkServer(url), "meetingnow"))
        return;
    // Stored as text; because of the logged-in check above, nothing is kept once someone is signed
    // in.
    PublicEnv::Instance()->SetValue(QStringLiteral("general.scheme_uri"), url.toString());
}

// The order matters. The privacy gate comes first, so a kept link is later replayed whole. The
// allowed check comes next, so a refused join still spends its nonce. The trust check comes before
// SetLoginByUser, so nothing in the login engine changes for a dropped link.
void AccountUrlHelper::HandleJoinMeetingUrl(const QUrl& url)
{
    // The home window's own entry (no link) still meets the gate's toast.
    if (!url.isEmpty() && KeepUntilAgreed(url))
        return;
    // The nonce is taken fully decoded; an absent item yields an empty string, which sends the
    // link down the plain join path.
    const QString nonceId = QUrlQuery(url).queryItemValue(QStringLiteral("nonceId"), QUrl::FullyDecoded);
    if (!Account::GetInstance()->CheckJoinMeetingAllowed()) {
        DiscardNonce(nonceId, url);
        return;
    }
    if (!nonceId.isEmpty()) {
        AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
        if (engine->IsLogged()) {
            // A signed-in user joins as themself; the link's nonce would switch the session to its user.
            ZV_LOG(8, kTag, "joinmeeting link with nonce while logged in: joining as the signed-in user.");
            DiscardNonce(nonceId, url);
            // A copy without nonceId goes to the join dialog, so the nonce that was just spent
            // never reaches the meeting code.
            QUrl joinUrl = url;
            QUrlQuery query(joinUrl);
            query.removeAllQueryItems(QStringLiteral("nonceId"));
            joinUrl.setQuery(query);
            zv_router::meeting::showPreMeetingDialog(zv_router::meeting::PreMeetingPageJoin);
            zv_router::meeting::refreshPreMeetingDialog(joinUrl);
            return;
        }
        if (RefuseNonceDuringLogin()) {
            DiscardNonce(nonceId, url);
            return;
        }
        // Checked before anything changes, so a dropped link leaves the start-up auto-login alone.
        if (!AcceptLinkServer(NonceLinkServer(url), "joinmeeting"))
            return;
        // Marks the coming login as started by the user. CheckNonceIdUrl then repeats the same
        // checks, because it is also called directly.
        AccountLoginHelper::GetInstance()->SetLoginByUser();
        CheckNonceIdUrl(nonceId, url);
        return;
    }
    // With no nonce, the dialog gets the link unchanged, or an empty URL from the home window's
    // entry.
    zv_router::meeting::showPreMeetingDialog(zv_router::meeting::PreMeetingPageJoin);
    zv_router::meeting::refreshPreMeetingDialog(url);
}

void AccountUrlHelper::CheckNonceIdUrl(const QString& nonceId, const QUrl& url)
{
    ZV_LOG(8, kNonceTag, "LoginByNonceId:{}", Masked(nonceId));
    if (nonceId.isEmpty()) {
        ZV_LOG(4, kTag, "Ignore joinmeeting: the link carries no nonce.");
        return;
    }
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    if (engine->IsLogged()) {
        ZV_LOG(4, kTag, "Ignore nonce login: a user is logged in.");
        DiscardNonce(nonceId, url);
        return;
    }
    if (RefuseNonceDuringLogin()) {
        DiscardNonce(nonceId, url);
        return;
    }
    // An empty server leaves the dispatcher host as it is, so a short-form link signs in on the
    // current server.
    const QString server = NonceLinkServer(url);
    if (!AcceptLinkServer(server, "joinmeeting"))
        return;

    // The nonce is only valid on the server that issued the link.
    if (!server.isEmpty())
        engine->SetDispatcherHost(server);
    // Set before the login starts so that JoinPendingMeeting finds it when the login answers;
    // ClearPendingUrl drops it without joining.
    m_pendingJoinUrl = url;
    engine->LoginByNonceId(nonceId);
}

bool AccountUrlHelper::KeepUntilAgreed(const QUrl& url)
{
    if (!AgreePrivacyPolicyHelper::HasInstance())
        return false;
    AgreePrivacyPolicyHelper* agreement = AgreePrivacyPolicyHelper::GetInstance();
    if (agreement->HasAgreePrivacyPolicy() || PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_oem"), false))
        return false;
    // Only one link waits at a time: a newer link replaces the older one, whose nonce is spent so
    // it cannot be used later.
    if (!m_linkAwaitingAgreement.isEmpty()) {
        ZV_LOG(8, kTag, "A newer joinmeeting link replaces the one waiting for the privacy agreement.");
        DiscardNonce(QUrlQuery(m_linkAwaitingAgreement).queryItemValue(QStringLiteral("nonceId"), QUrl::FullyDecoded),
                     m_linkAwaitingAgreement);
    } else {
        ZV_LOG(8, kTag, "joinmeeting link kept until the privacy policy is agreed.");
    }
    m_linkAwaitingAgreement = url;
    // UniqueConnection keeps repeated calls from connecting the slot more than once.
    connect(agreement, &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged, this,
            &AccountUrlHelper::OnAgreementChanged, Qt::UniqueConnection);
    return true;
}

void AccountUrlHelper::OnAgreementChanged()
{
    // The signal also fires when the agreement is read back or withdrawn, so a replay needs both a
    // waiting link and a present agreement.
    if (m_linkAwaitingAgreement.isEmpty() || !AgreePrivacyPolicyHelper::HasInstance()
        || !AgreePrivacyPolicyHelper::GetInstance()->HasAgreePrivacyPolicy())
        return;
    // From the event loop: the agreement module is still announcing its answer.
    QTimer::singleShot(0, this, [this]() {
        // Checked again because DropLinkAwaitingAgreement or an earlier queued call may have taken
        // the link in the meantime.
        if (m_linkAwaitingAgreement.isEmpty())
            return;
        const QUrl url = m_linkAwaitingAgreement;
        // Cleared before the replay so a second signal cannot replay it again; if the agreement
        // was withdrawn in between, HandleJoinMeetingUrl keeps the link again.
        m_linkAwaitingAgreement.clear();
        ZV_LOG(8, kTag, "The privacy policy is agreed: the kept joinmeeting link goes on.");
        HandleJoinMeetingUrl(url);
    });
}

void AccountUrlHelper::DropLinkAwaitingAgreement()
{
    if (m_linkAwaitingAgreement.isEmpty())
        return;
    const QUrl url = m_linkAwaitingAgreement;
    m_linkAwaitingAgreement.clear();
    ZV_LOG(8, kTag, "joinmeeting link dropped: the privacy policy was not agreed.");
    DiscardNonce(QUrlQuery(url).queryItemValue(QStringLiteral("nonceId"), QUrl::FullyDecoded), url);
}

void AccountUrlHelper::DiscardNonce(const QString& nonceId, const QUrl& url)
{
    // A nonce of a server the client does not use is not sent anywhere: it is not ours to spend.
    const QString server = NonceLinkServer(url);
    // An empty server means the link names none and the nonce belongs to the client's own server,
    // so it is spent; a nonce of an untrusted server is left alone.
    if (nonceId.isEmpty() || (!server.isEmpty() && !IsTrustedServer(server)))
        return;
    const std::string nonce = nonceId.toStdString();
    StartSdkCall(this, &AccountUrlHelper::OnDiscardNonceFinished,
                 [nonce](auto done) { vorn::grand_account::DiscardNonceId(nonce, done); });
}

void AccountUrlHelper::OnDiscardNonceFinished(int32_t nCode, std::string message)
{
    if (nCode != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "DiscardNonceId failed[{} {}]!", nCode, message);
        return;
    }
    ZV_LOG(8, kTag, "The nonce of an unused joinmeeting link is spent.");
}

bool AccountUrlHelper::RefuseNonceDuringLogin()
{
    // A nonce, scan or sign-on login runs at state None; its server must not change under it.
    if (!AccountLoginHelper::GetInstance()->IsLoginRunning())
        return false;
    ZV_LOG(4, kTag, "Ignore joinmeeting link with nonce: a login is running.");
    //: Toast when a sign-in link with a one-time nonce arrives while another sign-in runs; the nonce is used up.
    ShowToastTip(zvTranslateMgr::Tr(ZV_TRKEY("account", "A sign-in is in progress, the link was not used and no longer works")));
    return true;
}

void AccountUrlHelper::SsologinLogin(const QUrl& url)
{
    if (zv_router::meeting::IsInMeeting().value) {
        ZV_LOG(8, kTag, "Ignore ssologin because of in meeting");
        return;
    }
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // A sign-on return is taken only at state None with no login running; otherwise the link is
    // ignored and nothing is spent.
    if (!engine->IsNone() || engine->IsLoginRunning()) {
        ZV_LOG(8, kTag, "Ignore ssologin because of not in login none");
        return;
    }
    const SchemeLink::SsoReturn sso = SchemeLink::ReadSsoReturn(url);
    // A link without sign-on items has nothing to send, so it returns before its server is even
    // checked.
    if (sso.items.isEmpty()) {
        ZV_LOG(4, kTag, "Ignore ssologin: the link carries no sign-on result.");
        return;
    }
    const QString server = SsoLinkServer(url);
    if (!AcceptLinkServer(server, "ssologin"))
        return;
    if (!server.isEmpty())
        engine->SetDispatcherHost(server);

    std::vector<vorn::grand_account::Node> nodes;
    nodes.reserve(static_cast<size_t>(sso.items.size()));
    for (const auto& item : sso.items)
        nodes.push_back({item.first.toStdString(), item.second.toStdString()});
    ZV_LOG(8, kTag, "{}", sso.logText);

    engine->QuerySsoAuthInfo(nodes, sso.domain);
}

void AccountUrlHelper::JoinPendingMeeting()
{
    // The link is cleared before joining, so a second call does nothing; the password is passed on
    // but only the number is logged.
    if (m_pendingJoinUrl.isEmpty())
        return;
    const QUrlQuery query(m_pendingJoinUrl);
    const QString number = query.queryItemValue(QStringLiteral("number"), QUrl::FullyDecoded);
    const QString password = query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
    m_pendingJoinUrl.clear();
    ZV_LOG(8, kTag, "JoinPendingMeeting:number[{}].", number);
    zv_router::meeting::JoinMeeting2(number, password);
}

void AccountUrlHelper::ClearPendingUrl()
{
    m_pendingJoinUrl.clear();
}

QString AccountUrlHelper::NonceLinkServer(const QUrl& url)
{
    return SchemeLink::NonceLinkServer(url);
}

QString AccountUrlHelper::SsoLinkServer(const QUrl& url)
{
    return SchemeLink::SsoLinkServer(url);
}

bool AccountUrlHelper::AcceptLinkServer(const QString& server, const char* action) const
{
    // An empty server, meaning the link names none, is accepted without a toast.
    if (server.isEmpty() || IsTrustedServer(server))
        return true;
    const QString host = SchemeLink::ServerUrl(server, ServiceScheme()).host(QUrl::FullyDecoded);
    ZV_LOG(4, kTag, "Ignore {} because the link's server [{}] is not trusted.", action,
           host.isEmpty() ? QStringLiteral("<unreadable>") : host);
    _ShowTipInfo tip;
    tip.nTipCode = 0;
    tip.bShow = true;
    tip.nDurationMs = 0;
    tip.nTipType = 2;
    //: Toast when a sign-in or join link names a server that is not one of the configured servers.
    tip.strText = zvTranslateMgr::Tr(ZV_TRKEY("account", "Link from an untrusted server ignored"));
    ShowToastTip(tip);
    return false;
}

QStringList AccountUrlHelper::TrustedServers() const
{
    // Rebuilt on each call, so a dispatcher host just set for a login counts at once.
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    PublicEnv* env = PublicEnv::Instance();
    QStringList servers{engine->GetLoginDispatcherHost(),
                        engine->GetDispatcherHost(),
                        mod_CloudHost(),
                        mod_ZMSHost(),
                        env->GetString(QStringLiteral("account.production_address")),
                        env->GetString(QStringLiteral("account.pre_production_address"))};
    servers << SchemeLink::TrustedHostList(env->GetValue(QStringLiteral("account.trusted_link_hosts")));
    return servers;
}

bool AccountUrlHelper::IsTrustedServer(const QString& server) const
{
    return SchemeLink::IsTrustedServer(server, TrustedServers(), ServiceScheme());
}

QString AccountUrlHelper::MaskedUrlText(const QUrl& url, const QStringList& clearKeys)
{
    return SchemeLink::MaskedUrlText(url, clearKeys);
}
