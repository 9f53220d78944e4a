// Dispatches a million mixed events to a widget and to a plain object, with and without the inactivity
// check's filter on the application, and prints the cost ratio. The filter sees every event of the
// client, so its cost must vanish in the dispatch itself (goal: ratio at most 1.02).
//
// Usage: bench_expiry_filter [events] [rounds]   (defaults 1000000 and 9)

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
#include <memory>
#include <vector>

namespace {

// The mix a busy client sees: mostly timers, posted calls and pointer moves; few presses.
std::vector<std::unique_ptr<QEvent>> MakeMix()
{
    std::vector<std::unique_ptr<QEvent>> mix;
    for (int i = 0; i < 40; ++i)
        mix.emplace_back(new QTimerEvent(1000 + i));
    for (int i = 0; i < 25; ++i)
        mix.emplace_back(new QEvent(QEvent::User));
    for (int i = 0; i < 20; ++i)
        mix.emplace_back(new QMouseEvent(QEvent::MouseMove, QPointF(i, i), Qt::NoButton, Qt::NoButton,
                                         Qt::NoModifier));
    for (int i = 0; i < 8; ++i)
        mix.emplace_back(new QKeyEvent(i % 2 ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    for (int i = 0; i < 5; ++i)
        mix.emplace_back(new QEvent(QEvent::UpdateRequest));
    mix.emplace_back(new QMouseEvent(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                                     Qt::NoModifier));
    mix.emplace_back(new QMouseEvent(QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                                     Qt::NoModifier));
    return mix;
}

// Accepts everything so that nothing propagates and the receiver does no work of its own.
class Sink : public QWidget
{
public:
    bool event(QEvent* e) override
    {
        e->accept();
        return true;
    }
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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int events = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 9;
    // Keep the press bursts from writing log lines into the measurement.
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0);

    auto* filter = CheckLoginInfoExpireHelper::CreateInstance();
    // A judging period longer than the run: presses after the first are absorbed, as in the client.
    filter->SetIntervals(CheckLoginInfoExpireHelper::kCheckIntervalMs, 24 * 3600 * 1000);

    const auto mix = MakeMix();
    Sink widget;
    QObject plain;

    std::printf("events per run: %d, rounds: %d, mix of %zu events (1 mouse press)\n", events, rounds, mix.size());
    for (QObject* receiver : {static_cast<QObject*>(&widget), &plain}) {
        const char* name = receiver == &widget ? "widget" : "object";
        RunNs(receiver, mix, events / 10); // warm-up
        std::vector<double> without;
        std::vector<double> with;
        for (int r = 0; r < rounds; ++r) {
            // Alternate, so that drifts of the machine hit both sides alike.
            app.removeEventFilter(filter);
            without.push_back(RunNs(receiver, mix, events));
            if (r == 0)
                filter->InitModule();
            else
                app.installEventFilter(filter);
            with.push_back(RunNs(receiver, mix, events));
        }
        app.removeEventFilter(filter);
        const double a = Median(without);
        const double b = Median(with);
        std::printf("%-6s without filter: %8.2f ms (%6.1f ns/event)   with filter: %8.2f ms (%6.1f ns/event)"
                    "   ratio %.4f\n",
                    name, a / 1e6, a / events, b / 1e6, b / events, b / a);
    }
    filter->UninitModule();
    return 0;
}
