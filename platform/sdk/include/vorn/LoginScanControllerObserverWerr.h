#pragma once

#include "vorn/VornSdkGlobal.h"
#include "vorn/login_scan_controller.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

namespace vorn {
namespace login_scan_controller {

// Notices of the QR-code login; thread behaviour as GrandAccountObserverWerr.
class VORNSDK_EXPORT LoginScanControllerObserverWerr : public QObject
{
    Q_OBJECT

public:
    static std::shared_ptr<LoginScanControllerObserverWerr> SingleInstance();
    // A bridge of its own, for a process that serves several clients (each client's notices on its own
    // bridge); the plugin only ever listens to SingleInstance().
    static std::shared_ptr<LoginScanControllerObserverWerr> Create();
    ~LoginScanControllerObserverWerr() override;

signals:
    void SignalOnScanStatusChange2(vorn::login_scan_controller::ScanType type,
                                   vorn::login_scan_controller::ScanStatus status, int32_t code,
                                   std::string message);

private:
    LoginScanControllerObserverWerr();
};

} // namespace login_scan_controller
} // namespace vorn
