/*
 * Turns the command line and an optional INI file into AccountdSettings: the file is read first,
 * and each option given on the command line then replaces its value. The kLimitKeys table ties
 * each [limits] key to an int member of RequestLimiter::Limits through a pointer to member, so one
 * table drives both the help text and the parsing of the file. Parse returns Shown with help or
 * version text, Error with a one-line message for any bad input, and Run only after the listen
 * address and every required file check out, writing to `out` only in that last case.
 */
#include "AccountdSettings.h"

#include "AccountDatabase.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace corvane::accountd {

namespace {

// The [limits] keys of the configuration file.
struct LimitKey
{
    const char* key;
    // The Limits field the key stands for: LimitsHelp reads its default through this pointer and
    // Parse writes the file's value through it.
    int RequestLimiter::Limits::*member;
    const char* meaning;
};
// The order here is the order of the help lines and of the checks while parsing; a limit without
// an entry here can not be set from the file.
constexpr LimitKey kLimitKeys[] = {
    {"window_seconds", &RequestLimiter::Limits::windowSeconds, "the sliding window, in seconds"},
    {"codes_before_check", &RequestLimiter::Limits::codesBeforeCheck,
     "code requests per account before each needs a robot check"},
    {"codes_before_refusal", &RequestLimiter::Limits::codesBeforeRefusal, "code requests per account before refusal"},
    {"attempts_before_check", &RequestLimiter::Limits::attemptsBeforeCheck,
     "sign-in and code attempts per account before its code requests need a robot check"},
    {"attempts_before_refusal", &RequestLimiter::Limits::attemptsBeforeRefusal,
     "sign-in and code attempts per account before refusal"},
    {"address_codes_before_check", &RequestLimiter::Limits::addressCodesBeforeCheck,
     "code requests per source address before each needs a robot check"},
    {"address_codes_before_refusal", &RequestLimiter::Limits::addressCodesBeforeRefusal,
     "code requests per source address before refusal"},
    {"address_attempts_before_check", &RequestLimiter::Limits::addressAttemptsBeforeCheck,
     "attempts per source address before its code requests need a robot check"},
    {"address_attempts_before_refusal", &RequestLimiter::Limits::addressAttemptsBeforeRefusal,
     "attempts per source address before refusal"},
    {"tracked_keys", &RequestLimiter::Limits::trackedKeys, "accounts and addresses counted at most"},
};

QString LimitsHelp()
{
    // A default-constructed Limits supplies the bracketed values, so the help always shows the
    // struct's own initializers rather than a second copy of them.
    const RequestLimiter::Limits defaults;
    QString text = QStringLiteral("\nRequest limits, [limits] group (0 turns a limit off; defaults in brackets):");
    for (const LimitKey& item : kLimitKeys) {
        text += QStringLiteral("\n  %1 [%2]").arg(QLatin1String(item.key)).arg(defaults.*item.member);
        text += QStringLiteral(": %1").arg(QLatin1String(item.meaning));
    }
    return text;
}

} // namespace

AccountdSettings::Outcome AccountdSettings::Parse(const QStringList& args, AccountdSettings* out, QString* message)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Corvane account service: serves sign-in and the account operations to Corvane clients "
                       "over gRPC with TLS.\nSettings come from the configuration file ([service] group: listen, "
                       "certificate, key, database, data_dir, code_key, demo_accounts); options override it.\n"
                       "The database is a folder (SQLite, one instance) or a PostgreSQL URL shared by several "
                       "instances, postgresql://user@host:port/dbname or postgresql:///dbname?host=/socket/dir; "
                       "its password belongs in ~/.pgpass or PGPASSWORD.")
        + LimitsHelp());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Configuration file (INI)."),
                                    QStringLiteral("file"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on, HOST:PORT (port 0: a free one). "
                                                   "Default 127.0.0.1:7443."),
                                    QStringLiteral("address"));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("Server certificate chain (PEM)."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Private key of the certificate (PEM)."),
                                 QStringLiteral("file"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("The account database: a folder (SQLite, also the server's "
                                                     "own files) or a postgresql:// URL."),
                                      QStringLiteral("dir|url"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder of the server's own files (outbox, store key); "
                                                    "default: the database folder. Needed with PostgreSQL."),
                                     QStringLiteral("dir"));
    const QCommandLineOption codeKey(QStringLiteral("code-key"),
                                     QStringLiteral("Key file that verification codes are kept under; made when "
                                                    "missing. Default: code.key in the server's own folder. "
                                                    "Instances on one database need the same file."),
                                     QStringLiteral("file"));
    const QCommandLineOption demo(QStringLiteral("demo-accounts"), QStringLiteral("Demo accounts file (JSON)."),
                                  QStringLiteral("file"));
    const QCommandLineOption delay(QStringLiteral("answer-delay"),
                                   QStringLiteral("Hold each answer back this many milliseconds (tests)."),
                                   QStringLiteral("ms"));
    parser.addOptions({help, version, config, listen, cert, key, database, dataDir, codeKey, demo, delay});
    // parse(), unlike process(), neither prints nor exits, so every outcome, unknown options
    // included, reaches the caller through `message`.
    if (!parser.parse(args)) {
        *message = parser.errorText();
        return Outcome::Error;
    }
    // Checked before version and before any setting is read, so help wins over every other option
    // given with it.
    if (parser.isSet(help)) {
        *message = parser.helpText();
        return Outcome::Shown;
    }
    if (parser.isSet(version)) {
        *message = QStringLiteral("corvane-accountd %1\n").arg(QStringLiteral(CORVANE_VERSION));
        return Outcome::Shown;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *message = QStringLiteral("Unexpected argument %1.").arg(parser.positionalArguments().constFirst());
        return Outcome::Error;
    }

    // Values that the file and the options both feed are kept as text until both are merged, so a
    // bad file value that an option replaces is never checked.
    AccountdSettings settings;
    int delayMs = 0;
    QString delayText;
    QString databaseText;
    QString dataDirText;
    // Without --config no file is read and every setting starts from its default in
    // AccountdSettings.
    if (parser.isSet(config)) {
        const QString path = parser.value(config);
        // A missing or unreadable file is an error rather than an empty configuration.
        if (!QFileInfo(path).isReadable()) {
            *message = QStringLiteral("The configuration file %1 can not be read.").arg(path);
            return Outcome::Error;
        }
        QSettings file(path, QSettings::IniFormat);
        if (file.status() != QSettings::NoError) {
            *message = QStringLiteral("The configuration file %1 is not an INI file.").arg(path);
            return Outcome::Error;
        }
        file.beginGroup(QStringLiteral("service"));
        // Relative paths in the file are taken from the file's folder.
        const QString base = QFileInfo(path).absolutePath();
        // An absent or empty key stays an empty string, so the later defaults and the required
        // check still see it as unset; otherwise the value is resolved against the file's folder,
        // e.g. "certs/server.pem" in /srv/a/accountd.ini becomes /srv/a/certs/server.pem.
        auto pathOf = [&](const char* name) {
            const QString value = file.value(QLatin1String(name)).toString();
            return value.isEmpty() ? QString() : QDir(base).absoluteFilePath(value);
        };
        // The listen address is not a path: it is taken as written, or keeps the struct's default
        // when the key is absent.
        settings.listenAddress = file.value(QStringLiteral("listen"), settings.listenAddress).toString();
        settings.certificateFile = pathOf("certificate");
        settings.keyFile = pathOf("key");
        const QString databaseValue = file.value(QStringLiteral("database")).toString();
        // A PostgreSQL URL is kept verbatim; only a folder value goes through pathOf, since
        // resolving a URL against the file's folder would mangle it.
        if (AccountDatabase::IsPostgresLocation(databaseValue)) {
            // A password in a file others can read is everyone's: it belongs in ~/.pgpass or PGPASSWORD.
            const QFileDevice::Permissions shared = QFileDevice::ReadGroup | QFileDevice::ReadOther;
            // Refuses only when the URL carries a non-empty password and the file is readable by
            // group or others; a file of mode 600 passes.
            if (!QUrl(databaseValue).password().isEmpty() && (QFileInfo(path).permissions() & shared)) {
                *message = QStringLiteral("The database URL in %1 holds a password, but other users can read "
                                          "the file. Put the password in ~/.pgpass or PGPASSWORD, or make the "
                                          "file readable by its owner only (chmod 600).")
                               .arg(path);
                return Outcome::Error;
            }
            databaseText = databaseValue;
        } else {
            databaseText = pathOf("database");
        }
        dataDirText = pathOf("data_dir");
        settings.codeKeyFile = pathOf("code_key");
        settings.demoAccountsFile = pathOf("demo_accounts");
        // Kept as text and checked only after --answer-delay has had its chance to replace it.
        delayText = file.value(QStringLiteral("answer_delay")).toString();
        file.endGroup();
        file.beginGroup(QStringLiteral("limits"));
        // Only keys present in the file are set; absent ones keep their Limits defaults. A value
        // must parse as a non-negative int, and 0 turns a limit off, except window_seconds, which
        // needs at least 1: "0" for tracked_keys is taken, while "0" for window_seconds, or "-1"
        // or "ten" anywhere, is an error.
        for (const LimitKey& item : kLimitKeys) {
            const QString key = QLatin1String(item.key);
            if (!file.contains(key))
                continue;
            bool ok = false;
            const int value = file.value(key).toString().toInt(&ok);
            if (!ok || value < 0 || (item.member == &RequestLimiter::Limits::windowSeconds && value == 0)) {
                *message = QStringLiteral("limits/%1 takes a whole number (at least 1 for the window).").arg(key);
                return Outcome::Error;
            }
            settings.limits.*item.member = value;
        }
    }
    if (parser.isSet(listen))
        settings.listenAddress = parser.value(listen);
    if (parser.isSet(cert))
        settings.certificateFile = parser.value(cert);
    if (parser.isSet(key))
        settings.keyFile = parser.value(key);
    // A password in a --database URL is refused whatever the circumstances, while one in the file
    // is refused only if others can read the file.
    if (parser.isSet(database)) {
        databaseText = parser.value(database);
        if (AccountDatabase::IsPostgresLocation(databaseText) && !QUrl(databaseText).password().isEmpty()) {
            *message = QStringLiteral("A password on the command line can be read by every user of the machine. "
                                      "Put it in ~/.pgpass or PGPASSWORD.");
            return Outcome::Error;
        }
    }
    if (parser.isSet(dataDir))
        dataDirText = parser.value(dataDir);
    settings.database = databaseText;
    // The server's own folder is data_dir when given, otherwise the database text itself, which
    // for SQLite is the database folder; with PostgreSQL that would be the URL, which the check
    // below prevents by demanding data_dir.
    settings.databaseFolder = dataDirText.isEmpty() ? databaseText : dataDirText;
    if (AccountDatabase::IsPostgresLocation(databaseText) && dataDirText.isEmpty()) {
        *message = QStringLiteral("With a PostgreSQL database, data_dir (--data-dir) names the folder of the "
                                  "server's own files.");
        return Outcome::Error;
    }
    if (parser.isSet(codeKey))
        settings.codeKeyFile = parser.value(codeKey);
    // The default depends on databaseFolder and so comes after it is settled: a data_dir of
    // /var/lib/x gives /var/lib/x/code.key; a code_key from the file or --code-key is used as
    // given.
    if (settings.codeKeyFile.isEmpty())
        settings.codeKeyFile = QDir(settings.databaseFolder).filePath(QStringLiteral("code.key"));
    if (parser.isSet(demo))
        settings.demoAccountsFile = parser.value(demo);
    if (parser.isSet(delay))
        delayText = parser.value(delay);
    // Empty means neither the file nor the option named a delay, which then stays 0; otherwise 0
    // to 60000 inclusive is taken.
    if (!delayText.isEmpty()) {
        bool ok = false;
        delayMs = delayText.toInt(&ok);
        if (!ok || delayMs < 0 || delayMs > 60000) {
            *message = QStringLiteral("answer-delay takes 0 to 60000 milliseconds.");
            return Outcome::Error;
        }
    }
    settings.answerDelayMs = delayMs;

    // The port is the text after the last colon and the host all before it, so "[::1]:7443" splits
    // into "[::1]" and "7443", while ":7443" (no host) or "localhost" alone (its "port" is not a
    // number) fails. Port 0 passes, to let the server pick a free one.
    const QString port = settings.listenAddress.section(QLatin1Char(':'), -1);
    bool portOk = false;
    const int portNumber = port.toInt(&portOk);
    if (settings.listenAddress.section(QLatin1Char(':'), 0, -2).isEmpty() || !portOk || portNumber < 0
        || portNumber > 65535) {
        *message = QStringLiteral("listen takes HOST:PORT.");
        return Outcome::Error;
    }
    // The entries refer to the fields of `settings`, so the check sees the merged values; the code
    // key is not listed because it has a default by now.
    const struct
    {
        const QString& value;
        const char* name;
    } required[] = {{settings.certificateFile, "certificate (--cert)"},
                    {settings.keyFile, "key (--key)"},
                    {settings.database, "database (--database)"},
                    {settings.demoAccountsFile, "demo_accounts (--demo-accounts)"}};
    // Only the first missing setting is reported.
    for (const auto& item : required) {
        if (item.value.isEmpty()) {
            *message = QStringLiteral("No %1 given; see --help.").arg(QLatin1String(item.name));
            return Outcome::Error;
        }
    }
    *out = settings;
    return Outcome::Run;
}

} // namespace corvane::accountd
