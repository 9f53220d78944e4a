#pragma once

#include "host/PluginBase.h"

#include <QObject>
#include <QPointer>

class AccountImpl;
class AccountSettingPlugin;

// The object the host loads. Its constructor does nothing: the host drives the life cycle through the
// PluginBase operations.
class AccountPlugin : public QObject, public PluginBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "corvane.plugin/1.0")
    Q_INTERFACES(PluginBase)

public:
    AccountPlugin() = default;
    ~AccountPlugin() override = default;

    QString getPluginName() override;
    void registerOutSide() override;
    void initSelfBusiness() override {}
    void registerSelfModules() override;
    void uninitSelfBusiness() override {}
    void unregisterOutSide() override;
    void registerSelfInterface() override;
    void unregisterSelfInterface() override;

private:
    // The settings registry only watches it; the plugin owns it (as a child, should the host skip
    // unregisterOutSide).
    QPointer<AccountSettingPlugin> m_pSettingPlugin;
    // The router only points at the interface; the plugin owns it, so an unload frees it.
    QPointer<AccountImpl> m_pImpl;
};
