// The login area with many saved accounts: the home window made and shown until its first paint, and a
// character typed into the phone page's account box (the drop-down filtered and drawn again), with 10,
// 100, 1,000 and 10,000 saved phone accounts that all match what is typed. Each measurement runs in a
// fresh process of this program (sizes interleaved round by round) on a scripted SDK that answers at once,
// so the figures are the plugin's and Qt's work alone.
//
// Usage: bench_login_area [rounds] [--work-dir DIR]   (defaults 5 and a temporary folder)

#include "../common/BenchCommon.h"

#include "login/AccountLoginHelper.h"
#include "view/CloudAccountLoginPage.h"
#include "view/HomeWindow.h"

#include "host/HostHelpers.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/widget/ComboDropDownList.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/LineEdit.h"
#include "vorn/ScriptedBackend.h"
#include "vorn/grand_account.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// main runs every size in each round, in this order. The summary compares each size against the
// first one, 10, through ready10 and typed10.
const int kSizes[] = {10, 100, 1000, 10000};
// Each character is timed on its own, so a child prints three type-ms figures. Every saved
// username starts with these digits, so all accounts still match after the last key.
const char kTyped[] = "138";

// Pumps the event loop until done() holds or ms milliseconds pass, and returns done()'s final
// answer. The 10 ms ticker stops WaitForMoreEvents from blocking with nothing queued, so the
// checks repeat at least that often. With a predicate that is always false, this is a timed pause
// that keeps handling events.
template <typename Pred>
bool WaitFor(Pred done, int ms)
{
    QTimer ticker;
    ticker.start(10);
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Notes when the watched window has finished its first paint.
class FirstPaint : public QObject
{
public:
    // Only the first Paint event schedules a reading, and nAtNs stays -1 until the queued lambda
    // has run. pClock must be set before any paint arrives, because the lambda dereferences it.
    bool bPainted = false;
    QElapsedTimer* pClock = nullptr;
    qint64 nAtNs = -1;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !bPainted) {
            bPainted = true;
            // Queued: taken once the paint has been handled and flushed.
            QTimer::singleShot(0, this, [this]() { nAtNs = pClock->nsecsElapsed(); });
        }
        // Returning false passes every event on to the window, so the filter only watches.
        return false;
    }
};

// Returns the first visible child of type T with that object name, searching recursively, or null
// if none is visible. Hidden widgets with the same name are passed over.
template <class T>
T* Visible(QWidget* root, const QString& name)
{
    for (T* w : root->findChildren<T*>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// One measurement in this process: prints "ready-ms <ms>" and "type-ms <ms> <ms> <ms>".
int RunChild(int accounts, const QString& workDir)
{
    const QDir bin(QCoreApplication::applicationDirPath());
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0);
    SetRootPath(workDir);
    PublicEnv::Instance()->Load(workDir, bin.filePath(QStringLiteral("Resources/config/defaults.json")));
    DefaultStyleSheet::Apply(*qApp);

    // The scripted backend gets its canned answers and is installed before the plugin loads, so
    // the history read at start-up holds `accounts` phone records.
    auto sdk = std::make_shared<vorn::ScriptedBackend>();
    std::vector<vorn::grand_account::AccountHistoryParam> history;
    for (int i = 0; i < accounts; ++i) {
        vorn::grand_account::AccountHistoryParam record;
        // For example, i = 42 gives "13800000042". Every name starts with kTyped, and the 8-digit
        // padding keeps all 10,000 names distinct and the same length.
        record.username = QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')).toStdString();
        record.dispatcherHost = "https://account.corvane.local";
        // The login time falls by one per record, so record 0 is the newest and no two records
        // share a time.
        record.lastLoginTime = 1700000000 - i;
        record.accountType = 0;
        record.password = "stored";
        record.tokenAlgorithm = "stored-credential";
        history.push_back(record);
    }
    sdk->SetPayload(QStringLiteral("GetAccountHistoryByType"), QVariant::fromValue(history));
    sdk->SetPayload(QStringLiteral("GetThirdPartyAccountHistory"),
                    QVariant::fromValue(std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>()));
    sdk->SetPayload(QStringLiteral("GetAgreePrivacyPolicy"), QVariant::fromValue(true));
    sdk->SetPayload(QStringLiteral("GetAutoLogin"), QVariant::fromValue(false));
    vorn::SetBackend(sdk);

    // This widget is set as the main window before the plugin loads. It is cleared only after the
    // plugin has been unloaded.
    QWidget mainWindow;
    mainWindow.resize(1000, 700);
    zv_router::main_pannel::SetMainWindowWidget(&mainWindow);
    PluginHost plugin;
    if (!plugin.Load(bin.filePath(QStringLiteral("libaccount.so")))) {
        std::fprintf(stderr, "bench_login_area: the plugin did not load: %s\n", qPrintable(plugin.ErrorString()));
        return 1;
    }
    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // A flag of 0 is read as "history loaded". The run waits up to 30 s and fails without figures
    // otherwise.
    if (!WaitFor([engine]() { return engine->GetLoadAccountHistoryDataFlag() == 0; }, 30000)) {
        std::fprintf(stderr, "bench_login_area: the history did not load\n");
        return 1;
    }
    WaitFor([]() { return false; }, 100); // start-up answers settle

    // The clock starts just before CreateHomeWindow, so ready-ms covers creating, showing, laying
    // out and first painting the window.
    QElapsedTimer clock;
    FirstPaint paint;
    paint.pClock = &clock;
    clock.start();
    QPointer<QWidget> home = zv_router::account::getInterface()->CreateHomeWindow();
    if (!home) {
        std::fprintf(stderr, "bench_login_area: no home window\n");
        return 1;
    }
    // The filter goes on before show(), so the first paint cannot slip past it.
    home->installEventFilter(&paint);
    // As the client shows it: a window of its own.
    home->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    home->show();
    // This waits on nAtNs rather than bPainted, so the time is taken only after the paint event
    // has been handled.
    if (!WaitFor([&paint]() { return paint.nAtNs >= 0; }, 30000)) {
        std::fprintf(stderr, "bench_login_area: the home window did not paint\n");
        return 1;
    }
    // Nanoseconds become milliseconds: 42,500,000 ns prints "ready-ms 42.500".
    std::printf("ready-ms %.3f\n", paint.nAtNs / 1e6);

    // The box is looked for only inside a shown phone page, so an AccountEdit on a hidden page is
    // never picked.
    auto* phonePage = Visible<CloudAccountLoginPage>(home, QStringLiteral("CloudAccountLoginPage"));
    auto* box = phonePage ? Visible<DropDownEditBase>(phonePage, QStringLiteral("AccountEdit")) : nullptr;
    if (!box) {
        std::fprintf(stderr, "bench_login_area: no account box on a shown phone page\n");
        return 1;
    }
    // Clearing the box makes the three keys produce exactly "138". The focus and the 50 ms pause
    // let focus handling finish before the first timed key.
    box->clear();
    box->Editor()->setFocus();
    WaitFor([]() { return false; }, 50);
    std::printf("type-ms");
    for (const char* c = kTyped; *c; ++c) {
        // Each key is timed from here until after its repaints.
        clock.restart();
        QTest::keyClick(box->Editor(), *c);
        // Posted layout requests are sent first, so relaying out the filtered list falls inside
        // the timed span.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // The redraw, done now rather than left to the next frame.
        box->window()->repaint();
        // The drop-down is repainted separately from the box's window, and only while it is shown.
        if (box->DropDown()->isVisible())
            box->DropDown()->repaint();
        // The line builds up as "type-ms a b c", which the parent splits on spaces.
        std::printf(" %.3f", clock.nsecsElapsed() / 1e6);
    }
    std::printf("\n");
    // Stdout goes to the parent's pipe, so it is flushed here before the check and teardown that
    // follow.
    std::fflush(stdout);
    // Every account matches "138", so a shown drop-down with exactly `accounts` rows confirms the
    // timing covered filtering every record.
    if (!box->DropDown()->isVisible() || box->DropDown()->RowCount() != accounts) {
        std::fprintf(stderr, "bench_login_area: the drop-down shows %d rows, not %d\n", box->DropDown()->RowCount(),
                     accounts);
        return 1;
    }
    // The window is deleted while the plugin is still loaded. The plugin, main window and backend
    // are then released in the reverse of their set-up order.
    delete home.data();
    plugin.Unload();
    zv_router::main_pannel::SetMainWindowWidget(nullptr);
    vorn::SetBackend(nullptr);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const char* const name = "bench_login_area";
    if (!bench::RequireDisplay(name))
        return 1;
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    int rounds = 5;
    QString workDir;
    int child = -1;
    // "--work-dir DIR" and "--child N" each take the next argument, and any positive integer sets
    // the rounds. Anything else prints usage and exits with 2. A child of -1 means this process is
    // the parent.
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--work-dir") && i + 1 < args.size())
            workDir = args.at(++i);
        else if (args.at(i) == QLatin1String("--child") && i + 1 < args.size())
            child = args.at(++i).toInt();
        else if (args.at(i).toInt() > 0)
            rounds = args.at(i).toInt();
        else {
            std::fprintf(stderr, "%s: usage: bench_login_area [rounds] [--work-dir DIR]\n", name);
            return 2;
        }
    }
    // temp lives until main returns, so its folder outlasts every child run. It is used only when
    // no --work-dir was given.
    QTemporaryDir temp;
    if (workDir.isEmpty())
        workDir = temp.path();
    if (!bench::RequireWritableDir(name, workDir))
        return 1;
    // A child takes one measurement and returns, while the parent only spawns and collects.
    if (child >= 0)
        return RunChild(child, workDir);

    std::map<int, std::vector<double>> ready, typed;
    const QString self = QCoreApplication::applicationFilePath();
    for (int r = 0; r < rounds; ++r) {
        // Sizes are interleaved: each round runs 10, 100, 1000 and 10000 before the next round
        // starts, so drift over time falls on every size alike.
        for (int size : kSizes) {
            // For example, size 1000 in round 2 gets "run-1000-2". It is removed right after, so
            // each child starts with an empty root.
            const QString dir = QDir(workDir).filePath(QStringLiteral("run-%1-%2").arg(size).arg(r));
            const bench::ChildRunOutput out = bench::RunChildOutput(self, {"--child", QString::number(size), "--work-dir", dir});
            QDir(dir).removeRecursively();
            double readyMs = -1;
            std::vector<double> typeMs;
            // mid(9) and mid(8) drop the labels with their trailing space, so "type-ms 1.2 3.4
            // 5.6" yields 1.2, 3.4 and 5.6.
            for (const QByteArray& line : out.stdoutText.split('\n')) {
                if (line.startsWith("ready-ms "))
                    readyMs = line.mid(9).toDouble();
                else if (line.startsWith("type-ms ")) {
                    for (const QByteArray& v : line.mid(8).split(' '))
                        typeMs.push_back(v.toDouble());
                }
            }
            // Any failed child ends the program with no summary, so partial figures are never
            // printed.
            if (!out.run.ok || readyMs < 0 || typeMs.empty()) {
                std::fprintf(stderr, "%s: the run with %d saved accounts failed; no figures\n", name, size);
                return 1;
            }
            ready[size].push_back(readyMs);
            // typed gains three figures per round while ready gains one, so for the same rounds
            // the typing n is three times the ready n.
            for (double t : typeMs)
                typed[size].push_back(t);
        }
    }

    using bench::Describe;
    using bench::SpreadOf;
    bench::Print(QStringLiteral("login area with saved accounts, %1 interleaved rounds, a process each; median (IQR, n), ms")
                     .arg(rounds));
    const double ready10 = SpreadOf(ready[10]).median;
    const double typed10 = SpreadOf(typed[10]).median;
    for (int size : kSizes) {
        const bench::Spread r = SpreadOf(ready[size]);
        const bench::Spread t = SpreadOf(typed[size]);
        // For example, a median of 60.0 against 45.0 at 10 accounts prints "+15.0". A negative
        // difference carries its own minus.
        const double extra = r.median - ready10;
        bench::Print(QStringLiteral("  %1 accounts: home window ready %2 (%3 vs 10; goal <= +50 at 1,000)   "
                                    "typing a character %4 (x%5 vs 10; goal <= 2 and < 16 at 1,000)")
                         .arg(size, 6)
                         .arg(Describe(r, 1))
                         .arg((extra >= 0 ? QStringLiteral("+") : QString()) + QString::number(extra, 'f', 1))
                         .arg(Describe(t, 2))
                         .arg(t.median / typed10, 0, 'f', 2));
    }
    return 0;
}
