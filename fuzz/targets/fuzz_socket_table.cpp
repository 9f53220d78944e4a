// The system's socket table as the sign-on page reads it to tell who connects: whatever it holds, an owner
// is only found on a line that names the connection's two ends.
#include "FuzzSupport.h"

#include "LocalLoopbackPeer.h"

using vorn::local::LocalLoopbackPeer;

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray table = InputBytes(data, size);
    uid_t uid = 0;
    if (LocalLoopbackPeer::OwnerIn(table, 0x9c40, 0x1f90, &uid)) {
        Check(table.toUpper().contains(":9C40"));
        Check(table.toUpper().contains(":1F90"));
    }
    return 0;
}
