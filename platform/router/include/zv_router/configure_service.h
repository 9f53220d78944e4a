#pragma once

#include "zv_router/ConfigureServiceNotifier.h"
#include "zv_router/Result.h"
#include "zv_router/ZvRouterGlobal.h"

#include <QString>
#include <QUrl>

// Addresses and account pages of the client's cloud service.
namespace zv_router {
namespace configure_service {

ZVROUTER_EXPORT ConfigureServiceNotifier* getNotifier();

// Web pages; the caller opens them.
ZVROUTER_EXPORT QUrl Register();
ZVROUTER_EXPORT QUrl ForgetPassword();
ZVROUTER_EXPORT QUrl PrivacyPolicy();
ZVROUTER_EXPORT QUrl UserAgreement();
ZVROUTER_EXPORT QUrl HelpCenter();
ZVROUTER_EXPORT Result<QUrl> GetHumanMachineVerifyUrl();
// Domain suffix of enterprise sign-on, beginning with the dot (".example.com").
ZVROUTER_EXPORT QString PartyLoginDomain();

// Pages the service opens itself, in the browser; each answers the address it opened.
ZVROUTER_EXPORT QUrl ModifyPassword();
ZVROUTER_EXPORT QUrl EditVmr();

// Open the host's user-name editor and the create-or-join-enterprise page.
ZVROUTER_EXPORT void ModifyUserName();
ZVROUTER_EXPORT void JoinEnterprise();

} // namespace configure_service
} // namespace zv_router
