#pragma once

// The remote backend: the SDK's operations sent to a corvane-accountd over gRPC with TLS, its notices turned
// into the observer bridges' signals. It lives in a module (gRPC and all it links) opened only when a client
// is pointed at a service, so that the embedded client never loads it.
//
// Calls made while the service can not be reached answer kServiceUnreachableCode with a message naming the
// cause (no connection, refused certificate, wrong name), a call the service did not answer by its deadline
// kServiceTimeoutCode; the notice stream reconnects with a growing pause (0.5 s doubling up to 30 s) and
// starts again at once when a call gets through. A service that does not accept this client's device
// credential (its id known with another secret) answers kNoBackendCode with a message that says so.

#include "vorn/Backend.h"
#include "vorn/VornSdkGlobal.h"

#include <QString>

#include <memory>

namespace vorn {

// Answer of every operation that could not reach the remote service: no connection, the connection lost,
// a certificate or proxy refused. The pages say that the server can not be reached, as they do without a
// backend.
constexpr int32_t kServiceUnreachableCode = 900500;
// Answer of an operation the service did not answer by its deadline.
constexpr int32_t kServiceTimeoutCode = 900408;

namespace grand_account {
class GrandAccountObserverWerr;
}
namespace login_scan_controller {
class LoginScanControllerObserverWerr;
}

struct RemoteServiceSettings
{
    QString address;            // HOST:PORT of the service; the certificate must name HOST
    QString caFile;             // PEM trusted beside the system's store; empty: the system's store alone
    int callTimeoutMs = 15000;  // deadline of each call
    // The client's data folder, which keeps the device credential this client names itself with
    // (".keys/account_service_device.key"); empty: a credential for this backend only.
    QString dataFolder;
    // Where the notices are raised; empty: the SDK's bridges (SingleInstance), which the plugin listens to.
    std::shared_ptr<grand_account::GrandAccountObserverWerr> accountObserver;
    std::shared_ptr<login_scan_controller::LoginScanControllerObserverWerr> scanObserver;
};

// Opens the remote backend module beside the SDK and connects (lazily: the first call or the notice
// stream opens the connection). Null, with the reason in `error`, when the module can not be had or the
// settings are unusable (an unreadable CA file, an address without a port, a device credential file that
// other users can read).
VORNSDK_EXPORT std::shared_ptr<Backend> OpenRemoteService(const RemoteServiceSettings& settings, QString* error);

} // namespace vorn
