#pragma once

// Integer settings kept by the SDK's profile store.

#include "vorn/Response.h"
#include "vorn/VornSdkGlobal.h"

#include <cstdint>
#include <string>

namespace vorn {
namespace profile {

// immediate "profile::GetIntProfile"(std::string key) -> int32_t
VORNSDK_EXPORT Response<int32_t> GetIntProfile(const std::string& key);

} // namespace profile
} // namespace vorn
