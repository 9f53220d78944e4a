#pragma once

#include "view/LoginPageBase.h"

#include "vorn/grand_account.h"
#include "zv_router/CountryCallingCode.h"

#include <QList>
#include <QPointer>
#include <QString>

class AutoLoginCheckBox;
class CBaseTabWidget;
class CJugderUpdate;
class EditorComboBox;
class LineEdit;
class LoginVerifyCodeBtn;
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

    // The user name the engine receives for a number and a calling code ("86" or "+86" give the bare number,
    // others "<code> <number>"); a name containing "*" is kept as it is.
    static QString BuildUserName(const QString& callingCode, const QString& number);
    // How a saved user name shows in the drop-down: "+<code> <number>", 86 when the name has no blank;
    // masked names ("*") unchanged.
    static QString ShownHistoryName(const QString& userName);
    // Whether the number may receive a code: the mainland pattern for 86, digits only otherwise.
    static bool IsValidPhoneNumber(const QString& callingCode, const QString& number);
    // Pasted text such as "+44 7700 900123" or "138-0000-0000": the calling code of a leading "+" (empty
    // when none or unknown) and the digits of the number. False when the text holds anything else.
    static bool ParsePastedNumber(const QString& text, const QStringList& knownCodes, QString* callingCode,
                                  QString* number);

    // Current calling number without "+" ("86").
    QString CallingNumber() const;
    QString CurrentAction() const;

public slots:
    void SlotRefreshHistoryRecord() override;

protected:
    void customEvent(QEvent* event) override;

private slots:
    void OnTabClicked(const QString& action);
    void OnCallingCodeSelected(int index, const QString& id);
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
    void FillCallingCodes();
    // Fills the calling-code list from the table (read now if it still waits), once.
    void EnsureCallingCodes();
    void OnCallingCodesLoaded();
    void SelectCallingCodeByNumber(const QString& number);
    void FillAccountDropDown();
    // Shows the record's number and calling code and the mask of its saved sign-in. `bKeepTyped` (a history
    // refresh): a typed password and SMS code stay.
    void TakeHistoryRecord(const vorn::grand_account::AccountHistoryParam& record, bool bKeepTyped);
    bool HandlePaste(const QString& text);

    CBaseTabWidget* m_pTabWidget = nullptr;
    EditorComboBox* m_pNumComboBox = nullptr;
    EditorComboBox* m_pAccountEdit = nullptr;
    SafePasswordEdit* m_pPasswordEdit = nullptr;
    LineEdit* m_pVerifyCodeEdit = nullptr;
    LoginVerifyCodeBtn* m_pVerifyCodeBtn = nullptr;
    AutoLoginCheckBox* m_pAutoLoginCheckBox = nullptr;
    zvPushButton* m_pRegisterBtn = nullptr;
    zvPushButton* m_pLoginBtn = nullptr;
    zvPushButton* m_pForgetPasswordBtn = nullptr;
    zvLabel* m_pAutoRegisterLbl = nullptr;
    zvLabel* m_pTitleLbl = nullptr;
    QList<zv_router::account::CountryCallingCode> m_listCallingCodes;
    bool m_bCallingCodesFilled = false;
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
