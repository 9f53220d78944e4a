#include "view/AccountListItemBtn.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvNumSeperateTextEdit.h"

#include <QLayout>
#include <QVariant>

AccountListItemBtn::AccountListItemBtn(QWidget* parent, const QString& badgeText) : QPushButton(parent)
{
    setObjectName(QStringLiteral("AccountListItemBtn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);

    // Name and badge share the first row: the badge keeps its whole text, the name gives way and elides.
    auto* layout = new zvVBoxLayout(this);
    layout->setContentsMargins(16, 10, 12, 10);
    layout->setSpacing(4);
    auto* nameRow = new zvHBoxLayout();
    nameRow->setSpacing(8);
    m_pNameLabel = new zvLabel(this, QStringLiteral("Name"));
    m_pNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pRightTopLabel = new zvLabel(this, QStringLiteral("RightTopLbl"));
    m_pRightTopLabel->setText(badgeText);
    m_pRightTopLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!badgeText.isEmpty()) {
        setProperty("style", QStringLiteral("High"));
        //: Badge of an enterprise never signed in to.
        if (badgeText == zvTranslateMgr::Tr(ZV_TRKEY("account", "new enterprise")))
            m_pRightTopLabel->setProperty("style", QStringLiteral("FirstLogin"));
        //: Badge of the enterprise signed in to last time.
        else if (badgeText == zvTranslateMgr::Tr(ZV_TRKEY("account", "last login")))
            m_pRightTopLabel->setProperty("style", QStringLiteral("LastLogin"));
    }
    // Showing a widget polishes it: its style property must be there before, or the sheet never sees it.
    m_pRightTopLabel->setVisible(!badgeText.isEmpty());
    nameRow->addWidget(m_pNameLabel, 1);
    nameRow->addWidget(m_pRightTopLabel, 0, Qt::AlignVCenter);
    layout->addLayout(nameRow);

    auto* numRow = new zvHBoxLayout();
    m_pNumTextLabel = new zvLabel(this, QStringLiteral("NumText"));
    m_pNumTextLabel->setText(zvTranslateMgr::Tr(ZV_TRKEY("common", "Cloud Account")) + QStringLiteral(": "));
    m_pNumLabel = new zvLabel(this, QStringLiteral("Num"));
    m_pNumLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    numRow->addWidget(m_pNumTextLabel);
    numRow->addWidget(m_pNumLabel, 1);
    layout->addLayout(numRow);

    connect(this, &QPushButton::clicked, this, [this]() { emit AccountSeleted(m_info); });
}

void AccountListItemBtn::SetAccountInfo(const vorn::grand_account::LoginUserInfo& info)
{
    m_info = info;
    ElideName();
}

QString AccountListItemBtn::BadgeText() const
{
    return m_pRightTopLabel->text();
}

QString AccountListItemBtn::BadgeFor(const vorn::grand_account::LoginUserInfo& info)
{
    QString badge;
    if (info.isFirstLogin)
        badge = zvTranslateMgr::Tr(ZV_TRKEY("account", "new enterprise"));
    if (info.isLastLogin)
        badge = zvTranslateMgr::Tr(ZV_TRKEY("account", "last login"));
    return badge;
}

QSize AccountListItemBtn::sizeHint() const
{
    // The parts decide the size, not the (empty) button text.
    return layout() ? layout()->sizeHint().expandedTo(QPushButton::sizeHint()) : QPushButton::sizeHint();
}

QSize AccountListItemBtn::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
}

void AccountListItemBtn::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    ElideName();
}

void AccountListItemBtn::ElideName()
{
    // Long enterprise names and numbers end in an ellipsis; the whole name is the tool tip. The style sheet's
    // fonts decide the room the texts need.
    m_pNameLabel->ensurePolished();
    m_pNumLabel->ensurePolished();
    const QString name = QString::fromStdString(m_info.partyName);
    m_pNameLabel->setText(m_pNameLabel->fontMetrics().elidedText(name, Qt::ElideRight, qMax(40, m_pNameLabel->width())));
    m_pNameLabel->setToolTip(name);
    // Grouped as everywhere else the account number shows.
    const QString number = zvNumSeperateTextEdit::Separate(QString::fromStdString(m_info.account));
    m_pNumLabel->setText(m_pNumLabel->fontMetrics().elidedText(number, Qt::ElideRight, qMax(40, m_pNumLabel->width())));
}
