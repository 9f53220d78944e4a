#include "ShownFigures.h"

#include "PlatformSettingsReport.h"

#include <QFile>

#include <ctime>

namespace {

qint64 Nanoseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// VmHWM of /proc/self/status; -1 when it can not be read.
qint64 PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

QByteArray ShownFigures::Lines()
{
    // The wall clock first: the rest is read after the paint, not before it.
    const qint64 shown = Nanoseconds(CLOCK_MONOTONIC);
    const qint64 gui = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
    const qint64 process = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    return "shown-at-ns " + QByteArray::number(shown) + "\ngui-thread-cpu-ns " + QByteArray::number(gui)
        + "\nprocess-cpu-ns " + QByteArray::number(process) + "\npeak-rss-kib "
        + QByteArray::number(PeakResidentKiB()) + '\n' + PlatformSettingsReport::Line() + '\n';
}
