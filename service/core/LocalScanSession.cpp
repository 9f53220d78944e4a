/*
 * Moves one scan code through ready, scanned, confirmed and expired using two single-shot timers.
 * The step timer turns ready into scanned and, when a confirm delay is set, restarts itself to
 * turn scanned into confirmed. The expiry timer is started by Open and, if it fires first, clears
 * the code. Every timed change goes through Advance, which stores the status and passes it to the
 * sink.
 */
#include "LocalScanSession.h"

#include "LocalSecretBox.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace vorn {
namespace local {

using namespace login_scan_controller;

namespace {

const char kScanPage[] = "https://account.corvane.local/scan";

} // namespace

LocalScanSession::LocalScanSession(QObject* parent)
    : QObject(parent)
    , m_pStepTimer(new QTimer(this))
    , m_pExpiryTimer(new QTimer(this))
{
    m_pStepTimer->setSingleShot(true);
    m_pExpiryTimer->setSingleShot(true);
    // One timer serves both steps: the current status picks which step this timeout is, and any
    // other status leaves the timeout without effect.
    connect(m_pStepTimer, &QTimer::timeout, this, [this]() {
        if (m_status == SCAN_STATUS_READY) {
            Advance(SCAN_STATUS_SCANNED);
            if (m_schedule.confirmedAfterMs > 0)
                m_pStepTimer->start(m_schedule.confirmedAfterMs);
        } else if (m_status == SCAN_STATUS_SCANNED) {
            // A confirmed code is spent; it no longer runs out.
            m_pExpiryTimer->stop();
            m_nExpiresAtMs = 0;
            Advance(SCAN_STATUS_CONFIRMED);
        }
    });
    // Expiry stops the pending step, so a code that has run out is never reported as scanned or
    // confirmed afterwards. Clearing the URL makes IsOpen false.
    connect(m_pExpiryTimer, &QTimer::timeout, this, [this]() {
        m_pStepTimer->stop();
        m_strUrl.clear();
        m_nExpiresAtMs = 0;
        Advance(SCAN_STATUS_EXPIRED);
    });
}

void LocalScanSession::SetSchedule(const Schedule& schedule)
{
    // A negative delay becomes 0, which means "never". For example, -5 leaves Open starting no
    // timer for that step.
    m_schedule.scannedAfterMs = qMax(0, schedule.scannedAfterMs);
    m_schedule.confirmedAfterMs = qMax(0, schedule.confirmedAfterMs);
    m_schedule.expireAfterMs = qMax(0, schedule.expireAfterMs);
}

void LocalScanSession::Open(ScanType type)
{
    // Stopping any earlier code's timers first keeps its pending steps from firing on the new
    // code.
    Close();
    QUrl url{QLatin1String(kScanPage)};
    QUrlQuery query;
    // Twelve random bytes give a 16-character base64url ticket, so each code gets its own URL.
    query.addQueryItem(QStringLiteral("ticket"), LocalSecretBox::NewToken(12));
    url.setQuery(query);
    m_strUrl = url.toString(QUrl::FullyEncoded);
    m_type = type;
    m_status = SCAN_STATUS_READY;
    if (m_schedule.scannedAfterMs > 0)
        m_pStepTimer->start(m_schedule.scannedAfterMs);
    if (m_schedule.expireAfterMs > 0) {
        // The expiry is kept as an absolute time so ExpireTime can report it; it stays 0 when the
        // schedule never expires the code.
        m_nExpiresAtMs = QDateTime::currentMSecsSinceEpoch() + m_schedule.expireAfterMs;
        m_pExpiryTimer->start(m_schedule.expireAfterMs);
    }
}

void LocalScanSession::Close()
{
    m_pStepTimer->stop();
    m_pExpiryTimer->stop();
    m_strUrl.clear();
    m_status = SCAN_STATUS_CLOSED;
    m_nExpiresAtMs = 0;
}

void LocalScanSession::Advance(ScanStatus status)
{
    m_status = status;
    if (m_sink)
        m_sink(m_type, status);
}

} // namespace local
} // namespace vorn
