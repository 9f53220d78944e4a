#pragma once

#include "ui_base/widget/ShadowRectPainter.h"

#include <QFrame>

class LineEdit;
class LoginVerifyCodeBtn;
class SafePasswordEdit;
class zvLabel;
class zvPushButton;

// Second step of a login that needs another factor: a code sent to the user's mobile number or e-mail,
// or the account's password. Configured by the login widget each time the engine asks.
class LoginTwoFactorWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int ShadowWidth READ ShadowWidth WRITE SetShadowWidth)
    Q_PROPERTY(int RoundRadius READ RoundRadius WRITE SetRoundRadius)
public:
    explicit LoginTwoFactorWidget(QWidget* parent = nullptr);

    // The factor to ask for and where its code goes (a masked number or address, or the account for a
    // second password); the hint names it in the current language, again after a language switch.
    void SetAuthFactor(int type, const QString& destination);
    void Reset();

    int FactorType() const { return m_nFactorType; }
    int ShadowWidth() const { return m_shadow.ShadowWidth(); }
    void SetShadowWidth(int width);
    int RoundRadius() const { return m_shadow.RoundRadius(); }
    void SetRoundRadius(int radius);

    // Toast text for a failure code: the host's text, else the fallback key's translation with "(code)"
    // for a positive code.
    static QString FailureText(int nCode, const QString& fallbackKey);

signals:
    void ReturnLogin();

public slots:
    void OnOkBtnClicked();
    void OnSendTwoFactorVerifyCodeFailed(int nCode);
    void OnCheckTwoFactorVerifyCodeFailed(int nCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    void OnGetVerifyCode();

    zvPushButton* m_pBackBtn = nullptr;
    zvLabel* m_pTitleLbl = nullptr;
    zvLabel* m_pHintLbl = nullptr;
    zvPushButton* m_pOkBtn = nullptr;
    SafePasswordEdit* m_pPasswordEdit = nullptr;
    LineEdit* m_pCodeEdit = nullptr;
    LoginVerifyCodeBtn* m_pVerifyCodeBtn = nullptr;
    int m_nFactorType = 3;
    ShadowRectPainter m_shadow;
};
