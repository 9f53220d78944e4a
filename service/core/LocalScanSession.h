#pragma once

#include "vorn/login_scan_controller.h"

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace vorn {
namespace local {

// One QR code of the simulated scan login and the phone that "scans" it: once open, the code
// becomes scanned, then confirmed, on a schedule, and expires unless confirmed first. Lives on the
// service's thread; the status sink is called there for every change the schedule makes.
class LocalScanSession : public QObject
{
    Q_OBJECT

public:
    // Milliseconds; 0 means the step never comes. Scanned counts from the moment the code is
    // ready, confirmed from the moment it was scanned, expiry from the moment it is ready.
    struct Schedule
    {
        int scannedAfterMs = 0;
        int confirmedAfterMs = 0;
        int expireAfterMs = 0;
    };

    using StatusSink = std::function<void(login_scan_controller::ScanType, login_scan_controller::ScanStatus)>;

    explicit LocalScanSession(QObject* parent = nullptr);

    void SetSchedule(const Schedule& schedule);
    Schedule CurrentSchedule() const { return m_schedule; }
    void SetStatusSink(StatusSink sink) { m_sink = std::move(sink); }

    // Replaces any open code with a new one in status ready and starts its schedule; the caller
    // reports the ready status.
    void Open(login_scan_controller::ScanType type);
    // Forgets the code; no status is reported.
    void Close();

    bool IsOpen() const { return !m_strUrl.isEmpty(); }
    QString Url() const { return m_strUrl; }
    login_scan_controller::ScanType Type() const { return m_type; }
    login_scan_controller::ScanStatus Status() const { return m_status; }
    // Seconds since 1970 when the code expires; 0 when it never does.
    qint64 ExpireTime() const { return m_nExpiresAtMs / 1000; }

private:
    void Advance(login_scan_controller::ScanStatus status);

    Schedule m_schedule;
    StatusSink m_sink;
    QTimer* m_pStepTimer;
    QTimer* m_pExpiryTimer;
    QString m_strUrl;
    login_scan_controller::ScanType m_type = login_scan_controller::SCAN_TYPE_NONE;
    login_scan_controller::ScanStatus m_status = login_scan_controller::SCAN_STATUS_CLOSED;
    qint64 m_nExpiresAtMs = 0;
};

} // namespace local
} // namespace vorn
