// The configuration file (config.json): parsed, then every value read the ways the modules read it.
#include "FuzzSupport.h"

#include "host/ConfigDocument.h"
#include "services/SchemeLink.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QJsonObject object;
    QString error;
    if (!ConfigDocument::Parse(InputBytes(data, size), &object, &error))
        return 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        ConfigDocument::ToBool(it.value(), true);
        ConfigDocument::ToInt(it.value(), -1);
        ConfigDocument::ToString(it.value(), QString());
        SchemeLink::TrustedHostList(it.value().toVariant());
    }
    return 0;
}
