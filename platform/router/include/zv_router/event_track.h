#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QString>

#include <cstdint>
#include <type_traits>

// Usage statistics of the client.
namespace zv_router {
namespace event_track {

ZVROUTER_EXPORT void SetAttributesValue(const QString& key, int32_t value);
ZVROUTER_EXPORT void SetAttributesValue(const QString& key, const QString& value);

// Attribute values are often enumerators of the SDK.
template <class E, std::enable_if_t<std::is_enum<E>::value, int> = 0>
void SetAttributesValue(const QString& key, E value)
{
    SetAttributesValue(key, static_cast<int32_t>(value));
}

} // namespace event_track
} // namespace zv_router
