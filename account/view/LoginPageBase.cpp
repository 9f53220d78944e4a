#include "view/LoginPageBase.h"

#include "login/AccountLoginHelper.h"

LoginPageBase::LoginPageBase(QWidget* parent) : QFrame(parent)
{
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalDispatcherHostChanged, this, &LoginPageBase::SlotOnDispatcherHostChanged);
    connect(pLogin, &AccountLoginHelper::SignalLoadHistorysDone, this, &LoginPageBase::SlotRefreshHistoryRecord);
}

void LoginPageBase::OnPageActivated() {}

void LoginPageBase::OnPageDeactivated() {}

void LoginPageBase::SlotOnDispatcherHostChanged() {}

void LoginPageBase::SlotRefreshHistoryRecord() {}
