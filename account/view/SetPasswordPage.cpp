/*
 * Frames a SetPasswordFrame as a page. An outer column holds a "Content" frame whose own column
 * stacks the back-button row, the form, a spacing and a stretch that keeps them at the top. The
 * back button emits ReturnLogin, and ResetPage hands the reset to the form.
 */
#include "view/SetPasswordPage.h"

#include "view/LoginPageLayout.h"
#include "view/LoginPageParts.h"
#include "windows/SetPasswordFrame.h"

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
    m_pBackBtn = LoginPageParts::AddBackButtonRow(content, layout);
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
