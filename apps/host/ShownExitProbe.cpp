#include "ShownExitProbe.h"

#include "ShownFigures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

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
    const QByteArray lines = ShownFigures::Lines();
    std::fwrite(lines.constData(), 1, static_cast<size_t>(lines.size()), stdout);
    std::fflush(stdout);
    m_bReported = true;
    QCoreApplication::quit();
}
