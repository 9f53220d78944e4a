#pragma once

// A sign-in straight through the SDK API, for tests of what lies under the plugin.

#include "vorn/grand_account.h"

#include <chrono>
#include <future>
#include <memory>

namespace testsupport {

// The demo phone account's password sign-in; its answer code, or -1 when none came in time.
inline int32_t SdkPhoneLogin()
{
    using namespace vorn::grand_account;
    LoginParams params;
    params.username = "13800000000";
    params.password = "Lumen-4821";
    params.accountType = ACCOUNT_TYPE_MOBILE_PASSWORD;
    auto promise = std::make_shared<std::promise<int32_t>>();
    auto future = promise->get_future();
    Login(params, [promise](int32_t code, std::string) { promise->set_value(code); });
    return future.wait_for(std::chrono::seconds(20)) == std::future_status::ready ? future.get() : -1;
}

} // namespace testsupport
