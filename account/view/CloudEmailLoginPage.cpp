#include "view/CloudEmailLoginPage.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "login/AccountLoginHelper.h"
#include "ui_base/translate/TrKey.h"
#include "view/AutoLoginCheckBox.h"
#include "view/LoginPageLayout.h"

#include "ui_base/async/CJugderUpdate.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/configure_service.h"
#include "zv_router/meeting.h"

#include <QVariant>
#include <QKeyEvent>
#include <QRegExp>
#include <QUrlQuery>

using vorn::grand_account::AccountHistoryParam;

namespace {
const char kTag[] = "CloudEmailLoginPage";
const char kRegion[] = "account.view.cloud_login_view";
const int kInvalidEmailTip = 131099;
const int kInMeetingTip = 131156;
const int kNoMeetingServerTip = 131157;
const int kNoForgetPasswordUrlTip = 420001;
const int kMaxInput = 128;

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

CloudEmailLoginPage::CloudEmailLoginPage(QWidget* parent) : LoginPageBase(parent)
{
    setObjectName(QStringLiteral("CloudEmailLoginPage"));
    m_pJudge = new CJugderUpdate(0, this);
    const bool bForget = PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_login_forget_password"), true)
        && RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion),
                                                          QStringLiteral("cloud_login_forgot_password"));
    const bool bRegister = PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_login_register"), true)
        && RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion),
                                                          QStringLiteral("cloud_login_signup_forfree"));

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

    m_pPasswordEdit = new SafePasswordEdit(QStringLiteral("MSG_SAFE_PASSWORD_EDITOR_LOGIN_EMAIL"), this);
    m_pPasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    m_pPasswordEdit->setPlaceholderText(ZV_TRKEY("common", "Password"));
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pPasswordEdit->setMaxLength(kMaxInput);
    m_pPasswordEdit->installEventFilter(this);
    if (bForget) {
        m_pForgetPasswordBtn = new zvPushButton(ZV_TRKEY("account", "Forgot Password?"), m_pPasswordEdit,
                                                QStringLiteral("ForgetPasswordBtn"));
        m_pForgetPasswordBtn->setFocusPolicy(Qt::NoFocus);
        m_pForgetPasswordBtn->setCursor(Qt::PointingHandCursor);
        m_pPasswordEdit->AddWidget(m_pForgetPasswordBtn);
    }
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
    if (bRegister) {
        m_pRegisterBtn = new zvPushButton(ZV_TRKEY("account", "new user register"), this,
                                          QStringLiteral("RegisterBtn"));
        m_pRegisterBtn->setFocusPolicy(Qt::NoFocus);
        m_pRegisterBtn->setCursor(Qt::PointingHandCursor);
        bottomRow->addWidget(m_pRegisterBtn);
    }
    layout->addLayout(bottomRow);
    layout->addStretch();

    connect(m_pAccountEdit, &DropDownEditBase::textChanged, this, &CloudEmailLoginPage::OnAccountTextChanged);
    connect(m_pAccountEdit, &CompleterComboBox::ItemSelected, this, &CloudEmailLoginPage::OnItemSelected);
    connect(m_pAccountEdit, &CompleterComboBox::DataDeleted, this, &CloudEmailLoginPage::OnDataDeleted);
    connect(m_pAccountEdit, &CompleterComboBox::ClearAllData, this, &CloudEmailLoginPage::OnClearAllData);
    connect(m_pPasswordEdit, &QLineEdit::textChanged, m_pJudge, &CJugderUpdate::startJudge);
    connect(m_pPasswordEdit, &PasswordEdit::OnPasswordVisiableBtnClicked, this, [this](bool bVisible) {
        m_pPasswordEdit->setEchoMode(bVisible ? QLineEdit::Normal : QLineEdit::Password);
    });
    if (m_pForgetPasswordBtn)
        connect(m_pForgetPasswordBtn, &QPushButton::clicked, this, &CloudEmailLoginPage::OnForgetPassword);
    if (m_pRegisterBtn)
        connect(m_pRegisterBtn, &QPushButton::clicked, this, &CloudEmailLoginPage::OnRegister);
    connect(m_pLoginBtn, &QPushButton::clicked, this, &CloudEmailLoginPage::OnSignIn);
    connect(m_pJudge, &CJugderUpdate::SignalJudgeAction, this, &CloudEmailLoginPage::RefreshButtons);
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLoginSuccessed, this, [this]() {
        if (!m_pPasswordEdit->IsPasswordSetted())
            m_pPasswordEdit->ClearPassword();
    });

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
    if (m_pAccountEdit->text().isEmpty())
        m_pAccountEdit->setFocus();
    else
        m_pPasswordEdit->setFocus();
    RefreshButtons();
}

void CloudEmailLoginPage::SlotRefreshHistoryRecord()
{
    const QList<AccountHistoryParam> all = AccountLoginHelper::GetInstance()->GetCommonHistorys();
    if (all.isEmpty())
        return;
    m_listShownHistory.clear();
    m_pAccountEdit->clear();
    m_pAccountEdit->ClearCompleterData();
    for (const AccountHistoryParam& record : all) {
        if (record.accountType == vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD) {
            m_listShownHistory.append(record);
            m_pAccountEdit->SetCompleterData({FromUtf8(record.username)});
            TakeRecord(record);
            break;
        }
    }
    m_pJudge->startJudge();
}

void CloudEmailLoginPage::TakeRecord(const AccountHistoryParam& record)
{
    m_pAccountEdit->setText(FromUtf8(record.username));
    // The record holds a device token, never the password: the field only shows that the sign-in is remembered.
    if (!record.password.empty()) {
        m_pPasswordEdit->SetRememberedSignIn();
        m_strMaskedUserName = FromUtf8(record.username);
        m_pLoginBtn->setEnabled(true);
    } else {
        m_pPasswordEdit->ClearPassword();
        m_strMaskedUserName.clear();
    }
}

void CloudEmailLoginPage::OnItemSelected(int index)
{
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    TakeRecord(m_listShownHistory.at(index));
    m_pJudge->startJudge();
}

void CloudEmailLoginPage::DeleteRecords(const QList<AccountHistoryParam>& records)
{
    if (records.isEmpty())
        return;
    const QString current = m_pAccountEdit->text();
    if (current.size() >= 11) {
        for (const AccountHistoryParam& record : records) {
            if (FromUtf8(record.username).contains(current)) {
                m_pAccountEdit->clear();
                m_pPasswordEdit->ClearPassword();
                break;
            }
        }
    }
    AccountLoginHelper::GetInstance()->DelAccountHistory(records);
}

void CloudEmailLoginPage::OnDataDeleted(int index)
{
    if (index < 0 || index >= m_listShownHistory.size())
        return;
    DeleteRecords({m_listShownHistory.takeAt(index)});
}

void CloudEmailLoginPage::OnClearAllData()
{
    const QList<AccountHistoryParam> records = m_listShownHistory;
    m_listShownHistory.clear();
    DeleteRecords(records);
}

void CloudEmailLoginPage::OnAccountTextChanged(const QString& text)
{
    Q_UNUSED(text)
    m_pPasswordEdit->ClearPassword();
    m_strMaskedUserName.clear();
    m_pJudge->startJudge();
}

void CloudEmailLoginPage::RefreshButtons()
{
    m_pLoginBtn->setEnabled(!m_pAccountEdit->text().isEmpty() && !m_pPasswordEdit->text().isEmpty());
}

void CloudEmailLoginPage::OnSignIn()
{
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
        if (address != m_strMaskedUserName) {
            m_pPasswordEdit->ClearPassword();
            m_strMaskedUserName.clear();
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

void CloudEmailLoginPage::OnRegister()
{
    UITaskAction_Common_OpenUrl(QStringLiteral("CloudLoginWidget::Register"), zv_router::configure_service::Register(),
                                false, true);
}

bool CloudEmailLoginPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPasswordEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnSignIn();
            return true;
        }
    }
    return LoginPageBase::eventFilter(watched, event);
}
