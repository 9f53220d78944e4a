/*
 * Builds one login-way entry, a Tab-reachable icon button over a centred caption. The button's
 * click is forwarded as SignalBtnClick.
 */
#include "view/LoginWayIconButton.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

LoginWayIconButton::LoginWayIconButton(QWidget* parent, const QString& wayName) : QFrame(parent)
{
    // With an empty name, the frame keeps no object name of its own.
    if (!wayName.isEmpty())
        setObjectName(wayName);
    auto* layout = new zvVBoxLayout(this);
    m_pUpButton = new zvPushButton(this, QStringLiteral("UpButton"));
    m_pUpButton->setCursor(Qt::PointingHandCursor);
    // Reachable with Tab so the row works without a mouse.
    m_pUpButton->setFocusPolicy(Qt::TabFocus);
    m_pBottomTextLbl = new zvLabel(this, QStringLiteral("BottomTextLbl"));
    m_pBottomTextLbl->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pUpButton, 0, Qt::AlignHCenter);
    layout->AddVSpecing(QStringLiteral("pV8Space"));
    layout->addWidget(m_pBottomTextLbl, 0, Qt::AlignHCenter);
    connect(m_pUpButton, &QPushButton::clicked, this, &LoginWayIconButton::SignalBtnClick);
}

void LoginWayIconButton::SetText(QString strText)
{
    m_pBottomTextLbl->setText(strText);
    // The caption is also used as the button's tooltip. Text() reads it back from the label.
    m_pUpButton->setToolTip(strText);
}

QString LoginWayIconButton::Text() const
{
    return m_pBottomTextLbl->text();
}
