/*
 * Holds the one registered AccountInterface and forwards account queries to it, answering false,
 * empty info or nothing while none is registered. The interface is kept in a QPointer, so a
 * deleted interface reads as unregistered. The notifier is a process-wide global created on first
 * use.
 */
#include "zv_router/account.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QPointer>
#include <QTimer>

namespace zv_router {
namespace account {

namespace {
// Read and written only through this function, so every caller sees the same pointer.
QPointer<AccountInterface>& Registered()
{
    static QPointer<AccountInterface> s_interface;
    return s_interface;
}
} // namespace

Q_GLOBAL_STATIC(AccountNotifier, s_notifier)

bool registerInterface(AccountInterface* pInterface)
{
    if (!pInterface) {
        ZV_LOG(4, "account", "registerInterface refused a null interface!");
        return false;
    }
    // Registering the same interface again succeeds without scheduling a second ConnectSignals.
    if (Registered() == pInterface)
        return true;
    if (Registered())
        ZV_LOG(4, "account", "registerInterface replaces the interface registered before.");
    Registered() = pInterface;
    ZV_LOG(8, "account", "registerInterface: {}.", QString::fromLatin1(pInterface->metaObject()->className()));
    // The plugin registers its interface before its modules exist; connect once they do, after the
    // plugin load that registered it has finished.
    QTimer::singleShot(0, pInterface, [pInterface] {
        // Skips the connection if the interface was replaced or unregistered before the timer
        // fired; using the interface as the timer's context drops the call if it is deleted first.
        if (Registered() == pInterface)
            pInterface->ConnectSignals();
    });
    return true;
}

void unregisterInterface()
{
    if (Registered())
        ZV_LOG(8, "account", "unregisterInterface.");
    // Clears the registration unconditionally, even when nothing was registered.
    Registered() = nullptr;
}

AccountInterface* getInterface()
{
    return Registered().data();
}

AccountNotifier* getNotifier()
{
    return s_notifier();
}

bool isLogged()
{
    AccountInterface* pInterface = getInterface();
    // False while no interface is registered.
    return pInterface && pInterface->IsLogged();
}

LoginParamsInfo GetUserInfo()
{
    AccountInterface* pInterface = getInterface();
    // A default-built LoginParamsInfo while no interface is registered.
    return pInterface ? pInterface->GetLoginParams() : LoginParamsInfo();
}

vorn::grand_account::LoginUserInfo CurrentAccount()
{
    AccountInterface* pInterface = getInterface();
    return pInterface ? pInterface->GetLoginUserInfo() : vorn::grand_account::LoginUserInfo();
}

void Logout()
{
    AccountInterface* pInterface = getInterface();
    if (!pInterface) {
        ZV_LOG(4, "account", "Logout ignored: no account interface is registered!");
        return;
    }
    pInterface->Logout();
}

} // namespace account
} // namespace zv_router
