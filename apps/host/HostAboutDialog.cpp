/*
 * Shows the About panel above a right-aligned Close button that accepts the dialog.
 * WA_DeleteOnClose lets each dialog free itself once closed, so callers create a new one each
 * time. Texts come from the translation manager and are refreshed on either language-change event.
 */
#include "HostAboutDialog.h"

#include "AboutPanel.h"

#include "ui_base/translate/zvTranslateMgr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

HostAboutDialog::HostAboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HostAboutDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(0);
    layout->addWidget(new AboutPanel(this), 1);
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("Dark"));
    // As the default button, Enter also triggers Close.
    m_pClose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes the button to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    layout->addSpacing(20);
    layout->addLayout(buttons);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(440);
    Retranslate();
}

void HostAboutDialog::Retranslate()
{
    setWindowTitle(zvTranslateMgr::Tr(QStringLiteral("common.About")));
    m_pClose->setText(zvTranslateMgr::Tr(QStringLiteral("ui_base.Close")));
}

void HostAboutDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == zvTranslateMgr::GetLangChangdEvent())
        Retranslate();
    QDialog::changeEvent(event);
}
