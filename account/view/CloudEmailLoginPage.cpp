/*
 * Runs e-mail and password sign-in, with the most recent saved e-mail account offered in a
 * completer box and a remembered sign-in shown as a mask through RememberedSignIn. History
 * refreshes fill the address only while m_bAccountEdited is clear, and they raise m_bKeepTyped so
 * that their own text change does not drop the mask. Choosing, deleting or clearing saved accounts
 * all work through m_listShownHistory, whose indexes match the completer's items. OnSignIn either
 * asks the helper to use the saved record, when the mask is set and the address still matches, or
 * sends the typed password.
 */
#include "view/CloudEmailLoginPage.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "login/AccountLoginHelper.h"
#include "ui_base/translate/TrKey.h"
#include "view/AutoLoginCheckBox.h"
#include "view/LoginPageLayout.h"
#include "view/LoginPageParts.h"
#include "view/RememberedSignIn.h"

#include "ui_base/async/CJugderUpdate.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/configure_service.h"
#include "zv_router/meeting.h"

#include <QVariant>
#include <QRegExp>
#include <QScopedValueRollback>
#include <QUrlQuery>

using vorn::grand_account::AccountHistoryParam;

namespace {
const char kTag[] = "CloudEmailLoginPage";
const int kInvalidEmailTip = 131099;
const int kInMeetingTip = 131156;
const int kNoMeetingServerTip = 131157;
const int kNoForgetPasswordUrlTip = 420001;
const int kMaxInput = 128;

using Parts = LoginPageParts;
} // namespace

CloudEmailLoginPage::CloudEmailLoginPage(QWidget* parent) : LoginPageBase(parent)
{
    setObjectName(QStringLiteral("CloudEmailLoginPage"));
    m_pJudge = new CJugderUpdate(0, this);

    auto* layout = LoginPageLayout::Column(this);
    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleLbl"));
    LoginPageLayout::Title(m_pTitleLbl);
    //: Title of the e-mail login page.
    m_pTitleLbl->setText(ZV_TRKEY("account", "By Email"));
    layout->addWidget(m_pTitleLbl);
    layout->AddVSpecing(QStringLiteral("pV42Space"));

    m_pAccountEdit = new CompleterComboBox(this, QStringLiteral("AccountEdit"));
    m_pAccountEdit->setProperty("NoNeedComboBox", true);
    m_pAccountEdit->setPlaceholderText(ZV_TRKEY("common", "Email"));
    m_pAccountEdit->setMaxLength(kMaxInput);
    m_pAccountEdit->SetClearAllText(ZV_TRKEY("ui_base", "Clear all history"));
    layout->addWidget(m_pAccountEdit);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pPasswordEdit = Parts::MakePasswordField(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_EMAIL"), this);
    m_pForgetPasswordBtn = Parts::AddForgetPasswordButton(m_pPasswordEdit);
    m_pRemembered = new RememberedSignIn(m_pPasswordEdit, this);
    Parts::OnEnterKey(m_pPasswordEdit, [this]() { OnSignIn(); });
    layout->addWidget(m_pPasswordEdit);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    m_pLoginBtn = new zvPushButton(ZV_TRKEY("common", "Sign In"), this, QStringLiteral("Dark"));
    m_pLoginBtn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pLoginBtn);
    layout->AddVSpecing(QStringLiteral("pV20Space"));

    auto* bottomRow = new zvHBoxLayout();
    m_pAutoLoginCheckBox = new AutoLoginCheckBox(this);
    bottomRow->addWidget(m_pAutoLoginCheckBox);
    bottomRow->addStretch();
    m_pRegisterBtn = Parts::MakeRegisterButton(this);
    if (m_pRegisterBtn)
        bottomRow->addWidget(m_pRegisterBtn);
    layout->addLayout(bottomRow);
    layout->addStretch();

    connect(m_pAccountEdit, &DropDownEditBase::textChanged, this, &CloudEmailLoginPage::OnAccountTextChanged);
    connect(m_pAccountEdit->Editor(), &QLineEdit::textEdited, this, [this]() { m_bAccountEdited = true; });
    // The next history fills the page again once a sign-in has used what was typed.
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLoginSuccessed, this,
            [this]() { m_bAccountEdited = false; });
    connect(m_pAccountEdit, &CompleterComboBox::ItemSelected, this, &CloudEmailLoginPage::OnItemSelected);
    connect(m_pAccountEdit, &CompleterComboBox::DataDeleted, this, &CloudEmailLoginPage::OnDataDeleted);
    connect(m_pAccountEdit, &CompleterComboBox::ClearAllData, this, &CloudEmailLoginPage::OnClearAllData);
    connect(m_pPasswordEdit, &QLineEdit::textChanged, m_pJudge, &CJugderUpdate::startJudge);
    if (m_pForgetPasswordBtn)
        connect(m_pForgetPasswordBtn, &QPushButton::clicked, this, &CloudEmailLoginPage::OnForgetPassword);
    connect(m_pLoginBtn, &QPushButton::clicked, this, &CloudEmailLoginPage::OnSignIn);
    connect(m_pJudge, &CJugderUpdate::SignalJudgeAction, this, &CloudEmailLoginPage::RefreshButtons);

    SlotRefreshHistoryRecord();
    RefreshButtons();
}

bool CloudEmailLoginPage::IsValidEmail(const QString& text)
{
    static const QRegExp pattern(QStringLiteral(
        "^([a-zA-Z0-9\\_\\-\\.]+)@((\\[[0-9]{1,255}\\.[0-9]{1,255}\\.[0-9]{1,255}\\.)|(([a-zA-Z0-9\\-]+\\.)+))"
        "([a-zA-Z]{1,255}|[0-9]{1,255})(\\]?)$"));
    return text.size() <= kMaxInput && pattern.exactMatch(text);
}

void CloudEmailLoginPage::OnPageActivated()
{
    FocusFirstField();
    RefreshButtons();
}

bool CloudEmailLoginPage::HasUserInput() const
{
    // A remembered mask does not count as user input, because only GetPassword's typed text is
    // checked here.
    return m_bAccountEdited || !m_pPasswordEdit->GetPassword().isEmpty();
}

void CloudEmailLoginPage::FocusFirstField()
{
    if (m_pAccountEdit->text().isEmpty())
        m_pAccountEdit->setFocus();
    else
        m_pPasswordEdit->setFocus();
}

void CloudEmailLoginPage::SlotRefreshHistoryRecord()
{
    const QList<AccountHistoryParam> all = AccountLoginHelper::GetInstance()->GetCommonHistorys();
    // An empty history changes nothing, so the previously shown account and the dropdown stay as
    // they were.
    if (all.isEmpty())
        return;
    m_listShownHistory.clear();
    m_pAccountEdit->ClearCompleterData();
    for (const AccountHistoryParam& record : all) {
        if (record.accountType == vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD) {
            m_listShownHistory.append(record);
            // Only the first e-mail/password record in the list is offered.
            m_pAccountEdit->SetCompleterData({Parts::FromUtf8(record.username)});
            break;
        }
    }
    // The most recent address fills only a field the user has left alone, and a typed password stays.
    if (!m_bAccountEdited) {
        const bool bTypedPassword = !m_pPasswordEdit->GetPassword().isEmpty();
        {
            // The rollback restores m_bKeepTyped at the end of this block, so only the setText or
            // clear inside it reaches OnAccountTextChanged without forgetting the mask.
            const QScopedValueRollback<bool> keep(m_bKeepTyped, true);
            if (m_listShownHistory.isEmpty())
                m_pAccountEdit->clear();
            else
                m_pAccountEdit->setText(Parts::FromUtf8(m_listShownHistory.first().username));
        }
        // A typed password is never replaced by a mask or cleared here.
        if (!bTypedPassword) {
            if (m_listShownHistory.isEmpty())
                m_pRemembered->Forget();
            else
                TakeRecord(m_listShownHistory.first());
        }
    }
    m_pJudge->startJudge();
}

void CloudEmailLoginPage::TakeRecord(const AccountHistoryParam& record)
{
    // setText runs before Take because the text change calls Forget. In the reverse order, that
    // Forget would undo the record just taken.
    m_pAccountEdit->setText(Parts::FromUtf8(record.username));
    // When Take reports that it took the record, Sign In is enabled at once instead of waiting for
    // the judge.
    if (m_pRemembered->Take(Parts::FromUtf8(record.username), !record.password.empty()))
        m_pLoginBtn->setEnabled(true);
}

void CloudEmailLoginPage::OnItemSelected(int index)
{
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    // Choosing a saved account counts as editing, so later history refreshes leave the chosen
    // account in place.
    m_bAccountEdited = true;
    TakeRecord(m_listShownHistory.at(index));
    m_pJudge->startJudge();
}

void CloudEmailLoginPage::OnDataDeleted(int index)
{
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    // takeAt removes the record from the shown list before it is deleted, so later indexes stay
    // aligned with the list.
    Parts::DeleteSavedAccounts(m_pAccountEdit, m_pPasswordEdit, {m_listShownHistory.takeAt(index)});
}

void CloudEmailLoginPage::OnClearAllData()
{
    // The list is copied before it is cleared, so DeleteSavedAccounts still receives every shown
    // record.
    const QList<AccountHistoryParam> records = m_listShownHistory;
    m_listShownHistory.clear();
    Parts::DeleteSavedAccounts(m_pAccountEdit, m_pPasswordEdit, records);
}

void CloudEmailLoginPage::OnAccountTextChanged(const QString& text)
{
    Q_UNUSED(text)
    if (!m_bKeepTyped)
        m_pRemembered->Forget();
    m_pJudge->startJudge();
}

void CloudEmailLoginPage::RefreshButtons()
{
    m_pLoginBtn->setEnabled(!m_pAccountEdit->text().isEmpty() && !m_pPasswordEdit->text().isEmpty());
}

void CloudEmailLoginPage::OnSignIn()
{
    // The check keeps the Enter-key path from signing in while the button is disabled.
    if (!m_pLoginBtn->isEnabled())
        return;
    if (zv_router::meeting::IsInMeeting().value) {
        ShowToastTip(kInMeetingTip, 0);
        return;
    }
    const QString address = m_pAccountEdit->text().trimmed();
    if (!IsValidEmail(address)) {
        ZV_LOG(4, kTag, "Sign-in refused: not an e-mail address.");
        ShowToastTip(kInvalidEmailTip, 0);
        return;
    }
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    if (m_pPasswordEdit->IsPasswordSetted()) {
        // With the mask set, the trimmed address must equal the remembered user name; on a
        // mismatch the mask is dropped and nothing is sent. On a match the empty password and the
        // final true ask the helper to use the saved record.
        if (address != m_pRemembered->UserName()) {
            m_pRemembered->Forget();
            return;
        }
        pLogin->Login(address, QString(), AccountLoginHelper::EmailPassword, QString(), QString(), true);
        return;
    }
    const QString password = m_pPasswordEdit->GetPassword();
    if (password.isEmpty())
        return;
    pLogin->Login(address, password, AccountLoginHelper::EmailPassword, QString(), QString(), false);
}

void CloudEmailLoginPage::OnForgetPassword()
{
    // A nonzero setting combined with an empty host gives the no-server tip before any URL is
    // built.
    if (PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) != 0 && mod_ZMSHost().isEmpty()) {
        ShowToastTip(kNoMeetingServerTip, 0);
        return;
    }
    QUrl url = zv_router::configure_service::ForgetPassword();
    if (url.isEmpty()) {
        ShowToastTip(kNoForgetPasswordUrlTip, 0);
        return;
    }
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("mobile"));
    url.setQuery(query);
    UITaskAction_Common_OpenUrl(QStringLiteral("CloudEmailLoginPage::ForgetPassword"), url, false, true);
}
