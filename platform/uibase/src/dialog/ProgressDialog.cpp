/*
 * A wait box with no title bar: a BusyIndicator, a wrapping text line and a Cancel button stacked
 * in the content area. The escape mode is Never, so Escape acts only through Cancel, which is set
 * as the escape button. Once that button is hidden, Escape does nothing.
 */
#include "ui_base/dialog/ProgressDialog.h"

#include "ui_base/dialog/BusyIndicator.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/HighDpiMgr.h"

ProgressDialog::ProgressDialog(QWidget* parent) : CommonWindow(parent, QStringLiteral("ProgressDialog"), 8, 12, false)
{
    HighDpiMgr::Register(this, "ProgressDialog");
    // 240 px of content width, plus the shadow margin on each side.
    setFixedWidth(240 + 2 * ShadowWidth());
    SetEscapeMode(EscapeMode::Never);

    zvVBoxLayout* content = GetContentLayout();
    content->setContentsMargins(20, 0, 20, 0);
    content->AddVSpecing(QStringLiteral("pV28Space"));
    m_pIndicator = new BusyIndicator(GetContentBox());
    content->addWidget(m_pIndicator, 0, Qt::AlignHCenter);
    content->AddVSpecing(QStringLiteral("pV16Space"));
    m_pTextLbl = new zvLabel(GetContentBox(), QStringLiteral("ProgressText"));
    m_pTextLbl->setAlignment(Qt::AlignCenter);
    m_pTextLbl->setWordWrap(true);
    content->addWidget(m_pTextLbl);
    content->AddVSpecing(QStringLiteral("pV16Space"));
    m_pCancelBtn = new zvPushButton(GetContentBox(), QStringLiteral("Light"));
    m_pCancelBtn->setText(ZV_TRKEY("ui_base", "Cancel"));
    content->addWidget(m_pCancelBtn, 0, Qt::AlignHCenter);
    // Once the wait offers Cancel, Escape answers it.
    SetEscapeButton(m_pCancelBtn);
    content->AddVSpecing(QStringLiteral("pV20Space"));

    connect(m_pCancelBtn, &QPushButton::clicked, this, [this]() {
        // A slot connected to Cancel may delete the dialog; the guard stops close() from running
        // on a destroyed object.
        QPointer<ProgressDialog> self(this);
        emit Cancel();
        if (self)
            close();
    });
}

void ProgressDialog::SetText(const QString& textOrKey)
{
    m_pTextLbl->setText(textOrKey);
    // Empty text hides the label, so it takes no height between the spacers.
    m_pTextLbl->setVisible(!textOrKey.isEmpty());
}

QString ProgressDialog::Text() const
{
    return m_pTextLbl->text();
}

void ProgressDialog::SetCancelBtnVisible(bool bVisible)
{
    m_pCancelBtn->setVisible(bVisible);
}
