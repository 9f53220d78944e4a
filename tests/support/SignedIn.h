#pragma once

// Bringing the login engine to its states through the scripted SDK.

#include "login/AccountLoginHelper.h"
#include "vorn/ScriptedBackend.h"

#include <QString>

namespace testsupport {

// The login guard lets a login pass once the SDK has told the privacy module about the agreement.
void AgreePrivacy();

// A fresh login engine connected to the SDK's notices.
AccountLoginHelper* StartEngine();

// A password login the SDK accepts, finished by its logged-in notice; waits until every answer arrived.
void LogIn(vorn::ScriptedBackend& sdk, const QString& userName = QStringLiteral("13800000000"));

// The SDK's logged-in and logged-out notices, as after an automatic login and a finished logout.
void NotifyLoggedIn();
void NotifyLoggedOut();

} // namespace testsupport
