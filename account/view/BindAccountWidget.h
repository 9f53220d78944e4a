#pragma once

#include <QFrame>

class CompleterComboBox;
class LineEdit;
class LoginVerifyCodeBtn;
class PhoneNumberField;
class zvLabel;
class zvPushButton;

// Binds a scanned WeChat identity that belongs to no account yet to a mobile number, proven by an SMS
// code, and signs in.
class BindAccountWidget : public QFrame
{
    Q_OBJECT
public:
    explicit BindAccountWidget(QWidget* parent = nullptr);

    QString CallingNumber() const;

signals:
    void ReturnLogin();

public slots:
    void SlotEditTextChanged(QString strText);
    void OnGetVerifyCode();
    void SlotNumComboBoxCurrentIndexChanged(int nIndex);
    void SlotOkBtnClicked();

private:
    zvPushButton* m_pBackBtn = nullptr;
    zvLabel* m_pTitleLbl = nullptr;
    zvPushButton* m_pOkBtn = nullptr;
    CompleterComboBox* m_pAccountEdit = nullptr;
    LineEdit* m_pVerifyCodeEdit = nullptr;
    PhoneNumberField* m_pNumberField = nullptr;
    LoginVerifyCodeBtn* m_pVerifyCodeBtn = nullptr;
};
