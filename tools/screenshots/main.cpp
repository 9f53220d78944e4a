// Renders the client's real windows, signed in with the demo accounts of the local account service, into
// PNG files: corvane_screenshots --out DIR [--lang en|zh_CN|fr|pt|it] [--suffix TEXT] [--dark]. The scale comes from
// QT_SCALE_FACTOR. Exits non-zero when a window could not be rendered.

#include "HostMainWindow.h"
#include "MainPanel.h"

#include "login/AccountLoginHelper.h"
#include "view/CloudLoginWidget.h"
#include "view/HomeWindow.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"
#include "view/SetPasswordPage.h"

#include "host/HostHelpers.h"
#include "host/PluginBase.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/zvMovieLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/StandIns.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"
#include "zv_router/meeting.h"
#include "zv_router/setting.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Resolves name against the folder of the running executable.
QString Bin(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Calls done repeatedly, handling events for up to 20 ms and sleeping 5 ms between calls. It
// returns true as soon as done does and false once more than ms milliseconds have passed. done is
// called before the time is checked, so a condition that already holds returns true at once.
bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The condition never holds, so this always runs events for the full ms and then returns.
void Settle(int ms = 300)
{
    WaitFor([] { return false; }, ms);
}

// Press and release are sent straight to the widget at its centre, so no real pointer or
// window-system input takes part.
void Click(QWidget* widget)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// findChildren searches all descendants; the first visible one with the name is returned, or null
// when none is visible.
QWidget* Visible(QWidget* root, const QString& objectName)
{
    for (QWidget* widget : root->findChildren<QWidget*>(objectName)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Only top-level widgets are searched, and only a visible one is returned.
QWidget* TopLevel(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// A picture shows the guide animation at rest, never a frame on its way in.
void WaitForMoviesAtRest(QWidget* widget)
{
    WaitFor([widget] {
        for (zvMovieLabel* movie : widget->findChildren<zvMovieLabel*>()) {
            if (movie->isVisible() && movie->IsPlaying())
                return false;
        }
        return true;
    }, 8000);
}

// Keeps writing pictures after a failure and only records it; main turns a recorded failure into
// exit code 1.
class Shooter
{
public:
    Shooter(const QString& dir, const QString& suffix) : m_dir(dir), m_suffix(suffix) {}

    // A null widget counts as a failure. Otherwise the method settles for 300 ms and waits for
    // movies to stop before grabbing. The file name is name + suffix + ".png", e.g. "home" with
    // suffix "_fr" gives home_fr.png, and the written path is printed on stdout.
    bool Save(QWidget* widget, const QString& name)
    {
        if (!widget) {
            QTextStream(stderr) << "No window for " << name << '\n';
            m_bFailed = true;
            return false;
        }
        Settle();
        WaitForMoviesAtRest(widget);
        const QString path = m_dir.filePath(name + m_suffix + QStringLiteral(".png"));
        if (!widget->grab().save(path, "PNG")) {
            QTextStream(stderr) << "Can not write " << path << '\n';
            m_bFailed = true;
            return false;
        }
        QTextStream(stdout) << path << '\n';
        return true;
    }
    // A pop-up is a window of its own: it is painted over the window's picture where it stands.
    bool SaveWithPopup(QWidget* widget, QWidget* popup, const QString& name)
    {
        // A missing widget, a missing pop-up or a hidden pop-up counts as a failure.
        if (!widget || !popup || !popup->isVisible()) {
            QTextStream(stderr) << "No window or pop-up for " << name << '\n';
            m_bFailed = true;
            return false;
        }
        Settle();
        WaitForMoviesAtRest(widget);
        QPixmap picture = widget->grab();
        {
            QPainter painter(&picture);
            // The pop-up's top left is mapped through global coordinates into the window. For
            // example, a pop-up at global (500, 300) over a window at (100, 100) is drawn at (400,
            // 200).
            painter.drawPixmap(widget->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        }
        // The painter's block has ended, so painting on the picture is finished before it is
        // saved.
        const QString path = m_dir.filePath(name + m_suffix + QStringLiteral(".png"));
        if (!picture.save(path, "PNG")) {
            QTextStream(stderr) << "Can not write " << path << '\n';
            m_bFailed = true;
            return false;
        }
        QTextStream(stdout) << path << '\n';
        return true;
    }
    bool Failed() const { return m_bFailed; }

private:
    QDir m_dir;
    QString m_suffix;
    bool m_bFailed = false;
};

} // namespace

int main(int argc, char* argv[])
{
    // This attribute takes effect only when it is set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder of the PNG files."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("lang"), QStringLiteral("Interface language."), QStringLiteral("lang"),
                      QStringLiteral("en")});
    parser.addOption({QStringLiteral("suffix"), QStringLiteral("Added to every file name."), QStringLiteral("text")});
    parser.addOption({QStringLiteral("dark"), QStringLiteral("The dark look.")});
    // process prints an error and exits by itself on an unknown option.
    parser.process(app);
    // A missing or uncreatable output folder ends the program with code 2 before anything is
    // rendered.
    if (!parser.isSet(QStringLiteral("out")) || !QDir().mkpath(parser.value(QStringLiteral("out")))) {
        QTextStream(stderr) << "--out DIR is needed and must be writable\n";
        return 2;
    }
    Shooter shooter(parser.value(QStringLiteral("out")), parser.value(QStringLiteral("suffix")));

    // All client data, logs and account service state live in this temporary folder and are
    // removed when main returns.
    QTemporaryDir data;
    SetRootPath(data.path());
    ui_base::log::LogWrapperManager::Instance().SetLogFile(QDir(data.path()).filePath(QStringLiteral("logs/client.log")));
    PublicEnv::Instance()->Load(data.path(), Bin(QStringLiteral("Resources/config/defaults.json")));
    zvTranslateMgr::GetInstance()->SetCurLang(parser.value(QStringLiteral("lang")));
    ApplyDefaultStyleSheet(app);
    // The dark scheme is set after the default style sheet has been applied.
    if (parser.isSet(QStringLiteral("dark")))
        ColorScheme::Instance()->Set(ColorTokens::Dark);

    auto service = std::make_shared<vorn::LocalAccountService>(data.path(), Bin(QStringLiteral("Resources/data/demo_accounts.json")));
    // With no answer delay the service replies at once, and sent codes go to a sink that drops
    // them.
    service->SetAnswerDelay(0);
    service->SetCodeSink([](const QString&, const QString&) {});
    vorn::SetBackend(service);

    auto window = std::make_unique<HostMainWindow>();
    // The main window is registered with the router before the plugin loads.
    zv_router::main_pannel::SetMainWindowWidget(window.get());
    zv_router::StandIns::Instance().SetVisible(true);
    window->SetLocalService(service);
    PluginHost plugin;
    // A plugin that fails to load ends the run with code 1 and its error text on stderr.
    if (!plugin.Load(Bin(QStringLiteral("libaccount.so")))) {
        QTextStream(stderr) << plugin.ErrorString() << '\n';
        return 1;
    }
    window->SetPluginInfo(plugin.Plugin()->getPluginName());
    window->ConnectAccount();
    window->resize(960, 640);
    window->show();
    auto* account = zv_router::account::getInterface();
    // The first start asks for the agreement; Agree, as a person does.
    QPushButton* agree = nullptr;
    // Polls for up to 3 s for a visible privacy dialog and takes its button named "Dark". If none
    // turns up, the agreement is set directly through the account interface below.
    WaitFor([&agree] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->inherits("AgreePrivacyPolicyDialog") && widget->isVisible())
                agree = widget->findChild<QPushButton*>(QStringLiteral("Dark"));
        }
        return agree != nullptr;
    }, 3000);
    Settle(300);
    // This picture is taken while the agreement is still showing, before it is answered.
    shooter.Save(window.get(), QStringLiteral("home_privacy_policy"));
    if (agree)
        agree->click();
    else
        account->SetAgreePrivacyPolicy(true);
    // The run then waits, up to the default 10 s, for the agreement to be recorded.
    WaitFor([account] { return account->HasAgreedPrivacyPolicy(); });
    Settle(500);

    shooter.Save(window.get(), QStringLiteral("home"));

    // Every login way of the home window, then the pages a sign-in may lead to.
    auto* home = qobject_cast<HomeWindow*>(window->HomeWindow());
    LoginWidget* login = home ? home->GetLoginWidget() : nullptr;
    if (login) {
        auto* cloud = login->findChild<CloudLoginWidget*>();
        QStringList ways;
        // Only the names are collected here. Each is looked up again among the visible widgets
        // before its click, and a way with no visible button is skipped.
        if (cloud && cloud->GetLoginWayWidget()) {
            for (LoginWayIconButton* button : cloud->GetLoginWayWidget()->Buttons())
                ways << button->objectName();
        }
        for (const QString& way : ways) {
            // The way's round icon takes the click; its caption below does not.
            auto* button = qobject_cast<LoginWayIconButton*>(Visible(home, way));
            if (button && button->UpButton()) {
                Click(button->UpButton());
                Settle(400);
                shooter.Save(window.get(), QStringLiteral("home_way_") + way);
            }
        }
        // The bind page is shown directly, without a sign-in leading to it.
        login->ShowBindAccountWidget();
        shooter.Save(window.get(), QStringLiteral("home_bind_mobile"));
        // The set-password page as an SMS sign-in of the account without a password leaves it: the engine
        // holds that number.
        account->SetUserName(QStringLiteral("13200000000"));
        login->ShowSetPasswordPage();
        shooter.Save(window.get(), QStringLiteral("home_set_password"));
        // Its code button raises the robot check.
        if (QWidget* codeBtn = Visible(login->GetSetPasswordPage(), QStringLiteral("VerifyCodeBtn"))) {
            Click(codeBtn);
            QWidget* check = nullptr;
            // Waits up to 5 s for the check dialog; if it never shows, Save is given null and
            // records a failure.
            WaitFor([&check] {
                for (QWidget* widget : QApplication::allWidgets()) {
                    if (widget->objectName() == QLatin1String("RobotCheckDialog") && widget->isVisible())
                        check = widget;
                }
                return check != nullptr;
            }, 5000);
            Settle(600);
            shooter.Save(check, QStringLiteral("robot_check"));
            if (check) {
                // The check is closed through its button named "Light" when that button is
                // visible.
                if (QWidget* cancel = Visible(check, QStringLiteral("Light")))
                    Click(cancel);
                Settle(300);
            }
        }
        // The user name is cleared and the cloud login page shown again before the next sign-in.
        account->SetUserName(QString());
        login->ShowCloudLoginWidget();
        Settle(300);
        // A second factor: the demo account with a mobile code.
        account->SetAccountType(1);
        account->SetUserName(QStringLiteral("+86 13500000000"));
        account->SetPassword(QStringLiteral("Beacon-3184"));
        account->SetTokenAlgorithm(QString());
        account->Login();
        // If the two-factor page does not appear within 5 s, no picture is taken and no failure is
        // recorded.
        if (WaitFor([home] { return Visible(home, QStringLiteral("LoginTwoFactorWidget")) != nullptr; }, 5000))
            shooter.Save(window.get(), QStringLiteral("home_two_factor"));
        AccountLoginHelper::GetInstance()->Logout();
        login->ShowCloudLoginWidget();
        Settle(300);
        // One identity in two enterprises: the selection page, then the main panel's switcher.
        account->SetAccountType(1);
        account->SetUserName(QStringLiteral("+86 13700000000"));
        account->SetPassword(QStringLiteral("Summit-2657"));
        account->Login();
        if (WaitFor([home] { return Visible(home, QStringLiteral("AccountSelectionWidget")) != nullptr; }, 5000)) {
            shooter.Save(window.get(), QStringLiteral("home_enterprise_selection"));
            AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
            // The first available account is chosen, with false as the second argument.
            engine->SetEnterprise(engine->GetAvailableAccounts().first(), false);
            if (WaitFor([&window] { return window->Panel() && window->Panel()->isVisible(); })) {
                Settle(600);
                shooter.Save(window.get(), QStringLiteral("main_panel_two_enterprises"));
                window->Panel()->OpenEnterprisePop();
                shooter.Save(window->Panel()->EnterprisePop(), QStringLiteral("enterprise_pop"));
                if (window->Panel()->EnterprisePop())
                    window->Panel()->EnterprisePop()->close();
                // The sign-out goes through the router, and the run waits until the window has no
                // panel before going on.
                zv_router::account::Logout();
                WaitFor([&window] { return !window->Panel(); });
                Settle(300);
            }
        }
    }

    // Sets type, user and password and clears the token algorithm. With a domain, it first waits
    // for the third-party query to finish. It returns true only when the panel is visible within
    // 10 s; the comma expression settles for 600 ms only in that case.
    auto signIn = [&](int type, const QString& user, const QString& password, const QString& domain) {
        account->SetAccountType(type);
        account->SetUserName(user);
        account->SetPassword(password);
        account->SetTokenAlgorithm(QString());
        if (!domain.isEmpty()) {
            bool queried = false;
            QObject::connect(account, &zv_router::account::AccountInterface::signalQueryThirdPartyAuthInfoFinished,
                             window.get(), [&queried](int) { queried = true; });
            account->SetThirdPartyDomain(domain);
            account->RequestThirdPartyInfo(domain);
            WaitFor([&queried] { return queried; });
        }
        account->Login();
        return WaitFor([&window] { return window->Panel() && window->Panel()->isVisible(); }) && (Settle(600), true);
    };
    // The settings window is closed before the sign-out, and the run waits until the panel is
    // gone.
    auto signOut = [&]() {
        zv_router::setting::closeSettingWindow();
        account->Logout();
        WaitFor([&window] { return !window->Panel(); });
        Settle(300);
    };

    // A licensed personal account: main panel, personal page, About, join dialog and meeting window.
    if (signIn(1, QStringLiteral("+86 13800000000"), QStringLiteral("Lumen-4821"), QString())) {
        shooter.Save(window.get(), QStringLiteral("main_panel"));
        zv_router::setting::gotoSettingPage(QStringLiteral("personal_information"));
        shooter.Save(TopLevel(QStringLiteral("SettingWindow")), QStringLiteral("personal_information"));
        zv_router::setting::gotoSettingPage(QStringLiteral("NetworkSetting"));
        shooter.Save(TopLevel(QStringLiteral("SettingWindow")), QStringLiteral("settings_network"));
        zv_router::setting::gotoSettingPage(QStringLiteral("AppearanceSetting"));
        shooter.Save(TopLevel(QStringLiteral("SettingWindow")), QStringLiteral("settings_appearance"));
        zv_router::setting::gotoSettingPage(QStringLiteral("AboutSetting"));
        shooter.Save(TopLevel(QStringLiteral("SettingWindow")), QStringLiteral("settings_about"));
        zv_router::setting::closeSettingWindow();
        window->ShowAbout();
        QWidget* about = window->findChild<QWidget*>(QStringLiteral("HostAboutDialog"));
        shooter.Save(about, QStringLiteral("about"));
        if (about)
            about->close();
        zv_router::meeting::showPreMeetingDialog(zv_router::meeting::PreMeetingPageJoin);
        zv_router::meeting::refreshPreMeetingDialog2(QStringLiteral("800 9001 001"));
        shooter.Save(window->findChild<QWidget*>(QStringLiteral("PreMeetingDialog")), QStringLiteral("join_dialog"));
        zv_router::meeting::JoinMeeting2(QStringLiteral("8009001001"), QString());
        if (auto* dialog = window->findChild<QDialog*>(QStringLiteral("PreMeetingDialog")))
            dialog->accept();
        shooter.Save(window->findChild<QWidget*>(QStringLiteral("MeetingWindow")), QStringLiteral("meeting_window"));
        if (auto* meeting = window->findChild<QWidget*>(QStringLiteral("MeetingWindow")))
            meeting->close();
        signOut();
    } else {
        QTextStream(stderr) << "The licensed demo account did not sign in\n";
        return 1;
    }
    // A free account with unlimited minutes, and an enterprise member.
    if (signIn(2, QStringLiteral("yara@corvane.local"), QStringLiteral("Meadow-2240"), QString())) {
        zv_router::setting::gotoSettingPage(QStringLiteral("personal_information"));
        shooter.Save(TopLevel(QStringLiteral("SettingWindow")), QStringLiteral("personal_information_free"));
        signOut();
    }
    if (signIn(4, QStringLiteral("zhang.wei"), QStringLiteral("Anchor-5093"), QStringLiteral("acme"))) {
        shooter.Save(window.get(), QStringLiteral("main_panel_enterprise"));
        zv_router::setting::gotoSettingPage(QStringLiteral("personal_information"));
        shooter.Save(TopLevel(QStringLiteral("SettingWindow")), QStringLiteral("personal_information_enterprise"));
        signOut();
    }

    // The saved mobile numbers of the sign-ins above, in the drop-down of the account box. A sign-out makes
    // a new home window.
    home = qobject_cast<HomeWindow*>(window->HomeWindow());
    login = home ? home->GetLoginWidget() : nullptr;
    if (home && login) {
        login->ShowCloudLoginWidget();
        Settle(300);
        if (auto* phone = qobject_cast<LoginWayIconButton*>(Visible(home, QStringLiteral("cloud_login_by_phone")))) {
            Click(phone->UpButton());
            Settle(300);
        }
        auto* accountBox = qobject_cast<DropDownEditBase*>(Visible(home, QStringLiteral("AccountEdit")));
        if (accountBox) {
            accountBox->ShowDropDown();
            WaitFor([accountBox] { return accountBox->IsDropDownVisible(); }, 2000);
        }
        // A missing account box passes a null pop-up, which records a failure.
        shooter.SaveWithPopup(window.get(), accountBox ? accountBox->DropDown() : nullptr,
                              QStringLiteral("home_history_dropdown"));
        if (accountBox)
            accountBox->HideDropDown();
    }

    // Teardown runs in this order: the settings window is closed, the plugin is unloaded before
    // the main window is destroyed, then the router's window and the backend are cleared.
    zv_router::setting::closeSettingWindow();
    plugin.Unload();
    window.reset();
    zv_router::main_pannel::SetMainWindowWidget(nullptr);
    vorn::SetBackend(nullptr);
    // The exit code is 1 if any picture failed, otherwise 0.
    return shooter.Failed() ? 1 : 0;
}
