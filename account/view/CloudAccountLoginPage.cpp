#include "view/CloudAccountLoginPage.h"

#include "host/PublicEnv.h"
#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/CountryCallingCodeHelper.h"
#include "view/AutoLoginCheckBox.h"
#include "view/LoginPageParts.h"
#include "view/LoginVerifyCodeBtn.h"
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

#include <QLabel>
#include <QPointer>
#include <QRegExpValidator>
#include <QScopedValueRollback>

#include <functional>

using vorn::grand_account::AccountHistoryParam;

namespace {
const char kTag[] = "CloudAccountLoginPage";
const char kRegion[] = "account.view.cloud_login_view";
const int kInvalidNumberTip = 131175;
const int kMaxInput = 128;
const char kAccountPattern[] = "([0-9\\*\\.]+$)";
const char kMainlandPattern[] =
    "^((13[0-9])|(14[0-9])|(15[0-9])|(16[0-9])|(17[0-9])|(18[0-9])|(19[0-9]))\\d{8}$";

using Parts = LoginPageParts;

bool IsPhoneRecord(const AccountHistoryParam& record)
{
    return record.accountType == vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD
        || record.accountType == vorn::grand_account::ACCOUNT_TYPE_SMS_CODE;
}

// The calling code of a saved user name: the digits before its blank, 86 when it has none.
QString SavedCallingCode(const QString& userName)
{
    const int blank = userName.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QStringLiteral("86");
    QString code = userName.left(blank);
    code.remove(QLatin1Char('+'));
    return code;
}

// The account box's validator. It also takes a pasted number written the way people write them
// ("+44 7700 900123", "138-0000-0000"): the digits stay and the calling code goes to `onCallingCode`. A
// calling code typed key by key ("+", "+4", "+44 ") waits for the number's first digit, so that the
// keyboard alone reaches every calling code.
class AccountInputValidator : public QRegExpValidator
{
public:
    AccountInputValidator(std::function<QStringList()> knownCodes, std::function<void(QString)> onCallingCode,
                          QObject* parent)
        : QRegExpValidator(QRegExp(QLatin1String(kAccountPattern)), parent), m_knownCodes(std::move(knownCodes)),
          m_onCallingCode(std::move(onCallingCode))
    {
    }

    State validate(QString& input, int& pos) const override
    {
        if (input.isEmpty())
            return Intermediate;
        const State state = QRegExpValidator::validate(input, pos);
        if (state != Invalid)
            return state;
        static const QRegExp typingCode(QStringLiteral("\\+[0-9]{0,4} ?"));
        if (typingCode.exactMatch(input))
            return Intermediate;
        QString callingCode;
        QString number;
        if (!CloudAccountLoginPage::ParsePastedNumber(input, m_knownCodes(), &callingCode, &number))
            return Invalid;
        input = number;
        pos = number.size();
        if (!callingCode.isEmpty())
            m_onCallingCode(callingCode);
        return Acceptable;
    }

private:
    std::function<QStringList()> m_knownCodes;
    std::function<void(QString)> m_onCallingCode;
};
} // namespace

CloudAccountLoginPage::CloudAccountLoginPage(QWidget* parent) : LoginPageBase(parent)
{
    setObjectName(QStringLiteral("CloudAccountLoginPage"));
    m_pJudge = new CJugderUpdate(0, this);
    BuildUi();
    m_pRemembered = new RememberedSignIn(m_pPasswordEdit, this);
    Parts::OnEnterKey(m_pPasswordEdit, [this]() { OnSignIn(); });
    Parts::OnEnterKey(m_pVerifyCodeEdit, [this]() { OnSignIn(); });

    // The table of calling codes is read after the first paint; until then the box shows the default code
    // and the list fills when it first opens or when the table arrives.
    CountryCallingCodeHelper* pCodes = CountryCallingCodeHelper::GetInstance();
    if (m_pNumComboBox) {
        if (pCodes->IsLoaded())
            FillCallingCodes();
        zv_router::account::CountryCallingCode first;
        if (pCodes->DefaultCallingCode(&first))
            m_pNumComboBox->SetCurrentId(QStringLiteral("+") + first.no);
    }

    connect(m_pTabWidget, &CBaseTabWidget::SignalOnTabClickChange, this, &CloudAccountLoginPage::OnTabClicked);
    if (m_pNumComboBox) {
        connect(pCodes, &CountryCallingCodeHelper::SignalLoaded, this, &CloudAccountLoginPage::OnCallingCodesLoaded);
        connect(m_pNumComboBox, &DropDownEditBase::SignalAboutToShowDropDown, this,
                &CloudAccountLoginPage::EnsureCallingCodes);
        connect(m_pNumComboBox, &EditorComboBox::SignalItemSelected, this, [this](int index, const QString& id) {
            m_bAccountEdited = true;
            OnCallingCodeSelected(index, id);
        });
        connect(m_pNumComboBox, &DropDownEditBase::textChanged, this, [this]() { FillAccountDropDown(); });
    }
    connect(m_pAccountEdit, &DropDownEditBase::textChanged, this, &CloudAccountLoginPage::OnAccountTextChanged);
    connect(m_pAccountEdit->Editor(), &QLineEdit::textEdited, this, [this]() { m_bAccountEdited = true; });
    connect(m_pAccountEdit, &EditorComboBox::SignalEnterKeyPressed, this, &CloudAccountLoginPage::OnAccountItemTaken);
    connect(m_pAccountEdit, &EditorComboBox::SignalItemSelected, this,
            [this](int index, const QString&) { OnAccountItemTaken(index); });
    connect(m_pAccountEdit, &EditorComboBox::SignalItemDeleted, this, &CloudAccountLoginPage::OnAccountItemDeleted);
    connect(m_pAccountEdit, &EditorComboBox::SignalClearAll, this, &CloudAccountLoginPage::OnAccountClearAll);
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
    connect(pLogin, &AccountLoginHelper::SignalLoginSuccessed, this, [this]() { m_bAccountEdited = false; });

    FillAccountDropDown();
    SlotRefreshHistoryRecord();
    RefreshButtons();
}

void CloudAccountLoginPage::BuildUi()
{
    const bool bRegionSms = RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion),
                                                                           QStringLiteral("cloud_login_by_sms"));
    const bool bNumBox = RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion),
                                                                        QStringLiteral("shared_num_combox"));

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
    //: Placeholder of the mobile number field.
    m_pAccountEdit->setPlaceholderText(ZV_TRKEY("account", "Phone Number"));
    m_pAccountEdit->SetClearAllText(ZV_TRKEY("ui_base", "Clear all history"));
    m_pAccountEdit->SetWindowName(QStringLiteral("mainwnd"));
    m_pAccountEdit->SetDropDownName(QStringLiteral("AccountNameEditDropDownFrame"));
    m_pAccountEdit->SetItemsDeletable(true);
    m_pAccountEdit->setMaxLength(kMaxInput);
    QPointer<CloudAccountLoginPage> self(this);
    m_pAccountEdit->setValidator(new AccountInputValidator(
        [self]() {
            QStringList codes;
            if (self) {
                self->EnsureCallingCodes();
                for (const auto& entry : qAsConst(self->m_listCallingCodes))
                    codes << entry.no;
            }
            return codes;
        },
        [self](const QString& code) {
            // After the editor has taken the digits: choosing the code rebuilds the drop-down.
            if (!self)
                return;
            QMetaObject::invokeMethod(
                self.data(), [self, code]() {
                    if (self)
                        self->SelectCallingCodeByNumber(code);
                },
                Qt::QueuedConnection);
        },
        m_pAccountEdit));
    if (bNumBox) {
        auto* leftFrame = new QFrame(this);
        leftFrame->setObjectName(QStringLiteral("NumComboBoxFrame"));
        auto* leftLayout = new zvHBoxLayout(leftFrame);
        m_pNumComboBox = new EditorComboBox(leftFrame, QStringLiteral("NumComboBox"));
        m_pNumComboBox->setFocusPolicy(Qt::NoFocus);
        //: Tool tip and screen-reader name of the calling-code box before the mobile number.
        m_pNumComboBox->setToolTip(ZV_TRKEY("account", "Country or region code"));
        m_pNumComboBox->SetEditable(false);
        m_pNumComboBox->SetShowIdAfterFirstBlank(false);
        m_pNumComboBox->SetDropDownName(QStringLiteral("NumComboBoxDropDownFrame"));
        leftLayout->addWidget(m_pNumComboBox);
        auto* separate = new QLabel(leftFrame);
        separate->setObjectName(QStringLiteral("SeparateLine"));
        leftLayout->addWidget(separate);
        m_pAccountEdit->SetLeftWidget(leftFrame);
    }
    layout->addWidget(m_pAccountEdit);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pPasswordEdit = Parts::MakePasswordField(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_PHONE"), this);
    m_pForgetPasswordBtn = Parts::AddForgetPasswordButton(m_pPasswordEdit);
    layout->addWidget(m_pPasswordEdit);

    m_pVerifyCodeEdit = new LineEdit(this, QStringLiteral("VerificationCodeEdit"));
    m_pVerifyCodeEdit->setPlaceholderText(ZV_TRKEY("account", "SMS Code"));
    m_pVerifyCodeEdit->setMaxLength(kMaxInput);
    m_pVerifyCodeEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), m_pVerifyCodeEdit));
    m_pVerifyCodeBtn = new LoginVerifyCodeBtn(m_pVerifyCodeEdit);
    m_pVerifyCodeEdit->AddWidget(m_pVerifyCodeBtn);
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
    m_pAutoRegisterLbl->hide();
    bottomRow->addWidget(m_pAutoRegisterLbl, 1);
    m_pAutoLoginCheckBox = new AutoLoginCheckBox(this);
    bottomRow->addWidget(m_pAutoLoginCheckBox);
    bottomRow->addStretch();
    m_pRegisterBtn = Parts::MakeRegisterButton(this);
    if (m_pRegisterBtn)
        bottomRow->addWidget(m_pRegisterBtn);
    layout->addLayout(bottomRow);
    layout->addStretch();
}

// --- forms -------------------------------------------------------------------------------------------------

QString CloudAccountLoginPage::BuildUserName(const QString& callingCode, const QString& number)
{
    const QString account = number.simplified();
    if (account.contains(QLatin1Char('*')))
        return account;
    QString code = callingCode;
    code.remove(QLatin1Char('+'));
    code.remove(QLatin1Char(' '));
    if (code.isEmpty() || code == QLatin1String("86"))
        return account;
    return code + QLatin1Char(' ') + account;
}

QString CloudAccountLoginPage::ShownHistoryName(const QString& userName)
{
    if (userName.contains(QLatin1Char('*')))
        return userName;
    const int blank = userName.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QStringLiteral("+86 ") + userName;
    // A name saved through the router may carry the plus of its calling code already.
    return userName.startsWith(QLatin1Char('+')) ? userName : QLatin1Char('+') + userName;
}

bool CloudAccountLoginPage::IsValidPhoneNumber(const QString& callingCode, const QString& number)
{
    QString code = callingCode;
    code.remove(QLatin1Char('+'));
    code = code.simplified();
    const QString pattern = code == QLatin1String("86") ? QLatin1String(kMainlandPattern) : QStringLiteral("^[0-9]+$");
    return QRegExp(pattern).exactMatch(number.simplified());
}

bool CloudAccountLoginPage::ParsePastedNumber(const QString& text, const QStringList& knownCodes, QString* callingCode,
                                              QString* number)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxInput)
        return false;
    const bool bPlus = trimmed.startsWith(QLatin1Char('+'));
    QString digits;
    QString firstGroup;
    bool bFirstGroupDone = false;
    for (int i = bPlus ? 1 : 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            if (!bFirstGroupDone)
                firstGroup += c;
        } else if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')')) {
            if (!firstGroup.isEmpty())
                bFirstGroupDone = true;
        } else {
            return false;
        }
    }
    if (digits.isEmpty())
        return false;
    QString code;
    if (bPlus) {
        if (bFirstGroupDone && knownCodes.contains(firstGroup)) {
            code = firstGroup;
        } else {
            // Written without a blank: calling codes never begin with another code, so the longest match is it.
            for (const QString& known : knownCodes) {
                if (!known.isEmpty() && digits.startsWith(known) && known.size() > code.size())
                    code = known;
            }
        }
        if (code.isEmpty())
            return false;
        digits = digits.mid(code.size());
        if (digits.isEmpty())
            return false;
    }
    if (callingCode)
        *callingCode = code;
    if (number)
        *number = digits;
    return true;
}

QString CloudAccountLoginPage::CallingNumber() const
{
    if (!m_pNumComboBox)
        return QStringLiteral("86");
    QString number = m_pNumComboBox->text();
    number.remove(QLatin1Char(' '));
    number.remove(QLatin1Char('+'));
    return number;
}

QString CloudAccountLoginPage::CurrentAction() const
{
    return m_pTabWidget ? m_pTabWidget->CurrentAction() : QString();
}

// --- calling codes and saved accounts -----------------------------------------------------------------------

void CloudAccountLoginPage::FillCallingCodes()
{
    if (!m_pNumComboBox)
        return;
    m_listCallingCodes = CountryCallingCodeHelper::GetInstance()->GetCountryCallingCodes();
    const QString lang = zvTranslateMgr::GetCurLangCfg();
    QList<DropDownEditBase::Item> items;
    for (const auto& entry : qAsConst(m_listCallingCodes))
        items.append({QStringLiteral("+") + entry.no, CountryCallingCodeHelper::ItemText(entry, lang)});
    m_pNumComboBox->SetItems(items);
    m_bCallingCodesFilled = true;
}

void CloudAccountLoginPage::EnsureCallingCodes()
{
    if (m_pNumComboBox && !m_bCallingCodesFilled)
        FillCallingCodes();
}

void CloudAccountLoginPage::OnCallingCodesLoaded()
{
    if (!m_pNumComboBox)
        return;
    FillCallingCodes();
    // A table that proved unusable offers no code, as if it had never been there.
    if (m_listCallingCodes.isEmpty())
        m_pNumComboBox->SetCurrentId(QString());
}

void CloudAccountLoginPage::OnCallingCodeSelected(int index, const QString& id)
{
    Q_UNUSED(id)
    if (!m_pNumComboBox || index < 0 || index >= m_listCallingCodes.size())
        return;
    m_pNumComboBox->SetCurrentId(QStringLiteral("+") + m_listCallingCodes.at(index).no);
    FillAccountDropDown();
}

void CloudAccountLoginPage::SelectCallingCodeByNumber(const QString& number)
{
    if (!m_pNumComboBox)
        return;
    // The default code needs no table; any other is looked up in it.
    zv_router::account::CountryCallingCode first;
    if (!m_bCallingCodesFilled && CountryCallingCodeHelper::GetInstance()->DefaultCallingCode(&first)
        && first.no == number) {
        m_pNumComboBox->SetCurrentId(QStringLiteral("+") + number);
        FillAccountDropDown();
        return;
    }
    EnsureCallingCodes();
    if (m_listCallingCodes.isEmpty())
        return;
    int index = 0;
    for (int i = 0; i < m_listCallingCodes.size(); ++i) {
        if (m_listCallingCodes.at(i).no == number) {
            index = i;
            break;
        }
    }
    OnCallingCodeSelected(index, QString());
}

void CloudAccountLoginPage::FillAccountDropDown()
{
    if (!m_pAccountEdit)
        return;
    const bool bFilter =
        PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_account_history_calling_code"), true);
    const QString code = m_pNumComboBox ? m_pNumComboBox->text().trimmed() : QStringLiteral("+86");
    m_listShownHistory.clear();
    QList<DropDownEditBase::Item> items;
    for (const AccountHistoryParam& record : AccountLoginHelper::GetInstance()->GetCommonHistorys()) {
        if (!IsPhoneRecord(record))
            continue;
        const QString shown = ShownHistoryName(Parts::FromUtf8(record.username));
        if (!bFilter || shown.contains(QLatin1Char('*')) || shown.startsWith(code + QLatin1Char(' '))) {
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
    const bool bTypedPassword = bKeepTyped && !m_pPasswordEdit->GetPassword().isEmpty();
    // A masked name stays as stored; its calling code is chosen all the same.
    const QString callingCode = SavedCallingCode(userName);
    {
        const QScopedValueRollback<bool> keep(m_bKeepTyped, bKeepTyped);
        SelectCallingCodeByNumber(callingCode);
        if (userName.contains(QLatin1Char('*')))
            m_pAccountEdit->SetCurrentId(userName);
        else
            m_pAccountEdit->SetCurrentId(ShownHistoryName(userName));
    }
    if (bTypedPassword)
        return;
    if (record.accountType == vorn::grand_account::ACCOUNT_TYPE_SMS_CODE) {
        // A mask left from another record does not fit this one.
        if (bKeepTyped)
            m_pRemembered->Forget();
        return;
    }
    if (m_pRemembered->Take(userName, !record.password.empty())) {
        m_strRememberedCallingCode = callingCode;
        m_pLoginBtn->setEnabled(true);
    }
}

void CloudAccountLoginPage::OnAccountItemTaken(int index)
{
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    const AccountHistoryParam record = m_listShownHistory.at(index);
    m_bAccountEdited = true;
    TakeHistoryRecord(record, false);
    m_pJudge->startJudge();
}

void CloudAccountLoginPage::OnAccountItemDeleted(int index, const QString& id)
{
    Q_UNUSED(id)
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    const AccountHistoryParam record = m_listShownHistory.takeAt(index);
    Parts::DeleteSavedAccounts(m_pAccountEdit, m_pPasswordEdit, {record});
}

void CloudAccountLoginPage::OnAccountClearAll()
{
    const QList<AccountHistoryParam> records = m_listShownHistory;
    m_listShownHistory.clear();
    Parts::DeleteSavedAccounts(m_pAccountEdit, m_pPasswordEdit, records);
}

void CloudAccountLoginPage::OnAccountTextChanged(const QString& text)
{
    Q_UNUSED(text)
    if (!m_bKeepTyped) {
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
    if (AccountLoginHelper::GetInstance()->GetCommonHistorys().isEmpty())
        return;
    // The most recent account fills only a number the user has left alone, and keeps a typed password.
    if (!records.isEmpty() && !m_bAccountEdited)
        TakeHistoryRecord(records.first(), true);
    // All phone accounts, whatever calling code the most recent one chose.
    m_listShownHistory = records;
    QList<DropDownEditBase::Item> items;
    for (const AccountHistoryParam& record : qAsConst(records)) {
        const QString shown = ShownHistoryName(Parts::FromUtf8(record.username));
        items.append({shown, shown});
    }
    m_pAccountEdit->SetItems(items);
    m_pJudge->startJudge();
}

// --- modes, buttons ---------------------------------------------------------------------------------------

void CloudAccountLoginPage::OnTabClicked(const QString& action)
{
    if (!m_pTabWidget || !m_pPasswordEdit || !m_pVerifyCodeEdit || !m_pLoginBtn || !m_pVerifyCodeBtn
        || action == m_pTabWidget->CurrentAction())
        return;
    const bool bPassword = action == QLatin1String(kPasswordAction);
    if (!bPassword && action != QLatin1String(kSmsCodeAction))
        return;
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
    return m_bAccountEdited || !m_pPasswordEdit->GetPassword().isEmpty() || !m_pVerifyCodeEdit->text().isEmpty();
}

void CloudAccountLoginPage::FocusFirstField()
{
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
    const QString number = m_pAccountEdit->text().simplified();
    if (!IsValidPhoneNumber(calling, number)) {
        ZV_LOG(4, kTag, "Get SMS code refused: number does not fit calling code {}.", calling);
        ShowToastTip(kInvalidNumberTip, 0);
        return;
    }
    AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(calling == QLatin1String("86") ? QString() : calling,
                                                          number, 0);
}

void CloudAccountLoginPage::OnSignIn()
{
    if (m_pJudge->IsInJudging())
        return;
    const QString userName = BuildUserName(CallingNumber(), m_pAccountEdit->text());
    if (userName.isEmpty())
        return;
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    const QString action = CurrentAction();
    if (action == QLatin1String(kPasswordAction)) {
        if (m_pPasswordEdit->IsPasswordSetted()) {
            // Any edit of the number forgets the mask; only the calling code can have moved away from the record.
            if (!m_pRemembered->IsShown() || (m_pNumComboBox && CallingNumber() != m_strRememberedCallingCode)) {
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
        const QString password = m_pPasswordEdit->GetPassword();
        if (password.isEmpty())
            return;
        pLogin->Login(userName, password, AccountLoginHelper::PhonePassword, QString(), QString(), false);
    } else if (action == QLatin1String(kSmsCodeAction)) {
        const QString code = m_pVerifyCodeEdit->text();
        if (code.isEmpty())
            return;
        pLogin->Login(userName, code, AccountLoginHelper::SmsCode, QString(), QString(), false);
    }
}

void CloudAccountLoginPage::OnReturnLoginPage(bool bClearEditor)
{
    if (bClearEditor)
        m_pRemembered->Forget();
}

void CloudAccountLoginPage::customEvent(QEvent* event)
{
    if (event->type() == zvTranslateMgr::GetLangChangdEvent() && m_pNumComboBox && m_bCallingCodesFilled) {
        const QString current = m_pNumComboBox->CurrentId();
        QSignalBlocker block(m_pNumComboBox);
        FillCallingCodes();
        m_pNumComboBox->SetCurrentId(current);
    }
    LoginPageBase::customEvent(event);
}
