#pragma once

#include "zv_router/AccountInterface.h"
#include "zv_router/AccountNotifier.h"
#include "zv_router/LoginParamsInfo.h"
#include "zv_router/ZvRouterGlobal.h"

#include "vorn/grand_account.h"

// The account plugin, through the interface it registers. Without a registered interface every function
// answers a logged-out default: isLogged() false, empty records, Logout() does nothing.
namespace zv_router {
namespace account {

// Registers the plugin's interface (the caller keeps ownership) and calls its ConnectSignals() once, from the
// event loop, so that the plugin load that registered it has created its modules first.
// A second interface replaces the first. Refuses null.
ZVROUTER_EXPORT bool registerInterface(AccountInterface* pInterface);
// Forgets the interface without deleting it.
ZVROUTER_EXPORT void unregisterInterface();
// Null while none is registered or after it was destroyed.
ZVROUTER_EXPORT AccountInterface* getInterface();
ZVROUTER_EXPORT AccountNotifier* getNotifier();

ZVROUTER_EXPORT bool isLogged();
// The login context: user name, dispatcher and proxy hosts, proxy port ...
ZVROUTER_EXPORT LoginParamsInfo GetUserInfo();
// The signed-in identity.
ZVROUTER_EXPORT vorn::grand_account::LoginUserInfo CurrentAccount();
ZVROUTER_EXPORT void Logout();

} // namespace account
} // namespace zv_router
