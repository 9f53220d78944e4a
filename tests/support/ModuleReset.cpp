/*
 * Tears down and rebuilds the account plugin's singleton modules around each test.
 * ResetAccountModules first drops the modal pops and toasts, then destroys the modules in the
 * exact reverse of the order CreateAccountModules creates them, then calls Settle.
 * CreateAccountModules creates every instance before wiring the window manager's reports, since
 * the connection needs the reporting peers to exist.
 */
#include "ModuleReset.h"

#include "EventLoop.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "services/OemShmHandler.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/toast/ToastTip.h"

namespace testsupport {

void ResetAccountModules()
{
    ModalPopMgr::GetInstance()->CloseEverything();
    // Only the toast currently on screen is deleted here; the window toasts are removed by the
    // next call.
    if (ToastTip* toast = ToastCenter::GetInstance()->CurrentToast())
        delete toast;
    ToastCenter::GetInstance()->DeleteWindowToasts();
    // Reverse of creation: OemShmHandler, created last, goes first, and Account, created first,
    // goes last.
    OemShmHandler::DestroyInstance();
    AccountUrlHelper::DestroyInstance();
    AccountLoginHelper::DestroyInstance();
    AccountWindowMgr::DestroyInstance();
    CountryCallingCodeHelper::DestroyInstance();
    AgreePrivacyPolicyHelper::DestroyInstance();
    CheckLoginInfoExpireHelper::DestroyInstance();
    AccountAbilityHelper::DestroyInstance();
    Account::DestroyInstance();
    // Runs after every destroy so that pending work left by the destroyed modules is handled
    // before the next test.
    Settle();
}

void CreateAccountModules()
{
    // Account comes first because the helpers below may look it up when they are created.
    Account::CreateInstance();
    AccountAbilityHelper::CreateInstance();
    CheckLoginInfoExpireHelper::CreateInstance();
    AgreePrivacyPolicyHelper::CreateInstance();
    CountryCallingCodeHelper::CreateInstance();
    AccountWindowMgr::CreateInstance();
    AccountLoginHelper::CreateInstance();
    AccountUrlHelper::CreateInstance();
    OemShmHandler::CreateInstance();
    // The engine and the services report; the window manager shows, as in the running plugin.
    AccountWindowMgr::GetInstance()->ConnectReports();
}

} // namespace testsupport
