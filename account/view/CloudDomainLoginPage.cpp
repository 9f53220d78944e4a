/*
 * Runs the enterprise sign-in step, in which the user names the enterprise either by a domain
 * prefix that the party login domain completes or, after the way is switched, by an enterprise
 * e-mail address. The constructor builds the column, wires the field to the shared change judge
 * and pre-fills from the SSO and third-party histories. Pressing Enter or Next sends the chosen
 * domain or mail suffix to AccountLoginHelper behind a process dialog. m_bEdited is shared by the
 * history prefill and the way switch, so a history refresh or a party-domain change never
 * overwrites what the user typed or deliberately cleared.
 */
#include "view/CloudDomainLoginPage.h"

#include "host/PublicEnv.h"
#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "ui_base/translate/TrKey.h"
#include "view/CloudEmailLoginPage.h"
#include "view/LoginPageLayout.h"
#include "view/LoginPageParts.h"
#include "windows/AccountWindowMgr.h"

#include "ui_base/async/CJugderUpdate.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/widget/IconTextButton.h"
#include "ui_base/widget/LineEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/ConfigureServiceNotifier.h"
#include "zv_router/configure_service.h"

#include <QVariant>
#include <QStyle>

namespace {
const char kTag[] = "DomainLogin";
const int kInvalidEmailTip = 131099;
const int kMaxInput = 128;

using Parts = LoginPageParts;

// Whether the text, from its first ".", is the party login domain.
bool InPartyDomain(const QString& text, const QString& partyDomain)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot >= 0 && !partyDomain.isEmpty() && text.mid(dot) == partyDomain;
}
} // namespace

CloudDomainLoginPage::CloudDomainLoginPage(QWidget* parent) : LoginPageBase(parent)
{
    setObjectName(QStringLiteral("CloudDomainLoginPage"));
    m_pJudge = new CJugderUpdate(0, this);
    auto* layout = LoginPageLayout::Column(this);

    m_pTitleLbl = new zvLabel(this, QStringLiteral("TitleLbl"));
    LoginPageLayout::Title(m_pTitleLbl);
    //: Title of the enterprise login page.
    m_pTitleLbl->setText(ZV_TRKEY("account", "Enterprise Sign In "));
    layout->addWidget(m_pTitleLbl);
    layout->AddVSpecing(QStringLiteral("pV18Space"));
    m_pTipLbl = new zvLabel(this, QStringLiteral("TipLbl"));
    m_pTipLbl->setWordWrap(true);
    //: Hint of the enterprise page, domain mode.
    m_pTipLbl->setText(ZV_TRKEY("account", "get domain tip"));
    layout->addWidget(m_pTipLbl);
    layout->AddVSpecing(QStringLiteral("pV42Space"));

    m_pInputEnterpriseEdit = new LineEdit(this, QStringLiteral("InputEnterpriseEdit"));
    //: Placeholder of the enterprise domain field; the party domain follows it.
    m_pInputEnterpriseEdit->setPlaceholderText(ZV_TRKEY("account", "Domain Name"));
    m_pInputEnterpriseEdit->setMaxLength(kMaxInput);
    // The "Status" property records the mode ("Know" or "Unknow"), and SlotSwitchWay flips it.
    m_pInputEnterpriseEdit->setProperty("Status", QStringLiteral("Know"));
    // Enter in the field does the same as clicking Next.
    Parts::OnEnterKey(m_pInputEnterpriseEdit, [this]() { SlotInputEnterpriseOkBtnClicked(); });
    // The domain suffix label exists only while this setting reads 0, which is also its default
    // when the setting is absent; RefreshEnterpriseEdit and SlotSwitchWay both check for a null
    // label.
    if (PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) == 0) {
        m_pEnterpriseDomainLbl = new zvLabel(m_pInputEnterpriseEdit, QStringLiteral("EnterpriseDomianLbl"));
        m_pInputEnterpriseEdit->AddWidget(m_pEnterpriseDomainLbl);
    }
    layout->addWidget(m_pInputEnterpriseEdit);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    m_pNextBtn = new zvPushButton(ZV_TRKEY("ui_business_unit", "Next"), this, QStringLiteral("Dark"));
    m_pNextBtn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pNextBtn);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    auto* switchRow = new zvHBoxLayout();
    m_pSwitchWayBtn = new IconTextButton(this, IconTextButton::LeftToRight, QStringLiteral("SwitchWayBtn"));
    //: Switches the enterprise page to e-mail mode.
    m_pSwitchWayBtn->setText(ZV_TRKEY("account", "dont konw enterprise domain"));
    m_pSwitchWayBtn->SetAdaptiveTextWidth(true);
    m_pSwitchWayBtn->setFocusPolicy(Qt::NoFocus);
    m_pSwitchWayBtn->setCursor(Qt::PointingHandCursor);
    switchRow->addStretch();
    switchRow->addWidget(m_pSwitchWayBtn);
    switchRow->addStretch();
    layout->addLayout(switchRow);
    layout->addStretch();

    // Every text change goes through the judge, whose SignalJudgeAction re-enables or disables
    // Next.
    connect(m_pInputEnterpriseEdit, &QLineEdit::textChanged, m_pJudge, &CJugderUpdate::startJudge);
    connect(m_pInputEnterpriseEdit, &QLineEdit::textEdited, this, [this]() { m_bEdited = true; });
    // The next history fills the field again once a sign-in has used what was typed.
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLoginSuccessed, this,
            [this]() { m_bEdited = false; });
    connect(m_pJudge, &CJugderUpdate::SignalJudgeAction, this, &CloudDomainLoginPage::RefreshNextButton);
    connect(m_pNextBtn, &QPushButton::clicked, this, &CloudDomainLoginPage::SlotInputEnterpriseOkBtnClicked);
    connect(m_pSwitchWayBtn, &QPushButton::clicked, this, &CloudDomainLoginPage::SlotSwitchWay);
    // When the party login domain changes, the prefill runs first and the old suffix is then
    // stripped against the new domain.
    connect(zv_router::configure_service::getNotifier(),
            &zv_router::configure_service::ConfigureServiceNotifier::signalPartyLoginDomainChange, this, [this]() {
                PrefillFromHistory();
                RefreshEnterpriseEdit();
            });

    // Made when its way is first chosen, usually after the history has loaded.
    PrefillFromHistory();
    RefreshEnterpriseEdit();
    // Called directly so that Next starts in the right state without waiting for a judge signal.
    RefreshNextButton();
}

void CloudDomainLoginPage::OnPageActivated()
{
    FocusFirstField();
    RefreshNextButton();
}

void CloudDomainLoginPage::FocusFirstField()
{
    m_pInputEnterpriseEdit->setFocus();
}

void CloudDomainLoginPage::SlotOnDispatcherHostChanged()
{
    RefreshEnterpriseEdit();
}

void CloudDomainLoginPage::SlotRefreshHistoryRecord()
{
    PrefillFromHistory();
}

void CloudDomainLoginPage::RefreshEnterpriseEdit()
{
    if (!m_pEnterpriseDomainLbl || !m_pInputEnterpriseEdit)
        return;
    const QString partyDomain = zv_router::configure_service::PartyLoginDomain();
    // LineEdit keeps the domain's room as a text margin; the field looks like the other fields.
    m_pEnterpriseDomainLbl->setText(partyDomain);
    m_pEnterpriseDomainLbl->adjustSize();
    // remove() strips every occurrence of the domain anywhere in the text, so "acme.example.com"
    // with ".example.com" becomes "acme". It does nothing unless the suffix label is in use.
    if (PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) == 0 && !partyDomain.isEmpty()) {
        QString text = m_pInputEnterpriseEdit->text();
        text.remove(partyDomain);
        m_pInputEnterpriseEdit->setText(text);
        ZV_LOG(8, kTag, "{} set m_pInputEnterpriseEdit[{}].", "CloudDomainLoginPage::RefreshEnterpriseEdit", text);
    }
}

void CloudDomainLoginPage::PrefillFromHistory()
{
    // What the user typed (or chose to clear by switching the way) is never replaced.
    if (m_bEdited)
        return;
    const QString partyDomain = zv_router::configure_service::PartyLoginDomain();
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    QString ssoText;
    int64_t ssoTime = -1;
    bool bSso = false;
    // Only the first matching record of each history counts, in the order the helper returns them.
    for (const auto& record : pLogin->GetSsoAccountHistorys()) {
        if (InPartyDomain(Parts::FromUtf8(record.username), partyDomain)) {
            ssoText = Parts::FromUtf8(record.username);
            ssoTime = record.lastLoginTime;
            bSso = true;
            break;
        }
    }
    QString thirdText;
    int64_t thirdTime = -1;
    bool bThird = false;
    for (const auto& record : pLogin->GetThirdPartyHistorys()) {
        if (InPartyDomain(Parts::FromUtf8(record.authUrl), partyDomain)) {
            thirdText = Parts::FromUtf8(record.authUrl);
            thirdTime = record.lastLoginTime;
            bThird = true;
            break;
        }
    }
    if (!bSso && !bThird)
        return;
    // Ties go to the SSO record, so with times 100 and 200 the third-party URL wins, and with 200
    // and 200 the SSO name wins. If only one history matched, its text is used whatever the time
    // defaults are. The party domain is then removed, so the field holds only the prefix.
    QString winner = (bSso && ssoTime >= thirdTime) || !bThird ? ssoText : thirdText;
    winner.remove(partyDomain);
    m_pInputEnterpriseEdit->setText(winner);
    ZV_LOG(8, kTag, "Set m_pInputEnterpriseEdit[{}].", winner);
}

void CloudDomainLoginPage::SlotSwitchWay()
{
    // Marking the page as edited stops the history from refilling the field that the switch is
    // about to clear.
    m_bEdited = true;
    m_bDomainKnown = !m_bDomainKnown;
    if (m_bDomainKnown) {
        m_pTipLbl->setText(ZV_TRKEY("account", "get domain tip"));
        m_pInputEnterpriseEdit->setPlaceholderText(ZV_TRKEY("account", "Domain Name"));
        m_pInputEnterpriseEdit->setProperty("Status", QStringLiteral("Know"));
        m_pSwitchWayBtn->setText(ZV_TRKEY("account", "dont konw enterprise domain"));
    } else {
        //: Hint of the enterprise page, e-mail mode.
        m_pTipLbl->setText(ZV_TRKEY("account", "get email suffix tip"));
        //: Placeholder in e-mail mode of the enterprise page.
        m_pInputEnterpriseEdit->setPlaceholderText(ZV_TRKEY("account", "enterprise mailbox"));
        m_pInputEnterpriseEdit->setProperty("Status", QStringLiteral("Unknow"));
        //: Switches the enterprise page back to domain mode.
        m_pSwitchWayBtn->setText(ZV_TRKEY("account", "i konw enterprise domain"));
    }
    if (m_pEnterpriseDomainLbl)
        m_pEnterpriseDomainLbl->setVisible(m_bDomainKnown);
    // Re-polishing makes style rules keyed on the changed "Status" property take effect at once.
    m_pInputEnterpriseEdit->style()->unpolish(m_pInputEnterpriseEdit);
    m_pInputEnterpriseEdit->style()->polish(m_pInputEnterpriseEdit);
    // Clearing fires textChanged, so the judge then disables Next.
    m_pInputEnterpriseEdit->clear();
}

void CloudDomainLoginPage::SlotInputEnterpriseOkBtnClicked()
{
    // A blocked login stops the request before any input is read.
    if (Account::GetInstance()->CheckLoginBlocked() || !m_pInputEnterpriseEdit)
        return;
    const QString input = m_pInputEnterpriseEdit->text().trimmed();
    if (input.isEmpty())
        return;
    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    const QString caller = QStringLiteral("CloudDomainLoginPage::SlotInputEnterpriseOkBtnClicked");
    if (m_bDomainKnown) {
        AccountWindowMgr::GetInstance()->ShowProcessDialog(caller, QString());
        // In domain mode the prefix plus the party domain forms the full domain, for example
        // "acme" + ".example.com", which is stored before the info request is made.
        const QString domain = input + zv_router::configure_service::PartyLoginDomain();
        pLogin->SetThirdPartyDomain(domain);
        pLogin->RequestThirdPartyInfo(domain);
        return;
    }
    // E-mail mode reuses the e-mail page's check, so the same length cap and pattern apply here.
    if (!CloudEmailLoginPage::IsValidEmail(input)) {
        ZV_LOG(4, kTag, "Enterprise mailbox refused: not an e-mail address.");
        ShowToastTip(kInvalidEmailTip, 0);
        return;
    }
    // The text after the '@' is the mail suffix; it is requested first and then stored as the
    // third-party domain.
    const QStringList parts = input.split(QLatin1Char('@'));
    if (parts.size() < 2)
        return;
    AccountWindowMgr::GetInstance()->ShowProcessDialog(caller, QString());
    pLogin->RequestThirdPartyInfoByMailSuffix(parts.at(1));
    pLogin->SetThirdPartyDomain(parts.at(1));
}

void CloudDomainLoginPage::RefreshNextButton()
{
    // The untrimmed text is tested, so spaces alone enable Next, while the click handler ignores
    // input that trims to nothing.
    m_pNextBtn->setEnabled(!m_pInputEnterpriseEdit->text().isEmpty());
}
