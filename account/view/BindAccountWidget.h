#pragma once

#include "zv_router/CountryCallingCode.h"

#include <QFrame>
#include <QList>

class CompleterComboBox;
class EditorComboBox;
class LineEdit;
class LoginVerifyCodeBtn;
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

protected:
    void customEvent(QEvent* event) override;

private:
    void FillCallingCodes();

    zvPushButton* m_pBackBtn = nullptr;
    zvLabel* m_pTitleLbl = nullptr;
    zvPushButton* m_pOkBtn = nullptr;
    CompleterComboBox* m_pAccountEdit = nullptr;
    LineEdit* m_pVerifyCodeEdit = nullptr;
    EditorComboBox* m_pNumComboBox = nullptr;
    LoginVerifyCodeBtn* m_pVerifyCodeBtn = nullptr;
    QList<zv_router::account::CountryCallingCode> m_listCallingCodes;
};
