#include "ClientOptions.h"

#include <QCommandLineParser>
#include <QStandardPaths>

bool ClientOptions::Parse(const QStringList& args, ClientOptions* out, QString* error, bool* helpShown)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Corvane client with the account plugin."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Data folder (configuration, store, logs)."),
                                     QStringLiteral("dir"));
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Interface language: en or zh_CN."),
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
    parser.addOptions({dataDir, lang, scheme, shot, plugin, delay, exitShown, scanSchedule, scanIdentities});
    if (!parser.parse(args)) {
        *error = parser.errorText();
        return false;
    }
    *helpShown = parser.isSet(help);
    if (*helpShown) {
        *error = parser.helpText();
        return true;
    }
    out->strDataDir = parser.isSet(dataDir)
        ? parser.value(dataDir)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    out->strLanguage = parser.value(lang);
    if (!out->strLanguage.isEmpty() && out->strLanguage != QLatin1String("en") && out->strLanguage != QLatin1String("zh_CN")) {
        *error = QStringLiteral("Unknown language %1 (use en or zh_CN).").arg(out->strLanguage);
        return false;
    }
    out->strSchemeUrl = parser.value(scheme);
    out->strScreenshot = parser.value(shot);
    out->strPluginFile = parser.value(plugin);
    out->bExitWhenShown = parser.isSet(exitShown);
    if (parser.isSet(delay)) {
        bool ok = false;
        out->nAnswerDelayMs = parser.value(delay).toInt(&ok);
        if (!ok || out->nAnswerDelayMs < 0) {
            *error = QStringLiteral("--answer-delay takes a number of milliseconds.");
            return false;
        }
    }
    if (parser.isSet(scanSchedule)) {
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
    if (parser.isSet(scanIdentities)) {
        bool ok = false;
        out->nScanIdentities = parser.value(scanIdentities).toInt(&ok);
        if (!ok || out->nScanIdentities < 0 || out->nScanIdentities > 2) {
            *error = QStringLiteral("--scan-identities takes 0, 1 or 2.");
            return false;
        }
    }
    return true;
}
