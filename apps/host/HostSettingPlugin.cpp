#include "HostSettingPlugin.h"

#include "AppearanceSettingPage.h"
#include "NetworkSettingPage.h"

#include "zv_router/setting.h"

HostSettingPlugin::HostSettingPlugin(QObject* parent) : SettingPluginBase(parent)
{
    setPluginName(QStringLiteral("host"));
}

void HostSettingPlugin::InitSettingItems()
{
    if (!settingItems().isEmpty())
        return;
    SettingItemDataAndFunction item;
    item.strKey = QStringLiteral("NetworkSetting");
    item.strName = QStringLiteral("client.Network");
    item.strWidgetKey = QStringLiteral("NetworkSetting");
    addSettingItem(item);
    zv_router::setting::registerCreateFunction(QStringLiteral("NetworkSetting"),
                                               [](QWidget* parent) -> QWidget* { return new NetworkSettingPage(parent); });
    SettingItemDataAndFunction appearance;
    appearance.strKey = QStringLiteral("AppearanceSetting");
    appearance.strName = QStringLiteral("client.Appearance");
    appearance.strWidgetKey = QStringLiteral("AppearanceSetting");
    addSettingItem(appearance);
    zv_router::setting::registerCreateFunction(QStringLiteral("AppearanceSetting"),
                                               [](QWidget* parent) -> QWidget* { return new AppearanceSettingPage(parent); });
}
