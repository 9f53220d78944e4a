#include "zv_router/ztms.h"

#include "StandInAnswer.h"

namespace zv_router {
namespace ztms {

namespace {
const QString kService = QStringLiteral("ztms");
} // namespace

Q_GLOBAL_STATIC(ZtmsNotifier, s_notifier)

ZtmsNotifier* getNotifier()
{
    return s_notifier();
}

Result<int32_t> GetState()
{
    return detail::AnswerWithCode<int32_t>(kService, QStringLiteral("GetState"));
}

// Unlike GetState, this and IsTextInTime return the bare value with no result code.
StaticTextMessage GetStaticTextMessageList()
{
    return detail::Answer<StaticTextMessage>(kService, QStringLiteral("GetStaticTextMessageList"));
}

bool IsTextInTime()
{
    return detail::Answer<bool>(kService, QStringLiteral("IsTextInTime"));
}

} // namespace ztms
} // namespace zv_router
