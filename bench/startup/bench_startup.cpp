// Start-up to a shown window and the memory it takes: the client (plugin loaded, modules initialised, its
// window shown; the local account service starts after that paint) against a minimal Qt Widgets program
// showing an empty window of the same size on the same platform settings as the client (no GL integration,
// the same high-DPI attributes). Each round runs the minimal program, the client on a fresh data folder
// (first start), the client on a data folder it has used before (later start), the minimal program on Qt's
// defaults and the minimal program with one label (what showing any text costs), one after the other, so
// that a drift of a shared machine hits all alike. Prints the settings each program reported, medians with
// their spread and the ratios of each round.
//
// CPU time and peak memory are read twice: by each program itself when its window showed, and by the kernel
// for the whole run, which also counts what a program does between its first paint and its exit (tearing
// its windows down, and for the client what it queued for after the paint).
//
// Usage: bench_startup [rounds] [--work-dir DIR]   (defaults 15 and a temporary folder)

#include "../common/BenchCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <vector>

namespace {

struct Series
{
    std::vector<double> wall, cpu, rss, gui, shownCpu, shownRss;

    void Add(const bench::ChildRun& run)
    {
        wall.push_back(run.shownMs);
        gui.push_back(run.guiCpuMs);
        cpu.push_back(run.cpuMs);
        rss.push_back(run.peakRssMiB);
        shownCpu.push_back(run.shownCpuMs);
        shownRss.push_back(run.shownPeakRssMiB);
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

QString SettingsOf(const QByteArray& output)
{
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("platform-settings "))
            return QString::fromLatin1(line.mid(18));
    }
    return QStringLiteral("(not reported)");
}

// The client chooses its platform variables itself when the caller sets none.
QStringList Environment(const QList<QPair<QString, QString>>& set)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    for (const auto& pair : set)
        env.insert(pair.first, pair.second);
    return env.toStringList();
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
    const QStringList qtDefaults = Environment({});
    const QStringList likeClient = Environment(
        {{QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none")},
         {QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software")}});
    const QStringList minimalArgs{QStringLiteral("--like-client")};
    const QStringList textArgs{QStringLiteral("--like-client"), QStringLiteral("--with-text")};
    const QString later = work.filePath(QStringLiteral("later-start"));
    // The later starts find a data folder the client has set up before.
    const bench::ChildRunOutput probeClient = bench::RunChildOutput(client, clientArgs(later), 60000, qtDefaults);
    const bench::ChildRunOutput probeMinimal = bench::RunChildOutput(minimal, minimalArgs, 60000, likeClient);
    const bench::ChildRunOutput probeDefaults = bench::RunChildOutput(minimal, {}, 60000, qtDefaults);
    for (const bench::ChildRunOutput* probe : {&probeClient, &probeMinimal, &probeDefaults}) {
        if (!probe->run.ok || probe->run.shownMs < 0) {
            std::fprintf(stderr, "%s: the client or the minimal window failed to start\n", name);
            return 1;
        }
    }
    const QString clientSettings = SettingsOf(probeClient.stdoutText);
    const QString minimalSettings = SettingsOf(probeMinimal.stdoutText);

    Series base, text, defaults, first, again;
    for (int i = 0; i < rounds; ++i) {
        const QString fresh = work.filePath(QStringLiteral("first-start-%1").arg(i));
        const bench::ChildRun b = bench::RunChild(minimal, minimalArgs, 60000, likeClient);
        const bench::ChildRun f = bench::RunChild(client, clientArgs(fresh), 60000, qtDefaults);
        const bench::ChildRun l = bench::RunChild(client, clientArgs(later), 60000, qtDefaults);
        const bench::ChildRun d = bench::RunChild(minimal, {}, 60000, qtDefaults);
        const bench::ChildRun t = bench::RunChild(minimal, textArgs, 60000, likeClient);
        QDir(fresh).removeRecursively();
        if (!b.ok || !f.ok || !l.ok || !d.ok || !t.ok || b.shownMs < 0 || f.shownMs < 0 || l.shownMs < 0
            || d.shownMs < 0 || t.shownMs < 0) {
            std::fprintf(stderr, "%s: a run failed in round %d; no figures\n", name, i + 1);
            return 1;
        }
        base.Add(b);
        defaults.Add(d);
        text.Add(t);
        first.Add(f);
        again.Add(l);
    }

    using bench::Describe;
    using bench::SpreadOf;
    bench::Print(QStringLiteral("platform settings, client:                %1").arg(clientSettings));
    bench::Print(QStringLiteral("platform settings, minimal window:        %1").arg(minimalSettings));
    bench::Print(QStringLiteral("platform settings, minimal on Qt defaults: %1").arg(SettingsOf(probeDefaults.stdoutText)));
    if (clientSettings != minimalSettings)
        bench::Print(QStringLiteral("NOT LIKE FOR LIKE: the client and the minimal window ran on different settings"));
    bench::Print(
        QStringLiteral("start-up to the first paint of the window (wall); CPU time of the GUI thread and of the whole "
                       "process, and peak memory, when the window showed; CPU time and peak memory of the whole run "
                       "(to the exit after that paint); %1 interleaved rounds; medians (IQR, n)")
            .arg(rounds));
    auto printFigures = [](const QString& label, const Series& s) {
        bench::Print(QStringLiteral("  %1 shown ms %2  gui cpu ms %3  cpu to shown ms %4  peak to shown MiB %5  |  "
                                    "run: cpu ms %6  peak MiB %7")
                         .arg(label.leftJustified(26), Describe(SpreadOf(s.wall), 1), Describe(SpreadOf(s.gui), 1),
                              Describe(SpreadOf(s.shownCpu), 1), Describe(SpreadOf(s.shownRss), 1),
                              Describe(SpreadOf(s.cpu), 1), Describe(SpreadOf(s.rss), 1)));
    };
    printFigures(QStringLiteral("minimal window"), base);
    printFigures(QStringLiteral("minimal on Qt defaults"), defaults);
    printFigures(QStringLiteral("minimal with a label"), text);
    bench::Print(QStringLiteral("    to the minimal window:     shown %1  cpu to shown %2, run %3  memory to shown %4, "
                                "run %5 MiB (what showing text adds; not a goal)")
                     .arg(Describe(SpreadOf(Ratios(text.wall, base.wall))),
                          Describe(SpreadOf(Ratios(text.shownCpu, base.shownCpu))),
                          Describe(SpreadOf(Ratios(text.cpu, base.cpu))),
                          SignedDescribe(SpreadOf(Differences(text.shownRss, base.shownRss))),
                          SignedDescribe(SpreadOf(Differences(text.rss, base.rss)))));
    const struct
    {
        const char* label;
        const Series* s;
    } runs[] = {{"client, first start", &first}, {"client, later start", &again}};
    for (const auto& r : runs) {
        printFigures(QString::fromLatin1(r.label), *r.s);
        bench::Print(QStringLiteral("    to the minimal window:     shown %1 (goal <= 1.5)  cpu (goal <= 2) to shown "
                                    "%2, run %3  memory (goal <= +16 MiB) to shown %4, run %5")
                         .arg(Describe(SpreadOf(Ratios(r.s->wall, base.wall))),
                              Describe(SpreadOf(Ratios(r.s->shownCpu, base.shownCpu))),
                              Describe(SpreadOf(Ratios(r.s->cpu, base.cpu))),
                              SignedDescribe(SpreadOf(Differences(r.s->shownRss, base.shownRss))),
                              SignedDescribe(SpreadOf(Differences(r.s->rss, base.rss)))));
        bench::Print(
            QStringLiteral(
                "    to minimal on Qt defaults: shown %1  cpu %2  memory %3 MiB (run; not like for like: GL loaded)")
                .arg(Describe(SpreadOf(Ratios(r.s->wall, defaults.wall))),
                     Describe(SpreadOf(Ratios(r.s->cpu, defaults.cpu))),
                     SignedDescribe(SpreadOf(Differences(r.s->rss, defaults.rss)))));
    }
    return 0;
}
