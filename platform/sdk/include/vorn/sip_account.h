#pragma once

// Call settings of the SDK's SIP account.

#include "vorn/Response.h"
#include "vorn/VornSdkGlobal.h"

#include <cstdint>

namespace vorn {
namespace sip_account {

// immediate "sip_account::SetCallBitRate"(int32_t sendBitRate, int32_t receiveBitRate) -> EmptyData; bits per second
VORNSDK_EXPORT Response<EmptyData> SetCallBitRate(int32_t sendBitRate, int32_t receiveBitRate);

} // namespace sip_account
} // namespace vorn
