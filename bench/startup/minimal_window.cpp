// Baseline for the start-up benchmark: the least a Qt Widgets program does to show a window. Like the
// client under --exit-when-shown, it prints the figures of `ShownFigures` once the window has first
// painted, and quits. With --like-client it sets the application attributes the client sets and takes the
// size of the client's window (960x640, whose image is about 1 MiB more than 720x480); the benchmark gives
// it the client's platform variables. --with-text adds one label.
#include "ShownFigures.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>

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
            const QByteArray lines = ShownFigures::Lines();
            std::fwrite(lines.constData(), 1, static_cast<size_t>(lines.size()), stdout);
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
    bool likeClient = false;
    bool withText = false;
    for (int i = 1; i < argc; ++i) {
        likeClient = likeClient || std::strcmp(argv[i], "--like-client") == 0;
        withText = withText || std::strcmp(argv[i], "--with-text") == 0;
    }
    if (likeClient) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    }
    QApplication app(argc, argv);
    Window window;
    if (likeClient)
        window.resize(960, 640);
    else
        window.resize(720, 480);
    // One line of text: what any window that shows words pays (the font configuration, a font loaded, text
    // shaped and drawn), to tell that floor from the client's own work.
    if (withText) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Sign in with mobile number"), &window), 0, Qt::AlignCenter);
    }
    window.show();
    return app.exec();
}
