#pragma once

#include "ui_base/widget/zvPushButton.h"

class QTimer;

// The get-SMS-code button. A click goes on only while the network is online; the countdown follows the
// login engine's answers, so every such button counts down when any code has been sent.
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

    QTimer* m_pTickTimer = nullptr;
    int m_nSecondsLeft = 0;
};
