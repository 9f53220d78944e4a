#include "view/AutoLoginCheckBox.h"

#include "login/AccountLoginHelper.h"
#include "ui_base/translate/TrKey.h"

AutoLoginCheckBox::AutoLoginCheckBox(QWidget* parent) : zvCheckBox(parent, QStringLiteral("AutoLoginCheckBox"))
{
    // Reachable with Tab; a click leaves the focus in the form.
    setFocusPolicy(Qt::TabFocus);
    //: Check box under the login form: sign in automatically at the next start.
    setText(ZV_TRKEY("account", "Stay Signed In"));
    connect(this, &QCheckBox::clicked, this, &AutoLoginCheckBox::SlotAutoLoginClicked);
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalAutoLoginStateChanged, this,
            &AutoLoginCheckBox::SlotOnAutoLoginStateChanged);
    SlotOnAutoLoginStateChanged();
}

void AutoLoginCheckBox::SlotAutoLoginClicked()
{
    AccountLoginHelper::GetInstance()->SetAutoLogin(isChecked());
}

void AutoLoginCheckBox::SlotOnAutoLoginStateChanged()
{
    setChecked(AccountLoginHelper::GetInstance()->IsAutoLogin());
}
