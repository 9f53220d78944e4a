/*
 * Plugin entry. It registers the translation catalog at application start-up, hands a settings
 * page to the setting logic, registers each logic module's factory with the module centre, and
 * publishes an AccountImpl to the router. OemShmHandler is registered only when SDK embedding is
 * off.
 */
#include "plugin/AccountPlugin.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "plugin/AccountImpl.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "services/OemShmHandler.h"
#include "setting/AccountSettingPlugin.h"
#include "windows/AccountWindowMgr.h"

#include "host/PublicEnv.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "zv_router/account.h"
#include "zv_router/setting.h"

#include <QCoreApplication>

// The plugin's texts are available as soon as the library is loaded, before any module shows one. The
// resource is initialised here because static initialisers of one library run in no fixed order.
static void RegisterAccountCatalog()
{
    Q_INIT_RESOURCE(account_i18n);
    zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
}

Q_COREAPP_STARTUP_FUNCTION(RegisterAccountCatalog)

QString AccountPlugin::getPluginName()
{
    return QStringLiteral("account");
}

void AccountPlugin::registerOutSide()
{
    // Reused across repeated calls, so one settings plugin exists at a time. The plugin is its Qt
    // parent.
    if (!m_pSettingPlugin)
        m_pSettingPlugin = new AccountSettingPlugin(this);
    zv_router::setting::registerIntoSettingLogic(m_pSettingPlugin);
}

void AccountPlugin::unregisterOutSide()
{
    // The registry's guarded pointer drops out on its own.
    delete m_pSettingPlugin.data();
}

void AccountPlugin::registerSelfModules()
{
    // Each factory is the module's ModuleSingleton::CreateInstance, so the instance the module
    // centre creates is the one GetInstance later returns.
    registerSelfModule(QStringLiteral("Account"), &Account::CreateInstance);
    registerSelfModule(QStringLiteral("AccountAbilityHelper"), &AccountAbilityHelper::CreateInstance);
    registerSelfModule(QStringLiteral("CheckLoginInfoExpireHelper"), &CheckLoginInfoExpireHelper::CreateInstance);
    registerSelfModule(QStringLiteral("AgreePrivacyPolicyHelper"), &AgreePrivacyPolicyHelper::CreateInstance);
    registerSelfModule(QStringLiteral("CountryCallingCodeHelper"), &CountryCallingCodeHelper::CreateInstance);
    registerSelfModule(QStringLiteral("AccountWindowMgr"), &AccountWindowMgr::CreateInstance);
    registerSelfModule(QStringLiteral("AccountLoginHelper"), &AccountLoginHelper::CreateInstance);
    registerSelfModule(QStringLiteral("AccountUrlHelper"), &AccountUrlHelper::CreateInstance);
    // general.enable_sdk_imbed reads as false when absent, so by default the handler is
    // registered.
    if (!PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_sdk_imbed"), false))
        registerSelfModule(QStringLiteral("OemShmHandler"), &OemShmHandler::CreateInstance);
}

void AccountPlugin::registerSelfInterface()
{
    // Drops the interface from an earlier call. The QPointer is null when nothing exists or it was
    // already deleted, and deleting null does nothing.
    delete m_pImpl;
    m_pImpl = new AccountImpl(this);
    zv_router::account::registerInterface(m_pImpl);
}

void AccountPlugin::unregisterSelfInterface()
{
    // Unregistered before deletion so the router is not left pointing at a freed object. The
    // QPointer becomes null once the object is deleted.
    zv_router::account::unregisterInterface();
    delete m_pImpl;
}
