#include "view/SetPasswordPage.h"

#include "ui_base/translate/TrKey.h"
#include "view/LoginPageLayout.h"
#include "windows/SetPasswordFrame.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/widget/zvPushButton.h"

SetPasswordPage::SetPasswordPage(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("SetPasswordPage"));
    auto* outer = LoginPageLayout::Column(this);
    auto* content = new QFrame(this);
    content->setObjectName(QStringLiteral("Content"));
    outer->addWidget(content);

    auto* layout = LoginPageLayout::Column(content);
    auto* backRow = new zvHBoxLayout();
    m_pBackBtn = new zvPushButton(content, QStringLiteral("LeftArrowBtn"));
    m_pBackBtn->setFocusPolicy(Qt::NoFocus);
    m_pBackBtn->setToolTip(ZV_TRKEY("common", "Back"));
    backRow->addWidget(m_pBackBtn);
    backRow->addStretch();
    layout->addLayout(backRow);
    layout->AddVSpecing(QStringLiteral("pV20Space"));
    m_pSetPasswordFrame = new SetPasswordFrame(content);
    layout->addWidget(m_pSetPasswordFrame);
    layout->AddVSpecing(QStringLiteral("pV20Space"));
    layout->addStretch();

    connect(m_pBackBtn, &QPushButton::clicked, this, &SetPasswordPage::ReturnLogin);
}

void SetPasswordPage::ResetPage()
{
    m_pSetPasswordFrame->ResetForm();
}
