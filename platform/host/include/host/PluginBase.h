#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

#include <functional>

class CUILogicModuleBase;

// The host's plugin contract. The host creates the plugin object, then calls, in this order:
// registerSelfInterface, registerSelfModules, registerOutSide, beforeOtherInit, (modules are created and
// initialised), initSelfBusiness. Shut-down runs the mirror image.
class PluginBase
{
public:
    using ModuleFactory = std::function<CUILogicModuleBase*()>;
    struct ModuleEntry
    {
        QString name;
        ModuleFactory factory;
    };

    virtual ~PluginBase() = default;

    virtual QString getPluginName() = 0;
    virtual void beforeOtherInit() {}
    virtual void afterOtherUnInit() {}
    virtual void registerOutSide() {}
    virtual void initSelfBusiness() {}
    virtual void registerSelfModules() {}
    virtual void uninitSelfBusiness() {}
    virtual void unregisterOutSide() {}
    virtual void registerSelfInterface() {}
    virtual void unregisterSelfInterface() {}

    // Called from registerSelfModules: the module centre creates the modules in this order.
    void registerSelfModule(const QString& name, ModuleFactory factory)
    {
        m_modules.append({name, std::move(factory)});
    }
    const QList<ModuleEntry>& registeredModules() const { return m_modules; }
    void clearRegisteredModules() { m_modules.clear(); }

private:
    QList<ModuleEntry> m_modules;
};

#define CorvanePluginBase_iid "corvane.plugin/1.0"
Q_DECLARE_INTERFACE(PluginBase, CorvanePluginBase_iid)
