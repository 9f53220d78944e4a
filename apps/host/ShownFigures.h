#pragma once

#include <QByteArray>

// What a start-up measurement reads off a program at its first paint, one "name value" line each:
// "shown-at-ns" (CLOCK_MONOTONIC), "gui-thread-cpu-ns", "process-cpu-ns" (all threads so far) and
// "peak-rss-kib" (the kernel's high-water mark so far), then the platform settings line. Also built into
// the benchmark's minimal window, so that both programs are read alike.
class ShownFigures
{
public:
    static QByteArray Lines();
};
