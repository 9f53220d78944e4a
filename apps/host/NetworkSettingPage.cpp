/*
 * Shows and edits the proxy kept by ProxySettings. RefreshData loads the stored proxy into the
 * fields. User edits and type clicks mark the page dirty and run Validate, which marks the host
 * and port, shows one address error and enables Save only when the proxy is complete. Save writes
 * through ProxySettings, hands the proxy to the router's account interface and emits SignalSaved.
 * SaveData does the same on its own when something is unsaved and valid.
 */
#include "NetworkSettingPage.h"

#include "ProxySettings.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvLineEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/account.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <QStyle>

namespace {

// Sets or clears the dynamic "status" property that the style sheet can match on. A style sheet
// only picks up a changed property after the widget is unpolished and polished again. The early
// return spares that work when the state is unchanged, as it is on most keystrokes.
void SetStatus(QWidget* widget, bool error)
{
    // An invalid QVariant removes the dynamic property instead of storing an empty value.
    const QVariant status = error ? QVariant(QStringLiteral("error")) : QVariant();
    if (widget->property("status") == status)
        return;
    widget->setProperty("status", status);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

NetworkSettingPage::NetworkSettingPage(QWidget* parent)
    : SettingItemWidgetBase(parent, QStringLiteral("NetworkSettingPage"), 0, false)
{
    auto* layout = new zvVBoxLayout(this);
    layout->setContentsMargins(32, 16, 32, 28);
    m_pTitle = new zvLabel(this, QStringLiteral("SettingPageTitle"));
    m_pTitle->setText(QStringLiteral("client.Network"));
    m_pHint = new zvLabel(this, QStringLiteral("SettingPageHint"));
    m_pHint->setWordWrap(true);
    m_pHint->setText(QStringLiteral("client.The proxy holds from the next sign-in on."));
    layout->addWidget(m_pTitle);
    layout->AddVSpecing(QStringLiteral("pV12Space"));
    layout->addWidget(m_pHint);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    m_pTypeLabel = new zvLabel(this, QStringLiteral("FieldLabel"));
    m_pTypeLabel->setText(QStringLiteral("client.Proxy"));
    layout->addWidget(m_pTypeLabel);
    layout->AddVSpecing(QStringLiteral("pV6Space"));
    auto* typeRow = new zvHBoxLayout;
    m_pTypeGroup = new QButtonGroup(this);
    m_pNone = new QRadioButton(this);
    m_pNone->setObjectName(QStringLiteral("ProxyNone"));
    m_pHttp = new QRadioButton(this);
    m_pHttp->setObjectName(QStringLiteral("ProxyHttp"));
    m_pSocks = new QRadioButton(this);
    m_pSocks->setObjectName(QStringLiteral("ProxySocks5"));
    // The button ids are the ProxySettings type values, so checkedId gives the type directly and
    // button(type) finds the radio for a stored type.
    m_pTypeGroup->addButton(m_pNone, ProxySettings::None);
    m_pTypeGroup->addButton(m_pHttp, ProxySettings::Http);
    m_pTypeGroup->addButton(m_pSocks, ProxySettings::Socks5);
    typeRow->addWidget(m_pNone);
    typeRow->AddHSpecing(QStringLiteral("pH24Space"));
    typeRow->addWidget(m_pHttp);
    typeRow->AddHSpecing(QStringLiteral("pH24Space"));
    typeRow->addWidget(m_pSocks);
    typeRow->addStretch(1);
    layout->addLayout(typeRow);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    // Host and port side by side, their one error line below.
    auto* addressRow = new zvHBoxLayout;
    auto* hostColumn = new zvVBoxLayout;
    m_pHostLabel = new zvLabel(this, QStringLiteral("FieldLabel"));
    m_pHostLabel->setText(QStringLiteral("client.Host"));
    m_pHostEdit = new zvLineEdit(this);
    m_pHostEdit->setObjectName(QStringLiteral("ProxyHostEdit"));
    m_pHostEdit->setPlaceholderText(QStringLiteral("client.Name or address"));
    // 253 characters is the longest name the host rule in ProxySettings accepts; the port takes at
    // most five digits.
    m_pHostEdit->setMaxLength(253);
    hostColumn->addWidget(m_pHostLabel);
    hostColumn->AddVSpecing(QStringLiteral("pV6Space"));
    hostColumn->addWidget(m_pHostEdit);
    auto* portColumn = new zvVBoxLayout;
    m_pPortLabel = new zvLabel(this, QStringLiteral("FieldLabel"));
    m_pPortLabel->setText(QStringLiteral("client.Port"));
    m_pPortEdit = new zvLineEdit(this);
    m_pPortEdit->setObjectName(QStringLiteral("ProxyPortEdit"));
    m_pPortEdit->setPlaceholderText(QStringLiteral("client.1 to 65535"));
    m_pPortEdit->setMaxLength(5);
    m_pPortEdit->setFixedWidth(120);
    portColumn->addWidget(m_pPortLabel);
    portColumn->AddVSpecing(QStringLiteral("pV6Space"));
    portColumn->addWidget(m_pPortEdit);
    addressRow->addLayout(hostColumn, 1);
    addressRow->AddHSpecing(QStringLiteral("pH12Space"));
    addressRow->addLayout(portColumn);
    layout->addLayout(addressRow);
    m_pAddressError = new zvLabel(this, QStringLiteral("FieldError"));
    m_pAddressError->setWordWrap(true);
    layout->AddVSpecing(QStringLiteral("pV4Space"));
    layout->addWidget(m_pAddressError);
    layout->AddVSpecing(QStringLiteral("pV12Space"));

    auto* signInRow = new zvHBoxLayout;
    auto* userColumn = new zvVBoxLayout;
    m_pUserLabel = new zvLabel(this, QStringLiteral("FieldLabel"));
    m_pUserLabel->setText(QStringLiteral("client.User (optional)"));
    m_pUserEdit = new zvLineEdit(this);
    m_pUserEdit->setObjectName(QStringLiteral("ProxyUserEdit"));
    m_pUserEdit->setMaxLength(255);
    userColumn->addWidget(m_pUserLabel);
    userColumn->AddVSpecing(QStringLiteral("pV6Space"));
    userColumn->addWidget(m_pUserEdit);
    auto* passwordColumn = new zvVBoxLayout;
    m_pPasswordLabel = new zvLabel(this, QStringLiteral("FieldLabel"));
    m_pPasswordLabel->setText(QStringLiteral("client.Password (optional)"));
    m_pPasswordEdit = new zvLineEdit(this);
    m_pPasswordEdit->setObjectName(QStringLiteral("ProxyPasswordEdit"));
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pPasswordEdit->setMaxLength(255);
    passwordColumn->addWidget(m_pPasswordLabel);
    passwordColumn->AddVSpecing(QStringLiteral("pV6Space"));
    passwordColumn->addWidget(m_pPasswordEdit);
    signInRow->addLayout(userColumn, 1);
    signInRow->AddHSpecing(QStringLiteral("pH12Space"));
    signInRow->addLayout(passwordColumn, 1);
    layout->addLayout(signInRow);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    auto* buttonRow = new zvHBoxLayout;
    m_pSaveBtn = new zvPushButton(this, QStringLiteral("Dark"));
    m_pSaveBtn->setText(QStringLiteral("client.Save"));
    m_pSavedTip = new zvLabel(this, QStringLiteral("SettingPageHint"));
    buttonRow->addWidget(m_pSaveBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH12Space"));
    buttonRow->addWidget(m_pSavedTip, 1);
    layout->addLayout(buttonRow);
    layout->addStretch(1);

    // The label above each field is its name for a screen reader.
    m_pHostLabel->setBuddy(m_pHostEdit);
    m_pPortLabel->setBuddy(m_pPortEdit);
    m_pUserLabel->setBuddy(m_pUserEdit);
    m_pPasswordLabel->setBuddy(m_pPasswordEdit);

    // idClicked comes only from user clicks, so the setChecked in RefreshData does not reach
    // OnTypeChanged; RefreshData calls it itself.
    connect(m_pTypeGroup, &QButtonGroup::idClicked, this, [this](int) { OnTypeChanged(); });
    for (zvLineEdit* edit : {m_pHostEdit, m_pPortEdit, m_pUserEdit, m_pPasswordEdit}) {
        // textEdited fires for typing but not for setText, so loading the stored values does not
        // mark the page dirty.
        connect(edit, &QLineEdit::textEdited, this, [this]() {
            m_bDirty = true;
            m_pSavedTip->clear();
            Validate();
        });
    }
    connect(m_pSaveBtn, &QPushButton::clicked, this, &NetworkSettingPage::Save);

    Retranslate();
    RefreshData();
}

void NetworkSettingPage::RefreshData()
{
    const ProxySettings settings = ProxySettings::Load(*PublicEnv::Instance());
    // When no button matches the stored type, nothing is checked, and CurrentType reads that as no
    // proxy.
    if (QAbstractButton* button = m_pTypeGroup->button(settings.nType))
        button->setChecked(true);
    m_pHostEdit->setText(settings.strHost);
    // A stored port of 0, as written for no proxy, shows as an empty field instead of "0".
    m_pPortEdit->setText(settings.nPort > 0 ? QString::number(settings.nPort) : QString());
    m_pUserEdit->setText(settings.strUser);
    m_pPasswordEdit->setText(settings.strPassword);
    m_pSavedTip->clear();
    m_bDirty = false;
    OnTypeChanged();
    // OnTypeChanged marks the page dirty, so the flag is cleared again afterwards; freshly loaded
    // values are not unsaved changes.
    m_bDirty = false;
}

void NetworkSettingPage::SaveData()
{
    // Closing the window keeps what was typed, when it can be kept.
    if (m_bDirty && Validate())
        Save();
}

int NetworkSettingPage::CurrentType() const
{
    const int type = m_pTypeGroup->checkedId();
    return type < 0 ? ProxySettings::None : type;
}

void NetworkSettingPage::OnTypeChanged()
{
    const bool on = CurrentType() != ProxySettings::None;
    // With no proxy, the fields and their labels are greyed out but keep their text, so switching
    // back to a proxy type restores what was there.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pHostEdit, m_pPortEdit, m_pUserEdit, m_pPasswordEdit,
                                                           m_pHostLabel, m_pPortLabel, m_pUserLabel, m_pPasswordLabel})
        widget->setEnabled(on);
    // A type change counts as an unsaved change even when no field was touched.
    m_bDirty = true;
    m_pSavedTip->clear();
    Validate();
}

bool NetworkSettingPage::Validate()
{
    const bool on = CurrentType() != ProxySettings::None;
    // Empty fields are not an error while they are being filled in; Save stays off until they are.
    const QString hostError = on && !m_pHostEdit->text().trimmed().isEmpty()
        ? ProxySettings::CheckHost(m_pHostEdit->text()) : QString();
    const QString portError = on && !m_pPortEdit->text().trimmed().isEmpty()
        ? ProxySettings::CheckPort(m_pPortEdit->text()) : QString();
    SetStatus(m_pHostEdit, !hostError.isEmpty());
    SetStatus(m_pPortEdit, !portError.isEmpty());
    // One line serves both fields, so a bad host hides the port's message until the host is right,
    // though both fields are still marked.
    const QString error = !hostError.isEmpty() ? hostError : portError;
    if (error.isEmpty())
        m_pAddressError->clear();
    else
        m_pAddressError->setText(error);
    m_pAddressError->setVisible(!error.isEmpty());
    // The completeness check uses the full text, empty fields included. For example, HTTP with an
    // empty host and port 8080 shows no error, yet CheckHost("") returns its message, so complete
    // is false and Save stays off. With no proxy the page is always complete.
    const bool complete = !on
        || (ProxySettings::CheckHost(m_pHostEdit->text()).isEmpty()
            && ProxySettings::CheckPort(m_pPortEdit->text()).isEmpty());
    m_pSaveBtn->setEnabled(complete);
    return complete;
}

void NetworkSettingPage::Save()
{
    // Save is reached both from the button and from SaveData; checking again here keeps an
    // incomplete proxy from being written.
    if (!Validate())
        return;
    ProxySettings settings;
    settings.nType = CurrentType();
    settings.strHost = m_pHostEdit->text().trimmed();
    // CheckPort writes the number into nPort only for a valid port, which Validate has just
    // confirmed.
    ProxySettings::CheckPort(m_pPortEdit->text(), &settings.nPort);
    settings.strUser = m_pUserEdit->text().trimmed();
    // The password is kept exactly as typed, unlike the host and user, which are trimmed.
    settings.strPassword = m_pPasswordEdit->text();
    // When storing fails, the login engine is left alone and the page stays dirty, so SaveData
    // will try again.
    if (!settings.Save(PublicEnv::Instance())) {
        m_pSavedTip->setText(QStringLiteral("client.The proxy could not be saved."));
        return;
    }
    // Apply returns at once when the router has no account interface; the proxy is stored either
    // way.
    settings.Apply(zv_router::account::getInterface());
    m_bDirty = false;
    m_pSavedTip->setText(QStringLiteral("client.Saved."));
    emit SignalSaved();
}

void NetworkSettingPage::Retranslate()
{
    // The radio buttons are plain Qt widgets, so their texts are translated here and again on each
    // language change.
    m_pNone->setText(zvTranslateMgr::Tr(QStringLiteral("client.No proxy")));
    m_pHttp->setText(zvTranslateMgr::Tr(QStringLiteral("client.HTTP")));
    m_pSocks->setText(zvTranslateMgr::Tr(QStringLiteral("client.SOCKS5")));
}

void NetworkSettingPage::changeEvent(QEvent* event)
{
    if (event->type() == zvTranslateMgr::GetLangChangdEvent() || event->type() == QEvent::LanguageChange)
        Retranslate();
    SettingItemWidgetBase::changeEvent(event);
}
