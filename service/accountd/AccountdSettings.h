#pragma once

#include "RequestLimiter.h"

#include <QString>
#include <QStringList>

namespace corvane::accountd {

// What corvane-accountd runs with: a configuration file (--config, INI) and command-line options, the
// options winning. Keys of the file's [service] group: listen, certificate, key, database, data_dir, code_key,
// demo_accounts. `database` is a folder (SQLite, one instance) or a PostgreSQL URL (several instances). The
// [limits] group holds the request limits (RequestLimiter::Limits).
struct AccountdSettings
{
    QString listenAddress = QStringLiteral("127.0.0.1:7443");
    QString certificateFile;
    QString keyFile;
    QString database;           // the shared account database: a folder (SQLite) or a postgresql:// URL
    QString databaseFolder;     // the server's own files (outbox, the service's store and its key)
    QString demoAccountsFile;
    QString codeKeyFile;        // the key verification codes are kept under (CodeKeyFile)
    int answerDelayMs = 0;      // held back before each answer (fault tests, demonstrations)
    RequestLimiter::Limits limits;

    enum class Outcome { Run, Shown, Error };
    // Shown: --help or --version, with the text in `message`. Error: a usage error in `message`.
    static Outcome Parse(const QStringList& args, AccountdSettings* out, QString* message);
};

} // namespace corvane::accountd
