#pragma once

#include "zv_router/ContactNodeInfo.h"
#include "zv_router/ContactNotifier.h"
#include "zv_router/ZvRouterGlobal.h"

#include <QString>

#include <cstdint>

// The contact plugin.
namespace zv_router {
namespace contact {

ZVROUTER_EXPORT ContactNotifier* getNotifier();

// Fills `node` and answers true when the node is in the contact cache; leaves it untouched otherwise.
ZVROUTER_EXPORT bool QueryNodeInfoById(const QString& id, ContactNodeInfo& node);
// Opens the contacts on that node.
ZVROUTER_EXPORT void JumpContactNodeById(const QString& id, int32_t contactType);

} // namespace contact
} // namespace zv_router
