// Cost of the inactivity check's application-wide event filter. A million mixed events are dispatched to
// three receivers (a widget that takes every event, an ordinary widget, a plain object), and once more to
// the plain object through the event queue as most events of a client arrive, with no filter on the
// application, with an empty filter (what any application filter costs in Qt's dispatch), and with the
// inactivity check's filter. The goal is a ratio of at most 1.02 against no filter.
//
// Usage: bench_expiry_filter [events] [rounds]           wall time, alternating rounds (1000000, 15)
//        bench_expiry_filter --instructions [events]     instruction counts under callgrind (100000)

#include "login/AccountLoginHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"

#include "ui_base/log/LogWrapperManager.h"

#include "../common/BenchCommon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kMixSize = 100;

// Event i of the mix a busy client sees: mostly timers, posted calls and pointer moves; one press in 100.
QEvent* NewMixEvent(int i)
{
    i %= kMixSize;
    if (i < 40)
        return new QTimerEvent(1000 + i);
    if (i < 65)
        return new QEvent(QEvent::User);
    if (i < 85)
        return new QMouseEvent(QEvent::MouseMove, QPointF(i, i), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    if (i < 93)
        return new QKeyEvent(i % 2 ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    if (i < 98)
        return new QEvent(QEvent::UpdateRequest);
    if (i == 98)
        return new QMouseEvent(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
    return new QMouseEvent(QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
}

std::vector<std::unique_ptr<QEvent>> MakeMix()
{
    std::vector<std::unique_ptr<QEvent>> mix;
    for (int i = 0; i < kMixSize; ++i)
        mix.emplace_back(NewMixEvent(i));
    return mix;
}

// Takes every event, so that the figures are the dispatch alone.
class Sink : public QWidget
{
public:
    bool event(QEvent* e) override
    {
        e->accept();
        return true;
    }
};

class EmptyFilter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent*) override { return false; }
};

double RunNs(QObject* receiver, const std::vector<std::unique_ptr<QEvent>>& mix, int events)
{
    QElapsedTimer timer;
    timer.start();
    const size_t n = mix.size();
    for (int i = 0; i < events; ++i)
        QCoreApplication::sendEvent(receiver, mix[size_t(i) % n].get());
    return double(timer.nsecsElapsed());
}

// The queued path: events posted in batches and delivered by the event loop (which then owns them).
double RunPostedNs(QObject* receiver, const std::vector<std::unique_ptr<QEvent>>&, int events)
{
    constexpr int kBatch = 1000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < events;) {
        for (int j = 0; j < kBatch && i < events; ++j, ++i)
            QCoreApplication::postEvent(receiver, NewMixEvent(i));
        QCoreApplication::sendPostedEvents();
    }
    return double(timer.nsecsElapsed());
}

struct Receivers
{
    Sink sink;
    QWidget widget;
    QObject plain;
};

using RunFn = double (*)(QObject*, const std::vector<std::unique_ptr<QEvent>>&, int);

struct ReceiverCase
{
    const char* name;
    QObject* object;
    RunFn run;
};

std::vector<ReceiverCase> Cases(Receivers& r)
{
    return {{"sink widget", &r.sink, RunNs}, {"widget", &r.widget, RunNs}, {"object", &r.plain, RunNs},
            {"queued", &r.plain, RunPostedNs}};
}

const char* const kVariants[] = {"none", "empty", "expiry"};

void Install(QApplication& app, int variant, QObject* empty, QObject* expiry)
{
    if (variant == 1)
        app.installEventFilter(empty);
    else if (variant == 2)
        app.installEventFilter(expiry);
}

void Remove(QApplication& app, QObject* empty, QObject* expiry)
{
    app.removeEventFilter(empty);
    app.removeEventFilter(expiry);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool bInstructions = args.contains(QStringLiteral("--instructions"));
    const int countAt = args.indexOf(QStringLiteral("--count"));
    QStringList numbers;
    for (const QString& a : args) {
        bool ok = false;
        if (a.toInt(&ok) > 0 && ok)
            numbers << a;
    }
    if (countAt < 0 && numbers.size() != args.size() - (bInstructions ? 1 : 0)) {
        std::fprintf(stderr, "bench_expiry_filter: usage: bench_expiry_filter [--instructions] [events] [rounds]\n");
        return 2;
    }
    const int events = !numbers.isEmpty() ? numbers.at(0).toInt() : (bInstructions ? 100000 : 1000000);
    const int rounds = numbers.size() > 1 ? numbers.at(1).toInt() : 15;
    // Keep the press bursts from writing log lines into the measurement.
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0);

    AccountLoginHelper::CreateInstance(); // the filter's module listens to the engine's login signals
    auto* expiry = CheckLoginInfoExpireHelper::CreateInstance();
    // A judging period longer than the run: presses after the first are absorbed, as in the client.
    expiry->SetIntervals(CheckLoginInfoExpireHelper::kCheckIntervalMs, 24 * 3600 * 1000);
    expiry->InitModule();
    app.removeEventFilter(expiry);
    EmptyFilter empty;
    const auto mix = MakeMix();
    Receivers receivers;
    const std::vector<ReceiverCase> cases = Cases(receivers);

    if (countAt >= 0) {
        // One measured run under callgrind: --count <receiver index> <variant index> <events>.
        const int c = args.value(countAt + 1).toInt();
        const int v = args.value(countAt + 2).toInt();
        const int n = args.value(countAt + 3).toInt();
        if (c < 0 || c >= int(cases.size()) || v < 0 || v > 2 || n <= 0)
            return 2;
        cases[size_t(c)].run(cases[size_t(c)].object, mix, n / 10); // warm-up
        Install(app, v, &empty, expiry);
        bench::CountStart();
        cases[size_t(c)].run(cases[size_t(c)].object, mix, n);
        bench::CountStop();
        Remove(app, &empty, expiry);
        expiry->UninitModule();
        return 0;
    }

    if (bInstructions) {
        std::printf("instructions per event (callgrind), %d events per run, mix of %d events with 1 mouse press\n",
                    events, kMixSize);
        std::printf("%-12s %12s %12s %12s %12s %12s\n", "receiver", "none", "empty", "expiry", "empty/none",
                    "expiry/none");
        const QString self = QCoreApplication::applicationFilePath();
        for (size_t c = 0; c < cases.size(); ++c) {
            double per[3] = {0, 0, 0};
            for (int v = 0; v < 3; ++v) {
                per[v] = bench::CallgrindInstructions(
                    self, {"--count", QString::number(c), QString::number(v), QString::number(events)});
                if (per[v] <= 0) {
                    std::fprintf(stderr, "bench_expiry_filter: the callgrind run failed (is valgrind installed?)\n");
                    return 1;
                }
                per[v] /= events;
            }
            std::printf("%-12s %12.1f %12.1f %12.1f %12.4f %12.4f\n", cases[c].name, per[0], per[1], per[2],
                        per[1] / per[0], per[2] / per[0]);
        }
        expiry->UninitModule();
        return 0;
    }

    std::printf("wall time per event, %d events per run, %d alternating rounds, mix of %d events with 1 mouse "
                "press; ratios are per round, median (IQR, n)\n",
                events, rounds, kMixSize);
    std::printf("%-12s %10s %10s %10s  %-30s %-30s\n", "receiver", "none ns", "empty ns", "expiry ns", "empty/none",
                "expiry/none");
    for (const ReceiverCase& r : cases) {
        r.run(r.object, mix, events / 10); // warm-up
        std::vector<double> times[3];
        // Alternate, so that drifts of a shared machine hit every column alike.
        for (int i = 0; i < rounds; ++i) {
            for (int v = 0; v < 3; ++v) {
                Install(app, v, &empty, expiry);
                times[v].push_back(r.run(r.object, mix, events) / events);
                Remove(app, &empty, expiry);
            }
        }
        std::vector<double> emptyRatio, expiryRatio;
        for (int i = 0; i < rounds; ++i) {
            emptyRatio.push_back(times[1][size_t(i)] / times[0][size_t(i)]);
            expiryRatio.push_back(times[2][size_t(i)] / times[0][size_t(i)]);
        }
        std::printf("%-12s %10.2f %10.2f %10.2f  %-30s %-30s\n", r.name, bench::SpreadOf(times[0]).median,
                    bench::SpreadOf(times[1]).median, bench::SpreadOf(times[2]).median,
                    qPrintable(bench::Describe(bench::SpreadOf(emptyRatio), 3)),
                    qPrintable(bench::Describe(bench::SpreadOf(expiryRatio), 3)));
    }
    expiry->UninitModule();
    return 0;
}
