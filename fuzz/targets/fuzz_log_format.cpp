// The log wrapper's brace formatting, which carries outside text (links, server answers) into log lines.
// Input: the format, then the arguments, separated by newlines.
#include "FuzzSupport.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = InputBytes(data, size).split('\n');
    const QByteArray format = parts.first();
    QStringList args;
    for (int i = 1; i < parts.size(); ++i)
        args.append(QString::fromUtf8(parts.at(i)));
    QString line;
    const bool bBuilt = ui_base::log::LogWrapperManager::FormatLine(QString::fromUtf8(format), args, &line);
    if (bBuilt && line.contains(QLatin1Char('%')) && !QString(args.join(QString())).contains(QLatin1Char('%')))
        __builtin_trap();
    // The whole write path, through the sink; the format is handed over as the C text it is in the code.
    ui_base::log::LogWrapperManager::Instance().Write(8, "Fuzz", format.constData(), args);
    return 0;
}
