#pragma once

#include "view/LoginPageBase.h"

#include "vorn/grand_account.h"

#include <QList>

class AutoLoginCheckBox;
class CJugderUpdate;
class CompleterComboBox;
class RememberedSignIn;
class SafePasswordEdit;
class zvLabel;
class zvPushButton;

// Sign-in with an e-mail address and password; offers the most recent saved e-mail account.
class CloudEmailLoginPage : public LoginPageBase
{
    Q_OBJECT
public:
    explicit CloudEmailLoginPage(QWidget* parent = nullptr);

    void OnPageActivated() override;
    void FocusFirstField() override;
    bool HasUserInput() const override;
    static bool IsValidEmail(const QString& text);

public slots:
    void SlotRefreshHistoryRecord() override;
    void OnSignIn();

private slots:
    void OnAccountTextChanged(const QString& text);
    void OnItemSelected(int index);
    void OnDataDeleted(int index);
    void OnClearAllData();
    void OnForgetPassword();
    void RefreshButtons();

private:
    void TakeRecord(const vorn::grand_account::AccountHistoryParam& record);

    zvLabel* m_pTitleLbl = nullptr;
    CompleterComboBox* m_pAccountEdit = nullptr;
    SafePasswordEdit* m_pPasswordEdit = nullptr;
    AutoLoginCheckBox* m_pAutoLoginCheckBox = nullptr;
    zvPushButton* m_pForgetPasswordBtn = nullptr;
    zvPushButton* m_pRegisterBtn = nullptr;
    zvPushButton* m_pLoginBtn = nullptr;
    QList<vorn::grand_account::AccountHistoryParam> m_listShownHistory;
    CJugderUpdate* m_pJudge = nullptr;
    RememberedSignIn* m_pRemembered = nullptr;
    // The address was typed or a saved one chosen since the page was made or the last sign-in; a history
    // refresh then leaves it alone.
    bool m_bAccountEdited = false;
    // A history refresh is filling the address: a typed password stays.
    bool m_bKeepTyped = false;
};
