// Cost of the inactivity check's press watch on event delivery. A million mixed events are dispatched to
// three receivers (a widget that takes every event, an ordinary widget, a plain object), and once more to
// the plain object through the event queue as most events of a client arrive, with no watch, with an empty
// application event filter (what any application filter costs in Qt's dispatch), and with the inactivity
// check's watch as it runs on this platform (it reads native X events on xcb and needs no application
// filter there; elsewhere it is an application filter). The goal is a ratio of at most 1.02 against none.
// On xcb a last row gives what the watch adds to each native X event: the filter call alone, in ns (or
// instructions), against no native filter and an empty one; Qt's own handling of such an event costs
// far more and is not part of the figure.
//
// Usage: bench_expiry_filter [events] [rounds]           wall time, alternating rounds (1000000, 15)
//        bench_expiry_filter --instructions [events]     instruction counts under callgrind (100000)

#include "login/AccountLoginHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "services/UserInputWatch.h"

#include "ui_base/log/LogWrapperManager.h"

#include "../common/BenchCommon.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QX11Info>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The X events of a busy client in the same proportions, as the xcb platform hands them to native filters:
// pointer moves and presses through the input extension (`xi` its opcode), the rest core events.
QByteArray NativeMixEvent(int i, int xi)
{
    i %= kMixSize;
    QByteArray bytes(96, '\0');
    auto generic = [&bytes, xi](quint16 type, quint32 detail) {
        bytes[0] = char(XCB_GE_GENERIC);
        bytes[1] = char(xi);
        std::memcpy(bytes.data() + 8, &type, sizeof(type));
        std::memcpy(bytes.data() + 16, &detail, sizeof(detail));
    };
    if (i < 40)
        bytes[0] = char(XCB_PROPERTY_NOTIFY);
    else if (i < 65)
        bytes[0] = char(XCB_CLIENT_MESSAGE);
    else if (i < 85)
        generic(6, 0); // motion
    else if (i < 93)
        bytes[0] = char(i % 2 ? XCB_KEY_RELEASE : XCB_KEY_PRESS);
    else if (i < 98)
        bytes[0] = char(XCB_EXPOSE);
    else
        generic(i == 98 ? 4 : 5, 1); // press, release
    return bytes;
}

std::vector<QByteArray>& NativeMix()
{
    static std::vector<QByteArray> mix;
    return mix;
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

class EmptyNativeFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray&, void*, long*) override { return false; }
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

// The native path: each X event through the dispatcher's native filters, as the xcb platform does first
// with every event it reads.
double RunNativeNs(QObject*, const std::vector<std::unique_ptr<QEvent>>&, int events)
{
    std::vector<QByteArray>& mix = NativeMix();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QByteArray type = QByteArrayLiteral("xcb_generic_event_t");
    long result = 0;
    QElapsedTimer timer;
    timer.start();
    const size_t n = mix.size();
    for (int i = 0; i < events; ++i)
        dispatcher->filterNativeEvent(type, mix[size_t(i) % n].data(), &result);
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

constexpr int kNativeCase = 4;

std::vector<ReceiverCase> Cases(Receivers& r, bool bNative)
{
    std::vector<ReceiverCase> cases{{"sink widget", &r.sink, RunNs},
                                    {"widget", &r.widget, RunNs},
                                    {"object", &r.plain, RunNs},
                                    {"queued", &r.plain, RunPostedNs}};
    if (bNative)
        cases.push_back({"X events", nullptr, RunNativeNs});
    return cases;
}

// Column 1 is an empty filter of the kind the case goes through: an application event filter for Qt's
// events, a native filter for X events.
struct Filters
{
    EmptyFilter empty;
    EmptyNativeFilter emptyNative;
    UserInputWatch* watch = nullptr;
};

void Install(QApplication& app, size_t c, int variant, Filters& f)
{
    if (variant == 1 && c == size_t(kNativeCase))
        app.installNativeEventFilter(&f.emptyNative);
    else if (variant == 1)
        app.installEventFilter(&f.empty);
    else if (variant == 2)
        f.watch->Start();
}

void Remove(QApplication& app, Filters& f)
{
    app.removeEventFilter(&f.empty);
    app.removeNativeEventFilter(&f.emptyNative);
    f.watch->Stop();
}

const char* SourceName(UserInputWatch::Source source)
{
    switch (source) {
    case UserInputWatch::Source::NativeX11:
        return "native X events";
    case UserInputWatch::Source::ApplicationFilter:
        return "an application event filter";
    case UserInputWatch::Source::None:
        break;
    }
    return "nothing";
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

    AccountLoginHelper::CreateInstance(); // the check's module listens to the engine's login signals
    auto* expiry = CheckLoginInfoExpireHelper::CreateInstance();
    // A judging period longer than the run: presses after the first are absorbed, as in the client.
    expiry->SetIntervals(CheckLoginInfoExpireHelper::kCheckIntervalMs, 24 * 3600 * 1000);
    expiry->InitModule();
    // The module's own watch stops; the measured one is the same kind, feeding the same module.
    expiry->UninitModule();
    Filters filters;
    UserInputWatch watch;
    QObject::connect(&watch, &UserInputWatch::SignalPress, expiry, &CheckLoginInfoExpireHelper::OnActivity);
    filters.watch = &watch;
    watch.Start();
    const UserInputWatch::Source source = watch.CurrentSource();
    watch.Stop();
    const bool bNative = source == UserInputWatch::Source::NativeX11;
    if (bNative) {
        static const char kName[] = "XInputExtension";
        xcb_connection_t* connection = QX11Info::connection();
        std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof(kName) - 1, kName),
                                      nullptr),
            &std::free);
        const int xi = reply && reply->present ? reply->major_opcode : 131;
        for (int i = 0; i < kMixSize; ++i)
            NativeMix().push_back(NativeMixEvent(i, xi));
    }
    const auto mix = MakeMix();
    Receivers receivers;
    const std::vector<ReceiverCase> cases = Cases(receivers, bNative);

    if (countAt >= 0) {
        // One measured run under callgrind: --count <receiver index> <variant index> <events>.
        const int c = args.value(countAt + 1).toInt();
        const int v = args.value(countAt + 2).toInt();
        const int n = args.value(countAt + 3).toInt();
        if (c < 0 || c >= int(cases.size()) || v < 0 || v > 2 || n <= 0)
            return 2;
        cases[size_t(c)].run(cases[size_t(c)].object, mix, n / 10); // warm-up
        Install(app, size_t(c), v, filters);
        bench::CountStart();
        cases[size_t(c)].run(cases[size_t(c)].object, mix, n);
        bench::CountStop();
        Remove(app, filters);
        return 0;
    }

    if (bInstructions) {
        std::printf("instructions per event (callgrind), %d events per run, mix of %d events with 1 mouse press; "
                    "the inactivity check watches %s\n",
                    events, kMixSize, SourceName(source));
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
            if (c == size_t(kNativeCase))
                std::printf("%-12s %12.1f %12.1f %12.1f %+12.1f %+12.1f\n", cases[c].name, per[0], per[1], per[2],
                            per[1] - per[0], per[2] - per[0]);
            else
                std::printf("%-12s %12.1f %12.1f %12.1f %12.4f %12.4f\n", cases[c].name, per[0], per[1], per[2],
                            per[1] / per[0], per[2] / per[0]);
        }
        if (bNative)
            std::printf("X events: the native filter call alone; its columns on the right are instructions added "
                        "per event, not ratios\n");
        return 0;
    }

    std::printf("wall time per event, %d events per run, %d alternating rounds, mix of %d events with 1 mouse "
                "press; the inactivity check watches %s; ratios are per round, median (IQR, n)\n",
                events, rounds, kMixSize, SourceName(source));
    std::printf("%-12s %10s %10s %10s  %-30s %-30s\n", "receiver", "none ns", "empty ns", "expiry ns", "empty/none",
                "expiry/none");
    for (size_t c = 0; c < cases.size(); ++c) {
        const ReceiverCase& r = cases[c];
        r.run(r.object, mix, events / 10); // warm-up
        std::vector<double> times[3];
        // Alternate, so that drifts of a shared machine hit every column alike.
        for (int i = 0; i < rounds; ++i) {
            for (int v = 0; v < 3; ++v) {
                Install(app, c, v, filters);
                times[v].push_back(r.run(r.object, mix, events) / events);
                Remove(app, filters);
            }
        }
        // X events: the filter call alone is too small a part of an event's handling for a ratio to mean
        // anything, so the ns it adds are given instead.
        const bool bDifference = c == size_t(kNativeCase);
        std::vector<double> emptyRatio, expiryRatio;
        for (int i = 0; i < rounds; ++i) {
            const double none = times[0][size_t(i)];
            emptyRatio.push_back(bDifference ? times[1][size_t(i)] - none : times[1][size_t(i)] / none);
            expiryRatio.push_back(bDifference ? times[2][size_t(i)] - none : times[2][size_t(i)] / none);
        }
        auto describe = [bDifference](const std::vector<double>& values) {
            const bench::Spread spread = bench::SpreadOf(values);
            const QString sign = bDifference && spread.median >= 0 ? QStringLiteral("+") : QString();
            return sign + bench::Describe(spread, bDifference ? 2 : 3);
        };
        std::printf("%-12s %10.2f %10.2f %10.2f  %-30s %-30s\n", r.name, bench::SpreadOf(times[0]).median,
                    bench::SpreadOf(times[1]).median, bench::SpreadOf(times[2]).median,
                    qPrintable(describe(emptyRatio)), qPrintable(describe(expiryRatio)));
    }
    if (bNative)
        std::printf("X events: the native filter call alone; its columns on the right are ns added per event, "
                    "not ratios\n");
    return 0;
}
