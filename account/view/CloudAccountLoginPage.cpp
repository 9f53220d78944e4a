/*
 * Builds the mobile-number sign-in page. It has a password tab and, where the region allows, an
 * SMS code tab, both over one account field that carries a calling-code picker and a drop-down of
 * saved phone accounts. Saved records come from the login helper's common history:
 * SlotRefreshHistoryRecord and FillAccountDropDown fill m_listShownHistory so that its indexes
 * match the drop-down items, and TakeHistoryRecord puts one record into the fields, letting
 * RememberedSignIn stand in for a stored password. Text changes go through the CJugderUpdate
 * instance, whose SignalJudgeAction runs RefreshButtons. OnSignIn reads the current tab and calls
 * the helper's Login, while m_bAccountEdited and m_bKeepTyped decide whether a history fill may
 * overwrite what the user typed.
 */
#include "view/CloudAccountLoginPage.h"

#include "host/PublicEnv.h"
#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "view/AutoLoginCheckBox.h"
#include "view/LoginPageParts.h"
#include "view/LoginVerifyCodeBtn.h"
#include "view/PhoneNumberField.h"
#include "view/LoginPageLayout.h"
#include "view/RememberedSignIn.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/async/CJugderUpdate.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/CBaseTabWidget.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QRegExpValidator>
#include <QScopedValueRollback>


using vorn::grand_account::AccountHistoryParam;

namespace {
const char kTag[] = "CloudAccountLoginPage";
const char kRegion[] = "account.view.cloud_login_view";
const int kInvalidNumberTip = 131175;

using Parts = LoginPageParts;

// Only mobile-password and SMS-code records belong on this page; both list fills skip every other
// account type.
bool IsPhoneRecord(const AccountHistoryParam& record)
{
    return record.accountType == vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD
        || record.accountType == vorn::grand_account::ACCOUNT_TYPE_SMS_CODE;
}

// The calling code of a saved user name: the digits before its blank, 86 when it has none.
QString SavedCallingCode(const QString& userName)
{
    // For example, "+852 1234" gives "852" and "1234" gives "86". Only the plus sign is removed,
    // so any other text before the blank stays in the code.
    const int blank = userName.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QStringLiteral("86");
    QString code = userName.left(blank);
    code.remove(QLatin1Char('+'));
    return code;
}

} // namespace

CloudAccountLoginPage::CloudAccountLoginPage(QWidget* parent) : LoginPageBase(parent)
{
    setObjectName(QStringLiteral("CloudAccountLoginPage"));
    // Created first because SlotRefreshHistoryRecord, at the end of the constructor, calls
    // startJudge on it.
    m_pJudge = new CJugderUpdate(0, this);
    BuildUi();
    // Needs the password field, so it can only be made after BuildUi.
    m_pRemembered = new RememberedSignIn(m_pPasswordEdit, this);
    Parts::OnEnterKey(m_pPasswordEdit, [this]() { OnSignIn(); });
    Parts::OnEnterKey(m_pVerifyCodeEdit, [this]() { OnSignIn(); });

    connect(m_pTabWidget, &CBaseTabWidget::SignalOnTabClickChange, this, &CloudAccountLoginPage::OnTabClicked);
    // Picking a calling code counts as an edit, so a later history refresh no longer overwrites
    // the number.
    connect(m_pNumberField, &PhoneNumberField::SignalCallingCodePicked, this, [this]() { m_bAccountEdited = true; });
    // With filtering on, the drop-down lists only the saved numbers of the shown calling code, so
    // it is rebuilt whenever that code's text changes.
    if (m_pNumberField->CallingCodeBox())
        connect(m_pNumberField->CallingCodeBox(), &DropDownEditBase::textChanged, this,
                [this]() { FillAccountDropDown(); });
    connect(m_pAccountEdit, &DropDownEditBase::textChanged, this, &CloudAccountLoginPage::OnAccountTextChanged);
    // textEdited fires only for the user's typing, not for SetCurrentId from a history record, so
    // only the user's own changes set the flag.
    connect(m_pAccountEdit->Editor(), &QLineEdit::textEdited, this, [this]() { m_bAccountEdited = true; });
    connect(m_pAccountEdit, &EditorComboBox::SignalEnterKeyPressed, this, &CloudAccountLoginPage::OnAccountItemTaken);
    connect(m_pAccountEdit, &EditorComboBox::SignalItemSelected, this,
            [this](int index, const QString&) { OnAccountItemTaken(index); });
    connect(m_pAccountEdit, &EditorComboBox::SignalItemDeleted, this, &CloudAccountLoginPage::OnAccountItemDeleted);
    connect(m_pAccountEdit, &EditorComboBox::SignalClearAll, this, &CloudAccountLoginPage::OnAccountClearAll);
    // Text changes go to the judge rather than straight to RefreshButtons; its SignalJudgeAction
    // then refreshes the buttons.
    connect(m_pPasswordEdit, &QLineEdit::textChanged, m_pJudge, &CJugderUpdate::startJudge);
    connect(m_pVerifyCodeEdit, &QLineEdit::textChanged, m_pJudge, &CJugderUpdate::startJudge);
    connect(m_pVerifyCodeBtn, &LoginVerifyCodeBtn::SignalClickAfterCheckNetwork, this,
            &CloudAccountLoginPage::OnGetVerifyCode);
    if (m_pForgetPasswordBtn)
        connect(m_pForgetPasswordBtn, &QPushButton::clicked, Account::GetInstance(),
                &Account::SlotOpenForgetPasswordUrl);
    connect(m_pLoginBtn, &QPushButton::clicked, this, &CloudAccountLoginPage::OnSignIn);
    connect(m_pJudge, &CJugderUpdate::SignalJudgeAction, this, &CloudAccountLoginPage::RefreshButtons);
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalReturnLoginPage, this, &CloudAccountLoginPage::OnReturnLoginPage);
    // Nothing typed stays in the page once it has served its purpose; the next history fills it again.
    connect(pLogin, &AccountLoginHelper::SignalLoginSuccessed, m_pVerifyCodeEdit, &QLineEdit::clear);
    // Clearing the flag lets the next history refresh fill the number again.
    connect(pLogin, &AccountLoginHelper::SignalLoginSuccessed, this, [this]() { m_bAccountEdited = false; });

    // SlotRefreshHistoryRecord then replaces these items with every phone record, unfiltered. At
    // start the drop-down is therefore not limited to the chosen calling code until that code's
    // text next changes.
    FillAccountDropDown();
    SlotRefreshHistoryRecord();
    RefreshButtons();
}

void CloudAccountLoginPage::BuildUi()
{
    // Read once. Without this region action the SMS tab is never added.
    const bool bRegionSms = RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion),
                                                                           QStringLiteral("cloud_login_by_sms"));

    auto* layout = LoginPageLayout::Column(this);
    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleLbl"));
    LoginPageLayout::Title(m_pTitleLbl);
    //: Title of the mobile-number login page.
    m_pTitleLbl->setText(ZV_TRKEY("account", "By Mobile"));
    layout->addWidget(m_pTitleLbl);

    m_pTabWidget = new CBaseTabWidget(this, QStringLiteral("PhoneSwtichTabWidget"));
    //: Tab: sign in with a password.
    m_pTabWidget->AddTab(QLatin1String(kPasswordAction), ZV_TRKEY("account", "password"));
    if (bRegionSms)
        //: Tab: sign in with an SMS code.
        m_pTabWidget->AddTab(QLatin1String(kSmsCodeAction), ZV_TRKEY("account", "Verification code"));
    m_pTabWidget->SetCurrentAction(QLatin1String(kPasswordAction));
    layout->addWidget(m_pTabWidget);

    m_pAccountEdit = new EditorComboBox(this, QStringLiteral("AccountEdit"));
    m_pAccountEdit->SetClearAllText(ZV_TRKEY("ui_base", "Clear all history"));
    m_pAccountEdit->SetWindowName(QStringLiteral("mainwnd"));
    m_pAccountEdit->SetDropDownName(QStringLiteral("AccountNameEditDropDownFrame"));
    m_pAccountEdit->SetItemsDeletable(true);
    m_pNumberField = new PhoneNumberField(m_pAccountEdit, QStringLiteral("NumComboBoxDropDownFrame"));
    layout->addWidget(m_pAccountEdit);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pPasswordEdit = Parts::MakePasswordField(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_PHONE"), this);
    m_pForgetPasswordBtn = Parts::AddForgetPasswordButton(m_pPasswordEdit);
    layout->addWidget(m_pPasswordEdit);

    m_pVerifyCodeEdit = new LineEdit(this, QStringLiteral("VerificationCodeEdit"));
    m_pVerifyCodeEdit->setPlaceholderText(ZV_TRKEY("account", "SMS Code"));
    m_pVerifyCodeEdit->setMaxLength(PhoneNumberField::kMaxInput);
    m_pVerifyCodeEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), m_pVerifyCodeEdit));
    m_pVerifyCodeBtn = new LoginVerifyCodeBtn(m_pVerifyCodeEdit);
    m_pVerifyCodeEdit->AddWidget(m_pVerifyCodeBtn);
    // Hidden at start because the password tab is current; OnTabClicked swaps the two fields.
    m_pVerifyCodeEdit->hide();
    layout->addWidget(m_pVerifyCodeEdit);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    m_pLoginBtn = new zvPushButton(ZV_TRKEY("common", "Sign In"), this, QStringLiteral("Dark"));
    m_pLoginBtn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pLoginBtn);
    layout->AddVSpecing(QStringLiteral("pV20Space"));

    auto* bottomRow = new zvHBoxLayout();
    m_pAutoRegisterLbl = new zvLabel(this, QStringLiteral("AutoRegisterLbl"));
    //: Note under the SMS code sign-in.
    m_pAutoRegisterLbl->setText(ZV_TRKEY("account", "phone will auto register"));
    m_pAutoRegisterLbl->setWordWrap(true);
    // The auto-register note shows only on the SMS tab, which OnTabClicked switches on.
    m_pAutoRegisterLbl->hide();
    bottomRow->addWidget(m_pAutoRegisterLbl, 1);
    m_pAutoLoginCheckBox = new AutoLoginCheckBox(this);
    bottomRow->addWidget(m_pAutoLoginCheckBox);
    bottomRow->addStretch();
    // May be null. It is added here, and toggled in OnTabClicked, only when it exists.
    m_pRegisterBtn = Parts::MakeRegisterButton(this);
    if (m_pRegisterBtn)
        bottomRow->addWidget(m_pRegisterBtn);
    layout->addLayout(bottomRow);
    layout->addStretch();
}

QString CloudAccountLoginPage::CallingNumber() const
{
    return m_pNumberField->CallingNumber();
}

QString CloudAccountLoginPage::CurrentAction() const
{
    return m_pTabWidget ? m_pTabWidget->CurrentAction() : QString();
}

// --- calling codes and saved accounts -----------------------------------------------------------------------

void CloudAccountLoginPage::FillAccountDropDown()
{
    if (!m_pAccountEdit)
        return;
    // Filtering by calling code is on unless the environment turns it off.
    const bool bFilter =
        PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_account_history_calling_code"), true);
    const QString code = QLatin1Char('+') + CallingNumber();
    m_listShownHistory.clear();
    QList<DropDownEditBase::Item> items;
    for (const AccountHistoryParam& record : AccountLoginHelper::GetInstance()->GetCommonHistorys()) {
        if (!IsPhoneRecord(record))
            continue;
        const QString shown = PhoneNumberField::ShownHistoryName(Parts::FromUtf8(record.username));
        // A record is kept in three cases: filtering is off, its name is masked with '*' whatever
        // its code, or its name starts with the current code and a blank. For example, code 852
        // keeps "+852 1234" but not "+8521 234".
        if (!bFilter || shown.contains(QLatin1Char('*')) || shown.startsWith(code + QLatin1Char(' '))) {
            // m_listShownHistory and items are appended together, so an item's drop-down index is
            // its record's index in the list.
            m_listShownHistory.append(record);
            items.append({shown, shown});
        }
    }
    m_pAccountEdit->SetItems(items);
}

void CloudAccountLoginPage::TakeHistoryRecord(const AccountHistoryParam& record, bool bKeepTyped)
{
    const QString userName = Parts::FromUtf8(record.username);
    if (userName.isEmpty())
        return;
    // A typed password survives only when bKeepTyped is set. In that case the function returns
    // before anything below touches the password field.
    const bool bTypedPassword = bKeepTyped && !m_pPasswordEdit->GetPassword().isEmpty();
    // A masked name stays as stored; its calling code is chosen all the same.
    const QString callingCode = SavedCallingCode(userName);
    {
        // m_bKeepTyped is true only while these fields are set, so any account text change they
        // cause keeps the remembered sign-in and the code in OnAccountTextChanged. The rollback
        // restores the previous value when the block ends.
        const QScopedValueRollback<bool> keep(m_bKeepTyped, bKeepTyped);
        m_pNumberField->SelectCallingCodeByNumber(callingCode);
        // A masked name is set as stored. Any other name passes through ShownHistoryName so it
        // matches the form of the drop-down items.
        if (userName.contains(QLatin1Char('*')))
            m_pAccountEdit->SetCurrentId(userName);
        else
            m_pAccountEdit->SetCurrentId(PhoneNumberField::ShownHistoryName(userName));
    }
    if (bTypedPassword)
        return;
    if (record.accountType == vorn::grand_account::ACCOUNT_TYPE_SMS_CODE) {
        // A mask left from another record does not fit this one.
        if (bKeepTyped)
            m_pRemembered->Forget();
        return;
    }
    // Take is told whether the record stores a password. Only when it returns true is the calling
    // code kept for OnSignIn's check, and the sign-in button enabled without a typed password.
    if (m_pRemembered->Take(userName, !record.password.empty())) {
        m_strRememberedCallingCode = callingCode;
        m_pLoginBtn->setEnabled(true);
    }
}

void CloudAccountLoginPage::OnAccountItemTaken(int index)
{
    // Indexes outside the shown list, including -1, are ignored.
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    const AccountHistoryParam record = m_listShownHistory.at(index);
    // Choosing an item counts as an edit, so a history refresh will not replace the choice.
    m_bAccountEdited = true;
    // With false, the text change first forgets any earlier remembered sign-in and clears the
    // code, and then the chosen record's own sign-in is taken.
    TakeHistoryRecord(record, false);
    m_pJudge->startJudge();
}

void CloudAccountLoginPage::OnAccountItemDeleted(int index, const QString& id)
{
    Q_UNUSED(id)
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    // The record leaves m_listShownHistory at the index the drop-down reported, and LoginPageParts
    // then deletes it from the saved accounts.
    const AccountHistoryParam record = m_listShownHistory.takeAt(index);
    Parts::DeleteSavedAccounts(m_pAccountEdit, m_pPasswordEdit, {record});
}

void CloudAccountLoginPage::OnAccountClearAll()
{
    // Copied before clearing, so the deletion still receives every shown record.
    const QList<AccountHistoryParam> records = m_listShownHistory;
    m_listShownHistory.clear();
    Parts::DeleteSavedAccounts(m_pAccountEdit, m_pPasswordEdit, records);
}

void CloudAccountLoginPage::OnAccountTextChanged(const QString& text)
{
    Q_UNUSED(text)
    if (!m_bKeepTyped) {
        // Outside TakeHistoryRecord, any change to the account text drops the remembered sign-in
        // and the typed SMS code.
        m_pRemembered->Forget();
        m_pVerifyCodeEdit->clear();
    }
    m_pJudge->startJudge();
}

void CloudAccountLoginPage::SlotRefreshHistoryRecord()
{
    QList<AccountHistoryParam> records;
    for (const AccountHistoryParam& record : AccountLoginHelper::GetInstance()->GetCommonHistorys()) {
        if (IsPhoneRecord(record))
            records.append(record);
    }
    // With no history at all nothing changes. With history but no phone records, the list and the
    // items below both become empty.
    if (AccountLoginHelper::GetInstance()->GetCommonHistorys().isEmpty())
        return;
    // The most recent account fills only a number the user has left alone, and keeps a typed password.
    if (!records.isEmpty() && !m_bAccountEdited)
        TakeHistoryRecord(records.first(), true);
    // All phone accounts, whatever calling code the most recent one chose.
    m_listShownHistory = records;
    QList<DropDownEditBase::Item> items;
    for (const AccountHistoryParam& record : qAsConst(records)) {
        const QString shown = PhoneNumberField::ShownHistoryName(Parts::FromUtf8(record.username));
        items.append({shown, shown});
    }
    m_pAccountEdit->SetItems(items);
    m_pJudge->startJudge();
}

// --- modes, buttons ---------------------------------------------------------------------------------------

void CloudAccountLoginPage::OnTabClicked(const QString& action)
{
    // A missing widget, or a click on the tab that is already current, does nothing.
    if (!m_pTabWidget || !m_pPasswordEdit || !m_pVerifyCodeEdit || !m_pLoginBtn || !m_pVerifyCodeBtn
        || action == m_pTabWidget->CurrentAction())
        return;
    const bool bPassword = action == QLatin1String(kPasswordAction);
    // Any action other than the password and SMS-code ones is ignored.
    if (!bPassword && action != QLatin1String(kSmsCodeAction))
        return;
    // The password tab shows the password field, the auto-login box, and the register and
    // forgot-password buttons. The SMS tab shows the code edit and the auto-register note instead.
    m_pPasswordEdit->setVisible(bPassword);
    m_pVerifyCodeEdit->setVisible(!bPassword);
    m_pAutoRegisterLbl->setVisible(!bPassword);
    if (m_pAutoLoginCheckBox)
        m_pAutoLoginCheckBox->setVisible(bPassword);
    if (m_pRegisterBtn)
        m_pRegisterBtn->setVisible(bPassword);
    if (m_pForgetPasswordBtn)
        m_pForgetPasswordBtn->setVisible(bPassword);
    m_pTabWidget->SetCurrentAction(action);
    RefreshButtons();
}

void CloudAccountLoginPage::RefreshButtons()
{
    if (!m_pLoginBtn || !m_pAccountEdit || !m_pPasswordEdit || !m_pVerifyCodeBtn)
        return;
    // On the SMS tab the send-code button also needs a number and no running countdown. For
    // example, a typed number with an empty code disables sign-in but enables sending. On the
    // password tab only the sign-in button changes.
    const bool bNoAccount = m_pAccountEdit->text().isEmpty();
    if (CurrentAction() == QLatin1String(kSmsCodeAction)) {
        m_pLoginBtn->setEnabled(!bNoAccount && !m_pVerifyCodeEdit->text().isEmpty());
        m_pVerifyCodeBtn->setEnabled(!bNoAccount && !m_pVerifyCodeBtn->IsCounting());
    } else {
        m_pLoginBtn->setEnabled(!bNoAccount && !m_pPasswordEdit->text().isEmpty());
    }
}

void CloudAccountLoginPage::OnPageActivated()
{
    FocusFirstField();
    RefreshButtons();
}

bool CloudAccountLoginPage::HasUserInput() const
{
    // True after any number edit or calling-code pick, or when a password or code has been typed.
    return m_bAccountEdited || !m_pPasswordEdit->GetPassword().isEmpty() || !m_pVerifyCodeEdit->text().isEmpty();
}

void CloudAccountLoginPage::FocusFirstField()
{
    // Focus goes to the account field while it is empty; otherwise it goes to the current tab's
    // own field.
    if (m_pAccountEdit->text().isEmpty())
        m_pAccountEdit->setFocus();
    else if (CurrentAction() == QLatin1String(kSmsCodeAction))
        m_pVerifyCodeEdit->setFocus();
    else
        m_pPasswordEdit->setFocus();
}

// --- actions ----------------------------------------------------------------------------------------------

void CloudAccountLoginPage::OnGetVerifyCode()
{
    const QString calling = CallingNumber();
    const QString number = m_pNumberField->Number();
    // A number that fails the field's check stops here with a log line and tip kInvalidNumberTip,
    // and no dialog opens.
    if (!m_pNumberField->IsNumberValid()) {
        ZV_LOG(4, kTag, "Get SMS code refused: number does not fit calling code {}.", calling);
        ShowToastTip(kInvalidNumberTip, 0);
        return;
    }
    // For calling code 86 an empty string goes to the dialog in place of the code, as on the
    // binding page.
    AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(calling == QLatin1String("86") ? QString() : calling,
                                                          number, 0);
}

void CloudAccountLoginPage::OnSignIn()
{
    // A sign-in that arrives while a judge is pending is ignored.
    if (m_pJudge->IsInJudging())
        return;
    // BuildUserName joins the calling code with the typed number; an empty result stops the
    // sign-in.
    const QString userName = PhoneNumberField::BuildUserName(CallingNumber(), m_pAccountEdit->text());
    if (userName.isEmpty())
        return;
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    const QString action = CurrentAction();
    if (action == QLatin1String(kPasswordAction)) {
        // A remembered password signs in with RememberedSignIn's user name rather than the typed
        // one, passing an empty password and true as the last argument.
        if (m_pPasswordEdit->IsPasswordSetted()) {
            // Any edit of the number forgets the mask; only the calling code can have moved away from the record.
            if (!m_pRemembered->IsShown()
                || (m_pNumberField->CallingCodeBox() && CallingNumber() != m_strRememberedCallingCode)) {
                // Refused when the mask is no longer shown, or when a picker exists and its code
                // differs from m_strRememberedCallingCode. For example, an account remembered
                // under 86 is refused after switching to 852.
                ZV_LOG(4, kTag, "Remembered sign-in refused: the calling code is not the saved account's.");
                m_pRemembered->Forget();
                m_pPasswordEdit->setFocus();
                //: Toast when a remembered phone sign-in no longer fits the chosen calling code.
                ShowToastTip(zvTranslateMgr::Tr(ZV_TRKEY("account", "Remembered sign-in is for another calling code")));
                return;
            }
            pLogin->Login(m_pRemembered->UserName(), QString(), AccountLoginHelper::PhonePassword, QString(), QString(),
                          true);
            return;
        }
        // A typed password signs in with the name built from the field, with false as the last
        // argument.
        const QString password = m_pPasswordEdit->GetPassword();
        if (password.isEmpty())
            return;
        pLogin->Login(userName, password, AccountLoginHelper::PhonePassword, QString(), QString(), false);
    } else if (action == QLatin1String(kSmsCodeAction)) {
        const QString code = m_pVerifyCodeEdit->text();
        if (code.isEmpty())
            return;
        // The SMS tab passes the typed code in the password's place.
        pLogin->Login(userName, code, AccountLoginHelper::SmsCode, QString(), QString(), false);
    }
}

void CloudAccountLoginPage::OnReturnLoginPage(bool bClearEditor)
{
    // Only a return that asks to clear the editor forgets the remembered sign-in; otherwise the
    // fields stay as they are.
    if (bClearEditor)
        m_pRemembered->Forget();
}
