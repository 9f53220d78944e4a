#pragma once

#include "host/ModuleCenter.h"

#include <QObject>
#include <QPluginLoader>
#include <QPointer>
#include <QString>

class PluginBase;

// Loads one plugin library the way the client's host does and runs its life cycle:
// registerSelfInterface, registerSelfModules, registerOutSide, beforeOtherInit, module creation and
// InitModule, initSelfBusiness; Unload runs the mirror image.
class PluginHost
{
public:
    PluginHost() = default;
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // `file` is a path or a plugin name that QPluginLoader resolves. Returns false with ErrorString() set.
    bool Load(const QString& file);
    void Unload();

    bool IsLoaded() const { return m_pPlugin != nullptr; }
    PluginBase* Plugin() const { return m_pPlugin; }
    QObject* Instance() const { return m_instance.data(); }
    const ModuleCenter& Modules() const { return m_moduleCenter; }
    QString ErrorString() const { return m_strError; }
    QString FileName() const { return m_loader.fileName(); }

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_instance;
    PluginBase* m_pPlugin = nullptr;
    ModuleCenter m_moduleCenter;
    QString m_strError;
};
