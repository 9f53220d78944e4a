// The command line, as the desktop or any program may start the client: the options, the link in it,
// and the clearing of that link from the argument memory that other users can read.
#include "FuzzSupport.h"

#include "ClientOptions.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    // The help text names the program from the application's arguments.
    static int argc = 1;
    static char name[] = "corvane-client";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Arguments are separated by NUL bytes, laid out in one block as the kernel does.
    QByteArray block = QByteArray("corvane-client") + '\0' + InputBytes(data, size) + '\0';
    std::vector<char*> argv;
    QStringList args;
    for (int at = 0; at < block.size() - 1 && argv.size() < 64; at += int(std::strlen(block.constData() + at)) + 1) {
        argv.push_back(block.data() + at);
        args << QString::fromLocal8Bit(block.constData() + at);
    }
    ClientOptions options;
    QString error;
    bool helpShown = false;
    if (!ClientOptions::Parse(args, &options, &error, &helpShown) || helpShown)
        return 0;
    const QString& link = options.strSchemeUrl;
    if (link.isEmpty())
        return 0;
    const QUrl url(link);
    if (!url.isValid() || url.scheme().compare(QLatin1String("corvane"), Qt::CaseInsensitive) != 0)
        std::abort();
    // The link was somewhere in the arguments, and afterwards it is nowhere.
    if (ClientOptions::HideLink(int(argv.size()), argv.data(), link) < 1)
        std::abort();
    for (size_t i = 1; i < argv.size(); ++i) {
        const QString text = QString::fromLocal8Bit(argv[i]);
        if (text == link || (text.startsWith(QLatin1Char('-')) && text.endsWith(QLatin1Char('=') + link)))
            std::abort();
    }
    if (std::strcmp(argv[0], "corvane-client") != 0)
        std::abort();
    return 0;
}
