// Entry of the remote backend module, opened by vorn::OpenRemoteService.

#include "RemoteBackend.h"

extern "C" __attribute__((visibility("default"))) vorn::Backend*
zvremotebackend_create(const vorn::RemoteServiceSettings* settings, QString* error)
{
    return vorn::RemoteBackend::Create(*settings, error).release();
}
