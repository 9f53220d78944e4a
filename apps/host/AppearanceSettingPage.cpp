/*
 * Shows three radio buttons whose group ids are the AppearanceChoice modes, so a click maps
 * straight back to a mode and is stored in PublicEnv at once. That leaves SaveData with nothing to
 * do. RefreshData checks the button of the stored mode. Retranslate sets the buttons' texts on
 * construction and on either language-change event.
 */
#include "AppearanceSettingPage.h"

#include "AppearanceChoice.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

AppearanceSettingPage::AppearanceSettingPage(QWidget* parent)
    : SettingItemWidgetBase(parent, QStringLiteral("AppearanceSettingPage"), 0, false)
{
    auto* layout = new zvVBoxLayout(this);
    layout->setContentsMargins(32, 16, 32, 28);
    m_pTitle = new zvLabel(this, QStringLiteral("SettingPageTitle"));
    m_pTitle->setText(QStringLiteral("client.Appearance"));
    m_pHint = new zvLabel(this, QStringLiteral("SettingPageHint"));
    m_pHint->setWordWrap(true);
    m_pHint->setText(QStringLiteral("client.The look changes at once."));
    layout->addWidget(m_pTitle);
    layout->AddVSpecing(QStringLiteral("pV12Space"));
    layout->addWidget(m_pHint);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    m_pGroup = new QButtonGroup(this);
    m_pSystem = new QRadioButton(this);
    m_pSystem->setObjectName(QStringLiteral("AppearanceSystem"));
    m_pLight = new QRadioButton(this);
    m_pLight->setObjectName(QStringLiteral("AppearanceLight"));
    m_pDark = new QRadioButton(this);
    m_pDark->setObjectName(QStringLiteral("AppearanceDark"));
    // The ids must equal the Mode values: idClicked's id is cast to Mode, and RefreshData looks
    // buttons up by Stored's result.
    m_pGroup->addButton(m_pSystem, AppearanceChoice::System);
    m_pGroup->addButton(m_pLight, AppearanceChoice::Light);
    m_pGroup->addButton(m_pDark, AppearanceChoice::Dark);
    for (QRadioButton* button : {m_pSystem, m_pLight, m_pDark}) {
        layout->addWidget(button);
        layout->AddVSpecing(QStringLiteral("pV12Space"));
    }
    layout->addStretch(1);

    // Clicking only stores the choice. The look then follows from whatever listens to the
    // "host.appearance" key, such as AppearanceChoice, not from this page.
    connect(m_pGroup, &QButtonGroup::idClicked, this,
            [](int id) { AppearanceChoice::Store(PublicEnv::Instance(), AppearanceChoice::Mode(id)); });
    Retranslate();
    RefreshData();
}

void AppearanceSettingPage::RefreshData()
{
    // Stored always returns one of the three modes, so a button is found. The group is exclusive
    // by default, so checking this button unchecks the others.
    if (QAbstractButton* button = m_pGroup->button(AppearanceChoice::Stored(*PublicEnv::Instance())))
        button->setChecked(true);
}

void AppearanceSettingPage::Retranslate()
{
    m_pSystem->setText(zvTranslateMgr::Tr(QStringLiteral("client.Follow the desktop")));
    m_pLight->setText(zvTranslateMgr::Tr(QStringLiteral("client.Light")));
    m_pDark->setText(zvTranslateMgr::Tr(QStringLiteral("client.Dark")));
}

void AppearanceSettingPage::changeEvent(QEvent* event)
{
    if (event->type() == zvTranslateMgr::GetLangChangdEvent() || event->type() == QEvent::LanguageChange)
        Retranslate();
    SettingItemWidgetBase::changeEvent(event);
}
