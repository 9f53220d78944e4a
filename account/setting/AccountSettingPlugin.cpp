#include "setting/AccountSettingPlugin.h"

#include "setting/SettingPersonalInfomationItemWidget.h"

#include "zv_router/account.h"
#include "zv_router/setting.h"

AccountSettingPlugin::AccountSettingPlugin(QObject* parent) : SettingPluginBase(parent)
{
    setPluginName(QStringLiteral("account"));
}

void AccountSettingPlugin::InitSettingItems()
{
    if (!settingItems().isEmpty())
        return;
    SettingItemDataAndFunction item;
    item.strKey = QStringLiteral("personal_information");
    item.strName = QStringLiteral("PersonalInformation");
    item.strWidgetKey = QStringLiteral("SettingPersonalInfomationItemWidget");
    item.reader = doNothing;
    item.writer = setNothing;
    addSettingItem(item);
    zv_router::setting::registerCreateFunction(
        QStringLiteral("SettingPersonalInfomationItemWidget"),
        [](QWidget* parent) -> QWidget* { return new SettingPersonalInfomationItemWidget(parent); });
}

bool AccountSettingPlugin::IsSettingEnabled()
{
    return zv_router::account::isLogged();
}
