/*
 * Holds the helpers the account-service benchmarks share. PrepareServers fills a ServerSetup with
 * a certificate set and a limits-off configuration inside the work folder. StartAccountd launches
 * one server from that setup plus per-server arguments, and StartServer chains the two for a
 * benchmark that needs only one server. DemoPasswordHash and TimeKeyDerivation time the demo
 * password check in this process. The /proc readers report another process's memory, threads and
 * CPU time. A ServerSetup must be prepared before any StartAccountd, because the server takes its
 * certificates and config path from it.
 */
#include "RemoteBench.h"

#include "LocalSecretBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include <unistd.h>

namespace bench {

bool PrepareServers(const char* name, const QString& workDir, ServerSetup* setup)
{
    const QString pki = QDir(workDir).filePath(QStringLiteral("pki"));
    // mkpath runs first because Make writes into the folder; if either fails, nothing further is
    // made.
    if (!QDir().mkpath(pki) || !setup->pki.Make(pki)) {
        std::fprintf(stderr, "%s: the test certificates could not be made (openssl)\n", name);
        return false;
    }
    // Every limit off (0); the window must stay at least 1.
    setup->config = QDir(workDir).filePath(QStringLiteral("accountd.conf"));
    QFile file(setup->config);
    // QFile::write returns -1 on error, so only that case is caught. The file is flushed and
    // closed when `file` goes out of scope at the return.
    if (!file.open(QIODevice::WriteOnly)
        || file.write("[limits]\ncodes_before_check=0\ncodes_before_refusal=0\nattempts_before_check=0\n"
                      "attempts_before_refusal=0\naddress_codes_before_check=0\naddress_codes_before_refusal=0\n"
                      "address_attempts_before_check=0\naddress_attempts_before_refusal=0\n")
            < 0) {
        std::fprintf(stderr, "%s: %s can not be written\n", name, qPrintable(setup->config));
        return false;
    }
    return true;
}

int StartAccountd(const char* name, const ServerSetup& setup, const QString& dataDir, testsupport::Accountd* process,
                  const QStringList& extra)
{
    // Its log goes to a file beside its folder: a benchmark has no event loop to drain a pipe, and a server
    // whose stderr pipe is full stops at its next log line.
    process->Process().setStandardErrorFile(dataDir + QStringLiteral(".log"));
    // A port of 0 or less means the start failed. The log path in the message is the file set just
    // above.
    const int port =
        process->Start(setup.pki, QStringLiteral("server"), dataDir, 0, QStringList{"--config", setup.config} + extra);
    if (port <= 0)
        std::fprintf(stderr, "%s: corvane-accountd did not start (its log: %s.log)\n", name, qPrintable(dataDir));
    return port;
}

std::unique_ptr<RemoteServer> StartServer(const char* name, const QString& workDir, const QString& folder)
{
    auto server = std::make_unique<RemoteServer>();
    if (!PrepareServers(name, workDir, &server->setup))
        return nullptr;
    server->port = StartAccountd(name, server->setup, QDir(workDir).filePath(folder), &server->process);
    // On failure the unique_ptr is dropped here, destroying the process object with it.
    return server->port > 0 ? std::move(server) : nullptr;
}

QString DemoPasswordHash()
{
    // Returns the "password" of the first entry in "users" whose "mobile" equals kNumber. It
    // returns an empty string if the file cannot be opened, the JSON does not parse, or no entry
    // matches.
    QFile file(testsupport::DemoAccountsFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QJsonValue& user :
         QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("users")).toArray()) {
        if (user.toObject().value(QLatin1String("mobile")).toString() == QLatin1String(kNumber))
            return user.toObject().value(QLatin1String("password")).toString();
    }
    return QString();
}

std::vector<double> TimeKeyDerivation(int rounds)
{
    const QString hash = DemoPasswordHash();
    const QString password = QString::fromLatin1(kPassword);
    std::vector<double> ms;
    // Runs rounds + 1 checks and drops the first, so TimeKeyDerivation(20) yields 20 figures. An
    // empty hash skips the loop entirely, and a failed check returns an empty vector, so the
    // caller reads empty as "no figure".
    for (int i = 0; i <= rounds && !hash.isEmpty(); ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = vorn::local::LocalSecretBox::VerifyPassword(password, hash);
        const double took = timer.nsecsElapsed() / 1e6;
        if (!ok)
            return {};
        if (i > 0) // the first loads the cipher module
            ms.push_back(took);
    }
    return ms;
}

namespace {

QByteArray StatusField(qint64 pid, const char* field)
{
    // Returns the rest of the first line starting with `field`, trimmed. For example, "VmRSS:
    // 123456 kB" gives "123456 kB". It returns empty when the file cannot be read or has no such
    // line.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed();
    }
    return QByteArray();
}

} // namespace

double ResidentMiB(qint64 pid)
{
    const QByteArray value = StatusField(pid, "VmRSS:");
    bool ok = false;
    // The first token is the size in KiB: 123456 kB gives 120.6 MiB. An empty or non-numeric token
    // leaves ok false, and the function returns -1.
    const double kib = value.split(' ').value(0).toDouble(&ok);
    return ok ? kib / 1024.0 : -1;
}

int Threads(qint64 pid)
{
    bool ok = false;
    // The field is trimmed to the bare number, such as "12", so toInt parses it whole.
    const int threads = StatusField(pid, "Threads:").toInt(&ok);
    return ok ? threads : -1;
}

double CpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The command name in parentheses may hold spaces; utime and stime are the 12th and 13th fields after it.
    const QByteArray text = stat.readAll();
    // Adding 2 skips the ")" and the space after it, so fields[0] is the state, field 3 of the
    // line. utime and stime, fields 14 and 15, are then at indexes 11 and 12. Using lastIndexOf
    // copes with a ")" inside the name.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // The fields count clock ticks. For example, 250 + 50 ticks at 100 ticks per second gives 3.0
    // s.
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

} // namespace bench
