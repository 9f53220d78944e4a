#include "vorn/GrandAccountObserverWerr.h"

#include "vorn/MetaTypes.h"

#include <QCoreApplication>

namespace vorn {
namespace grand_account {

std::shared_ptr<GrandAccountObserverWerr> GrandAccountObserverWerr::SingleInstance()
{
    static const std::shared_ptr<GrandAccountObserverWerr> instance(new GrandAccountObserverWerr);
    return instance;
}

std::shared_ptr<GrandAccountObserverWerr> GrandAccountObserverWerr::Create()
{
    return std::shared_ptr<GrandAccountObserverWerr>(new GrandAccountObserverWerr);
}

GrandAccountObserverWerr::GrandAccountObserverWerr()
{
    RegisterMetaTypes();
    // A backend thread may be the first to ask; queued delivery needs the object on the GUI thread.
    if (QCoreApplication* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

GrandAccountObserverWerr::~GrandAccountObserverWerr() = default;

} // namespace grand_account
} // namespace vorn
