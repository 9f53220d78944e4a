// Load on corvane-accountd from many simulated clients, speaking gRPC directly (no SDK, no Qt event
// loop on the client side), each client a device of its own (a client id and secret) and the server's request
// limits off:
//   1. push streams: S clients (one TLS connection each) open the Notices stream and hold it; the server's
//      resident memory (VmRSS) and threads are read from /proc before and once every stream has its first
//      notice, against the goal of 150 MiB with 1,000 streams;
//   2. sign-ins: for each N of the client counts, N clients sign in (the Login call with the demo account's
//      password) one after the other for the given seconds; sign-ins per second, p50 and p99 latency, and the
//      share of the service's time the password's key derivation takes (timed on its own in this process);
//   3. the same sign-ins on a scratch PostgreSQL (initdb in a temporary folder), first against one server, then
//      against two servers sharing the database, the clients spread over both; skipped, with a line saying so,
//      when PostgreSQL is not installed.
//
// Usage: bench_accountd_load [--streams S] [--clients N,N,...] [--seconds T] [--work-dir DIR]
//        (defaults 1000, 1,4,16, 5 and a temporary folder)

#include "../common/BenchCommon.h"
#include "RemoteBench.h"
#include "ScratchPostgres.h"

#include "WireCodec.h"
#include "account_service.grpc.pb.h"

#include "ui_base/log/LogWrapperManager.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace pb = corvane::account::v1;

namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<grpc::Channel> Channel(int port, const std::string& roots)
{
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = roots;
    grpc::ChannelArguments arguments;
    // A connection of its own for each simulated client, as separate programs would have.
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    return grpc::CreateCustomChannel("localhost:" + std::to_string(port), grpc::SslCredentials(tls), arguments);
}

// A simulated client's device credential, sent on every call and stream as the remote backend does: the
// server answers nothing without one.
struct Device
{
    std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    std::string secretHex = [] {
        QByteArray secret(32, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()), 8);
        return secret.toHex().toStdString();
    }();

    void Identify(grpc::ClientContext* context) const
    {
        context->AddMetadata("corvane-client-id", id);
        context->AddMetadata("corvane-client-secret", secretHex);
    }
};

// One client's Notices stream: counts its first notice ("Ready") and keeps reading until cancelled.
class StreamReader : public grpc::ClientReadReactor<pb::Notice>
{
public:
    StreamReader(pb::AccountService::Stub* stub, std::atomic<int>* ready, std::atomic<int>* ended)
        : m_ready(ready),
          m_ended(ended)
    {
        m_device.Identify(&m_context);
        stub->async()->Notices(&m_context, &m_request, this);
        StartRead(&m_notice);
        StartCall();
    }

    void OnReadDone(bool ok) override
    {
        if (!ok)
            return;
        if (!m_bCounted) {
            m_bCounted = true;
            ++*m_ready;
        }
        StartRead(&m_notice);
    }

    void OnDone(const grpc::Status&) override { ++*m_ended; }
    void Cancel() { m_context.TryCancel(); }

private:
    Device m_device;
    grpc::ClientContext m_context;
    pb::NoticeRequest m_request;
    pb::Notice m_notice;
    std::atomic<int>* m_ready;
    std::atomic<int>* m_ended;
    bool m_bCounted = false;
};

template <typename Pred> bool WaitUntil(Pred done, int ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return done();
}

pb::OperationCall LoginRequest()
{
    vorn::grand_account::LoginParams params;
    params.username = bench::kNumber;
    params.password = bench::kPassword;
    pb::OperationCall call;
    call.set_operation("Login");
    QString error;
    corvane::wire::EncodeList({QVariant::fromValue(params)}, call.mutable_args(), &error);
    return call;
}

double Percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

// A first call opens the store and loads what a sign-in needs; false (with a line on stderr) when it fails.
bool FirstSignIn(const char* name, int port, const std::string& roots)
{
    auto stub = pb::AccountService::NewStub(Channel(port, roots));
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(30));
    Device().Identify(&context);
    pb::OperationAnswer answer;
    const grpc::Status status = stub->Call(&context, LoginRequest(), &answer);
    if (!status.ok() || answer.code() != vorn::kSuccessCode) {
        std::fprintf(stderr, "%s: the first sign-in failed (%s); no figures\n", name, status.error_message().c_str());
        return false;
    }
    return true;
}

// One row per client count: the clients, spread over the servers in turn, sign in back to back for `seconds`.
// The key derivation's share of the service's time is per server that has clients (its sign-ins per second
// times the derivation's cost); its share of the servers' CPU time sets the same cost against what /proc says
// they used.
void SignInRows(const std::vector<int>& ports, const std::vector<qint64>& pids, const std::string& roots,
                const std::vector<int>& clientCounts, int seconds, double kdfMs)
{
    const pb::OperationCall request = LoginRequest();
    const auto serversCpu = [&pids]() {
        double sum = 0;
        for (qint64 pid : pids)
            sum += bench::CpuSeconds(pid);
        return sum;
    };
    for (int clients : clientCounts) {
        std::mutex mutex;
        std::vector<double> latencies;
        int failures = 0;
        std::vector<std::thread> threads;
        const double cpuBefore = serversCpu();
        const auto start = Clock::now();
        const auto end = start + std::chrono::seconds(seconds);
        for (int c = 0; c < clients; ++c) {
            const int port = ports.at(size_t(c) % ports.size());
            threads.emplace_back([&, port]() {
                auto stub = pb::AccountService::NewStub(Channel(port, roots));
                const Device device;
                while (Clock::now() < end) {
                    grpc::ClientContext context;
                    context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(60));
                    device.Identify(&context);
                    pb::OperationAnswer answer;
                    const auto t0 = Clock::now();
                    const grpc::Status status = stub->Call(&context, request, &answer);
                    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                    std::lock_guard<std::mutex> lock(mutex);
                    if (status.ok() && answer.code() == vorn::kSuccessCode)
                        latencies.push_back(ms);
                    else
                        ++failures;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = serversCpu() - cpuBefore;
        const double rate = latencies.size() / took;
        bench::Print(
            QStringLiteral("  %1 clients: %2 sign-ins/s (%3 in %4 s, %5 failed), p50 %6 ms, p99 %7 ms; "
                           "key derivation %8% of the service's time, %9% of the p50, %10% of the "
                           "server's CPU time")
                .arg(clients)
                .arg(rate, 0, 'f', 1)
                .arg(latencies.size())
                .arg(took, 0, 'f', 1)
                .arg(failures)
                .arg(Percentile(latencies, 0.5), 0, 'f', 1)
                .arg(Percentile(latencies, 0.99), 0, 'f', 1)
                .arg(100.0 * rate / double(std::min(size_t(clients), ports.size())) * kdfMs / 1000.0, 0, 'f', 0)
                .arg(latencies.empty() ? 0 : 100.0 * kdfMs / Percentile(latencies, 0.5), 0, 'f', 0)
                .arg(cpu > 0 ? 100.0 * double(latencies.size()) * kdfMs / 1000.0 / cpu : 0, 0, 'f', 0));
    }
}

// The sign-in rows on PostgreSQL: one server, then two on the same database; false when one does not start.
bool PostgresRows(const char* name, const bench::ServerSetup& setup, const QString& workDir, const std::string& roots,
                  const std::vector<int>& clientCounts, int seconds, double kdfMs)
{
    if (testsupport::ScratchPostgres::BinDir().isEmpty()) {
        bench::Print(QStringLiteral("sign-ins on PostgreSQL, one and two servers: skipped, PostgreSQL is not "
                                    "installed (scripts/setup.sh installs it)"));
        return true;
    }
    testsupport::ScratchPostgres postgres;
    QString error;
    if (!postgres.Start(&error) || !postgres.CreateDatabase(QStringLiteral("accounts"), &error)) {
        std::fprintf(stderr, "%s: the scratch PostgreSQL did not start: %s\n", name, qPrintable(error));
        return false;
    }
    testsupport::Accountd servers[2];
    std::vector<int> ports;
    std::vector<qint64> pids;
    for (int n = 0; n < 2; ++n) {
        const QString ownFiles = QDir(workDir).filePath(QStringLiteral("postgres-instance%1").arg(n + 1));
        const int port =
            bench::StartAccountd(name, setup, ownFiles, &servers[n],
                                 {"--database", postgres.Url(QStringLiteral("accounts")), "--data-dir", ownFiles});
        if (port <= 0 || !FirstSignIn(name, port, roots))
            return false;
        ports.push_back(port);
        pids.push_back(servers[n].Pid());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        bench::Print(n == 0 ? QStringLiteral("sign-ins against one server on PostgreSQL, %1 s per row").arg(seconds)
                            : QStringLiteral("sign-ins against two servers on one PostgreSQL, the clients spread over "
                                             "both, %1 s per row; the service's time is per server")
                                  .arg(seconds));
        // The second server starts only once the first has had the clients alone.
        SignInRows(ports, pids, roots, clientCounts, seconds, kdfMs);
    }
    bench::Print(QStringLiteral("  servers' resident memory after the sign-ins: %1 and %2 MiB")
                     .arg(bench::ResidentMiB(pids.at(0)), 0, 'f', 1)
                     .arg(bench::ResidentMiB(pids.at(1)), 0, 'f', 1));
    for (testsupport::Accountd& server : servers)
        server.Stop();
    return postgres.Stop(&error);
}

} // namespace

int main(int argc, char* argv[])
{
    const char* const name = "bench_accountd_load";
    QCoreApplication app(argc, argv);
    int streams = 1000;
    int seconds = 5;
    std::vector<int> clientCounts{1, 4, 16};
    QString workDir;
    const QStringList args = QCoreApplication::arguments().mid(1);
    bool usage = args.size() % 2 != 0;
    for (int i = 0; !usage && i + 1 < args.size(); i += 2) {
        const QString value = args.at(i + 1);
        if (args.at(i) == QLatin1String("--streams")) {
            streams = value.toInt();
        } else if (args.at(i) == QLatin1String("--seconds")) {
            seconds = value.toInt();
        } else if (args.at(i) == QLatin1String("--work-dir")) {
            workDir = value;
        } else if (args.at(i) == QLatin1String("--clients")) {
            clientCounts.clear();
            for (const QString& n : value.split(QLatin1Char(',')))
                clientCounts.push_back(n.toInt());
        } else {
            usage = true;
        }
    }
    if (usage || streams < 0 || seconds <= 0
        || std::any_of(clientCounts.begin(), clientCounts.end(), [](int n) { return n <= 0; })) {
        std::fprintf(stderr, "%s: usage: %s [--streams S] [--clients N,N,...] [--seconds T] [--work-dir DIR]\n", name,
                     name);
        return 2;
    }
    QTemporaryDir temp;
    if (workDir.isEmpty())
        workDir = temp.path();
    if (!bench::RequireWritableDir(name, workDir))
        return 1;
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0);
    vorn::RegisterMetaTypes();

    std::unique_ptr<bench::RemoteServer> server = bench::StartServer(name, workDir, QStringLiteral("server"));
    if (!server)
        return 1;
    QFile caFile(server->CaFile());
    if (!caFile.open(QIODevice::ReadOnly))
        return 1;
    const std::string roots = caFile.readAll().toStdString();
    const qint64 pid = server->process.Pid();

    if (!FirstSignIn(name, server->port, roots))
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // 1. Push streams.
    const double idleMiB = bench::ResidentMiB(pid);
    const int idleThreads = bench::Threads(pid);
    std::atomic<int> ready{0}, ended{0};
    {
        std::vector<std::shared_ptr<grpc::Channel>> channels;
        std::vector<std::unique_ptr<pb::AccountService::Stub>> stubs;
        std::vector<std::unique_ptr<StreamReader>> readers;
        const auto opening = Clock::now();
        for (int i = 0; i < streams; ++i) {
            channels.push_back(Channel(server->port, roots));
            stubs.push_back(pb::AccountService::NewStub(channels.back()));
            readers.push_back(std::make_unique<StreamReader>(stubs.back().get(), &ready, &ended));
        }
        const bool all = WaitUntil([&]() { return ready.load() + ended.load() >= streams; }, 180000);
        const double openSeconds = std::chrono::duration<double>(Clock::now() - opening).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double heldMiB = bench::ResidentMiB(pid);
        const int heldThreads = bench::Threads(pid);
        bench::Print(QStringLiteral("push streams held by one server: %1 asked, %2 open (%3 refused or ended), "
                                    "%4 s to open%5")
                         .arg(streams)
                         .arg(ready.load())
                         .arg(ended.load())
                         .arg(openSeconds, 0, 'f', 1)
                         .arg(all ? QString() : QStringLiteral(" (not all answered in 180 s)")));
        bench::Print(QStringLiteral("  server resident memory: %1 MiB idle, %2 MiB with the streams (goal <= 150), "
                                    "%3 KiB per stream")
                         .arg(idleMiB, 0, 'f', 1)
                         .arg(heldMiB, 0, 'f', 1)
                         .arg(ready.load() > 0 ? (heldMiB - idleMiB) * 1024.0 / ready.load() : 0, 0, 'f', 1));
        bench::Print(
            QStringLiteral("  server threads: %1 idle, %2 with the streams").arg(idleThreads).arg(heldThreads));
        for (auto& reader : readers)
            reader->Cancel();
        WaitUntil([&]() { return ended.load() >= streams; }, 30000);
        readers.clear();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // 2. Sign-ins.
    const std::vector<double> kdf = bench::TimeKeyDerivation(20);
    const double kdfMs = kdf.empty() ? 0 : bench::SpreadOf(kdf).median;
    bench::Print(QStringLiteral("sign-ins against one server, %1 s per row; key derivation on its own %2 ms")
                     .arg(seconds)
                     .arg(kdfMs, 0, 'f', 2));
    SignInRows({server->port}, {pid}, roots, clientCounts, seconds, kdfMs);
    bench::Print(
        QStringLiteral("  server resident memory after the sign-ins: %1 MiB").arg(bench::ResidentMiB(pid), 0, 'f', 1));
    server->process.Stop();

    // 3. The same sign-ins on PostgreSQL, against one server and two sharing the database.
    return PostgresRows(name, server->setup, workDir, roots, clientCounts, seconds, kdfMs) ? 0 : 1;
}
