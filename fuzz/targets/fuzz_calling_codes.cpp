// The calling-code table file.
#include "FuzzSupport.h"

#include "services/CallingCodeTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<zv_router::account::CountryCallingCode> entries;
    QString error;
    if (!CallingCodeTable::Parse(InputBytes(data, size), &entries, &error) && !entries.isEmpty())
        __builtin_trap();
    return 0;
}
