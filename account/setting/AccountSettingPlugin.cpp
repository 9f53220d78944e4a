#include "setting/AccountSettingPlugin.h"

#include "zv_router/account.h"

AccountSettingPlugin::AccountSettingPlugin(QObject* parent) : SettingPluginBase(parent)
{
    setPluginName(QStringLiteral("account"));
}

void AccountSettingPlugin::InitSettingItems()
{
    SettingItemDataAndFunction item;
    item.strKey = QStringLiteral("personal_information");
    item.strName = QStringLiteral("PersonalInformation");
    item.strWidgetKey = QStringLiteral("SettingPersonalInfomationItemWidget");
    addSettingItem(item);
}

bool AccountSettingPlugin::IsSettingEnabled()
{
    return zv_router::account::isLogged();
}
