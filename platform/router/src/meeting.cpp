#include "zv_router/meeting.h"

#include "MeetingWindow.h"
#include "PreMeetingDialog.h"
#include "StandInAnswer.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace zv_router {
namespace meeting {

namespace {
const QString kService = QStringLiteral("meeting");

// The client shows the meeting plugin's windows in small form; tests (visible switch off) and handlers
// keep them away.
bool ShowsWindows(const char* function)
{
    // Both conditions must hold: with the visible switch off no window opens, and a handler
    // registered under "meeting.<function>", e.g. "meeting.JoinMeeting2", also keeps the window
    // shut.
    StandIns& standIns = StandIns::Instance();
    return standIns.IsVisible() && !standIns.HasHandler(kService + QLatin1Char('.') + QLatin1String(function));
}

PreMeetingDialog* OpenDialogToFill()
{
    // Null when no join dialog is open, which is logged at level 4; the fill calls then only send
    // their notice.
    PreMeetingDialog* dialog = PreMeetingDialog::Current();
    if (!dialog)
        ZV_LOG(4, "meeting", "No join dialog is open to fill.");
    return dialog;
}
} // namespace

// Created on the first call of getNotifier and destroyed at process exit.
Q_GLOBAL_STATIC(MeetingNotifier, s_notifier)

MeetingNotifier* getNotifier()
{
    return s_notifier();
}

Result<bool> IsInMeeting()
{
    return detail::AnswerWithCode<bool>(kService, QStringLiteral("IsInMeeting"));
}

Result<bool> CheckIsInMultiTalk()
{
    return detail::AnswerWithCode<bool>(kService, QStringLiteral("CheckIsInMultiTalk"));
}

Result<int32_t> GetMeetingState()
{
    return detail::AnswerWithCode<int32_t>(kService, QStringLiteral("GetMeetingState"));
}

void showPreMeetingDialog(PreMeetingPageType type)
{
    // The sentence is built for every type but only sent when no window opens. A type other than
    // join or screen sharing names its number, e.g. a type of 5 gives "dialog of page 5".
    QString text;
    switch (type) {
    case PreMeetingPageJoin:
        text = QCoreApplication::translate("zv_router", "The meeting plugin would open its join dialog.");
        break;
    case PreMeetingPageShareScreen:
        text = QCoreApplication::translate("zv_router", "The meeting plugin would open its screen-sharing dialog.");
        break;
    default:
        text = QCoreApplication::translate("zv_router", "The meeting plugin would open its dialog of page %1.")
                   .arg(static_cast<int>(type));
        break;
    }
    // Only the join and screen-sharing pages have a dialog here, so any other page falls through
    // to the textual notice even when windows could be shown.
    if (ShowsWindows("showPreMeetingDialog")
        && (type == PreMeetingPageJoin || type == PreMeetingPageShareScreen)) {
        detail::Notify(kService, QStringLiteral("showPreMeetingDialog"), {static_cast<int>(type)});
        PreMeetingDialog::Open(type);
        return;
    }
    detail::Notify(kService, QStringLiteral("showPreMeetingDialog"), {static_cast<int>(type)}, text);
}

void refreshPreMeetingDialog(const QUrl& url)
{
    // The link is not shown: it may carry a meeting password or a nonce.
    if (ShowsWindows("refreshPreMeetingDialog")) {
        detail::Notify(kService, QStringLiteral("refreshPreMeetingDialog"), {url});
        if (PreMeetingDialog* dialog = OpenDialogToFill()) {
            const QUrlQuery query(url);
            // A missing query item comes back as an empty string, so a link with only "number=123"
            // fills 123 and an empty password.
            dialog->Fill(query.queryItemValue(QStringLiteral("number")), query.queryItemValue(QStringLiteral("password")));
        }
        return;
    }
    detail::Notify(kService, QStringLiteral("refreshPreMeetingDialog"), {url},
                   QCoreApplication::translate("zv_router", "The join dialog would be filled from the meeting link."));
}

void refreshPreMeetingDialog2(const QString& number)
{
    if (ShowsWindows("refreshPreMeetingDialog2")) {
        detail::Notify(kService, QStringLiteral("refreshPreMeetingDialog2"), {number});
        if (PreMeetingDialog* dialog = OpenDialogToFill())
            dialog->Fill(number, QString());
        return;
    }
    detail::Notify(kService, QStringLiteral("refreshPreMeetingDialog2"), {number},
                   QCoreApplication::translate("zv_router", "The join dialog would be filled with the number %1.")
                       .arg(number));
}

void JoinMeeting2(const QString& number, const QString& password)
{
    if (ShowsWindows("JoinMeeting2")) {
        detail::Notify(kService, QStringLiteral("JoinMeeting2"), {number, password});
        // The password goes only into the notice; the window is opened from the number alone.
        MeetingWindow::Open(number, false);
        return;
    }
    detail::Notify(kService, QStringLiteral("JoinMeeting2"), {number, password},
                   QCoreApplication::translate("zv_router", "The meeting plugin would join meeting %1 now.")
                       .arg(number));
}

} // namespace meeting
} // namespace zv_router
