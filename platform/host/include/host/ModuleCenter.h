#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class CUILogicModuleBase;
class PluginBase;

// Creates the logic modules that plugins registered, in registration order, initialises them, and at
// shut-down uninitialises them in reverse order.
class ModuleCenter
{
public:
    struct Module
    {
        QString name;
        CUILogicModuleBase* module = nullptr;
    };

    // Creates every module registered by `plugin` (through its factories) and calls InitModule on each.
    void CreateAndInitModules(PluginBase* plugin);
    // UninitModule on every module, last created first. The modules themselves stay alive: they are
    // process-wide singletons owned by their plugin.
    void UninitModules();

    const QList<Module>& Modules() const { return m_modules; }
    QStringList ModuleNames() const;

private:
    QList<Module> m_modules;
};
