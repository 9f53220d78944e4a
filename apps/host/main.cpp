// The Corvane client: a small host process that loads the account plugin the way the real host does,
// on top of the embedded local account service.

#include "AppearanceChoice.h"
#include "ClientInstance.h"
#include "ClientOptions.h"
#include "DataFolderPrivacy.h"
#include "DesktopActivation.h"
#include "DesktopFontCheck.h"
#include "DesktopSchemeWatcher.h"
#include "FirstPaintWatcher.h"
#include "FontCacheWarmUp.h"
#include "HostMainWindow.h"
#include "ProxySettings.h"
#include "SchemeLinkGate.h"
#include "SignOnReturnDialog.h"
#include "ShownExitProbe.h"
#include "TerminationSignals.h"

#include "host/HostHelpers.h"
#include "host/PluginBase.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "keystore/KeychainKeyStore.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/window/WindowLayerMgr.h"
#include "vorn/Backend.h"
#include "vorn/LocalAccountService.h"
#include "vorn/RemoteService.h"
#include "zv_router/StandIns.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#include <memory>

namespace {

constexpr char kTag[] = "Client";
// A window that is not exposed by then (started hidden or minimised, a busy display) does not hold the service.
constexpr int kServiceStartFallbackMs = 1000;
// Links that came early wait for the plugin's answer on the privacy agreement at most this long after the
// service's answers are due.
constexpr int kLinkFallbackMs = 5000;

QString ResourcePath(const QString& relative)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Resources/") + relative);
}

// Options are read before the application object exists, so that --help and --version need no display.
int ParseOptions(int argc, char* argv[], ClientOptions* options)
{
    QCoreApplication parsing(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("corvane-client"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QString error;
    bool helpShown = false;
    if (!ClientOptions::Parse(QCoreApplication::arguments(), options, &error, &helpShown)) {
        QTextStream(stderr) << "corvane-client: " << error << '\n';
        return 2;
    }
    if (helpShown) {
        QTextStream(stdout) << error;
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    ClientOptions options;
    const int parsed = ParseOptions(argc, argv, &options);
    if (parsed >= 0)
        return parsed;
    // The link (with its nonce or ticket) is in `options` now; other users can read the arguments.
    ClientOptions::HideLink(argc, argv, options.strSchemeUrl);
    const FontCacheWarmUp fonts;

    // The client draws nothing with GL. Without a GL integration its windows are made without asking the GL
    // driver for a visual, which would load the driver at start (about half the start-up work and a third
    // of the memory); the web engine of the robot check then composites in software. Either variable set
    // by the caller wins. No Qt::AA_ShareOpenGLContexts either: the browser service makes the engine's GL
    // context, where there is GL, when the first page opens.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // Follows the screen's scale; icons and pictures are drawn for the device pixel ratio, not stretched.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("corvane-client"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    const TerminationSignals termination;

    // Nothing this client writes is for other users' eyes: the log and the store hold personal data. Its
    // files get owner-only modes where they are made (no umask: the browser it starts would inherit it).
    QString privacyError;
    const int tightened = DataFolderPrivacy::Secure(options.strDataDir, &privacyError);
    if (tightened < 0) {
        QTextStream(stderr) << privacyError << '\n';
        return 1;
    }
    // One client per data folder: a later start hands its link to the running one and is done.
    ClientInstance instance(options.strDataDir);
    if (instance.HandOver(options.strSchemeUrl))
        return 0;
    if (!instance.Lock()) {
        // Another client may be starting right now; give it a moment to listen.
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (instance.HandOver(options.strSchemeUrl, 500))
                return 0;
            if (instance.Lock())
                break;
            QThread::msleep(300);
        }
        if (!instance.Lock()) {
            QTextStream(stderr) << "Another client uses the data folder " << options.strDataDir
                                << " and does not answer.\n";
            return 1;
        }
    }
    // The lock is made by Qt with the default mode; owner-only like the client's other files.
    QFile::setPermissions(ClientInstance::LockPath(options.strDataDir),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetRootPath(options.strDataDir);
    auto& log = ui_base::log::LogWrapperManager::Instance();
    if (!log.SetLogFile(QDir(options.strDataDir).filePath(QStringLiteral("logs/client.log"))))
        QTextStream(stderr) << "Can not open the log file in " << options.strDataDir << '\n';
    ZV_LOG(8, kTag, "Client starting, data folder {}.", options.strDataDir);
    if (tightened > 0)
        ZV_LOG(4, kTag, "Data folder {} was open to other users; {} entries made owner-only.", options.strDataDir,
               tightened);
    const QString fontMismatch = DesktopFontCheck::Mismatch(QApplication::font());
    if (!fontMismatch.isEmpty())
        ZV_LOG(4, kTag, "{}", fontMismatch);
    // The installation keys go to the desktop's keychain when it has one.
    keystore::KeyStore::SetDefault(std::make_shared<keystore::KeychainKeyStore>());

    PublicEnv::Instance()->Load(options.strDataDir, ResourcePath(QStringLiteral("config/defaults.json")));
    // Debug lines (the account signals the client receives, among others) on request.
    if (PublicEnv::Instance()->GetBool(QStringLiteral("host.log_debug"), false))
        log.SetLevelMask(log.LevelMask() | ui_base::log::Debug);

    zvTranslateMgr* translator = zvTranslateMgr::GetInstance();
    const QString language = options.strLanguage.isEmpty()
        ? PublicEnv::Instance()->GetString(QStringLiteral("host.language"), QStringLiteral("en"))
        : options.strLanguage;
    // A language that is not offered (stored or given) is logged and English is used.
    const bool bOffered = translator->SetCurLang(language);
    if (!options.strLanguage.isEmpty() && bOffered)
        PublicEnv::Instance()->SetValue(QStringLiteral("host.language"), translator->CurLang());
    // A language chosen in the more menu is the one of the next start as well.
    QObject::connect(translator, &zvTranslateMgr::SignalLangChange, &app, [](const QString& lang) {
        PublicEnv::Instance()->SetValue(QStringLiteral("host.language"), lang);
    });
    ApplyDefaultStyleSheet(app);
    // A chosen look holds before the first window; the desktop's is asked for once the window is painted.
    DesktopSchemeWatcher schemeWatcher;
    AppearanceChoice appearance(PublicEnv::Instance(), &schemeWatcher);
    appearance.Apply();

    // The first paint needs nothing of the service: its thread, store, demo accounts and key wait for it, and
    // what the plugin asks meanwhile is kept in order and answered from then on.
    auto service = std::make_shared<vorn::LocalAccountService>(options.strDataDir,
                                                               ResourcePath(QStringLiteral("data/demo_accounts.json")),
                                                               vorn::LocalAccountService::Begin::Held);
    if (options.nAnswerDelayMs >= 0)
        service->SetAnswerDelay(options.nAnswerDelayMs);
    if (options.scanSchedule.size() == 3)
        service->SetScanSchedule(options.scanSchedule.at(0), options.scanSchedule.at(1), options.scanSchedule.at(2));
    if (options.nScanIdentities >= 0)
        service->SetScanIdentities(options.nScanIdentities);
    // A client pointed at a corvane-accountd (the option, else "host.account_service" in config.json) talks
    // to it through the remote backend module; the embedded service then stays held and is never started.
    const QString remoteAddress = !options.strAccountService.isEmpty()
        ? options.strAccountService
        : PublicEnv::Instance()->GetString(QStringLiteral("host.account_service"), QString());
    std::shared_ptr<vorn::Backend> remote;
    if (!remoteAddress.isEmpty()) {
        vorn::RemoteServiceSettings settings;
        settings.address = remoteAddress;
        settings.dataFolder = options.strDataDir;
        settings.caFile = !options.strAccountServiceCa.isEmpty()
            ? options.strAccountServiceCa
            : PublicEnv::Instance()->GetString(QStringLiteral("host.account_service_ca"), QString());
        QString error;
        remote = vorn::OpenRemoteService(settings, &error);
        if (!remote) {
            ZV_LOG(2, kTag, "The account service at {} can not be used: {}.", remoteAddress, error);
            std::fprintf(stderr, "corvane-client: the account service at %s can not be used: %s\n",
                         qPrintable(remoteAddress), qPrintable(error));
            return 2;
        }
        ZV_LOG(8, kTag, "Account service: {} (remote).", remoteAddress);
    }
    vorn::SetBackend(remote ? remote : std::shared_ptr<vorn::Backend>(service));
    const std::shared_ptr<vorn::LocalAccountService> embedded = remote ? nullptr : service;

    HostMainWindow window;
    zv_router::main_pannel::SetMainWindowWidget(&window);
    zv_router::StandIns::Instance().SetVisible(options.strScreenshot.isEmpty());

    PluginHost plugin;
    const QString pluginFile = options.strPluginFile.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libaccount.so"))
        : options.strPluginFile;
    window.SetLocalService(embedded);
    if (plugin.Load(pluginFile)) {
        window.SetPluginInfo(plugin.Plugin()->getPluginName());
        window.ConnectAccount();
    } else
        window.SetPluginError(plugin.ErrorString());
    // A proxy set on the network page holds before any login. Without one the engine keeps what the
    // acceleration dialog may have set.
    const ProxySettings proxy = ProxySettings::Load(*PublicEnv::Instance());
    if (plugin.IsLoaded() && proxy.nType != ProxySettings::None)
        proxy.Apply(zv_router::account::getInterface());
    appearance.FollowAfterFirstPaint(&window);
    // Until the plugin knows from the service whether the privacy policy is agreed it refuses links.
    SchemeLinkGate links;
    if (auto* account = plugin.IsLoaded() ? zv_router::account::getInterface() : nullptr) {
        QObject::connect(account, &zv_router::account::AccountInterface::signalAgreePrivacyPolicySettingChanged,
                         &links, [&links]() { links.Open(QStringLiteral("the privacy agreement is known")); });
    } else {
        links.Open(QString());
    }
    // Made before the window shows: its report comes before the first-paint work below, which then sees it.
    const QPointer<ShownExitProbe> exitProbe = options.bExitWhenShown ? new ShownExitProbe(&app) : nullptr;
    FirstPaintWatcher servicePaint(&window, kServiceStartFallbackMs);
    QObject::connect(&servicePaint, &FirstPaintWatcher::SignalFirstPaint, &servicePaint,
                     [weak = std::weak_ptr<vorn::LocalAccountService>(embedded), &sinceStart, &links,
                      exitProbe](bool painted) {
                         const auto held = weak.lock();
                         if (!held) {
                             // A remote service that never answers must not keep links out for the whole run.
                             QTimer::singleShot(kLinkFallbackMs, &links, [&links]() {
                                 links.Open(QStringLiteral("no answer on the privacy agreement came"));
                             });
                             return;
                         }
                         if (exitProbe && exitProbe->HasReported()) {
                             ZV_LOG(8, kTag, "The client leaves at its first paint; the local account service is "
                                    "not started.");
                             return;
                         }
                         QTimer::singleShot(held->AnswerDelay() + kLinkFallbackMs, &links, [&links]() {
                             links.Open(QStringLiteral("no answer on the privacy agreement came"));
                         });
                         if (!held->IsHeld()) {
                             ZV_LOG(8, kTag, "The window first painted {} ms after the client started; the local "
                                    "account service was running already.", sinceStart.elapsed());
                             return;
                         }
                         ZV_LOG(8, kTag, "Local account service started {} ms after the client started ({}).",
                                sinceStart.elapsed(),
                                painted ? QStringLiteral("after the first paint")
                                        : QStringLiteral("no paint within %1 ms").arg(kServiceStartFallbackMs));
                         held->Start();
                     });
    UITaskAction::Common::SetUrlOpener(
        [&window](const QString& tag, const QUrl& url) { return SignOnReturnDialog::OpenUrl(tag, url, &window); });
    window.show();

    if (!options.strSchemeUrl.isEmpty() && plugin.IsLoaded()) {
        const QUrl url(options.strSchemeUrl);
        QTimer::singleShot(0, &links, [url, &links]() { links.Deliver(url, QStringLiteral("the command line")); });
    }
    QObject::connect(&instance, &ClientInstance::SignalActivated, &links, [&window, &links](const QUrl& link) {
        // On Wayland the window can only ask for attention; the layer manager logs it.
        WindowLayerMgr::SetForegroundWidget(&window);
        if (!link.isEmpty())
            links.Deliver(link, QStringLiteral("a later start"));
    });
    instance.Listen();
    // The desktop's way in: a link comes in a D-Bus call, not on a command line other users can read. The
    // client the desktop entry starts (the default data folder's), or one the bus started, takes the name.
    DesktopActivation activation;
    QObject::connect(&activation, &DesktopActivation::SignalActivated, &links, [&window, &links](const QUrl& link) {
        WindowLayerMgr::SetForegroundWidget(&window);
        if (!link.isEmpty())
            links.Deliver(link, QStringLiteral("the desktop"));
    });
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool bSessionBus = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")));
    if (DesktopActivation::StartedByBus() || (options.bDefaultDataDir && bSessionBus))
        activation.Register(QDBusConnection::sessionBus());

    int exitCode = 0;
    if (!options.strScreenshot.isEmpty()) {
        // Let the first layout and paint settle before grabbing.
        QTimer::singleShot(300, &window, [&window, &options]() {
            const bool saved = window.grab().save(options.strScreenshot, "PNG");
            ZV_LOG(saved ? 8 : 4, kTag, "Screenshot {} {}.", options.strScreenshot, saved ? "saved" : "failed");
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    exitCode = app.exec();

    UITaskAction::Common::SetUrlOpener(nullptr);
    plugin.Unload();
    zv_router::main_pannel::SetMainWindowWidget(nullptr);
    vorn::SetBackend(nullptr);
    service.reset();
    ZV_LOG(8, kTag, "Client stopped with {}.", exitCode);
    if (keystore::KeychainKeyStore::CallsRunning() > 0) {
        // A keychain that hangs keeps its call in the D-Bus client, which the static destructors would tear
        // down under it: the process ends here, the log being written line by line already.
        ZV_LOG(4, kTag, "A keychain call has not come back; the client ends without waiting for it.");
        std::fflush(nullptr);
        ::_exit(exitCode);
    }
    return exitCode;
}
