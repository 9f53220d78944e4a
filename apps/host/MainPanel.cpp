#include "MainPanel.h"

#include "host/HostHelpers.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/widget/AvatarView.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvNumSeperateTextEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/account.h"
#include "zv_router/meeting.h"
#include "zv_router/setting.h"

#include <QFrame>
#include <QVariant>

namespace {
constexpr char kTag[] = "MainPanel";
constexpr int kAvatarPixels = 72;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

int UsableIdentities()
{
    auto* account = zv_router::account::getInterface();
    if (!account)
        return 0;
    int count = 0;
    for (const auto& info : account->GetLoginUserInfoList())
        count += info.status == 1 ? 1 : 0;
    return count;
}
} // namespace

MainPanel::MainPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPanel"));
    auto* outer = new zvVBoxLayout(this);
    outer->addStretch(1);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("MainPanelCard"));
    card->setFixedWidth(440);
    auto* layout = new zvVBoxLayout(card);
    layout->setContentsMargins(32, 32, 32, 28);

    m_pAvatar = new AvatarView(card, QStringLiteral("MainPanelAvatar"));
    m_pName = new zvLabel(card, QStringLiteral("MainPanelName"));
    m_pName->setAlignment(Qt::AlignCenter);
    m_pEnterprise = new zvLabel(card, QStringLiteral("MainPanelEnterprise"));
    m_pEnterprise->setAlignment(Qt::AlignCenter);
    m_pAccount = new zvLabel(card, QStringLiteral("MainPanelAccount"));
    m_pAccount->setAlignment(Qt::AlignCenter);
    m_pSwitchEnterprise = new zvPushButton(QStringLiteral("client.Switch enterprise"), card,
                                           QStringLiteral("MainPanelSwitchEnterpriseBtn"));
    m_pSwitchEnterprise->setCursor(Qt::PointingHandCursor);

    auto* avatarRow = new zvHBoxLayout;
    avatarRow->addStretch(1);
    avatarRow->addWidget(m_pAvatar);
    avatarRow->addStretch(1);
    auto* switchRow = new zvHBoxLayout;
    switchRow->addStretch(1);
    switchRow->addWidget(m_pSwitchEnterprise);
    switchRow->addStretch(1);

    m_pJoin = new zvPushButton(QStringLiteral("common.Join Meeting"), card, QStringLiteral("Dark"));
    m_pSettings = new zvPushButton(QStringLiteral("common.Settings"), card, QStringLiteral("Light"));
    m_pSettings->setProperty("role", QVariant(QStringLiteral("MainPanelSettings")));
    m_pSignOut = new zvPushButton(QStringLiteral("common.Sign Out"), card, QStringLiteral("Light"));
    m_pSignOut->setProperty("role", QVariant(QStringLiteral("MainPanelSignOut")));
    auto* buttons = new zvHBoxLayout;
    buttons->addWidget(m_pSettings, 1);
    buttons->AddHSpecing(QStringLiteral("pH12Space"));
    buttons->addWidget(m_pSignOut, 1);

    layout->addLayout(avatarRow);
    layout->AddVSpecing(QStringLiteral("pV16Space"));
    layout->addWidget(m_pName);
    layout->AddVSpecing(QStringLiteral("pV4Space"));
    layout->addWidget(m_pEnterprise);
    layout->AddVSpecing(QStringLiteral("pV4Space"));
    layout->addWidget(m_pAccount);
    layout->AddVSpecing(QStringLiteral("pV8Space"));
    layout->addLayout(switchRow);
    layout->AddVSpecing(QStringLiteral("pV24Space"));
    layout->addWidget(m_pJoin);
    layout->AddVSpecing(QStringLiteral("pV12Space"));
    layout->addLayout(buttons);

    auto* centre = new zvHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(card);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);

    connect(m_pSwitchEnterprise, &QPushButton::clicked, this, &MainPanel::OpenEnterprisePop);
    connect(m_pJoin, &QPushButton::clicked, this,
            []() { zv_router::meeting::showPreMeetingDialog(zv_router::meeting::PreMeetingPageJoin); });
    connect(m_pSettings, &QPushButton::clicked, this,
            []() { zv_router::setting::gotoSettingPage(QStringLiteral("personal_information")); });
    connect(m_pSignOut, &QPushButton::clicked, this, []() { zv_router::account::Logout(); });
    Refresh();
}

void MainPanel::Refresh()
{
    const auto info = zv_router::account::CurrentAccount();
    m_pAvatar->SetAvatar(QString(), Q(info.displayName), kAvatarPixels);
    m_pName->setText(DecorateIfEmpty(Q(info.displayName)));
    m_pEnterprise->setText(info.partyFlag == 1 ? DecorateIfEmpty(Q(info.partyName))
                                               : QStringLiteral("client.Personal account"));
    m_pAccount->setText(QStringLiteral("common.Cloud Account"),
                        DecorateIfEmpty(zvNumSeperateTextEdit::Separate(Q(info.account))), QString());
    m_pSwitchEnterprise->setVisible(UsableIdentities() > 1);
}

void MainPanel::OpenEnterprisePop()
{
    auto* account = zv_router::account::getInterface();
    if (!account) {
        ZV_LOG(4, kTag, "OpenEnterprisePop: no account interface.");
        return;
    }
    if (m_pEnterprisePop) {
        m_pEnterprisePop->raise();
        return;
    }
    QWidget* pop = account->CreateEnterpriseSelectionPopWidget(this);
    if (!pop) {
        ZV_LOG(4, kTag, "OpenEnterprisePop: the account plugin offered no enterprise selection.");
        return;
    }
    m_pEnterprisePop = pop;
    pop->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint below = m_pSwitchEnterprise->mapTo(this, QPoint(0, m_pSwitchEnterprise->height() + 4));
    pop->adjustSize();
    pop->move(qBound(0, below.x() + (m_pSwitchEnterprise->width() - pop->width()) / 2, qMax(0, width() - pop->width())),
              below.y());
    pop->show();
    pop->raise();
}
