/*
 * Both overloads record a call named "event_track.SetAttributesValue" with the key and value as
 * arguments, and give no text to show.
 */
#include "zv_router/event_track.h"

#include "StandInAnswer.h"

namespace zv_router {
namespace event_track {

void SetAttributesValue(const QString& key, int32_t value)
{
    detail::Notify(QStringLiteral("event_track"), QStringLiteral("SetAttributesValue"), {key, value});
}

void SetAttributesValue(const QString& key, const QString& value)
{
    detail::Notify(QStringLiteral("event_track"), QStringLiteral("SetAttributesValue"), {key, value});
}

} // namespace event_track
} // namespace zv_router
