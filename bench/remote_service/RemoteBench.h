#pragma once

// What the account-service benchmarks share: a corvane-accountd started on a throwaway certificate authority
// with its request limits off (a benchmark signs one account in again and again from one address), the demo
// account they sign in with, and the key derivation of its password timed on its own.

#include "AccountdProcess.h"

#include <QString>

#include <memory>
#include <vector>

namespace bench {

// The demo account every sign-in uses (its password is checked with the stored PBKDF2 hash).
inline const char kNumber[] = "13800000000";
inline const char kPassword[] = "Lumen-4821";

// The throwaway certificate authority and the configuration with the limits off, made once in `workDir` for
// every server of a run (servers made apart would not trust each other's authority in one client).
struct ServerSetup
{
    testsupport::Pki pki;
    QString config;
    QString CaFile() const { return pki.Path(QStringLiteral("ca.pem")); }
};
bool PrepareServers(const char* name, const QString& workDir, ServerSetup* setup);
// Starts `process` on 127.0.0.1 with its own files under `dataDir` and the `extra` arguments; the port it took,
// or 0 with a line on stderr.
int StartAccountd(const char* name, const ServerSetup& setup, const QString& dataDir, testsupport::Accountd* process,
                  const QStringList& extra = QStringList());

// A server on 127.0.0.1 with its own store under `workDir`; null (with a line on stderr) when it does not start.
struct RemoteServer
{
    ServerSetup setup;
    testsupport::Accountd process;
    int port = 0;
    QString CaFile() const { return setup.CaFile(); }
};
std::unique_ptr<RemoteServer> StartServer(const char* name, const QString& workDir, const QString& folder);

// The demo account's stored password hash, empty when the file does not have it.
QString DemoPasswordHash();
// Milliseconds each of `rounds` checks of the demo password against its stored hash took.
std::vector<double> TimeKeyDerivation(int rounds);

// Resident memory and thread count of a process, from /proc/<pid>/status; -1 when unreadable.
double ResidentMiB(qint64 pid);
int Threads(qint64 pid);
// User and system CPU time a process has used so far, from /proc/<pid>/stat; -1 when unreadable.
double CpuSeconds(qint64 pid);

} // namespace bench
