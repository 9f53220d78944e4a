/*
 * Default behaviour for the login-way pages. The constructor connects the login engine's
 * dispatcher-host and history-loaded signals to virtual slots that do nothing here, so a page
 * overrides only what it reacts to.
 */
#include "view/LoginPageBase.h"

#include "login/AccountLoginHelper.h"
#include "view/LoginPageParts.h"

#include "ui_base/widget/UICommon.h"

LoginPageBase::LoginPageBase(QWidget* parent) : QFrame(parent)
{
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalDispatcherHostChanged, this, &LoginPageBase::SlotOnDispatcherHostChanged);
    connect(pLogin, &AccountLoginHelper::SignalLoadHistorysDone, this, &LoginPageBase::SlotRefreshHistoryRecord);
}

void LoginPageBase::setVisible(bool visible)
{
    // Hiding always passes through; only showing waits for the parent.
    if (visible && UICommon_ShowsWithParent(this))
        return;
    QFrame::setVisible(visible);
}

bool LoginPageBase::HasUserInput() const
{
    // By default a page reports no input, so a history reload never keeps it in front for that
    // reason.
    return false;
}

void LoginPageBase::OnPageActivated() {}

void LoginPageBase::OnPageDeactivated() {}

void LoginPageBase::FocusFirstField()
{
    LoginPageParts::FocusFirstField(this);
}

void LoginPageBase::SlotOnDispatcherHostChanged() {}

void LoginPageBase::SlotRefreshHistoryRecord() {}
