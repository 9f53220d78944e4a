// Cost of the inactivity check's application-wide event filter. A million mixed events are dispatched to
// three receivers (a widget that takes every event, an ordinary widget, a plain object), and once more to
// the plain object through the event queue as most events of a client arrive, with no filter on the
// application, with an empty filter (what any application filter costs in Qt's dispatch), and with the
// inactivity check's filter. Each figure is the best of alternating rounds (the run least disturbed by the
// rest of the machine); the goal is a ratio of at most 1.02 against no filter.
//
// Usage: bench_expiry_filter [events] [rounds]   (defaults 1000000 and 15)

#include "services/CheckLoginInfoExpireHelper.h"

#include "ui_base/log/LogWrapperManager.h"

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

double Best(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int events = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    // Keep the press bursts from writing log lines into the measurement.
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0);

    auto* expiry = CheckLoginInfoExpireHelper::CreateInstance();
    // A judging period longer than the run: presses after the first are absorbed, as in the client.
    expiry->SetIntervals(CheckLoginInfoExpireHelper::kCheckIntervalMs, 24 * 3600 * 1000);
    expiry->InitModule();
    app.removeEventFilter(expiry);
    EmptyFilter empty;

    const auto mix = MakeMix();
    Sink sink;
    QWidget widget;
    QObject plain;
    struct Receiver
    {
        const char* name;
        QObject* object;
        double (*run)(QObject*, const std::vector<std::unique_ptr<QEvent>>&, int);
    };
    const Receiver receivers[] = {{"sink widget", &sink, RunNs},
                                  {"widget", &widget, RunNs},
                                  {"object", &plain, RunNs},
                                  {"queued", &plain, RunPostedNs}};

    std::printf("%d events per run, best of %d rounds, mix of %d events with 1 mouse press\n", events, rounds,
                kMixSize);
    std::printf("%-12s %14s %14s %14s %12s %12s\n", "receiver", "none ns/ev", "empty ns/ev", "expiry ns/ev",
                "empty/none", "expiry/none");
    for (const Receiver& r : receivers) {
        r.run(r.object, mix, events / 10); // warm-up
        std::vector<double> none;
        std::vector<double> withEmpty;
        std::vector<double> withExpiry;
        // Alternate, so that drifts of a shared machine hit every column alike.
        for (int i = 0; i < rounds; ++i) {
            none.push_back(r.run(r.object, mix, events));
            app.installEventFilter(&empty);
            withEmpty.push_back(r.run(r.object, mix, events));
            app.removeEventFilter(&empty);
            app.installEventFilter(expiry);
            withExpiry.push_back(r.run(r.object, mix, events));
            app.removeEventFilter(expiry);
        }
        const double a = Best(none) / events;
        const double b = Best(withEmpty) / events;
        const double c = Best(withExpiry) / events;
        std::printf("%-12s %14.2f %14.2f %14.2f %12.4f %12.4f\n", r.name, a, b, c, b / a, c / a);
    }
    expiry->UninitModule();
    return 0;
}
