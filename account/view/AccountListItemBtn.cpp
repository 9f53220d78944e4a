#include "view/AccountListItemBtn.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"

#include <QVariant>

AccountListItemBtn::AccountListItemBtn(QWidget* parent, const QString& badgeText) : QPushButton(parent)
{
    setObjectName(QStringLiteral("AccountListItemBtn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);

    auto* layout = new zvVBoxLayout(this);
    layout->setContentsMargins(14, 6, 10, 10);
    layout->setSpacing(4);
    m_pRightTopLabel = new zvLabel(this, QStringLiteral("RightTopLbl"));
    m_pRightTopLabel->setText(badgeText);
    m_pRightTopLabel->setVisible(!badgeText.isEmpty());
    layout->addWidget(m_pRightTopLabel, 0, Qt::AlignRight | Qt::AlignTop);

    m_pNameLabel = new zvLabel(this, QStringLiteral("Name"));
    // Long enterprise names wrap instead of running out of the item.
    m_pNameLabel->setWordWrap(true);
    layout->addWidget(m_pNameLabel);

    auto* numRow = new zvHBoxLayout();
    m_pNumTextLabel = new zvLabel(this, QStringLiteral("NumText"));
    m_pNumTextLabel->setText(zvTranslateMgr::Tr(QStringLiteral("common.Cloud Account")) + QStringLiteral(": "));
    m_pNumLabel = new zvLabel(this, QStringLiteral("Num"));
    numRow->addWidget(m_pNumTextLabel);
    numRow->addWidget(m_pNumLabel, 1);
    layout->addLayout(numRow);

    if (badgeText.isEmpty()) {
        layout->AddVSpecing(QStringLiteral("pV16Space"));
    } else {
        setProperty("style", QStringLiteral("High"));
        if (badgeText == zvTranslateMgr::Tr(QStringLiteral("account.new enterprise")))
            m_pRightTopLabel->setProperty("style", QStringLiteral("FirstLogin"));
        else if (badgeText == zvTranslateMgr::Tr(QStringLiteral("account.last login")))
            m_pRightTopLabel->setProperty("style", QStringLiteral("LastLogin"));
        layout->AddVSpecing(QStringLiteral("pV2Space"));
    }

    connect(this, &QPushButton::clicked, this, [this]() { emit AccountSeleted(m_info); });
}

void AccountListItemBtn::SetAccountInfo(const vorn::grand_account::LoginUserInfo& info)
{
    m_info = info;
    m_pNameLabel->setText(QString::fromStdString(info.partyName));
    m_pNumLabel->setText(QString::fromStdString(info.account));
}

QString AccountListItemBtn::BadgeText() const
{
    return m_pRightTopLabel->text();
}

QString AccountListItemBtn::BadgeFor(const vorn::grand_account::LoginUserInfo& info)
{
    QString badge;
    if (info.isFirstLogin)
        badge = zvTranslateMgr::Tr(QStringLiteral("account.new enterprise"));
    if (info.isLastLogin)
        badge = zvTranslateMgr::Tr(QStringLiteral("account.last login"));
    return badge;
}
