/*
 * Checks "corvane:" links and hands them to the account plugin, naming the action from the path or
 * the host. Also asks the desktop whether a handler is registered for the scheme; tests can
 * replace that check through a file-wide function.
 */
#include "SchemeLinks.h"

#include "ui_base/log/LogWrapperManager.h"
#include "zv_router/AccountInterface.h"
#include "zv_router/account.h"

#include <QProcess>

namespace {

constexpr char kTag[] = "SchemeLinks";
std::function<bool()> g_handlerCheck;

} // namespace

QStringList SchemeLinks::Actions(const QUrl& url)
{
    QString action = url.path().section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    if (action.isEmpty())
        action = url.host();
    return action.isEmpty() ? QStringList() : QStringList{action};
}

bool SchemeLinks::Deliver(const QUrl& url, const QString& source)
{
    // The scheme comparison ignores case, so "CORVANE:" also passes.
    if (!url.isValid() || url.scheme().compare(QLatin1String("corvane"), Qt::CaseInsensitive) != 0) {
        ZV_LOG(4, kTag, "A link from {} is not a corvane link; dropped.", source);
        return false;
    }
    auto* account = zv_router::account::getInterface();
    if (!account) {
        ZV_LOG(4, kTag, "A link from {} arrived with no account plugin; dropped.", source);
        return false;
    }
    // Links carry tickets and nonces: only where they point is logged.
    ZV_LOG(8, kTag, "Link from {}: {}.", source, url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    account->HandleSchemeUrl(url, Actions(url));
    return true;
}

bool SchemeLinks::HandlerRegistered()
{
    if (g_handlerCheck)
        return g_handlerCheck();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/corvane")});
    // An xdg-mime that can not start or that hangs counts as no handler; after the kill, the short
    // wait lets the process be reaped.
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(500);
        return false;
    }
    // A registered handler shows up as non-empty standard output.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

void SchemeLinks::SetHandlerCheck(std::function<bool()> check)
{
    g_handlerCheck = std::move(check);
}
