#include "view/LoginPageBase.h"

#include "login/AccountLoginHelper.h"
#include "view/LoginPageParts.h"

LoginPageBase::LoginPageBase(QWidget* parent) : QFrame(parent)
{
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalDispatcherHostChanged, this, &LoginPageBase::SlotOnDispatcherHostChanged);
    connect(pLogin, &AccountLoginHelper::SignalLoadHistorysDone, this, &LoginPageBase::SlotRefreshHistoryRecord);
}

void LoginPageBase::OnPageActivated() {}

void LoginPageBase::OnPageDeactivated() {}

void LoginPageBase::FocusFirstField()
{
    LoginPageParts::FocusFirstField(this);
}

void LoginPageBase::SlotOnDispatcherHostChanged() {}

void LoginPageBase::SlotRefreshHistoryRecord() {}
