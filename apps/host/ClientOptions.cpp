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
                                       QStringLiteral("Quit as soon as the main window is shown."));
    parser.addOptions({dataDir, lang, scheme, shot, plugin, delay, exitShown});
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
    return true;
}
