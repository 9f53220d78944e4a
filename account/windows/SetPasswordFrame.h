#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QVector>

class LineEdit;
class LoginVerifyCodeBtn;
class SafePasswordEdit;
class zvLabel;
class zvPushButton;

// Two-step form for setting a new password: prove the account's mobile number with an SMS code, then type
// a password that passes the three rules shown beside it. The code check and the password change are
// requests to the login engine; the frame moves on when the engine emits SignalChangePasswordVerifyPassed.
// Return and Enter press the next button while it is enabled.
class SetPasswordFrame : public QFrame
{
    Q_OBJECT
public:
    enum PasswordRule { LengthRule = 0, MixRule = 1, CharsetRule = 2, RuleCount = 3 };

    explicit SetPasswordFrame(QWidget* parent = nullptr);

    // Result of each rule for the password, in PasswordRule order.
    static QVector<bool> CheckPasswordRules(const QString& password);
    // The number with its middle hidden ("138****5678").
    static QString MaskPhone(const QString& phone);

    // Takes the number from the signed-in identity, or from the login engine's user name before sign-in,
    // and shows where the SMS goes.
    void UpdateSendToText();
    // Back to the code step with empty fields, a ready code button and the number read again.
    void ResetForm();

    bool IsPasswordStep() const { return m_bPasswordStep; }
    QString GetRegionCode() const { return m_strRegionCode; }
    QString GetPhone() const { return m_strPhone; }

public slots:
    void ShowCodeStep();
    void ShowPasswordStep();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnGetCodeClicked();
    void OnTextChanged(const QString& text);
    void OnNextClicked();
    void OnPasswordVisibleChanged(bool bVisible);
    void OnReturnLoginPage(bool bClearEditor);

private:
    // Calling code as the SMS service wants it in front of a number: none for 86, else the code and a blank.
    QString AccountPrefix() const;
    // Marks each rule's bullet; true when all rules pass.
    bool UpdateRuleBullets(const QString& password);

    zvLabel* m_pTitleLbl = nullptr;
    zvLabel* m_pSendToLbl = nullptr;
    LineEdit* m_pCodeEdit = nullptr;
    LoginVerifyCodeBtn* m_pCodeBtn = nullptr;
    SafePasswordEdit* m_pPasswordEdit = nullptr;
    QFrame* m_pRulePanel = nullptr;
    QList<zvLabel*> m_listRuleBullets;
    zvPushButton* m_pNextBtn = nullptr;
    bool m_bPasswordStep = false;
    QString m_strRegionCode;
    QString m_strPhone;
};
