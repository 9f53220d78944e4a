// corvane-accountd: the account service over the network. Serves the service core (store in the data
// folder, demo accounts from a file) to remote clients over gRPC with TLS.

#include "AccountServer.h"

#include "vorn/LocalAccountService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-accountd"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Corvane account service, served over gRPC with TLS."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on (HOST:PORT, port 0 "
                                                                             "for a free one)."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1:7443"));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("Server certificate chain (PEM)."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Private key of the certificate (PEM)."),
                                 QStringLiteral("file"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder of the service's store."),
                                     QStringLiteral("dir"));
    const QCommandLineOption demo(QStringLiteral("demo-accounts"), QStringLiteral("Demo accounts file (JSON)."),
                                  QStringLiteral("file"));
    parser.addOptions({listen, cert, key, dataDir, demo});
    parser.process(app);

    for (const QCommandLineOption* required : {&cert, &key, &dataDir, &demo}) {
        if (!parser.isSet(*required)) {
            std::fprintf(stderr, "corvane-accountd: --%s is required (see --help)\n",
                         qPrintable(required->names().constFirst()));
            return 2;
        }
    }
    if (!QDir().mkpath(parser.value(dataDir))) {
        std::fprintf(stderr, "corvane-accountd: can not make the data folder %s\n", qPrintable(parser.value(dataDir)));
        return 1;
    }

    auto service = std::make_shared<vorn::LocalAccountService>(parser.value(dataDir), parser.value(demo));
    // Answers leave as soon as they are ready; the network is the delay.
    service->SetAnswerDelay(0);
    corvane::accountd::AccountServer server(service);
    QString error;
    if (!server.Start({parser.value(listen), parser.value(cert), parser.value(key)}, &error)) {
        std::fprintf(stderr, "corvane-accountd: %s\n", qPrintable(error));
        return 1;
    }
    const QString host = parser.value(listen).section(QLatin1Char(':'), 0, -2);
    std::printf("corvane-accountd: listening on %s:%d\n", qPrintable(host), server.Port());
    std::fflush(stdout);

    // SIGTERM and SIGINT end the service from its event loop, where the calls in flight are let finish.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    const int code = app.exec();
    server.Shutdown(5000);
    return code;
}
