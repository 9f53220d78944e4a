#pragma once

// Saved-account records as the SDK stores them, and loading them through the engine's start-up path.

#include "login/AccountLoginHelper.h"
#include "vorn/ScriptedBackend.h"
#include "vorn/grand_account.h"

#include <cstdint>
#include <vector>

namespace testsupport {

vorn::grand_account::AccountHistoryParam CommonRecord(const char* user, const char* host, int64_t time,
                                                      int32_t accountType = 0);
vorn::grand_account::ThirdPartyAccountHistoryParam ThirdPartyRecord(const char* user, const char* host,
                                                                    int64_t time);

// Scripts the SDK's history answers, starts the engine's history load and waits for its decision.
void LoadHistory(vorn::ScriptedBackend& sdk, const std::vector<vorn::grand_account::AccountHistoryParam>& common,
                 const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& thirdParty,
                 bool bAutoLogin = false, int32_t lastLoginType = 0);

} // namespace testsupport
