#pragma once

#include "host/SettingItemWidgetBase.h"

#include <QList>

#include <memory>

class QPushButton;
class zvLabel;

namespace vorn {
class LocalAccountService;
}

// The settings window's developer page: controls of the built-in account service that play what a real
// server would do (a forced logout, a changed privacy policy, a failed relogin, changed user information,
// a nonce join link). Offered only when "host.developer_tools" is set in the configuration.
class DeveloperSettingPage : public SettingItemWidgetBase
{
    Q_OBJECT
public:
    static constexpr const char* kConfigKey = "host.developer_tools";
    static bool IsEnabled();

    // The page does not own the service.
    DeveloperSettingPage(std::weak_ptr<vorn::LocalAccountService> service, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    void KickOffline(vorn::LocalAccountService& service);
    void MakeNonceLink(vorn::LocalAccountService& service);

    std::weak_ptr<vorn::LocalAccountService> m_service;
    zvLabel* m_pTitle = nullptr;
    zvLabel* m_pHint = nullptr;
    QList<QPushButton*> m_buttons;
};
