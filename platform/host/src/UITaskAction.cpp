#include "host/UITaskAction.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/network/OpenableUrl.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>

#include <memory>

namespace {

// Each posted task holds a generation number; ClearTask bumps it so queued tasks become no-ops.
quint64 g_generation = 0;
UITaskAction::Common::UrlOpener g_opener;
int g_pending = 0;

} // namespace

namespace UITaskAction {
namespace Common {

void OpenUrl(const QString& tag, const QUrl& url, bool bInner, bool bExternal)
{
    Q_UNUSED(bInner)
    Q_UNUSED(bExternal)
    // Checked here, in front of every opener, so that no caller hands the system a file or another
    // program's link; a refused address is not quoted.
    const QString refusal = ui_base::OpenableUrl::Refusal(url);
    if (!refusal.isEmpty()) {
        ZV_LOG(4, "UITaskAction", "OpenUrl[{}]: refused, {}.", tag, refusal);
        return;
    }
    ZV_LOG(8, "UITaskAction", "OpenUrl[{}]: {}.", tag, url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo));
    const bool opened = g_opener ? g_opener(tag, url) : QDesktopServices::openUrl(url);
    if (!opened)
        ZV_LOG(4, "UITaskAction", "OpenUrl[{}]: the system could not open the url.", tag);
}

void SetUrlOpener(UrlOpener opener)
{
    g_opener = std::move(opener);
}

} // namespace Common

void PostTask(std::function<void()> task)
{
    ++g_pending;
    const quint64 generation = g_generation;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [task = std::move(task), generation]() {
            if (generation != g_generation)
                return;
            --g_pending;
            task();
        },
        Qt::QueuedConnection);
}

void ClearTask(bool bClearRunning, bool bNotify)
{
    Q_UNUSED(bClearRunning)
    Q_UNUSED(bNotify)
    ++g_generation;
    g_pending = 0;
}

int PendingTaskCount()
{
    return g_pending;
}

} // namespace UITaskAction
