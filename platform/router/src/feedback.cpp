/*
 * Records the feedback request exactly once; when visibility is on and no handler is set, the call
 * carries no text and FeedbackDialog opens instead.
 */
#include "zv_router/feedback.h"

#include "FeedbackDialog.h"
#include "StandInAnswer.h"
#include "zv_router/StandIns.h"

#include <QCoreApplication>

namespace zv_router {
namespace feedback {

void ShowFeedbackDialog()
{
    StandIns& standIns = StandIns::Instance();
    // Either branch records one call under "feedback.ShowFeedbackDialog", so call counts see one
    // call per request.
    if (standIns.IsVisible() && !standIns.HasHandler(QStringLiteral("feedback.ShowFeedbackDialog"))) {
        detail::Notify(QStringLiteral("feedback"), QStringLiteral("ShowFeedbackDialog"));
        FeedbackDialog::Open();
        return;
    }
    detail::Notify(QStringLiteral("feedback"), QStringLiteral("ShowFeedbackDialog"), {},
                   QCoreApplication::translate("zv_router", "The feedback dialog would open here."));
}

} // namespace feedback
} // namespace zv_router
