#include "zv_router/feedback.h"

#include "StandInAnswer.h"

#include <QCoreApplication>

namespace zv_router {
namespace feedback {

void ShowFeedbackDialog()
{
    detail::Notify(QStringLiteral("feedback"), QStringLiteral("ShowFeedbackDialog"), {},
                   QCoreApplication::translate("zv_router", "The feedback dialog would open here."));
}

} // namespace feedback
} // namespace zv_router
