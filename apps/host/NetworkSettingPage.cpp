#include "NetworkSettingPage.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/widget/zvLabel.h"

NetworkSettingPage::NetworkSettingPage(QWidget* parent)
    : SettingItemWidgetBase(parent, QStringLiteral("NetworkSettingPage"), 0, false)
{
    auto* layout = new zvVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    m_pTitle = new zvLabel(this, QStringLiteral("SettingPageTitle"));
    m_pTitle->setText(QStringLiteral("client.Network"));
    m_pHint = new zvLabel(this, QStringLiteral("SettingPageHint"));
    m_pHint->setWordWrap(true);
    m_pHint->setText(QStringLiteral("client.The client connects directly, without a proxy."));
    layout->addWidget(m_pTitle);
    layout->AddVSpecing(QStringLiteral("pV12Space"));
    layout->addWidget(m_pHint);
    layout->addStretch(1);
}
