// corvane-accountd: the account service over the network. Serves the service core to remote clients over gRPC
// with TLS: a service per client (its device state in "<database>/clients/"), what they share in the store of
// the database folder, demo accounts from a file.

#include "AccountDatabase.h"
#include "AccountServer.h"
#include "AccountdSettings.h"
#include "CodeKeyFile.h"
#include "ClientDirectory.h"
#include "JournalLog.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QSysInfo>

#include <systemd/sd-daemon.h>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long SIGTERM waits for the calls in flight before it cancels them.
constexpr int kDrainMs = 10000;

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

    corvane::accountd::AccountdSettings settings;
    QString message;
    switch (corvane::accountd::AccountdSettings::Parse(QCoreApplication::arguments(), &settings, &message)) {
    case corvane::accountd::AccountdSettings::Outcome::Shown:
        std::fputs(qPrintable(message), stdout);
        return 0;
    case corvane::accountd::AccountdSettings::Outcome::Error:
        std::fprintf(stderr, "corvane-accountd: %s\n", qPrintable(message));
        return 2;
    case corvane::accountd::AccountdSettings::Outcome::Run:
        break;
    }
    corvane::accountd::JournalLog::Install();
    if (!QDir().mkpath(settings.databaseFolder)) {
        ZV_LOG(2, "Accountd", "The database folder {} can not be made.", settings.databaseFolder);
        return 1;
    }
    // What every client served here shares, and every instance on the same PostgreSQL database.
    QString databaseError;
    const auto database = corvane::accountd::AccountDatabase::Open(
        settings.database,
        QStringLiteral("%1-%2").arg(QSysInfo::machineHostName()).arg(QCoreApplication::applicationPid()),
        &databaseError);
    if (!database) {
        ZV_LOG(2, "Accountd", "The account database can not be opened: {}", databaseError);
        return 1;
    }

    // SIGTERM and SIGINT end the service from its event loop; the calls in flight are then let finish.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    corvane::accountd::ClientDirectory::Settings clients;
    QString codeKeyError;
    if (!corvane::accountd::CodeKeyFile::Load(settings.codeKeyFile, &clients.codeKey, &codeKeyError)) {
        ZV_LOG(2, "Accountd", "Not started: {}.", codeKeyError);
        return 1;
    }
    clients.databaseFolder = settings.databaseFolder;
    clients.demoAccountsFile = settings.demoAccountsFile;
    // Answers leave as soon as they are ready unless told otherwise: the network is the delay.
    clients.answerDelayMs = settings.answerDelayMs;
    // The codes the service "sends" go to an owner-only outbox in the database folder, never to stdout or the
    // log, which the journal keeps.
    const QString outbox = QDir(settings.databaseFolder).filePath(QStringLiteral("outbox.txt"));
    clients.codeSink = [outbox](const QString& target, const QString& code) {
        // Each client's service writes from its own thread.
        static QMutex outboxLock;
        QMutexLocker lock(&outboxLock);
        QFile file(outbox);
        if (!file.open(QIODevice::Append | QIODevice::Text)
            || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            ZV_LOG(4, "Accountd", "A code for {} could not be put in the outbox {}.", target, outbox);
            return;
        }
        file.write(QStringLiteral("%1 %2: %3\n")
                       .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), target, code)
                       .toUtf8());
        ZV_LOG(8, "Accountd", "A code for {} is in the outbox.", target);
    };
    const auto directory = std::make_shared<corvane::accountd::ClientDirectory>(clients, database);
    corvane::accountd::AccountServer server(directory, database);
    QString error;
    if (!server.Start({settings.listenAddress, settings.certificateFile, settings.keyFile, settings.limits}, &error)) {
        ZV_LOG(2, "Accountd", "Not started: {}.", error);
        return 1;
    }
    const QString host = settings.listenAddress.section(QLatin1Char(':'), 0, -2);
    ZV_LOG(8, "Accountd", "Listening on {}:{} (TLS), store in {}, account database {}.", host, server.Port(),
           settings.databaseFolder, database->Printable());
    // Whoever started the service with port 0 reads the port here.
    std::printf("corvane-accountd: listening on %s:%d\n", qPrintable(host), server.Port());
    std::fflush(stdout);
    sd_notify(0, "READY=1");

    const int code = app.exec();
    sd_notify(0, "STOPPING=1");
    ZV_LOG(8, "Accountd", "Stopping: the calls in flight get up to {} ms.", kDrainMs);
    server.Shutdown(kDrainMs);
    ZV_LOG(8, "Accountd", "Stopped.");
    return code;
}
