/*
 * Forwards an integer profile lookup for a key to the SDK operation through detail::Now.
 */
#include "vorn/profile.h"
#include "vorn/Operations.h"

#include "ApiCall.h"

namespace vorn {
namespace profile {

Response<int32_t> GetIntProfile(const std::string& key)
{
    return detail::Now<int32_t>(vorn::op::profile::GetIntProfile, detail::Pack(key));
}

} // namespace profile
} // namespace vorn
