/*
 * Reads the client's command line into ClientOptions and wipes a handed-over link from the
 * process's own argument memory. Parse sets up a QCommandLineParser, returns early with help or
 * version text, checks each option's value, and fills `out` as it goes; any refusal returns false
 * with the message in `error`. HideLink works on the raw argv, not on the parsed list, and is
 * given the link Parse accepted.
 */
#include "ClientOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

namespace {

bool IsOurLink(const QString& text)
{
    const QUrl url(text);
    return url.isValid() && url.scheme().compare(QLatin1String("corvane"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ClientOptions::Parse(const QStringList& args, ClientOptions* out, QString* error, bool* helpShown)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Corvane client with the account plugin."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("link"),
                                 QStringLiteral("A corvane:// link, as the desktop hands it over (same as --scheme-url)."),
                                 QStringLiteral("[link]"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Data folder (configuration, store, logs)."),
                                     QStringLiteral("dir"));
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Interface language: en, zh_CN, fr, pt or it (others fall back to en)."),
                                  QStringLiteral("language"));
    const QCommandLineOption scheme(QStringLiteral("scheme-url"), QStringLiteral("Scheme URL to hand to the plugin."),
                                    QStringLiteral("url"));
    const QCommandLineOption shot(QStringLiteral("screenshot"), QStringLiteral("Render the main window to a PNG file and exit."),
                                  QStringLiteral("file"));
    const QCommandLineOption plugin(QStringLiteral("plugin"), QStringLiteral("Account plugin library to load."),
                                    QStringLiteral("file"));
    const QCommandLineOption delay(QStringLiteral("answer-delay"),
                                   QStringLiteral("Answer delay of the local account service in milliseconds."),
                                   QStringLiteral("ms"));
    const QCommandLineOption exitShown(QStringLiteral("exit-when-shown"),
                                       QStringLiteral("Quit once the window has first painted, printing the time (start-up benchmark)."));
    const QCommandLineOption scanSchedule(QStringLiteral("scan-schedule"),
                                          QStringLiteral("Simulated QR scan: scanned, confirmed and expiry delays in ms "
                                                         "(0 = never), e.g. 5000,5000,120000."),
                                          QStringLiteral("ms,ms,ms"));
    const QCommandLineOption scanIdentities(QStringLiteral("scan-identities"),
                                            QStringLiteral("Identities a confirmed scan offers: 0, 1 or 2."),
                                            QStringLiteral("n"));
    const QCommandLineOption service(QStringLiteral("account-service"),
                                     QStringLiteral("Use the account service at HOST:PORT (a corvane-accountd, over TLS) "
                                                    "instead of the embedded one."),
                                     QStringLiteral("host:port"));
    const QCommandLineOption serviceCa(QStringLiteral("account-service-ca"),
                                       QStringLiteral("Certificate authority (PEM) trusted for the account service, "
                                                      "beside the system's."),
                                       QStringLiteral("file"));
    parser.addOptions({dataDir, lang, scheme, shot, plugin, delay, exitShown, scanSchedule, scanIdentities, service,
                       serviceCa});
    // On this path `helpShown` is not written, so callers should not read it after a false return.
    if (!parser.parse(args)) {
        *error = parser.errorText();
        return false;
    }
    *helpShown = parser.isSet(help) || parser.isSet(version);
    if (parser.isSet(help)) {
        *error = parser.helpText();
        return true;
    }
    if (parser.isSet(version)) {
        *error = QStringLiteral("corvane-client %1\n").arg(QStringLiteral(CORVANE_VERSION));
        return true;
    }
    // Without --data-dir the folder is Qt's writable AppDataLocation, and bDefaultDataDir records
    // that choice.
    out->bDefaultDataDir = !parser.isSet(dataDir);
    out->strDataDir = parser.isSet(dataDir)
        ? parser.value(dataDir)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Checked where the language is applied: an unknown one falls back to English with a log line.
    out->strLanguage = parser.value(lang);
    const QStringList positional = parser.positionalArguments();
    // Counts every way a link can come: a positional link plus --scheme-url gives 2 and is
    // refused, as are two --scheme-url options.
    if (positional.size() + parser.values(scheme).size() > 1) {
        *error = QStringLiteral("Only one link may be given.");
        return false;
    }
    // Whichever way it comes, a link is ours or refused; the text itself is not repeated, as a link may
    // carry a nonce or ticket and this message may end up in the session's log.
    const QString link = positional.isEmpty() ? parser.value(scheme) : positional.first();
    if (!link.isEmpty() && !IsOurLink(link)) {
        *error = positional.isEmpty()
            ? QStringLiteral("--scheme-url takes a corvane:// link.")
            : QStringLiteral("Unexpected argument (a link must be a corvane:// link).");
        return false;
    }
    out->strSchemeUrl = link;
    out->strScreenshot = parser.value(shot);
    out->strPluginFile = parser.value(plugin);
    out->bExitWhenShown = parser.isSet(exitShown);
    // When the option is absent the field keeps its prior value; "abc", "1.5" and "-5" are all
    // refused.
    if (parser.isSet(delay)) {
        bool ok = false;
        out->nAnswerDelayMs = parser.value(delay).toInt(&ok);
        if (!ok || out->nAnswerDelayMs < 0) {
            *error = QStringLiteral("--answer-delay takes a number of milliseconds.");
            return false;
        }
    }
    if (parser.isSet(scanSchedule)) {
        // Each part is trimmed, so "5000, 0,120000" gives 5000, 0 and 120000. Any count other than
        // three fails on the first part, and an empty value splits into one empty part that does
        // not parse.
        const QStringList parts = parser.value(scanSchedule).split(QLatin1Char(','));
        for (const QString& part : parts) {
            bool ok = false;
            const int ms = part.trimmed().toInt(&ok);
            if (!ok || ms < 0 || parts.size() != 3) {
                *error = QStringLiteral("--scan-schedule takes three delays in milliseconds, e.g. 5000,5000,120000.");
                return false;
            }
            out->scanSchedule << ms;
        }
    }
    out->strAccountService = parser.value(service);
    out->strAccountServiceCa = parser.value(serviceCa);
    // Only the text after the last colon is checked: "host:443" passes, while "host" (read as 0)
    // and "host:0" are refused. The host itself is not checked.
    if (!out->strAccountService.isEmpty() && out->strAccountService.section(QLatin1Char(':'), -1).toInt() <= 0) {
        *error = QStringLiteral("--account-service takes HOST:PORT.");
        return false;
    }
    if (parser.isSet(scanIdentities)) {
        bool ok = false;
        out->nScanIdentities = parser.value(scanIdentities).toInt(&ok);
        // The allowed range is 0 to 2 inclusive; the -1 default is only kept when the option is
        // absent.
        if (!ok || out->nScanIdentities < 0 || out->nScanIdentities > 2) {
            *error = QStringLiteral("--scan-identities takes 0, 1 or 2.");
            return false;
        }
    }
    return true;
}

int ClientOptions::HideLink(int argc, char* argv[], const QString& link)
{
    // Returns 0 when there is nothing to hide or no argument array to search.
    if (link.isEmpty() || !argv)
        return 0;
    // This suffix matches the "--scheme-url=<link>" form. The "--scheme-url <link>" form puts the
    // link in its own argument, which the equality test catches.
    const QString asValue = QLatin1Char('=') + link;
    int cleared = 0;
    // The loop starts at 1 so the program name is never compared or cleared.
    for (int i = 1; i < argc; ++i) {
        char* arg = argv[i];
        if (!arg || !*arg)
            continue;
        const QString text = QString::fromLocal8Bit(arg);
        if (text == link || (text.startsWith(QLatin1Char('-')) && text.endsWith(asValue))) {
            // The bytes themselves: /proc/<pid>/cmdline reads this memory, not Qt's copies.
            std::memset(arg, 0, std::strlen(arg));
            ++cleared;
        }
    }
    return cleared;
}
