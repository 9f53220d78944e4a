/*
 * Passes both call bit rates, send then receive, to the SDK operation through detail::Now; the
 * response carries no data.
 */
#include "vorn/sip_account.h"
#include "vorn/Operations.h"

#include "ApiCall.h"

namespace vorn {
namespace sip_account {

Response<EmptyData> SetCallBitRate(int32_t sendBitRate, int32_t receiveBitRate)
{
    return detail::Now<EmptyData>(vorn::op::sip_account::SetCallBitRate, detail::Pack(sendBitRate, receiveBitRate));
}

} // namespace sip_account
} // namespace vorn
