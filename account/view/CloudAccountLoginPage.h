#pragma once

#include "view/LoginPageBase.h"

#include "vorn/grand_account.h"

#include <QList>
#include <QPointer>
#include <QString>

class AutoLoginCheckBox;
class CBaseTabWidget;
class CJugderUpdate;
class EditorComboBox;
class LineEdit;
class LoginVerifyCodeBtn;
class PhoneNumberField;
class QLabel;
class RememberedSignIn;
class SafePasswordEdit;
class zvLabel;
class zvPushButton;

// Sign-in by mobile number, with a password or with an SMS code. The number box also offers the saved
// accounts; the calling-code box in front of it chooses the country. A remembered sign-in never puts a
// secret into the password field: the field shows a mask and signing in asks the engine to use the
// saved record.
class CloudAccountLoginPage : public LoginPageBase
{
    Q_OBJECT
public:
    static constexpr const char* kPasswordAction = "PASSWORD_LOGIN";
    static constexpr const char* kSmsCodeAction = "SMS_CODE_LOGIN";

    explicit CloudAccountLoginPage(QWidget* parent = nullptr);

    void OnPageActivated() override;
    void FocusFirstField() override;
    bool HasUserInput() const override;

    // Current calling number without "+" ("86").
    QString CallingNumber() const;
    QString CurrentAction() const;

public slots:
    void SlotRefreshHistoryRecord() override;

private slots:
    void OnTabClicked(const QString& action);
    void OnAccountTextChanged(const QString& text);
    void OnAccountItemTaken(int index);
    void OnAccountItemDeleted(int index, const QString& id);
    void OnAccountClearAll();
    void OnGetVerifyCode();
    void OnSignIn();
    void RefreshButtons();
    void OnReturnLoginPage(bool bClearEditor);

private:
    void BuildUi();
    void FillAccountDropDown();
    // Shows the record's number and calling code and the mask of its saved sign-in. `bKeepTyped` (a history
    // refresh): a typed password and SMS code stay.
    void TakeHistoryRecord(const vorn::grand_account::AccountHistoryParam& record, bool bKeepTyped);

    CBaseTabWidget* m_pTabWidget = nullptr;
    EditorComboBox* m_pAccountEdit = nullptr;
    PhoneNumberField* m_pNumberField = nullptr;
    SafePasswordEdit* m_pPasswordEdit = nullptr;
    LineEdit* m_pVerifyCodeEdit = nullptr;
    LoginVerifyCodeBtn* m_pVerifyCodeBtn = nullptr;
    AutoLoginCheckBox* m_pAutoLoginCheckBox = nullptr;
    zvPushButton* m_pRegisterBtn = nullptr;
    zvPushButton* m_pLoginBtn = nullptr;
    zvPushButton* m_pForgetPasswordBtn = nullptr;
    zvLabel* m_pAutoRegisterLbl = nullptr;
    zvLabel* m_pTitleLbl = nullptr;
    QList<vorn::grand_account::AccountHistoryParam> m_listShownHistory;
    CJugderUpdate* m_pJudge = nullptr;
    RememberedSignIn* m_pRemembered = nullptr;
    // Calling code of the record the mask stands for.
    QString m_strRememberedCallingCode;
    // The number was typed, or its calling code or a saved account chosen, since the page was made or the
    // last sign-in; a history refresh then leaves it alone.
    bool m_bAccountEdited = false;
    // A history refresh is filling the number: what the user typed in the other fields stays.
    bool m_bKeepTyped = false;
};
