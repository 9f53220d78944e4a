/*
 * Shows a dialog for the account service's cloud acceleration switch and the enterprise domain it
 * applies to. The constructor reads both values through vorn::grand_account, fills the check box
 * and the line edit, and only then connects them to UpdateState. UpdateState keeps the address
 * panel's visibility, the error styling and the OK button's enabled state in step with the two
 * values. SlotOk writes both values back and closes, and the dialog deletes itself once closed.
 */
#include "windows/CloudAccelerateSettingDialog.h"

#include "view/LoginPageLayout.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvCheckBox.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvLineEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/widget/zvWidget.h"
#include "ui_base/window/HighDpiMgr.h"
#include "vorn/grand_account.h"

#include <QKeyEvent>
#include <QStyle>

namespace {

const char* const kTag = "CloudAccelerateSettingDialog";

// Any result code other than kSuccessCode is logged and read as false, so a failed read opens the
// dialog with the switch off, just as a real "off" would.
bool ReadCloudSpeedup()
{
    const vorn::Response<bool> answer = vorn::grand_account::GetCloudSpeedup();
    if (answer.code != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "Get cloud speedup switch status failed, bizCode:{}, message:{}", answer.code,
               answer.message);
        return false;
    }
    return answer.data;
}

// A failed read yields an empty domain; if the switch is on, that leaves OK disabled until the
// user types one.
QString ReadEnterpriseDomain()
{
    const vorn::Response<vorn::grand_account::CurrentLoginInfo> answer = vorn::grand_account::GetCurrentLoginInfo();
    if (answer.code != vorn::kSuccessCode) {
        ZV_LOG(4, kTag, "GetCurrentLoginInfo failed[{} {}]!", answer.code, answer.message);
        return QString();
    }
    return QString::fromStdString(answer.data.enterpriseDomain);
}

// The outcome is only logged (level 8 on success, 4 otherwise). Nothing is retried or shown to the
// user, and SlotOk closes the dialog either way.
void StoreCloudSpeedup(bool bEnabled)
{
    const vorn::Response<vorn::EmptyData> answer = vorn::grand_account::SetCloudSpeedup(bEnabled);
    ZV_LOG(answer.code == vorn::kSuccessCode ? 8 : 4, kTag,
           "Set cloud speedup switch status result, bizCode:{}, message:{}", answer.code, answer.message);
}

void StoreEnterpriseDomain(const QString& domain)
{
    const vorn::Response<vorn::EmptyData> answer = vorn::grand_account::SetEnterpriseDomain(domain.toStdString());
    ZV_LOG(answer.code == vorn::kSuccessCode ? 8 : 4, kTag, "Set enterprise domain result, bizCode:{}, message:{}",
           answer.code, answer.message);
}

// A dynamic property such as "status" only changes a widget's style-sheet look once the style is
// unpolished and polished again.
void Repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

CloudAccelerateSettingDialog::CloudAccelerateSettingDialog(QWidget* parent)
    : RoundShadowSimpleDialog(parent, true, QStringLiteral("RoundShadowSimpleDialog"), true, false, false, true, true)
{
    setObjectName(QStringLiteral("CloudAccelerateSettingDialog"));
    HighDpiMgr::Register(this, "CloudAccelerateSettingDialog");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Cancel and OK both end in close(), which destroys the dialog, so nothing outside should keep
    // a raw pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    SetTitle(ZV_TRKEY("account", "Cloud acceleration settings"));
    // Wide enough for the empty-domain tip on one line at a large desktop font, in every language.
    setFixedWidth(HighDpiMgr::Scaled(480) + 2 * ShadowWidth());

    // Dragging anywhere on the box moves the window; this area only groups the content.
    auto* dragArea = new zvWidget(GetContentBox(), QStringLiteral("DragWidget"));
    auto* layout = new zvVBoxLayout(dragArea);
    LoginPageLayout::DialogSides(layout);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    auto* switchRow = new zvHBoxLayout();
    switchRow->AddHSpecing(QStringLiteral("pH2Space"));
    auto* switchLbl = new zvLabel(dragArea, QStringLiteral("SwitchTextLabel"));
    switchLbl->setText(ZV_TRKEY("account", "Turn on cloud acceleration"));
    switchRow->addWidget(switchLbl);
    switchRow->AddHSpecing(QStringLiteral("pH8Space"));
    m_pSwitch = new zvCheckBox(dragArea, QStringLiteral("SwitchBtn"));
    // The label names the switch for screen readers.
    switchLbl->setBuddy(m_pSwitch);
    switchRow->addWidget(m_pSwitch);
    switchRow->addStretch(1);
    layout->addLayout(switchRow);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pAddressPanel = new zvWidget(dragArea, QStringLiteral("AddressPanel"));
    auto* panelLayout = new zvVBoxLayout(m_pAddressPanel);
    panelLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* domainRow = new zvHBoxLayout();
    auto* markLbl = new zvLabel(m_pAddressPanel, QStringLiteral("MarkLabel"));
    markLbl->setText(QStringLiteral("*"));
    domainRow->addWidget(markLbl);
    domainRow->AddHSpecing(QStringLiteral("pH4Space"));
    m_pDomainEdit = new zvLineEdit(m_pAddressPanel, QStringLiteral("zvTextEdit"));
    m_pDomainEdit->setObjectName(QStringLiteral("AddressEdit"));
    m_pDomainEdit->setPlaceholderText(ZV_TRKEY("account", "Please enter enterprise domain name"));
    m_pDomainEdit->setMinimumWidth(HighDpiMgr::Scaled(300));
    // The field takes the row, so that a long placeholder or a large desktop font still fits.
    domainRow->addWidget(m_pDomainEdit, 1);
    panelLayout->addLayout(domainRow);
    panelLayout->AddVSpecing(QStringLiteral("pV4Space"));
    m_pTipLbl = new zvLabel(m_pAddressPanel, QStringLiteral("TipText"));
    m_pTipLbl->setText(ZV_TRKEY("account", "Enterprise domain name cannot be empty"));
    panelLayout->addWidget(m_pTipLbl);
    layout->addWidget(m_pAddressPanel, 0, Qt::AlignTop);
    layout->addStretch(1);
    // Room between the form and the buttons, which the stretch gives none of in a window as tall as its form.
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    auto* buttonRow = new zvHBoxLayout();
    buttonRow->addStretch(1);
    m_pCancelBtn = new zvPushButton(dragArea, QStringLiteral("CloseBtn"));
    m_pCancelBtn->setText(ZV_TRKEY("ui_base", "Cancel"));
    buttonRow->addWidget(m_pCancelBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH16Space"));
    m_pOkBtn = new zvPushButton(dragArea, QStringLiteral("OkBtn"));
    m_pOkBtn->setText(ZV_TRKEY("common", "OK"));
    // This is only the starting value; the UpdateState call at the end of the constructor settles
    // the real state.
    m_pOkBtn->setEnabled(false);
    buttonRow->addWidget(m_pOkBtn);
    layout->addLayout(buttonRow);
    layout->AddVSpecing(QStringLiteral("pV20Space"));
    GetContentLayout()->addWidget(dragArea);

    // The values are set before the connections below, so filling the widgets here does not
    // trigger UpdateState; the single call at the end applies the state once.
    m_pSwitch->setChecked(ReadCloudSpeedup());
    m_pDomainEdit->setText(ReadEnterpriseDomain());
    ZV_LOG(8, kTag, "Cloud acceleration settings opened, on[{}], hasDomain[{}].", m_pSwitch->isChecked(),
           !m_pDomainEdit->text().isEmpty());

    connect(m_pSwitch, &QAbstractButton::toggled, this, &CloudAccelerateSettingDialog::UpdateState);
    connect(m_pDomainEdit, &QLineEdit::textChanged, this, &CloudAccelerateSettingDialog::UpdateState);
    connect(m_pOkBtn, &QPushButton::clicked, this, &CloudAccelerateSettingDialog::SlotOk);
    // Cancel closes without storing anything.
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QWidget::close);

    UpdateState();
}

// SlotOk is reached from the button and also from Return/Enter in keyPressEvent, which does not
// check the button. This guard makes both paths obey the same rule. For example, with the switch
// on and the domain empty, pressing Enter does nothing.
void CloudAccelerateSettingDialog::SlotOk()
{
    if (!m_pOkBtn->isEnabled())
        return;
    StoreCloudSpeedup(m_pSwitch->isChecked());
    // The domain is stored even when the switch is off, so an empty or edited domain is saved as
    // it stands.
    StoreEnterpriseDomain(m_pDomainEdit->text());
    close();
}

void CloudAccelerateSettingDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        SlotOk();
    // The key is passed on to the base class after SlotOk, whether or not SlotOk acted.
    RoundShadowSimpleDialog::keyPressEvent(event);
}

void CloudAccelerateSettingDialog::showEvent(QShowEvent* event)
{
    RoundShadowSimpleDialog::showEvent(event);
    // Focus is set after the base show, so typing goes straight to the domain field.
    m_pDomainEdit->setFocus();
}

// This keeps the dialog's state consistent. With the switch on and the text empty, it shows the
// panel and the tip, sets the edit to "error" and the dialog to "expand", and disables OK. With
// the switch off and the text empty, it hides the panel and enables OK; the edit keeps "error",
// but that is hidden.
void CloudAccelerateSettingDialog::UpdateState()
{
    const bool bOn = m_pSwitch->isChecked();
    const bool bEmpty = m_pDomainEdit->text().isEmpty();
    m_pAddressPanel->setVisible(bOn);
    m_pDomainEdit->setProperty("status", bEmpty ? QStringLiteral("error") : QString());
    setProperty("status", bOn ? QStringLiteral("expand") : QString());
    m_pTipLbl->setVisible(bEmpty);
    m_pOkBtn->setEnabled(!(bOn && bEmpty));
    Repolish(m_pDomainEdit);
    Repolish(this);
    Repolish(m_pOkBtn);
    // Showing or hiding the panel changes the content's height, so the window is resized to fit
    // it.
    adjustSize();
}
