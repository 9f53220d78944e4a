// Sign-in latency: from the request to sign in to the logged-in signal, through the plugin as the host
// loads it and the local account service answering without delay. The service runs on its own thread; a
// timing wrapper around it notes when each request is with the service (from the hand-over to its answer,
// or the blocking call); the time within the span during which any request was there is the service's
// part, the rest is the plugin, its worker hops and Qt. The GUI thread's CPU time over the same span is printed as well (the plugin's own
// work, repeatable under load). Signs out between rounds.
//
// Usage: bench_signin_latency [rounds] [--work-dir DIR]   (defaults 30 and a temporary folder)

#include "../common/BenchCommon.h"

#include "host/HostHelpers.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"
#include "vorn/Backend.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/account.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

qint64 NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

qint64 ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Forwards to the real service and adds up the time requests spend in it.
class TimingBackend : public vorn::Backend
{
public:
    explicit TimingBackend(std::shared_ptr<vorn::Backend> inner) : m_inner(std::move(inner)) {}

    void Invoke(const QString& op, const QVariantList& args, vorn::Completion done) override
    {
        const qint64 start = NowNs();
        m_inner->Invoke(op, args, [this, start, done](int32_t code, std::string message, QVariant payload) {
            Record(start, NowNs());
            done(code, std::move(message), std::move(payload));
        });
    }

    vorn::SdkAnswer InvokeNow(const QString& op, const QVariantList& args) override
    {
        const qint64 start = NowNs();
        vorn::SdkAnswer answer = m_inner->InvokeNow(op, args);
        Record(start, NowNs());
        return answer;
    }

    // Time within [from, to] during which at least one request was with the service (requests overlap).
    qint64 BusyNs(qint64 from, qint64 to)
    {
        std::vector<std::pair<qint64, qint64>> spans;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            spans.swap(m_spans);
        }
        std::sort(spans.begin(), spans.end());
        qint64 busy = 0, end = from;
        for (const auto& s : spans) {
            const qint64 a = std::max(s.first, end), b = std::min(s.second, to);
            if (b > a) {
                busy += b - a;
                end = b;
            }
        }
        return busy;
    }

private:
    void Record(qint64 start, qint64 end)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_spans.emplace_back(start, end);
    }

    std::shared_ptr<vorn::Backend> m_inner;
    std::mutex m_mutex;
    std::vector<std::pair<qint64, qint64>> m_spans;
};

// Runs the event loop until `done` holds or `ms` pass; answers whether it holds.
template <typename Pred>
bool WaitFor(Pred done, int ms)
{
    // Sleeps in the event loop between events (no spinning, which would count as the GUI thread's work);
    // the ticker only bounds the wait.
    QTimer ticker;
    ticker.start(20);
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

} // namespace

int main(int argc, char* argv[])
{
    const char* const name = "bench_signin_latency";
    if (!bench::RequireDisplay(name))
        return 1;
    QApplication app(argc, argv);
    int rounds = 30;
    QString workDir;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--work-dir") && i + 1 < args.size())
            workDir = args.at(++i);
        else if (args.at(i).toInt() > 0)
            rounds = args.at(i).toInt();
        else {
            std::fprintf(stderr, "%s: usage: bench_signin_latency [rounds] [--work-dir DIR]\n", name);
            return 2;
        }
    }
    QTemporaryDir temp;
    if (workDir.isEmpty())
        workDir = temp.path();
    if (!bench::RequireWritableDir(name, workDir))
        return 1;

    const QDir bin(QCoreApplication::applicationDirPath());
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0);
    SetRootPath(workDir);
    PublicEnv::Instance()->Load(workDir, bin.filePath(QStringLiteral("Resources/config/defaults.json")));
    auto service = std::make_shared<vorn::LocalAccountService>(
        workDir, bin.filePath(QStringLiteral("Resources/data/demo_accounts.json")));
    service->SetAnswerDelay(0);
    auto timing = std::make_shared<TimingBackend>(service);
    vorn::SetBackend(timing);

    PluginHost plugin;
    if (!plugin.Load(bin.filePath(QStringLiteral("libaccount.so")))) {
        std::fprintf(stderr, "%s: the plugin did not load: %s\n", name, qPrintable(plugin.ErrorString()));
        return 1;
    }
    auto* account = zv_router::account::getInterface();
    int loggedIn = 0, loggedOut = 0, failed = 0;
    qint64 signalAt = 0;
    QObject::connect(account, &zv_router::account::AccountInterface::signalLoginSuccessed, [&]() {
        signalAt = NowNs();
        ++loggedIn;
    });
    QObject::connect(account, &zv_router::account::AccountInterface::signalLogoutDone, [&]() { ++loggedOut; });
    QObject::connect(account, &zv_router::account::AccountInterface::signalLoginFailed, [&](int) { ++failed; });
    account->SetAgreePrivacyPolicy(true);
    if (!WaitFor([&]() { return account->HasAgreedPrivacyPolicy(); }, 10000)) {
        std::fprintf(stderr, "%s: the privacy agreement was not taken\n", name);
        return 1;
    }
    WaitFor([]() { return false; }, 300); // start-up requests settle

    std::vector<double> total, serviceShare, rest, guiCpu;
    for (int i = 0; i <= rounds; ++i) {
        account->SetAccountType(1);
        account->SetUserName(QStringLiteral("+86 13800000000"));
        account->SetPassword(QStringLiteral("Lumen-4821"));
        account->SetTokenAlgorithm(QString());
        account->SetAutoLogin(false);
        timing->BusyNs(0, 0);
        const int before = loggedIn;
        const qint64 cpu0 = ThreadCpuNs();
        const qint64 t0 = NowNs();
        if (!account->Login() || !WaitFor([&]() { return loggedIn > before || failed; }, 30000) || failed) {
            std::fprintf(stderr, "%s: sign-in %d failed; no figures\n", name, i + 1);
            return 1;
        }
        const qint64 cpu1 = ThreadCpuNs();
        const double ms = (signalAt - t0) / 1e6;
        const double serviceMs = timing->BusyNs(t0, signalAt) / 1e6;
        if (i > 0) { // the first one warms caches and lazy set-up
            total.push_back(ms);
            serviceShare.push_back(serviceMs);
            rest.push_back(ms - serviceMs);
            guiCpu.push_back((cpu1 - cpu0) / 1e6);
        }
        const int out = loggedOut;
        account->Logout();
        if (!WaitFor([&]() { return loggedOut > out; }, 30000)) {
            std::fprintf(stderr, "%s: sign-out %d failed; no figures\n", name, i + 1);
            return 1;
        }
        WaitFor([]() { return false; }, 50); // logout follow-ups settle
    }

    using bench::Describe;
    using bench::SpreadOf;
    bench::Print(QStringLiteral("sign-in request to the logged-in signal, local service without answer delay, %1 rounds; "
                                "median (IQR, n), ms")
                     .arg(rounds));
    bench::Print(QStringLiteral("  total wall %1").arg(Describe(SpreadOf(total))));
    bench::Print(QStringLiteral("  in the service (its thread, hand-over to answer) %1").arg(Describe(SpreadOf(serviceShare))));
    bench::Print(QStringLiteral("  outside the service: plugin, worker hops, Qt %1 (goal <= 5)").arg(Describe(SpreadOf(rest))));
    bench::Print(QStringLiteral("  GUI thread CPU time over the span %1").arg(Describe(SpreadOf(guiCpu))));
    plugin.Unload();
    vorn::SetBackend(nullptr);
    return 0;
}
