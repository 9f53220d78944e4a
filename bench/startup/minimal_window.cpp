// Baseline for the start-up benchmark: the least a Qt Widgets program does to show a window. Like the
// client under --exit-when-shown, it prints "shown-at-ns <CLOCK_MONOTONIC ns>" once the window has first
// painted, then its platform settings line, and quits. With --like-client it sets the application
// attributes the client sets; the benchmark gives it the client's platform variables.
#include "PlatformSettingsReport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_bPainted)
            return;
        m_bPainted = true;
        QTimer::singleShot(0, []() {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("shown-at-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            timespec gui{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &gui);
            std::printf("gui-thread-cpu-ns %lld\n", static_cast<long long>(gui.tv_sec) * 1000000000LL + gui.tv_nsec);
            std::printf("%s\n", PlatformSettingsReport::Line().constData());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool m_bPainted = false;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--like-client") == 0) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    }
    QApplication app(argc, argv);
    Window window;
    window.resize(720, 480);
    window.show();
    return app.exec();
}
