// The old account record ("account.record") as stored text.
#include "FuzzSupport.h"

#include "services/AccountRecordParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes are read as UTF-8, so invalid sequences reach the parser as replacement characters
    // rather than stopping the run.
    const QList<AccountRecordParser::UserInfos> entries =
        AccountRecordParser::Parse(QString::fromUtf8(InputBytes(data, size)));
    for (const AccountRecordParser::UserInfos& entry : entries) {
        // Both host fields of every entry go through normalization; the results are dropped, since
        // only running the code is under test.
        AccountRecordParser::NormalizeHost(entry.strHost);
        AccountRecordParser::NormalizeHost(entry.strProxyHost);
    }
    return 0;
}
