/*
 * Registers the host's settings pages. Each page is a setting item plus a widget factory filed
 * with the router under the same key, so the settings window can build the page when it is opened.
 * Pages are added in a fixed order: network, appearance, the developer page when it is enabled,
 * then About.
 */
#include "HostSettingPlugin.h"

#include "AboutPanel.h"
#include "AppearanceSettingPage.h"
#include "DeveloperSettingPage.h"
#include "NetworkSettingPage.h"

#include "host/SettingItemWidgetBase.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "zv_router/setting.h"

HostSettingPlugin::HostSettingPlugin(std::weak_ptr<vorn::LocalAccountService> service, QObject* parent)
    : SettingPluginBase(parent),
      m_service(std::move(service))
{
    setPluginName(QStringLiteral("host"));
}

// The key serves as both the item key and the widget key, which is how the item finds the factory
// registered just after it.
void HostSettingPlugin::AddPage(const QString& key, const QString& nameKey, std::function<QWidget*(QWidget*)> factory)
{
    SettingItemDataAndFunction item;
    item.strKey = key;
    item.strName = nameKey;
    item.strWidgetKey = key;
    addSettingItem(item);
    zv_router::setting::registerCreateFunction(key, std::move(factory));
}

void HostSettingPlugin::InitSettingItems()
{
    // A second call leaves the list as it is, so pages are never listed twice.
    if (!settingItems().isEmpty())
        return;
    AddPage(QStringLiteral("NetworkSetting"), QStringLiteral("client.Network"),
            [](QWidget* parent) -> QWidget* { return new NetworkSettingPage(parent); });
    AddPage(QStringLiteral("AppearanceSetting"), QStringLiteral("client.Appearance"),
            [](QWidget* parent) -> QWidget* { return new AppearanceSettingPage(parent); });
    if (DeveloperSettingPage::IsEnabled()) {
        // The lambda holds its own copy of the weak pointer, so the developer page can reach the
        // service without keeping it alive.
        AddPage(
            QStringLiteral("DeveloperSetting"), QStringLiteral("client.Developer tools"),
            [service = m_service](QWidget* parent) -> QWidget* { return new DeveloperSettingPage(service, parent); });
    }
    AddPage(QStringLiteral("AboutSetting"), QStringLiteral("common.About"), [](QWidget* parent) -> QWidget* {
        auto* page = new SettingItemWidgetBase(parent, QStringLiteral("AboutSettingPage"), 0, false);
        auto* layout = new zvVBoxLayout(page);
        layout->setContentsMargins(32, 16, 32, 28);
        layout->addWidget(new AboutPanel(page));
        return page;
    });
}
