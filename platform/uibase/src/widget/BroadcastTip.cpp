/*
 * Shows a notice banner with an icon, wrapping text, an optional "View details" link button and a
 * close button. SetOpenUrl keeps a link only when OpenableUrl::Refusal gives no reason against it,
 * and the link button is visible only while such a link is kept. A click emits SignalOpenUrl and,
 * when m_bOpenByDesktop is set, opens the link with the desktop's handler.
 */
#include "ui_base/widget/BroadcastTip.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/network/OpenableUrl.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const char kTag[] = "BroadcastTip";
}

BroadcastTip::BroadcastTip(QWidget* parent, const QString& name) : QFrame(parent)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(8);

    m_pIconLbl = new QLabel(this);
    m_pIconLbl->setObjectName(QStringLiteral("TipIconLbl"));
    m_pIconLbl->setFixedSize(16, 16);

    auto* textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(2);
    m_pTextLbl = new zvLabel(this, QStringLiteral("TipTextLbl"));
    m_pTextLbl->setWordWrap(true);
    // Plain-text format shows any markup in the notice literally.
    m_pTextLbl->setTextFormat(Qt::PlainText);
    m_pTextLbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLinkBtn = new zvPushButton(ZV_TRKEY("ui_base", "View details"), this, QStringLiteral("TipLinkBtn"));
    // Reachable with Tab but not focused by a click.
    m_pLinkBtn->setFocusPolicy(Qt::TabFocus);
    m_pLinkBtn->hide();
    textColumn->addWidget(m_pTextLbl);
    textColumn->addWidget(m_pLinkBtn, 0, Qt::AlignLeft);

    m_pCloseBtn = new zvPushButton(this, QStringLiteral("TipCloseBtn"));
    m_pCloseBtn->setToolTip(ZV_TRKEY("ui_base", "Close notice"));
    m_pCloseBtn->setFocusPolicy(Qt::TabFocus);

    row->addWidget(m_pIconLbl, 0, Qt::AlignTop);
    row->addLayout(textColumn, 1);
    row->addWidget(m_pCloseBtn, 0, Qt::AlignTop);

    connect(m_pCloseBtn, &QPushButton::clicked, this, &BroadcastTip::CloseTip);
    connect(m_pLinkBtn, &QPushButton::clicked, this, &BroadcastTip::OnLinkClicked);
}

void BroadcastTip::SetTipText(const QString& textOrKey)
{
    m_pTextLbl->setText(textOrKey);
}

QString BroadcastTip::TipText() const
{
    return m_pTextLbl->text();
}

void BroadcastTip::SetOpenUrl(const QString& url)
{
    // Cleared first, so an empty or refused link also hides a link left by an earlier call.
    m_url = QUrl();
    if (!url.trimmed().isEmpty()) {
        // fromUserInput adds a scheme to a bare host name before the check.
        const QUrl candidate = QUrl::fromUserInput(url.trimmed());
        const QString refusal = ui_base::OpenableUrl::Refusal(candidate);
        if (refusal.isEmpty())
            m_url = candidate;
        else
            ZV_LOG(4, kTag, "Banner link ignored: {}.", refusal);
    }
    m_pLinkBtn->setVisible(m_url.isValid());
}

void BroadcastTip::OnLinkClicked()
{
    if (!m_url.isValid())
        return;
    // Emitted before the desktop open, so listeners see every accepted click.
    emit SignalOpenUrl(m_url);
    if (m_bOpenByDesktop)
        QDesktopServices::openUrl(m_url);
}
