// The Corvane client: a small host process that loads the account plugin the way the real host does,
// on top of the embedded local account service.

#include "ClientOptions.h"
#include "HostMainWindow.h"
#include "ShownExitProbe.h"

#include "host/HostHelpers.h"
#include "host/PluginBase.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "vorn/Backend.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/StandIns.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr char kTag[] = "Client";

QString ResourcePath(const QString& relative)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Resources/") + relative);
}

// Scheme links read "corvane://<server>/<action>?..." (the server is where the link's nonce or ticket is
// valid); the short form "corvane://<action>?..." names only the action.
QStringList SchemeActions(const QUrl& url)
{
    QString action = url.path().section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    if (action.isEmpty())
        action = url.host();
    return action.isEmpty() ? QStringList() : QStringList{action};
}

} // namespace

int main(int argc, char* argv[])
{
    // The client draws nothing with GL. Without a GL integration its windows are made without asking the GL
    // driver for a visual, which would load the driver at start (about half the start-up work and a third
    // of the memory); the web engine of the robot check then composites in software. Either variable set
    // by the caller wins. No Qt::AA_ShareOpenGLContexts either: the browser service makes the engine's GL
    // context, where there is GL, when the first page opens.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("corvane-client"));

    ClientOptions options;
    QString error;
    bool helpShown = false;
    if (!ClientOptions::Parse(QCoreApplication::arguments(), &options, &error, &helpShown)) {
        QTextStream(stderr) << error << '\n';
        return 2;
    }
    if (helpShown) {
        QTextStream(stdout) << error;
        return 0;
    }

    if (!QDir().mkpath(options.strDataDir)) {
        QTextStream(stderr) << "Can not create the data folder " << options.strDataDir << '\n';
        return 1;
    }
    SetRootPath(options.strDataDir);
    auto& log = ui_base::log::LogWrapperManager::Instance();
    if (!log.SetLogFile(QDir(options.strDataDir).filePath(QStringLiteral("logs/client.log"))))
        QTextStream(stderr) << "Can not open the log file in " << options.strDataDir << '\n';
    ZV_LOG(8, kTag, "Client starting, data folder {}.", options.strDataDir);

    PublicEnv::Instance()->Load(options.strDataDir, ResourcePath(QStringLiteral("config/defaults.json")));

    zvTranslateMgr* translator = zvTranslateMgr::GetInstance();
    const QString language = options.strLanguage.isEmpty()
        ? PublicEnv::Instance()->GetString(QStringLiteral("host.language"), QStringLiteral("en"))
        : options.strLanguage;
    translator->SetCurLang(language);
    if (!options.strLanguage.isEmpty())
        PublicEnv::Instance()->SetValue(QStringLiteral("host.language"), language);
    ApplyDefaultStyleSheet(app);

    auto service = std::make_shared<vorn::LocalAccountService>(options.strDataDir,
                                                               ResourcePath(QStringLiteral("data/demo_accounts.json")));
    if (options.nAnswerDelayMs >= 0)
        service->SetAnswerDelay(options.nAnswerDelayMs);
    if (options.scanSchedule.size() == 3)
        service->SetScanSchedule(options.scanSchedule.at(0), options.scanSchedule.at(1), options.scanSchedule.at(2));
    if (options.nScanIdentities >= 0)
        service->SetScanIdentities(options.nScanIdentities);
    vorn::SetBackend(service);

    HostMainWindow window;
    zv_router::main_pannel::SetMainWindowWidget(&window);
    zv_router::StandIns::Instance().SetVisible(options.strScreenshot.isEmpty());

    PluginHost plugin;
    const QString pluginFile = options.strPluginFile.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libaccount.so"))
        : options.strPluginFile;
    window.SetLocalService(service);
    if (plugin.Load(pluginFile)) {
        window.SetPluginInfo(plugin.Plugin()->getPluginName(), plugin.FileName(), plugin.Modules().ModuleNames());
        window.ConnectAccount();
    } else
        window.SetPluginError(plugin.ErrorString());
    window.show();

    if (!options.strSchemeUrl.isEmpty() && plugin.IsLoaded()) {
        const QUrl url(options.strSchemeUrl);
        QTimer::singleShot(0, &window, [url]() {
            if (auto* account = zv_router::account::getInterface())
                account->HandleSchemeUrl(url, SchemeActions(url));
        });
    }

    int exitCode = 0;
    if (options.bExitWhenShown)
        new ShownExitProbe(&app);
    if (!options.strScreenshot.isEmpty()) {
        // Let the first layout and paint settle before grabbing.
        QTimer::singleShot(300, &window, [&window, &options]() {
            const bool saved = window.grab().save(options.strScreenshot, "PNG");
            ZV_LOG(saved ? 8 : 4, kTag, "Screenshot {} {}.", options.strScreenshot, saved ? "saved" : "failed");
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    exitCode = app.exec();

    plugin.Unload();
    zv_router::main_pannel::SetMainWindowWidget(nullptr);
    vorn::SetBackend(nullptr);
    ZV_LOG(8, kTag, "Client stopped with {}.", exitCode);
    return exitCode;
}
