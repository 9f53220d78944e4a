/*
 * The get-SMS-code button and its countdown. A click while online takes a new number from the
 * shared counter s_nLatestRequest and emits SignalClickAfterCheckNetwork. The login helper's send
 * results reach every button, but only the holder of the latest number acts on them. On success, a
 * one-second timer counts down while the button is disabled, and the button returns to ready when
 * the countdown hits zero, on failure, or on Reset.
 */
#include "view/LoginVerifyCodeBtn.h"

#include "login/AccountLoginHelper.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/network/CNetWorkValidSync.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"

#include <QTimer>

quint64 LoginVerifyCodeBtn::s_nLatestRequest = 0;

LoginVerifyCodeBtn::LoginVerifyCodeBtn(QWidget* parent)
    : zvPushButton(parent, QStringLiteral("LoginVerifyCodeBtn")), m_pTickTimer(new QTimer(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    //: Button beside the mobile number that sends a verification code by SMS.
    setText(ZV_TRKEY("account", "Get SMS Code"));
    m_pTickTimer->setInterval(1000);

    connect(this, &QPushButton::clicked, this, &LoginVerifyCodeBtn::OnClicked);
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalSendVerifyCodeSuccessed, this,
            &LoginVerifyCodeBtn::OnSendVerifyCodeSuccessed);
    connect(pLogin, &AccountLoginHelper::SignalSendVerifyCodeFailed, this,
            &LoginVerifyCodeBtn::OnSendVerifyCodeFailed);
    connect(m_pTickTimer, &QTimer::timeout, this, &LoginVerifyCodeBtn::OnTick);
}

bool LoginVerifyCodeBtn::IsCounting() const
{
    return m_pTickTimer->isActive();
}

void LoginVerifyCodeBtn::Reset()
{
    m_nSecondsLeft = kCountdownSeconds;
    ShowReady();
}

void LoginVerifyCodeBtn::OnClicked()
{
    // Offline clicks show a toast and take no request number, so they do not take over the
    // helper's answers from another button.
    if (!CNetWorkValidSync::getInstance()->getOnline()) {
        ZV_LOG(4, "LoginVerifyCodeBtn", "Get SMS code refused, network offline.");
        _ShowTipInfo tip;
        tip.strText = zvTranslateMgr::Tr(
            ZV_TRKEY("ui_base", "Unable to connect to the server, check the server configuration or try again later"));
        ShowToastTip(tip);
        return;
    }
    // The pre-increment makes the first number 1, which leaves 0 to mean "never asked".
    m_nRequest = ++s_nLatestRequest;
    emit SignalClickAfterCheckNetwork();
}

bool LoginVerifyCodeBtn::IsLatestAsker() const
{
    return m_nRequest != 0 && m_nRequest == s_nLatestRequest;
}

void LoginVerifyCodeBtn::OnSendVerifyCodeSuccessed()
{
    if (!IsLatestAsker())
        return;
    m_nSecondsLeft = kCountdownSeconds;
    setEnabled(false);
    ShowResendText();
    // Example: the text shows "Resend 59s", then ticks show 58 down to 1. The 59th tick brings
    // back "Get SMS Code".
    m_pTickTimer->start(1000);
}

void LoginVerifyCodeBtn::OnSendVerifyCodeFailed(int nCode)
{
    if (!IsLatestAsker())
        return;
    ZV_LOG(8, "LoginVerifyCodeBtn", "Send verify code failed[{}], countdown ended.", nCode);
    ShowReady();
}

void LoginVerifyCodeBtn::OnTick()
{
    --m_nSecondsLeft;
    if (m_nSecondsLeft >= 1) {
        setEnabled(false);
        ShowResendText();
        return;
    }
    ShowReady();
}

void LoginVerifyCodeBtn::ShowResendText()
{
    setText(zvTranslateMgr::Tr(ZV_TRKEY("ui_base", "Resend")) + QStringLiteral(" %1s").arg(m_nSecondsLeft));
}

void LoginVerifyCodeBtn::ShowReady()
{
    // Stopping the timer here makes IsCounting false again.
    m_pTickTimer->stop();
    setText(ZV_TRKEY("account", "Get SMS Code"));
    setEnabled(true);
}
