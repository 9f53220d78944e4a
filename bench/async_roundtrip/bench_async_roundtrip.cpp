// An asynchronous SDK call round trip (call object, worker, SDK API over the scripted backend, queued
// delivery to the receiver's slot) against the bare minimum: a worker task plus a queued invoke back.
#include "ui_base/async/CWerrCallRetBase.h"
#include "vorn/Backend.h"
#include "vorn/grand_account.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRunnable>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class Receiver : public QObject
{
    Q_OBJECT
public:
    int answers = 0;
    QEventLoop* loop = nullptr;

public slots:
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
    void Invoke(const QString&, const QVariantList&, vorn::Completion done) override
    {
        done(vorn::kSuccessCode, std::string(), QVariant::fromValue(true));
    }
    vorn::SdkAnswer InvokeNow(const QString&, const QVariantList&) override { return {}; }
};

double SdkRoundTrips(Receiver& receiver)
{
    QEventLoop loop;
    receiver.loop = &loop;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCalls; ++i) {
        StartSdkCall(&receiver, &Receiver::OnAutoLogin, [](auto done) { vorn::grand_account::GetAutoLogin(done); });
        loop.exec();
    }
    return timer.nsecsElapsed() / 1e3 / kCalls;
}

double BareRoundTrips(Receiver& receiver)
{
    QEventLoop loop;
    receiver.loop = &loop;
    QThreadPool* pool = CWerrCallRetBase::TaskPool();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCalls; ++i) {
        pool->start(QRunnable::create([&receiver]() {
            QMetaObject::invokeMethod(qApp, [&receiver]() { receiver.OnAutoLogin(900200, std::string(), true); },
                                      Qt::QueuedConnection);
        }));
        loop.exec();
    }
    return timer.nsecsElapsed() / 1e3 / kCalls;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    vorn::SetBackend(std::make_shared<ImmediateBackend>());
    Receiver receiver;
    std::vector<double> sdk, bare;
    for (int round = 0; round < 9; ++round) {
        bare.push_back(BareRoundTrips(receiver));
        sdk.push_back(SdkRoundTrips(receiver));
    }
    const double s = Median(sdk), b = Median(bare);
    QTextStream(stdout) << QString("async round trip, median of 9 rounds x %1 calls: sdk call %2 us, bare worker+queued invoke %3 us, ratio %4 (goal <= 1.3)\n")
                               .arg(kCalls).arg(s, 0, 'f', 2).arg(b, 0, 'f', 2).arg(s / b, 0, 'f', 2);
    vorn::SetBackend(nullptr);
    return 0;
}

#include "bench_async_roundtrip.moc"
