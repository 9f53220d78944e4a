/*
 * Loads a plugin library, checks that it implements PluginBase, then runs the plugin's
 * registration and init steps around module creation. Unload runs the matching steps in reverse,
 * and the destructor calls it.
 */
#include "host/PluginHost.h"

#include "host/PluginBase.h"
#include "ui_base/log/LogWrapperManager.h"

PluginHost::~PluginHost()
{
    Unload();
}

bool PluginHost::Load(const QString& file)
{
    m_loader.setFileName(file);
    QObject* instance = m_loader.instance();
    // On failure the reason stays in m_strError for the caller, and m_pPlugin is left as it was.
    if (!instance) {
        m_strError = m_loader.errorString();
        ZV_LOG(2, "PluginHost", "Can not load plugin {}: {}.", file, m_strError);
        return false;
    }
    PluginBase* plugin = qobject_cast<PluginBase*>(instance);
    if (!plugin) {
        m_strError = QStringLiteral("%1 does not implement %2").arg(file, QLatin1String(CorvanePluginBase_iid));
        ZV_LOG(2, "PluginHost", "{}.", m_strError);
        return false;
    }
    m_instance = instance;
    m_pPlugin = plugin;
    ZV_LOG(8, "PluginHost", "Loaded plugin {} from {}.", plugin->getPluginName(), m_loader.fileName());

    // Modules must be registered before CreateAndInitModules builds them, and initSelfBusiness
    // runs only after every module is initialized.
    plugin->registerSelfInterface();
    plugin->registerSelfModules();
    plugin->registerOutSide();
    plugin->beforeOtherInit();
    m_moduleCenter.CreateAndInitModules(plugin);
    plugin->initSelfBusiness();
    return true;
}

void PluginHost::Unload()
{
    // Null when nothing is loaded or Unload already ran, so a second call or the destructor does
    // nothing.
    if (!m_pPlugin)
        return;
    m_pPlugin->uninitSelfBusiness();
    m_moduleCenter.UninitModules();
    // The plugin object outlives an unload; a later Load registers its modules afresh.
    m_pPlugin->clearRegisteredModules();
    m_pPlugin->unregisterOutSide();
    m_pPlugin->unregisterSelfInterface();
    m_pPlugin->afterOtherUnInit();
    m_pPlugin = nullptr;
    // The library stays mapped: its module singletons live until the process ends.
}
