/*
 * Holds scheme links in arrival order until Open, then replays them from the event loop through
 * SchemeLinks::Deliver. A link that comes after Open but before the replay has run joins the end
 * of the queue, so arrival order holds.
 */
#include "SchemeLinkGate.h"

#include "SchemeLinks.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QTimer>

namespace {
constexpr char kTag[] = "SchemeLinkGate";
}

SchemeLinkGate::SchemeLinkGate(QObject* parent) : QObject(parent)
{
}

void SchemeLinkGate::Deliver(const QUrl& link, const QString& source)
{
    // Behind the ones that waited, also while they are on their way.
    if (m_bOpen && m_waiting.isEmpty()) {
        SchemeLinks::Deliver(link, source);
        return;
    }
    if (!m_bOpen) {
        // Where it points only: links carry tickets and nonces.
        ZV_LOG(8, kTag, "A link from {} waits until the account service has answered: {}.", source,
               link.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    }
    m_waiting.append({link, source});
}

void SchemeLinkGate::Open(const QString& why)
{
    if (m_bOpen)
        return;
    m_bOpen = true;
    if (m_waiting.isEmpty())
        return;
    ZV_LOG(8, kTag, "{} waiting links go on: {}.", m_waiting.size(), why);
    // With `this` as the context object, the replay is dropped if the gate is destroyed first.
    QTimer::singleShot(0, this, &SchemeLinkGate::DeliverWaiting);
}

void SchemeLinkGate::DeliverWaiting()
{
    while (!m_waiting.isEmpty()) {
        // Each item is taken off before it is handed on, so the loop keeps arrival order and stops
        // once the queue is empty.
        const QPair<QUrl, QString> item = m_waiting.takeFirst();
        SchemeLinks::Deliver(item.first, item.second);
    }
}
