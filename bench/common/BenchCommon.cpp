/*
 * Supplies the shared pieces the benchmarks call: interpolated quantiles of repeated measurements,
 * checks for a display and a writable folder, and child runs measured by the kernel.
 * RunChildOutput spawns the program with its stdout sent to a temporary file and its stderr
 * discarded. It then blocks in wait4 while a watchdog thread kills the child after the timeout,
 * and afterwards reads rusage figures and parses marker lines from the output.
 * CallgrindInstructions runs valgrind through RunChild with collection off at start. It therefore
 * counts only what the child does between its own CountStart and CountStop calls, and reads the
 * total from callgrind's output file.
 */
#include "BenchCommon.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Defined only when the callgrind header exists; without it CountStart and CountStop compile to
// nothing.
#define BENCH_HAVE_CALLGRIND 1
#endif

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Needed to pass the inherited environment to posix_spawn when no environment is given.
extern char** environ;

namespace bench {

namespace {

// Interpolates linearly between neighbours of a sorted, non-empty vector (SpreadOf guards the
// empty case). For [10,20,30,40] and q=0.25: pos 0.75, lo 0, hi 1, giving 10 + 10*0.75 = 17.5. For
// q=0.5 the result is 25.
double At(const std::vector<double>& sorted, double q)
{
    const double pos = q * double(sorted.size() - 1);
    const size_t lo = size_t(pos);
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (pos - double(lo));
}

// Subtracting a child's "shown-at-ns" value from this reading is meaningful only if the child
// printed a CLOCK_MONOTONIC reading too.
qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

// Takes the vector by value so the caller's order survives the sort. An empty input gives all
// zeros with n 0.
Spread SpreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.n = int(values.size());
    s.median = At(values, 0.5);
    s.p25 = At(values, 0.25);
    s.p75 = At(values, 0.75);
    s.min = values.front();
    s.max = values.back();
    return s;
}

QString Describe(const Spread& s, int decimals)
{
    return QStringLiteral("%1 (IQR %2-%3, n %4)")
        .arg(s.median, 0, 'f', decimals)
        .arg(s.p25, 0, 'f', decimals)
        .arg(s.p75, 0, 'f', decimals)
        .arg(s.n);
}

bool RequireDisplay(const char* name)
{
    // The offscreen and minimal platforms need no display. Otherwise only the environment
    // variables are checked; no connection is attempted.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s: no display; run it under xvfb-run -a\n", name);
        return false;
    }
    return true;
}

bool RequireWritableDir(const char* name, const QString& dir)
{
    // The probe file is created only by `open()`, which runs after `mkpath`. It is removed when
    // `probe` is destroyed.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("probe-XXXXXX")));
    if (!QDir().mkpath(dir) || !probe.open()) {
        std::fprintf(stderr, "%s: can not write to the folder %s\n", name, qPrintable(QDir::toNativeSeparators(dir)));
        return false;
    }
    return true;
}

ChildRun RunChild(const QString& program, const QStringList& args, int timeoutMs, const QStringList& environment)
{
    return RunChildOutput(program, args, timeoutMs, environment).run;
}

ChildRunOutput RunChildOutput(const QString& program, const QStringList& args, int timeoutMs,
                              const QStringList& environment)
{
    ChildRunOutput result;
    ChildRun& run = result.run;
    // argv[0] is the program path. The byte arrays in argBytes and envBytes must outlive
    // posix_spawn, because argv and envp point into them.
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> argBytes{path};
    for (const QString& a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString& e : environment)
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // Standard output comes back through a temporary file (no pipe that a chatty child could fill).
    QTemporaryFile out;
    // Every early return leaves `ok` false and the figures at their defaults.
    if (!out.open())
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.handle(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Taken just before the spawn, so `shownMs` counts from launch.
    const qint64 startNs = MonotonicNs();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn takes `path` as given and does no PATH search, so `program` must be a usable
    // path.
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(),
                                    environment.isEmpty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;

    // A blocking wait, so the figure is not a polling interval; a watchdog ends a child that hangs.
    std::mutex mutex;
    std::condition_variable exited;
    bool bExited = false;
    bool bKilled = false;
    // The predicate covers both spurious wakeups and a notify that arrives before the wait starts.
    // After a SIGKILL, wait4 returns and `bKilled` marks the run as failed.
    std::thread watchdog([&]() {
        std::unique_lock<std::mutex> lock(mutex);
        if (!exited.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&]() { return bExited; })) {
            bKilled = true;
            kill(pid, SIGKILL);
        }
    });
    int status = 0;
    rusage usage{};
    pid_t done = -1;
    // Retries the wait when a signal interrupts it.
    do
        done = wait4(pid, &status, 0, &usage);
    while (done < 0 && errno == EINTR);
    {
        // The flag is set under the mutex so the watchdog's predicate sees it. The join must come
        // before returning, because the thread references these locals.
        std::lock_guard<std::mutex> lock(mutex);
        bExited = true;
    }
    exited.notify_one();
    watchdog.join();
    if (done != pid || bKilled)
        return result;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Adds user and system time of the waited child, e.g. 1 s user plus 250000 µs system gives
    // 1250 ms.
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.peakRssMiB = usage.ru_maxrss / 1024.0; // KiB on Linux
    // A child ended by a signal or by a non-zero exit code gives `ok` false, though its figures
    // are still filled in.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.seek(0);
    result.stdoutText = out.readAll();
    // Takes the figures from the child's marker lines. For example, "shown-at-ns 1500000000" with
    // startNs 1000000000 gives a shownMs of 500.
    for (const QByteArray& line : result.stdoutText.split('\n')) {
        if (line.startsWith("shown-at-ns "))
            run.shownMs = (line.mid(12).toLongLong() - startNs) / 1e6;
        else if (line.startsWith("gui-thread-cpu-ns "))
            run.guiCpuMs = line.mid(18).toLongLong() / 1e6;
        else if (line.startsWith("process-cpu-ns "))
            run.shownCpuMs = line.mid(15).toLongLong() / 1e6;
        else if (line.startsWith("peak-rss-kib ")) {
            const qint64 kib = line.mid(13).toLongLong();
            // A value of zero or below is treated as absent.
            run.shownPeakRssMiB = kib > 0 ? kib / 1024.0 : -1;
        }
    }
    return result;
}

void CountStart()
{
#ifdef BENCH_HAVE_CALLGRIND
    // This is a toggle, so CountStart and CountStop must come in pairs; calling either one twice
    // flips collection back.
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

void CountStop()
{
#ifdef BENCH_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

double CallgrindInstructions(const QString& program, const QStringList& args)
{
    // The open temporary file reserves a unique name for callgrind's output and is removed when
    // `out` is destroyed.
    QTemporaryFile out(QDir::temp().filePath(QStringLiteral("bench-callgrind-XXXXXX")));
    if (!out.open())
        return -1;
    QStringList all{QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                    QStringLiteral("--callgrind-out-file=") + out.fileName(), program};
    all += args;
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return -1;
    // Allows up to ten minutes, since programs run far slower under callgrind.
    const ChildRun run = RunChild(valgrind, all, 600000);
    if (!run.ok)
        return -1;
    out.seek(0);
    for (const QByteArray& line : out.readAll().split('\n')) {
        // Takes the first number after the label, e.g. "totals: 123456" gives 123456. No such line
        // gives -1.
        if (line.startsWith("totals: ") || line.startsWith("summary: "))
            return line.mid(line.indexOf(' ') + 1).split(' ').first().toDouble();
    }
    return -1;
}

void Print(const QString& line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    // Flushing makes each line appear at once even when stdout is a pipe or file.
    std::fflush(stdout);
}

} // namespace bench
