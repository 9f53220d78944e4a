#include "zv_router/meeting.h"

#include "StandInAnswer.h"

#include <QCoreApplication>

namespace zv_router {
namespace meeting {

namespace {
const QString kService = QStringLiteral("meeting");
} // namespace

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
    detail::Notify(kService, QStringLiteral("showPreMeetingDialog"), {static_cast<int>(type)}, text);
}

void refreshPreMeetingDialog(const QUrl& url)
{
    // The link is not shown: it may carry a meeting password or a nonce.
    detail::Notify(kService, QStringLiteral("refreshPreMeetingDialog"), {url},
                   QCoreApplication::translate("zv_router", "The join dialog would be filled from the meeting link."));
}

void refreshPreMeetingDialog2(const QString& number)
{
    detail::Notify(kService, QStringLiteral("refreshPreMeetingDialog2"), {number},
                   QCoreApplication::translate("zv_router", "The join dialog would be filled with the number %1.")
                       .arg(number));
}

void JoinMeeting2(const QString& number, const QString& password)
{
    detail::Notify(kService, QStringLiteral("JoinMeeting2"), {number, password},
                   QCoreApplication::translate("zv_router", "The meeting plugin would join meeting %1 now.")
                       .arg(number));
}

} // namespace meeting
} // namespace zv_router
