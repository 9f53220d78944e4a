// An asynchronous SDK call round trip (call object, worker, SDK API over the scripted backend, queued
// delivery to the receiver's slot) against the bare minimum: a worker task plus a queued invoke back.
#include "ui_base/async/CWerrCallRetBase.h"
#include "vorn/Backend.h"
#include "vorn/grand_account.h"

#include "../common/BenchCommon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRunnable>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Holds the answer count and the loop to stop. `loop` must be set before a measurement runs,
// because the slot dereferences it unchecked.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int answers = 0;
    QEventLoop* loop = nullptr;

public slots:
    // Both measured paths end here. Quitting the loop makes `loop.exec()` return, so each
    // iteration waits for exactly one answer before it starts the next call.
    void OnAutoLogin(int32_t, std::string, bool)
    {
        ++answers;
        loop->quit();
    }
};

constexpr int kCalls = 2000;

// Answers every call at once, so the figure is the API and call framework, not a backend's bookkeeping.
class ImmediateBackend : public vorn::Backend
{
public:
    // Runs the completion inside `Invoke` itself, on the calling thread, with the success code and
    // the value true, so no time is spent waiting on a backend.
    void Invoke(const QString&, const QVariantList&, vorn::Completion done) override
    {
        done(vorn::kSuccessCode, std::string(), QVariant::fromValue(true));
    }
    vorn::SdkAnswer InvokeNow(const QString&, const QVariantList&) override { return {}; }
};

// Gives the mean per call in microseconds: nanoseconds / 1e3 / kCalls. For example, 40,000,000 ns
// over 2000 calls is 20 µs. The calls are strictly serial, since each one waits in `loop.exec()`.
double SdkRoundTrips(Receiver& receiver)
{
    QEventLoop loop;
    receiver.loop = &loop;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCalls; ++i) {
        // The lambda receives the completion and passes it to the SDK API; StartSdkCall routes the
        // answer to `OnAutoLogin` on `receiver`.
        StartSdkCall(&receiver, &Receiver::OnAutoLogin, [](auto done) { vorn::grand_account::GetAutoLogin(done); });
        loop.exec();
    }
    return timer.nsecsElapsed() / 1e3 / kCalls;
}

// The baseline uses the same task pool as the call framework. Its runnable only posts a call back
// to the main thread, with arguments shaped like the SDK answer.
double BareRoundTrips(Receiver& receiver)
{
    QEventLoop loop;
    receiver.loop = &loop;
    QThreadPool* pool = CWerrCallRetBase::TaskPool();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCalls; ++i) {
        pool->start(QRunnable::create([&receiver]() {
            // With `qApp` as context and a queued connection, the lambda runs on the main thread
            // only once `loop.exec()` processes events. Capturing `receiver` by reference holds
            // because the loop waits for it.
            QMetaObject::invokeMethod(qApp, [&receiver]() { receiver.OnAutoLogin(900200, std::string(), true); },
                                      Qt::QueuedConnection);
        }));
        loop.exec();
    }
    return timer.nsecsElapsed() / 1e3 / kCalls;
}

} // namespace

// The command line picks one of three modes: the `--count` child run, the `--instructions` parent
// that drives two such children, or wall-time rounds by default.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const int countAt = args.indexOf(QStringLiteral("--count"));
    const bool bInstructions = args.contains(QStringLiteral("--instructions"));
    // The backend must be in place before any call; every exit path resets it to null.
    vorn::SetBackend(std::make_shared<ImmediateBackend>());
    Receiver receiver;

    if (countAt >= 0) {
        // One measured run under callgrind: --count 0 (bare) or 1 (sdk call); both threads are counted.
        const bool bSdk = args.value(countAt + 1) == QLatin1String("1");
        // The warm-up runs while callgrind collection is still off, since it is started with
        // collection off at start.
        bSdk ? SdkRoundTrips(receiver) : BareRoundTrips(receiver); // warm-up
        bench::CountStart();
        bSdk ? SdkRoundTrips(receiver) : BareRoundTrips(receiver);
        bench::CountStop();
        vorn::SetBackend(nullptr);
        return 0;
    }
    if (bInstructions) {
        const QString self = QCoreApplication::applicationFilePath();
        // Each figure comes from a separate child run of this same executable. Both children are
        // counted only between CountStart and CountStop.
        const double bare = bench::CallgrindInstructions(self, {"--count", "0"});
        const double sdk = bench::CallgrindInstructions(self, {"--count", "1"});
        if (bare <= 0 || sdk <= 0) {
            std::fprintf(stderr, "bench_async_roundtrip: the callgrind run failed (is valgrind installed?)\n");
            return 1;
        }
        bench::Print(QStringLiteral("async round trip, instructions per call (callgrind, all threads, %1 calls): sdk call %2, "
                                    "bare worker+queued invoke %3, ratio %4 (goal <= 1.3)")
                         .arg(kCalls).arg(sdk / kCalls, 0, 'f', 0).arg(bare / kCalls, 0, 'f', 0)
                         .arg(sdk / bare, 0, 'f', 3));
        vorn::SetBackend(nullptr);
        return 0;
    }

    // Alternating bare and sdk inside each round lets drifts of a shared machine hit both figures
    // alike. The ratio is taken per round, e.g. 26 µs / 20 µs = 1.3.
    const int rounds = 15;
    std::vector<double> sdk, bare, ratio;
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(BareRoundTrips(receiver));
        sdk.push_back(SdkRoundTrips(receiver));
        ratio.push_back(sdk.back() / bare.back());
    }
    bench::Print(QStringLiteral("async round trip, wall time per call, %1 alternating rounds x %2 calls, median (IQR, n):")
                     .arg(rounds).arg(kCalls));
    bench::Print(QStringLiteral("  sdk call us %1; bare worker+queued invoke us %2; ratio per round %3 (goal <= 1.3)")
                     .arg(bench::Describe(bench::SpreadOf(sdk)), bench::Describe(bench::SpreadOf(bare)),
                          bench::Describe(bench::SpreadOf(ratio), 3)));
    vorn::SetBackend(nullptr);
    return 0;
}

#include "bench_async_roundtrip.moc"
