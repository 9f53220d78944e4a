/*
 * Keeps the modules a plugin registers, in creation order: each factory's product is appended,
 * then every newly added one gets InitModule. UninitModules tears all of them down newest first
 * and forgets them, and ModuleNames lists them in the same order.
 */
#include "host/ModuleCenter.h"

#include "host/CUILogicModuleBase.h"
#include "host/PluginBase.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QStringList>

void ModuleCenter::CreateAndInitModules(PluginBase* plugin)
{
    // Index where this plugin's modules start, so a later call for another plugin initializes only
    // the modules it just added.
    const int first = m_modules.size();
    // Create all first so that InitModule of one module may reach any other through its accessor.
    for (const PluginBase::ModuleEntry& entry : plugin->registeredModules()) {
        CUILogicModuleBase* module = entry.factory ? entry.factory() : nullptr;
        if (!module) {
            ZV_LOG(4, "ModuleCenter", "Factory of module {} returned nothing.", entry.name);
            continue;
        }
        m_modules.append({entry.name, module});
    }
    for (int i = first; i < m_modules.size(); ++i) {
        ZV_LOG(8, "ModuleCenter", "InitModule {}.", m_modules.at(i).name);
        m_modules.at(i).module->InitModule();
    }
}

void ModuleCenter::UninitModules()
{
    // Newest first, the reverse of creation, so modules created earlier are still initialized
    // while later ones uninitialize.
    for (int i = m_modules.size() - 1; i >= 0; --i) {
        ZV_LOG(8, "ModuleCenter", "UninitModule {}.", m_modules.at(i).name);
        m_modules.at(i).module->UninitModule();
    }
    m_modules.clear();
}

QStringList ModuleCenter::ModuleNames() const
{
    QStringList names;
    for (const Module& m : m_modules)
        names << m.name;
    return names;
}
