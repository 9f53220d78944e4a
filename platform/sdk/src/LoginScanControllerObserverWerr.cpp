#include "vorn/LoginScanControllerObserverWerr.h"

#include "vorn/MetaTypes.h"

#include <QCoreApplication>

namespace vorn {
namespace login_scan_controller {

std::shared_ptr<LoginScanControllerObserverWerr> LoginScanControllerObserverWerr::SingleInstance()
{
    static const std::shared_ptr<LoginScanControllerObserverWerr> instance(new LoginScanControllerObserverWerr);
    return instance;
}

std::shared_ptr<LoginScanControllerObserverWerr> LoginScanControllerObserverWerr::Create()
{
    return std::shared_ptr<LoginScanControllerObserverWerr>(new LoginScanControllerObserverWerr);
}

LoginScanControllerObserverWerr::LoginScanControllerObserverWerr()
{
    RegisterMetaTypes();
    // A backend thread may be the first to ask; queued delivery needs the object on the GUI thread.
    if (QCoreApplication* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

LoginScanControllerObserverWerr::~LoginScanControllerObserverWerr() = default;

} // namespace login_scan_controller
} // namespace vorn
