// Sign-in round trip of one client: through the remote backend to a corvane-accountd over loopback TLS,
// against the same sign-in on the embedded service (answering without delay), rounds interleaved. A round
// times the SDK's Login from the call to the logged-in notice on the observer bridge (what the login engine
// waits for) and to its answer, then signs out (not timed). The password's key derivation (the demo account's
// stored PBKDF2 hash checked, as the service does) is timed on its own and taken out of both sides before
// the ratio.
//
// Usage: bench_remote_signin [rounds] [--work-dir DIR]   (defaults 30 and a temporary folder)

#include "../common/BenchCommon.h"
#include "RemoteBench.h"

#include "ui_base/log/LogWrapperManager.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LocalAccountService.h"
#include "vorn/RemoteService.h"
#include "vorn/grand_account.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

qint64 NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

template <typename Pred> bool WaitFor(Pred done, int ms)
{
    QTimer ticker;
    ticker.start(5);
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

} // namespace

int main(int argc, char* argv[])
{
    const char* const name = "bench_remote_signin";
    QCoreApplication app(argc, argv);
    int rounds = 30;
    QString workDir;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--work-dir") && i + 1 < args.size())
            workDir = args.at(++i);
        else if (args.at(i).toInt() > 0)
            rounds = args.at(i).toInt();
        else {
            std::fprintf(stderr, "%s: usage: %s [rounds] [--work-dir DIR]\n", name, name);
            return 2;
        }
    }
    QTemporaryDir temp;
    if (workDir.isEmpty())
        workDir = temp.path();
    if (!bench::RequireWritableDir(name, workDir))
        return 1;
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0);

    std::unique_ptr<bench::RemoteServer> server = bench::StartServer(name, workDir, QStringLiteral("server"));
    if (!server)
        return 1;
    vorn::RemoteServiceSettings settings;
    settings.address = QStringLiteral("localhost:%1").arg(server->port);
    settings.caFile = server->CaFile();
    QString error;
    std::shared_ptr<vorn::Backend> remote = vorn::OpenRemoteService(settings, &error);
    if (!remote) {
        std::fprintf(stderr, "%s: no remote backend: %s\n", name, qPrintable(error));
        return 1;
    }
    auto embedded = std::make_shared<vorn::LocalAccountService>(QDir(workDir).filePath(QStringLiteral("embedded")),
                                                                testsupport::DemoAccountsFile());
    embedded->SetAnswerDelay(0);

    const auto bridge = vorn::grand_account::GrandAccountObserverWerr::SingleInstance();
    int loggedIn = 0, loggedOut = 0;
    qint64 noticeAt = 0;
    QObject::connect(bridge.get(), &vorn::grand_account::GrandAccountObserverWerr::SignalOnLoggedIn, &app, [&]() {
        noticeAt = NowNs();
        ++loggedIn;
    });
    QObject::connect(bridge.get(), &vorn::grand_account::GrandAccountObserverWerr::SignalOnLoggedOut, &app,
                     [&]() { ++loggedOut; });

    // One sign-in and sign-out: the time to the notice and to the answer, in ms; false when it failed.
    auto signIn = [&](double* toNotice, double* toAnswer) {
        vorn::grand_account::LoginParams params;
        params.username = bench::kNumber;
        params.password = bench::kPassword;
        std::atomic<qint64> answerAt{0};
        std::atomic<int32_t> code{-1};
        std::string message;
        const int before = loggedIn;
        const qint64 t0 = NowNs();
        vorn::grand_account::Login(params, [&](int32_t c, std::string m) {
            answerAt = NowNs();
            message = m;
            code = c;
        });
        if (!WaitFor([&]() { return (loggedIn > before && code != -1) || (code != -1 && code != vorn::kSuccessCode); },
                     30000)
            || code != vorn::kSuccessCode) {
            std::fprintf(stderr, "bench_remote_signin: Login answered [%d %s]\n", int(code), message.c_str());
            return false;
        }
        *toNotice = (noticeAt - t0) / 1e6;
        *toAnswer = (answerAt - t0) / 1e6;
        const int out = loggedOut;
        vorn::grand_account::Logout([](int32_t, std::string) {});
        if (!WaitFor([&]() { return loggedOut > out; }, 30000))
            return false;
        WaitFor([]() { return false; }, 20); // the sign-out's follow-ups settle
        return true;
    };

    // Connected and warmed first: the first sign-in on each side pays for lazy set-up.
    vorn::SetBackend(remote);
    if (!WaitFor([&]() { return vorn::grand_account::IsPrivacyPolicyNeedAlert().code == vorn::kSuccessCode; }, 10000))
        return 1;
    std::vector<double> notice[2], answer[2];
    for (int i = 0; i <= rounds; ++i) {
        for (int side = 0; side < 2; ++side) {
            // Which side goes first alternates, so neither always follows the other's sign-out.
            const int which = (i % 2) ? 1 - side : side;
            vorn::SetBackend(which == 0 ? std::shared_ptr<vorn::Backend>(embedded) : remote);
            double toNotice = 0, toAnswer = 0;
            if (!signIn(&toNotice, &toAnswer)) {
                std::fprintf(stderr, "%s: sign-in %d on the %s service failed; no figures\n", name, i + 1,
                             which == 0 ? "embedded" : "remote");
                return 1;
            }
            if (i > 0) {
                notice[which].push_back(toNotice);
                answer[which].push_back(toAnswer);
            }
        }
    }
    vorn::SetBackend(nullptr);
    const std::vector<double> kdf = bench::TimeKeyDerivation(rounds);
    if (kdf.empty()) {
        std::fprintf(stderr, "%s: the demo password's hash could not be checked; no figures\n", name);
        return 1;
    }

    using bench::Describe;
    using bench::SpreadOf;
    const bench::Spread k = SpreadOf(kdf);
    const bench::Spread local = SpreadOf(notice[0]);
    const bench::Spread net = SpreadOf(notice[1]);
    bench::Print(QStringLiteral("sign-in of one client, SDK Login to the logged-in notice, %1 interleaved rounds; "
                                "median (IQR, n), ms")
                     .arg(rounds));
    bench::Print(QStringLiteral("  key derivation (PBKDF2-SHA256 of the stored hash, on its own) %1").arg(Describe(k)));
    bench::Print(QStringLiteral("  embedded service: to the notice %1, to the answer %2")
                     .arg(Describe(local), Describe(SpreadOf(answer[0]))));
    bench::Print(QStringLiteral("  remote over loopback TLS: to the notice %1, to the answer %2")
                     .arg(Describe(net), Describe(SpreadOf(answer[1]))));
    const double localRest = local.median - k.median;
    const double netRest = net.median - k.median;
    bench::Print(QStringLiteral("  without the key derivation: embedded %1, remote %2 ms")
                     .arg(localRest, 0, 'f', 2)
                     .arg(netRest, 0, 'f', 2));
    bench::Print(QStringLiteral("  remote / embedded, key derivation excluded: x%1 (goal <= 3); with it: x%2")
                     .arg(localRest > 0 ? netRest / localRest : 0, 0, 'f', 2)
                     .arg(local.median > 0 ? net.median / local.median : 0, 0, 'f', 2));
    return 0;
}
