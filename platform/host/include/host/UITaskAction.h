#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace UITaskAction {
namespace Common {

// Opens `url` in the system browser. `tag` names the caller in the log; the query is never logged
// because links may carry tickets.
void OpenUrl(const QString& tag, const QUrl& url, bool bInner = false, bool bExternal = true);

// Who opens the URLs: by default the desktop (QDesktopServices). The client puts its own in front (the
// sign-on page needs a way back when no scheme handler is registered); an empty function restores the default.
using UrlOpener = std::function<bool(const QString& tag, const QUrl& url)>;
void SetUrlOpener(UrlOpener opener);

} // namespace Common

// UI tasks queued for the GUI thread that a logout may cancel.
void PostTask(std::function<void()> task);
void ClearTask(bool bClearRunning, bool bNotify);
int PendingTaskCount();

} // namespace UITaskAction

// Flat spellings the client's older call sites use.
inline void UITaskAction_Common_OpenUrl(const QString& tag, const QUrl& url, bool bInner, bool bExternal)
{
    UITaskAction::Common::OpenUrl(tag, url, bInner, bExternal);
}
inline void UITaskAction_ClearTask(bool bClearRunning, bool bNotify)
{
    UITaskAction::ClearTask(bClearRunning, bNotify);
}
