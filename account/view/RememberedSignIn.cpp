#include "view/RememberedSignIn.h"

#include "login/AccountLoginHelper.h"

#include "ui_base/widget/PasswordEdit.h"

RememberedSignIn::RememberedSignIn(PasswordEdit* field, QObject* parent) : QObject(parent), m_pField(field)
{
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalHistoryChange, this, &RememberedSignIn::OnHistoryChange);
    // Nothing typed stays in the page once it has served its purpose.
    connect(pLogin, &AccountLoginHelper::SignalLoginSuccessed, this, [this]() {
        if (m_pField && !m_pField->IsPasswordSetted())
            m_pField->ClearPassword();
    });
}

bool RememberedSignIn::Take(const QString& userName, bool bSaved)
{
    if (!m_pField)
        return false;
    // The record keeps a device token, never a password: the field only shows that a sign-in is remembered.
    if (bSaved && !userName.isEmpty()) {
        m_pField->SetRememberedSignIn();
        m_strUserName = userName;
        return true;
    }
    Forget();
    return false;
}

void RememberedSignIn::Forget()
{
    m_strUserName.clear();
    if (m_pField)
        m_pField->ClearPassword();
}

bool RememberedSignIn::IsShown() const
{
    return m_pField && m_pField->IsPasswordSetted() && !m_strUserName.isEmpty();
}

void RememberedSignIn::OnHistoryChange()
{
    // The engine emptied the saved sign-in of the record it just tried: a mask for it would fail again.
    if (IsShown() && AccountLoginHelper::GetInstance()->GetUserName() == m_strUserName)
        Forget();
}
