/*
 * Builds the signed-in view as a fixed-width card centred by stretches and fills it from the
 * router's current account in Refresh. Each button goes to the router: join a meeting, open
 * settings or sign out. The enterprise switcher shows only while more than one identity is usable.
 * It opens a pop-up holding the account plugin's selection widget. The pop-up deletes itself on
 * close, which clears the guarded pointer so the next click builds a new one.
 */
#include "MainPanel.h"

#include "host/HostHelpers.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/AvatarView.h"
#include "ui_base/widget/CPopContentWidget.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvNumSeperateTextEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/account.h"
#include "zv_router/meeting.h"
#include "zv_router/setting.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>
#include <QVariant>

namespace {
constexpr char kTag[] = "MainPanel";
constexpr int kAvatarPixels = 72;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Counts the login identities whose status is 1. With no account interface the count is 0, so the
// switcher stays hidden.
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
    // The stretches above and below the card, together with those beside it, keep the 440-pixel
    // card in the middle of whatever space the panel gets.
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
    // Fills the card from the account signed in at construction time.
    Refresh();
}

void MainPanel::Refresh()
{
    const auto info = zv_router::account::CurrentAccount();
    m_pAvatar->SetAvatar(QString(), Q(info.displayName), kAvatarPixels);
    m_pName->setText(DecorateIfEmpty(Q(info.displayName)));
    // Only a party flag of 1 shows an enterprise name; any other value shows the personal-account
    // text.
    m_pEnterprise->setText(info.partyFlag == 1 ? DecorateIfEmpty(Q(info.partyName))
                                               : QStringLiteral("client.Personal account"));
    // Written as in the enterprise lists: "Cloud account: 900 1001".
    m_pAccount->setText(zvTranslateMgr::Tr(QStringLiteral("common.Cloud Account")) + QStringLiteral(": ")
                        + DecorateIfEmpty(zvNumSeperateTextEdit::Separate(Q(info.account))));
    // The switcher is hidden with zero or one usable identity; for example, a user in a single
    // enterprise sees no button.
    m_pSwitchEnterprise->setVisible(UsableIdentities() > 1);
}

void MainPanel::changeEvent(QEvent* event)
{
    // The account line is composed from a translation.
    if (event->type() == QEvent::LanguageChange || event->type() == zvTranslateMgr::GetLangChangdEvent())
        Refresh();
    QWidget::changeEvent(event);
}

void MainPanel::OpenEnterprisePop()
{
    auto* account = zv_router::account::getInterface();
    if (!account) {
        ZV_LOG(4, kTag, "OpenEnterprisePop: no account interface.");
        return;
    }
    // While a pop-up is open, a second click raises it rather than building another, so only one
    // is open at a time.
    if (m_pEnterprisePop) {
        m_pEnterprisePop->raise();
        return;
    }
    // A pop-up window that closes on a click outside; the plugin's list lives inside it.
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("EnterprisePopWindow"));
    // m_pEnterprisePop is a QPointer, so once the closed pop-up has been deleted it reads null and
    // the next click opens a fresh list.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* pop = account->CreateEnterpriseSelectionPopWidget(popup);
    if (!pop) {
        ZV_LOG(4, kTag, "OpenEnterprisePop: the account plugin offered no enterprise selection.");
        // The empty frame is deleted at once instead of being left behind as a hidden child of the
        // panel.
        delete popup;
        return;
    }
    layout->addWidget(pop);
    if (auto* content = qobject_cast<CPopContentWidget*>(pop)) {
        // The connection is queued, so the pop-up closes only after the content's signal has
        // returned.
        connect(content, &CPopContentWidget::SignalClosePopWindow, popup, &QWidget::close, Qt::QueuedConnection);
        connect(content, &CPopContentWidget::SignalContentHeightChange, popup,
                [popup](int height) { popup->resize(popup->width(), height); });
        // Called after the connections are made, so a height change it reports already resizes the
        // pop-up.
        content->RefreshContent();
    }
    m_pEnterprisePop = popup;
    // The pop-up is at least 380 pixels wide and wider only for a wider button; adjustSize then
    // settles the height for that width.
    popup->setFixedWidth(qMax(380, m_pSwitchEnterprise->width()));
    popup->adjustSize();
    // Centred under the button with a 4-pixel gap. A 120 by 32 button and a 380-pixel pop-up give
    // an offset of (120 - 380) / 2 = -130 across and 36 down. The point is mapped to screen
    // coordinates because the pop-up is a top-level window.
    const QPoint below = m_pSwitchEnterprise->mapToGlobal(
        QPoint((m_pSwitchEnterprise->width() - popup->width()) / 2, m_pSwitchEnterprise->height() + 4));
    popup->move(below);
    popup->show();
}
