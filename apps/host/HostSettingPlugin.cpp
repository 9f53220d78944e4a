#include "HostSettingPlugin.h"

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
}
