#include "ShownExitProbe.h"
#include "PlatformSettingsReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

ShownExitProbe::ShownExitProbe(QObject* parent) : QObject(parent)
{
    // Watches only until the first paint; the process ends right after.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ShownExitProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the time is taken after the paint has reached the screen.
            QTimer::singleShot(0, this, &ShownExitProbe::Report);
        }
    }
    return false;
}

void ShownExitProbe::Report()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("shown-at-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    timespec gui{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &gui);
    std::printf("gui-thread-cpu-ns %lld\n", static_cast<long long>(gui.tv_sec) * 1000000000LL + gui.tv_nsec);
    std::printf("%s\n", PlatformSettingsReport::Line().constData());
    std::fflush(stdout);
    QCoreApplication::quit();
}
