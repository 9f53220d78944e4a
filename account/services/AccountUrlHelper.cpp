#include "services/AccountUrlHelper.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogMask.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ShowTipInfo.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/grand_account.h"
#include "zv_router/meeting.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <string>
#include <vector>

namespace {

using ui_base::log::Masked;

constexpr char kTag[] = "AccountUrlHelper";
// The nonce line keeps the tag the log readers already search for.
constexpr char kNonceTag[] = "AccAccountUrlHelperount";

const QLatin1String kActionSsoLogin("ssologin");
const QLatin1String kActionJoinMeeting("joinmeeting");
const QLatin1String kActionMeetingNow("meetingnow");

bool SameWord(const QString& a, const QLatin1String& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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

void AccountUrlHelper::InitModule()
{
    ZV_LOG(8, kTag, "AccountUrlHelper::InitModule");
}

void AccountUrlHelper::UninitModule()
{
    ZV_LOG(8, kTag, "AccountUrlHelper::UninitModule");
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
    ZV_LOG(8, kTag, "HandleSchemeUrl:action[{}], url[{}].", action,
           MaskedUrlText(url, {QStringLiteral("number"), QStringLiteral("domain"), QStringLiteral("account")}));

    if (SameWord(action, kActionSsoLogin)) {
        SsologinLogin(url);
    } else if (SameWord(action, kActionJoinMeeting)) {
        HandleJoinMeetingUrl(url);
    } else if (SameWord(action, kActionMeetingNow)) {
        // The host starts the meeting from the stored link once a user is logged in.
        if (!AccountLoginHelper::GetInstance()->IsLogged())
            PublicEnv::Instance()->SetValue(QStringLiteral("general.scheme_uri"), url.toString());
    }
}

void AccountUrlHelper::HandleJoinMeetingUrl(const QUrl& url)
{
    if (!Account::GetInstance()->CheckJoinMeetingAllowed())
        return;
    const QString nonceId = QUrlQuery(url).queryItemValue(QStringLiteral("nonceId"), QUrl::FullyDecoded);
    if (!nonceId.isEmpty()) {
        // Checked before anything changes, so a dropped link leaves the start-up auto-login alone.
        if (!AcceptLinkServer(NonceLinkServer(url), "joinmeeting"))
            return;
        AccountLoginHelper::GetInstance()->SetLoginByUser();
        CheckNonceIdUrl(nonceId, url);
        return;
    }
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
    const QString server = NonceLinkServer(url);
    if (!AcceptLinkServer(server, "joinmeeting"))
        return;

    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // The nonce is only valid on the server that issued the link.
    if (!server.isEmpty())
        engine->SetDispatcherHost(server);
    m_pendingJoinUrl = url;
    AccountWindowMgr::GetInstance()->ShowLoginProgress(QStringLiteral("AccountUrlHelper::CheckNonceIdUrl"));
    engine->LoginByNonceId(nonceId);
}

void AccountUrlHelper::SsologinLogin(const QUrl& url)
{
    if (zv_router::meeting::IsInMeeting().value) {
        ZV_LOG(8, kTag, "Ignore ssologin because of in meeting");
        return;
    }
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    if (!engine->IsNone()) {
        ZV_LOG(8, kTag, "Ignore ssologin because of not in login none");
        return;
    }
    const QUrlQuery query(url);
    const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    if (items.isEmpty()) {
        ZV_LOG(4, kTag, "Ignore ssologin: the link carries no sign-on result.");
        return;
    }
    const QString server = SsoLinkServer(url);
    if (!AcceptLinkServer(server, "ssologin"))
        return;
    if (!server.isEmpty())
        engine->SetDispatcherHost(server);

    std::vector<vorn::grand_account::Node> nodes;
    nodes.reserve(static_cast<size_t>(items.size()));
    QString params = QStringLiteral("[LoginWidget::SSOLogin][params] ");
    for (const auto& item : items) {
        nodes.push_back({item.first.toUtf8().toStdString(), item.second.toUtf8().toStdString()});
        const bool bClear = SsoClearKeys().contains(item.first, Qt::CaseInsensitive);
        params += item.first + QLatin1Char(':') + (bClear ? item.second : Masked(item.second))
            + QLatin1String(".  ");
    }
    ZV_LOG(8, kTag, "{}", params);

    AccountWindowMgr::GetInstance()->ShowLoginProgress(QStringLiteral("AccountUrlHelper::SsologinLogin"));
    engine->QuerySsoAuthInfo(nodes, query.queryItemValue(QStringLiteral("domain"), QUrl::FullyDecoded));
}

void AccountUrlHelper::JoinPendingMeeting()
{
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
    const QStringList parts = url.toString().split(QLatin1String("://"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 2)
        return QString();
    QString authority = parts.at(1).section(QLatin1Char('/'), 0, 0);
    // The short form "<scheme>://joinmeeting?..." has no path: its query must not pass for a server.
    const int end = authority.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0)
        authority.truncate(end);
    if (SameWord(authority, kActionJoinMeeting))
        return QString();
    return authority;
}

QString AccountUrlHelper::SsoLinkServer(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyDecoded);
    return SameWord(host, kActionSsoLogin) ? QString() : host;
}

bool AccountUrlHelper::AcceptLinkServer(const QString& server, const char* action) const
{
    if (server.isEmpty() || IsTrustedServer(server))
        return true;
    const QString host = AccountLoginHelper::ToDispatcherUrl(server).host(QUrl::FullyDecoded);
    ZV_LOG(4, kTag, "Ignore {} because the link's server [{}] is not trusted.", action,
           host.isEmpty() ? QStringLiteral("<unreadable>") : host);
    _ShowTipInfo tip;
    tip.nTipCode = 0;
    tip.bShow = true;
    tip.nDurationMs = 0;
    tip.nTipType = 2;
    tip.strText = zvTranslateMgr::Tr(QStringLiteral("account.Link from an untrusted server ignored"));
    ShowToastTip(tip);
    return false;
}

QStringList AccountUrlHelper::TrustedServers() const
{
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    PublicEnv* env = PublicEnv::Instance();
    QStringList servers{engine->GetLoginDispatcherHost(),
                        engine->GetDispatcherHost(),
                        mod_CloudHost(),
                        mod_ZMSHost(),
                        env->GetString(QStringLiteral("account.production_address")),
                        env->GetString(QStringLiteral("account.pre_production_address"))};
    // Our own list: a comma-separated text, or a list where the configuration file holds an array.
    const QVariant extra = env->GetValue(QStringLiteral("account.trusted_link_hosts"));
    if (extra.type() == QVariant::List || extra.type() == QVariant::StringList) {
        for (const QVariant& item : extra.toList())
            servers << item.toString();
    } else {
        servers << extra.toString().split(QLatin1Char(','));
    }
    return servers;
}

bool AccountUrlHelper::IsTrustedServer(const QString& server) const
{
    const QUrl candidate = AccountLoginHelper::ToDispatcherUrl(server.trimmed());
    // A link naming credentials along with its server is not one the client issued.
    if (!candidate.isValid() || candidate.host().isEmpty() || !candidate.userInfo().isEmpty())
        return false;
    for (const QString& entry : TrustedServers()) {
        if (entry.trimmed().isEmpty())
            continue;
        const QUrl trusted = AccountLoginHelper::ToDispatcherUrl(entry.trimmed());
        if (trusted.host().isEmpty() || candidate.host().compare(trusted.host(), Qt::CaseInsensitive) != 0)
            continue;
        // A link without a port goes to the scheme's port; one with a port must name the trusted one.
        if (candidate.port() == -1 || candidate.port() == trusted.port(DefaultPortOf(trusted.scheme())))
            return true;
    }
    return false;
}

QString AccountUrlHelper::MaskedUrlText(const QUrl& url, const QStringList& clearKeys)
{
    if (url.isEmpty())
        return QString();
    QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (url.hasQuery()) {
        const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QStringList parts;
        for (const auto& item : items) {
            const bool bClear = clearKeys.contains(item.first, Qt::CaseInsensitive);
            parts << item.first + QLatin1Char('=') + (bClear ? item.second : Masked(item.second));
        }
        text += QLatin1Char('?') + (parts.isEmpty() ? QStringLiteral("******") : parts.join(QLatin1Char('&')));
    }
    if (url.hasFragment())
        text += QStringLiteral("#******");
    return text;
}
