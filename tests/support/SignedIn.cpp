/*
 * Drives the login engine into known states. StartEngine must run before LogIn or the notice
 * helpers, because they fetch the same engine instance. LogIn waits for the SDK to record the
 * call, then sends the logged-in notice itself. Each notice helper checks the state the engine
 * reaches.
 */
#include "SignedIn.h"
#include "vorn/Operations.h"

#include "EventLoop.h"

#include "services/AgreePrivacyPolicyHelper.h"
#include "vorn/GrandAccountObserverWerr.h"

#include <QtTest>

#include <string>

namespace testsupport {

void AgreePrivacy()
{
    // Feeds the privacy module a successful "agreed" answer as if it came from the SDK.
    AgreePrivacyPolicyHelper::GetInstance()->OnGetAgreePrivacyPolicyFinished(vorn::kSuccessCode, std::string(),
                                                                             true);
}

AccountLoginHelper* StartEngine()
{
    AccountLoginHelper* engine = AccountLoginHelper::CreateInstance();
    engine->InitModule();
    return engine;
}

void LogIn(vorn::ScriptedBackend& sdk, const QString& userName)
{
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // Counting before the call means that earlier logins in the same test do not satisfy the wait
    // below.
    const int before = sdk.CallCount(QString(vorn::op::grand_account::Login));
    QVERIFY(engine->Login(userName, QStringLiteral("pw"), AccountLoginHelper::PhonePassword, QString(), QString(),
                          false));
    QTRY_COMPARE(sdk.CallCount(QString(vorn::op::grand_account::Login)), before + 1);
    // The scripted SDK only records the call; the engine reaches Logged only through this notice.
    NotifyLoggedIn();
    WaitIdle();
}

void NotifyLoggedIn()
{
    emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedIn();
    QCOMPARE(AccountLoginHelper::GetInstance()->GetLoginState(), int32_t(AccountLoginHelper::Logged));
}

void NotifyLoggedOut()
{
    emit vorn::grand_account::GrandAccountObserverWerr::SingleInstance()->SignalOnLoggedOut();
    QCOMPARE(AccountLoginHelper::GetInstance()->GetLoginState(), int32_t(AccountLoginHelper::None));
}

} // namespace testsupport
