#include "view/BindAccountWidget.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/CountryCallingCodeHelper.h"
#include "view/CloudAccountLoginPage.h"
#include "view/LoginPageParts.h"
#include "view/LoginVerifyCodeBtn.h"
#include "view/LoginPageLayout.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/CompleterComboBox.h"
#include "ui_base/widget/EditorComboBox.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QVariant>
#include <QLabel>
#include <QRegExpValidator>

namespace {
const char kTag[] = "BindAccountWidget";
const char kRegion[] = "account.view.cloud_login_view";
const int kInvalidNumberTip = 131175;
const int kMaxInput = 128;
} // namespace

BindAccountWidget::BindAccountWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("BindAccountWidget"));
    auto* layout = LoginPageLayout::Column(this);

    m_pBackBtn = LoginPageParts::AddBackButtonRow(this, layout);

    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleLbl"));
    LoginPageLayout::Title(m_pTitleLbl);
    //: Title of the WeChat binding page.
    m_pTitleLbl->setText(ZV_TRKEY("account", "bind account"));
    layout->addWidget(m_pTitleLbl);
    layout->AddVSpecing(QStringLiteral("pV42Space"));

    m_pAccountEdit = new CompleterComboBox(this, QStringLiteral("AccountEdit"));
    m_pAccountEdit->setProperty("NoNeedComboBox", true);
    m_pAccountEdit->setMaxLength(kMaxInput);
    m_pAccountEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("([0-9\\*\\.]+$)")), this));
    m_pAccountEdit->setPlaceholderText(ZV_TRKEY("account", "Phone Number"));
    if (RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion), QStringLiteral("shared_num_combox"))) {
        auto* leftFrame = new QFrame(this);
        leftFrame->setObjectName(QStringLiteral("NumComboBoxFrame"));
        auto* leftLayout = new zvHBoxLayout(leftFrame);
        m_pNumComboBox = new EditorComboBox(leftFrame, QStringLiteral("NumComboBox"));
        m_pNumComboBox->setToolTip(ZV_TRKEY("account", "Country or region code"));
        m_pNumComboBox->setFocusPolicy(Qt::NoFocus);
        m_pNumComboBox->SetEditable(false);
        m_pNumComboBox->SetShowIdAfterFirstBlank(false);
        m_pNumComboBox->SetDropDownName(QStringLiteral("BindAccountEditorComboBoxDropDown"));
        leftLayout->addWidget(m_pNumComboBox);
        auto* separate = new QLabel(leftFrame);
        separate->setObjectName(QStringLiteral("SeparateLine"));
        leftLayout->addWidget(separate);
        m_pAccountEdit->SetLeftWidget(leftFrame);
    }
    layout->addWidget(m_pAccountEdit);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pVerifyCodeEdit = new LineEdit(this, QStringLiteral("VerificationCodeEdit"));
    m_pVerifyCodeEdit->setPlaceholderText(ZV_TRKEY("account", "SMS Code"));
    m_pVerifyCodeEdit->setMaxLength(kMaxInput);
    m_pVerifyCodeEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this));
    m_pVerifyCodeBtn = new LoginVerifyCodeBtn(m_pVerifyCodeEdit);
    m_pVerifyCodeEdit->AddWidget(m_pVerifyCodeBtn);
    LoginPageParts::OnEnterKey(m_pVerifyCodeEdit, [this]() { SlotOkBtnClicked(); });
    layout->addWidget(m_pVerifyCodeEdit);
    layout->AddVSpecing(QStringLiteral("pV32Space"));

    //: Button of the binding page.
    m_pOkBtn = new zvPushButton(ZV_TRKEY("account", "bind and login"), this, QStringLiteral("Dark"));
    m_pOkBtn->setFocusPolicy(Qt::NoFocus);
    m_pOkBtn->setEnabled(false);
    layout->addWidget(m_pOkBtn);
    layout->addStretch();

    FillCallingCodes();
    SlotNumComboBoxCurrentIndexChanged(0);

    connect(m_pVerifyCodeEdit, &QLineEdit::textChanged, this, &BindAccountWidget::SlotEditTextChanged);
    if (m_pNumComboBox)
        connect(m_pNumComboBox, &EditorComboBox::SignalItemSelected, this,
                [this](int index, const QString&) { SlotNumComboBoxCurrentIndexChanged(index); });
    connect(m_pVerifyCodeBtn, &LoginVerifyCodeBtn::SignalClickAfterCheckNetwork, this,
            &BindAccountWidget::OnGetVerifyCode);
    connect(m_pOkBtn, &QPushButton::clicked, this, &BindAccountWidget::SlotOkBtnClicked);
    connect(m_pBackBtn, &QPushButton::clicked, this, &BindAccountWidget::ReturnLogin);
}

void BindAccountWidget::FillCallingCodes()
{
    if (!m_pNumComboBox)
        return;
    m_listCallingCodes = CountryCallingCodeHelper::GetInstance()->GetCountryCallingCodes();
    const QString lang = zvTranslateMgr::GetCurLangCfg();
    QList<DropDownEditBase::Item> items;
    for (const auto& entry : qAsConst(m_listCallingCodes))
        items.append({QStringLiteral("+") + entry.no, CountryCallingCodeHelper::ItemText(entry, lang)});
    m_pNumComboBox->SetItems(items);
}

QString BindAccountWidget::CallingNumber() const
{
    if (!m_pNumComboBox)
        return QStringLiteral("86");
    QString number = m_pNumComboBox->text().simplified();
    number.remove(QLatin1Char('+'));
    return number;
}

void BindAccountWidget::SlotEditTextChanged(QString strText)
{
    m_pOkBtn->setEnabled(!strText.isEmpty());
}

void BindAccountWidget::OnGetVerifyCode()
{
    const QString calling = CallingNumber();
    const QString number = m_pAccountEdit->text().simplified();
    if (!CloudAccountLoginPage::IsValidPhoneNumber(calling, number)) {
        ZV_LOG(4, kTag, "Bind account: number refused for calling code {}.", calling);
        ShowToastTip(kInvalidNumberTip, 0);
        return;
    }
    AccountWindowMgr::GetInstance()->ShowRobotCheckDialog(calling == QLatin1String("86") ? QString() : calling,
                                                          number, 2);
}

void BindAccountWidget::SlotNumComboBoxCurrentIndexChanged(int nIndex)
{
    if (!RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion), QStringLiteral("shared_num_combox"))
        || !m_pNumComboBox || !m_pAccountEdit || nIndex < 0 || nIndex >= m_listCallingCodes.size())
        return;
    m_pNumComboBox->SetCurrentId(QStringLiteral("+") + m_listCallingCodes.at(nIndex).no);
}

void BindAccountWidget::SlotOkBtnClicked()
{
    if (Account::GetInstance()->CheckPrivacyPolicyBlocked())
        return;
    const QString code = m_pVerifyCodeEdit->text();
    if (code.isEmpty())
        return;
    ZV_LOG(8, kTag, "{}", "BindAccountWidget::SlotOkBtnClicked");
    AccountLoginHelper::GetInstance()->CheckBindAccountCode(m_pAccountEdit->text().simplified(), CallingNumber(),
                                                            code);
}

void BindAccountWidget::customEvent(QEvent* event)
{
    if (event->type() == zvTranslateMgr::GetLangChangdEvent() && m_pNumComboBox) {
        const QString current = m_pNumComboBox->CurrentId();
        FillCallingCodes();
        m_pNumComboBox->SetCurrentId(current);
    }
    QFrame::customEvent(event);
}
