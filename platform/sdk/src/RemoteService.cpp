/*
 * Creates the remote backend by loading a separate module beside this library and calling its one
 * exported factory. In builds without the module file macro it always fails with an explanatory
 * error.
 */
#include "vorn/RemoteService.h"

#include "loader/ModuleLoader.h"

#include <vector>

namespace vorn {

using ZvRemoteBackendCreateFn = Backend* (*)(const RemoteServiceSettings* settings, QString* error);

std::shared_ptr<Backend> OpenRemoteService(const RemoteServiceSettings& settings, QString* error)
{
#ifndef ZVREMOTEBACKEND_MODULE_FILE
    // The error pointer is written without a check, so callers must pass one.
    Q_UNUSED(settings)
    *error = QStringLiteral("this build has no remote backend (CORVANE_REMOTE_SERVICE was off)");
    return nullptr;
#else
    // Shared: the backend emits the observer bridges' signals, which must be this program's objects.
    static loader::ModuleLoader module(loader::ModuleLoader::BesideThisLibrary(QStringLiteral(ZVREMOTEBACKEND_MODULE_FILE)),
                                       std::vector<const char*>{"zvremotebackend_create"},
                                       QStringLiteral("the remote account service can not be used in this run"),
                                       loader::ModuleLoader::Binding::Shared);
    if (!module.Load()) {
        *error = QStringLiteral("the remote backend module can not be loaded");
        return nullptr;
    }
    // Symbol 0 is the only name in the list. The shared_ptr takes ownership, and a null result
    // becomes an empty pointer.
    Backend* backend = reinterpret_cast<ZvRemoteBackendCreateFn>(module.Symbol(0))(&settings, error);
    return std::shared_ptr<Backend>(backend);
#endif
}

} // namespace vorn
