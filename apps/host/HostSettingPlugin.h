#pragma once

#include "host/SettingPluginBase.h"

#include <memory>

namespace vorn {
class LocalAccountService;
}

// The host's own contribution to the settings window: the network, appearance and About pages, always
// offered, and the developer page when the configuration asks for it.
class HostSettingPlugin : public SettingPluginBase
{
    Q_OBJECT
public:
    explicit HostSettingPlugin(std::weak_ptr<vorn::LocalAccountService> service, QObject* parent = nullptr);

    void InitSettingItems() override;

private:
    void AddPage(const QString& key, const QString& nameKey, std::function<QWidget*(QWidget*)> factory);

    std::weak_ptr<vorn::LocalAccountService> m_service;
};
