#pragma once

#include "ui_base/widget/zvPushButton.h"

class QTimer;

// The get-SMS-code button. A click goes on only while the network is online. The engine's answers name no
// asker, so only the button whose click made the latest request follows them: a code sent for the binding
// page does not start the countdown on the phone page.
class LoginVerifyCodeBtn : public zvPushButton
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 59;

    explicit LoginVerifyCodeBtn(QWidget* parent = nullptr);

    // Back to ready at once (the two-factor page leaves the countdown behind).
    void Reset();

    int SecondsLeft() const { return m_nSecondsLeft; }
    bool IsCounting() const;

signals:
    void SignalClickAfterCheckNetwork();

private slots:
    void OnClicked();
    void OnSendVerifyCodeSuccessed();
    void OnSendVerifyCodeFailed(int nCode);
    void OnTick();

private:
    void ShowResendText();
    void ShowReady();

    // Whether this button's click is the latest code request of all buttons.
    bool IsLatestAsker() const;

    QTimer* m_pTickTimer = nullptr;
    int m_nSecondsLeft = 0;
    // Number of this button's latest request; 0 before its first click.
    quint64 m_nRequest = 0;
    // Number of the latest request of any button (GUI thread only).
    static quint64 s_nLatestRequest;
};
