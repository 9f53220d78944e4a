// Start-up to a shown window and the memory it takes: the client (plugin loaded, modules initialised, local
// account service up, its window shown) against a minimal Qt Widgets program showing an empty window. Each
// round runs the minimal program, the client on a fresh data folder (first start) and the client on a
// data folder it has used before (later start), one after the other, so that a drift of a shared machine
// hits all three alike. Prints medians with their spread and the ratios of each round.
//
// Usage: bench_startup [rounds] [--work-dir DIR]   (defaults 15 and a temporary folder)

#include "../common/BenchCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace {

struct Series
{
    std::vector<double> wall, cpu, rss;

    void Add(const bench::ChildRun& run)
    {
        wall.push_back(run.shownMs);
        cpu.push_back(run.cpuMs);
        rss.push_back(run.peakRssMiB);
    }
};

std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        r.push_back(a[i] / b[i]);
    return r;
}

std::vector<double> Differences(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        r.push_back(a[i] - b[i]);
    return r;
}

QString SignedDescribe(const bench::Spread& s)
{
    return (s.median >= 0 ? QStringLiteral("+") : QString()) + bench::Describe(s, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const char* const name = "bench_startup";
    int rounds = 15;
    QString workDir;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--work-dir") && i + 1 < args.size())
            workDir = args.at(++i);
        else if (args.at(i).toInt() > 0)
            rounds = args.at(i).toInt();
        else {
            std::fprintf(stderr, "%s: usage: bench_startup [rounds] [--work-dir DIR]\n", name);
            return 2;
        }
    }
    if (!bench::RequireDisplay(name))
        return 1;
    QTemporaryDir temp;
    if (workDir.isEmpty())
        workDir = temp.path();
    if (!bench::RequireWritableDir(name, workDir))
        return 1;

    const QDir bin(QCoreApplication::applicationDirPath());
    const QString client = bin.filePath(QStringLiteral("corvane-client"));
    const QString minimal = bin.filePath(QStringLiteral("bench_minimal_window"));
    const QDir work(workDir);
    auto clientArgs = [](const QString& data) {
        return QStringList{"--data-dir", data, "--answer-delay", "0", "--exit-when-shown"};
    };
    const QString later = work.filePath(QStringLiteral("later-start"));
    // The later starts find a data folder the client has set up before.
    const bench::ChildRun probeClient = bench::RunChild(client, clientArgs(later));
    const bench::ChildRun probeMinimal = bench::RunChild(minimal, {});
    if (!probeClient.ok || !probeMinimal.ok || probeClient.shownMs < 0 || probeMinimal.shownMs < 0) {
        std::fprintf(stderr, "%s: the client or the minimal window failed to start\n", name);
        return 1;
    }

    Series base, first, again;
    for (int i = 0; i < rounds; ++i) {
        const QString fresh = work.filePath(QStringLiteral("first-start-%1").arg(i));
        const bench::ChildRun b = bench::RunChild(minimal, {});
        const bench::ChildRun f = bench::RunChild(client, clientArgs(fresh));
        const bench::ChildRun l = bench::RunChild(client, clientArgs(later));
        QDir(fresh).removeRecursively();
        if (!b.ok || !f.ok || !l.ok || b.shownMs < 0 || f.shownMs < 0 || l.shownMs < 0) {
            std::fprintf(stderr, "%s: a run failed in round %d; no figures\n", name, i + 1);
            return 1;
        }
        base.Add(b);
        first.Add(f);
        again.Add(l);
    }

    using bench::Describe;
    using bench::SpreadOf;
    bench::Print(QStringLiteral("start-up to the first paint of the window (wall), CPU time and peak memory of the whole run; %1 interleaved rounds; medians (IQR, n)").arg(rounds));
    bench::Print(QStringLiteral("  minimal Qt window   shown ms %1  cpu ms %2  peak MiB %3")
                     .arg(Describe(SpreadOf(base.wall), 1), Describe(SpreadOf(base.cpu), 1),
                          Describe(SpreadOf(base.rss), 1)));
    const struct
    {
        const char* label;
        const Series* s;
    } runs[] = {{"client, first start", &first}, {"client, later start", &again}};
    for (const auto& r : runs) {
        bench::Print(QStringLiteral("  %1 shown ms %2  cpu ms %3  peak MiB %4")
                         .arg(QString::fromLatin1(r.label).leftJustified(19), Describe(SpreadOf(r.s->wall), 1),
                              Describe(SpreadOf(r.s->cpu), 1), Describe(SpreadOf(r.s->rss), 1)));
        bench::Print(QStringLiteral("    ratio to minimal: shown %1 (goal <= 1.2)  cpu %2  memory %3 MiB (goal <= +25)")
                         .arg(Describe(SpreadOf(Ratios(r.s->wall, base.wall))),
                              Describe(SpreadOf(Ratios(r.s->cpu, base.cpu))),
                              SignedDescribe(SpreadOf(Differences(r.s->rss, base.rss)))));
    }
    return 0;
}
