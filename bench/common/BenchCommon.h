#pragma once

// What every benchmark here shares: refusing to run where a figure would be meaningless (no display, a
// folder it can not write), medians with their spread, and child processes measured by the kernel.

#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// Median and spread of repeated measurements.
struct Spread
{
    double median = 0;
    double p25 = 0;
    double p75 = 0;
    double min = 0;
    double max = 0;
    int n = 0;
};

Spread SpreadOf(std::vector<double> values);
// "12.34 (IQR 12.00-12.80, n 15)" with `decimals` digits.
QString Describe(const Spread& s, int decimals = 2);

// Prints "<name>: no display ..." on stderr and answers false when no display can be opened.
bool RequireDisplay(const char* name);
// Creates `dir` when missing and proves it writable; otherwise prints one line on stderr and answers false.
bool RequireWritableDir(const char* name, const QString& dir);

// One run of a program, measured by the kernel: wall time to exit, CPU time and peak resident memory.
struct ChildRun
{
    bool ok = false;          // started and exited with code 0
    double wallMs = 0;        // to exit
    double shownMs = -1;      // to the "shown-at-ns" line the program printed; -1 when it printed none
    double cpuMs = 0;         // user + system
    double guiCpuMs = -1;     // the GUI thread's CPU time to the shown window, from "gui-thread-cpu-ns"; -1 when none
    double peakRssMiB = 0;
    // All threads' CPU time and the peak resident memory when the window showed, from "process-cpu-ns" and
    // "peak-rss-kib"; -1 when none. The figures above also count what the program did after it.
    double shownCpuMs = -1;
    double shownPeakRssMiB = -1;
};

// Runs `program` with `args`, its error output discarded, and waits at most `timeoutMs`. A non-empty
// `environment` ("NAME=value" entries) replaces the inherited one.
ChildRun RunChild(const QString& program, const QStringList& args, int timeoutMs = 60000,
                  const QStringList& environment = {});

// The same, keeping what the program printed on standard output.
struct ChildRunOutput
{
    ChildRun run;
    QByteArray stdoutText;
};
ChildRunOutput RunChildOutput(const QString& program, const QStringList& args, int timeoutMs = 120000,
                              const QStringList& environment = {});

// Instruction counts, repeatable on a loaded machine. A program run through CallgrindInstructions counts
// only between CountStart and CountStop (both do nothing outside callgrind).
void CountStart();
void CountStop();
// Runs `program` under valgrind's callgrind with collection off at start and answers the instructions
// counted, or -1 when valgrind is missing or the run failed.
double CallgrindInstructions(const QString& program, const QStringList& args);

// Prints the figure lines on stdout at once, so a long run shows progress.
void Print(const QString& line);

} // namespace bench
