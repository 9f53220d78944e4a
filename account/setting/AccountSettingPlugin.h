#pragma once

#include "host/SettingPluginBase.h"

// The plugin's contribution to the host's settings window: the personal information item, offered only
// to a signed-in user.
class AccountSettingPlugin : public SettingPluginBase
{
    Q_OBJECT
public:
    explicit AccountSettingPlugin(QObject* parent = nullptr);

    void InitSettingItems() override;
    bool IsSettingEnabled() override;
};
