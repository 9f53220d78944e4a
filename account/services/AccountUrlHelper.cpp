#include "services/AccountUrlHelper.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "zv_router/meeting.h"

#include <QUrlQuery>

namespace {
constexpr char kTag[] = "AccountUrlHelper";
}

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
    if (action.compare(QLatin1String("ssologin"), Qt::CaseInsensitive) == 0) {
        SsologinLogin(url);
    } else if (action.compare(QLatin1String("joinmeeting"), Qt::CaseInsensitive) == 0) {
        HandleJoinMeetingUrl(url);
    } else if (action.compare(QLatin1String("meetingnow"), Qt::CaseInsensitive) == 0) {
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
        // Nonce links sign in first; that path comes with the nonce login of the engine.
        ZV_LOG(4, kTag, "Ignore joinmeeting with a nonce: nonce login is not available in this build.");
        return;
    }
    zv_router::meeting::showPreMeetingDialog(zv_router::meeting::PreMeetingPageJoin);
    zv_router::meeting::refreshPreMeetingDialog(url);
}

void AccountUrlHelper::SsologinLogin(const QUrl& url)
{
    Q_UNUSED(url)
    ZV_LOG(4, kTag, "Ignore ssologin: single sign-on is not available in this build.");
}

void AccountUrlHelper::JoinPendingMeeting()
{
    if (m_pendingJoinUrl.isEmpty())
        return;
    const QUrlQuery query(m_pendingJoinUrl);
    zv_router::meeting::JoinMeeting2(query.queryItemValue(QStringLiteral("number"), QUrl::FullyDecoded),
                                     query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded));
    m_pendingJoinUrl.clear();
}

void AccountUrlHelper::ClearPendingUrl()
{
    m_pendingJoinUrl.clear();
}
