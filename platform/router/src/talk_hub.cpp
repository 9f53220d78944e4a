#include "zv_router/talk_hub.h"

#include "StandInAnswer.h"

namespace zv_router {
namespace talk_hub {

Result<bool> IsInTalking()
{
    return detail::AnswerWithCode<bool>(QStringLiteral("talk_hub"), QStringLiteral("IsInTalking"));
}

} // namespace talk_hub
} // namespace zv_router
