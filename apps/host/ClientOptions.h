#pragma once

#include <QString>
#include <QList>
#include <QStringList>

// Command-line options of the client.
struct ClientOptions
{
    QString strDataDir;       // data folder: configuration, local service store, logs
    bool bDefaultDataDir = true; // no --data-dir: the folder the desktop entry's client uses
    QString strLanguage;      // interface language ("en", "fr", ...); empty keeps the stored one
    QString strSchemeUrl;     // scheme URL handed to the plugin after start
    QString strScreenshot;    // render the main window to this PNG and exit
    QString strPluginFile;    // plugin library; default: libaccount.so beside the client
    int nAnswerDelayMs = -1;  // local account service answer delay; -1 keeps its default
    QList<int> scanSchedule;  // scanned, confirmed, expire after (ms) of the simulated QR scan; empty keeps defaults
    int nScanIdentities = -1; // identities a confirmed scan offers (0..2); -1 keeps the default
    bool bExitWhenShown = false; // quit after the first paint, printing when (start-up benchmark)
    QString strAccountService;   // HOST:PORT of a corvane-accountd; empty: the embedded account service
    QString strAccountServiceCa; // PEM authority trusted for it beside the system's store

    // Parses `args` (argv as a list). On a usage error returns false and fills `error`.
    static bool Parse(const QStringList& args, ClientOptions* out, QString* error, bool* helpShown);
    // Overwrites every argument that holds `link` (alone or as "--option=link") in the process's own
    // argument memory, which other users can read in /proc; returns how many were cleared.
    static int HideLink(int argc, char* argv[], const QString& link);
};
