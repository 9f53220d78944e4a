#pragma once

#include "host/SettingPluginBase.h"

// The host's own contribution to the settings window: the network and appearance pages, always offered.
class HostSettingPlugin : public SettingPluginBase
{
    Q_OBJECT
public:
    explicit HostSettingPlugin(QObject* parent = nullptr);

    void InitSettingItems() override;
};
