/*
 * Registers the plugin with the host's settings window under the name "account" and contributes
 * one personal information item, whose widget the host builds from the factory registered by key;
 * the item is offered only while a user is signed in.
 */
#include "setting/AccountSettingPlugin.h"

#include "setting/SettingPersonalInfomationItemWidget.h"

#include "ui_base/translate/TrKey.h"
#include "zv_router/account.h"
#include "zv_router/setting.h"

AccountSettingPlugin::AccountSettingPlugin(QObject* parent) : SettingPluginBase(parent)
{
    setPluginName(QStringLiteral("account"));
}

void AccountSettingPlugin::InitSettingItems()
{
    // A second call returns here, so the item is not added twice and the widget factory is not
    // registered again.
    if (!settingItems().isEmpty())
        return;
    SettingItemDataAndFunction item;
    item.strKey = QStringLiteral("personal_information");
    //: Entry of the settings window's side list.
    item.strName = ZV_TRKEY("common", "Personal Information");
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
