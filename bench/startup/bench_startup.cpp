// Start-up to a shown main window: the client (plugin loaded, modules initialised, local account service
// up) against a minimal Qt Widgets program. Runs both alternately and prints medians and their ratio.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

double RunOnce(const QString& program, const QStringList& args)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString(argv[1]).toInt() : 15;
    const QDir bin(QCoreApplication::applicationDirPath());
    QTemporaryDir data;
    const QStringList clientArgs{"--data-dir", data.path(), "--answer-delay", "0", "--exit-when-shown"};

    RunOnce(bin.filePath("corvane-client"), clientArgs); // first start creates the data folder
    std::vector<double> client, baseline;
    for (int i = 0; i < rounds; ++i) {
        baseline.push_back(RunOnce(bin.filePath("bench_minimal_window"), {}));
        client.push_back(RunOnce(bin.filePath("corvane-client"), clientArgs));
    }
    QTextStream out(stdout);
    if (std::count(client.begin(), client.end(), -1) || std::count(baseline.begin(), baseline.end(), -1)) {
        out << "startup: a run failed (is a display available?)\n";
        return 1;
    }
    const double c = Median(client), b = Median(baseline);
    out << QString("startup to shown window, median of %1 runs: client %2 ms, minimal Qt window %3 ms, ratio %4 (goal <= 1.5)\n")
               .arg(rounds).arg(c, 0, 'f', 1).arg(b, 0, 'f', 1).arg(c / b, 0, 'f', 2);
    return 0;
}
