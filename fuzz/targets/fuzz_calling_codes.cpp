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
    const QByteArray content = InputBytes(data, size);
    QList<zv_router::account::CountryCallingCode> entries;
    QString error;
    const bool bTable = CallingCodeTable::Parse(content, &entries, &error);
    if (!bTable && !entries.isEmpty())
        __builtin_trap();
    // The first entry read alone is the table's first entry whenever the whole table reads.
    zv_router::account::CountryCallingCode first;
    if (CallingCodeTable::ParseFirst(content, &first) && bTable
        && (entries.isEmpty() || entries.first().code != first.code || entries.first().no != first.no
            || entries.first().nameEn != first.nameEn))
        __builtin_trap();
    return 0;
}
