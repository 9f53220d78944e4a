#pragma once

#include <QObject>

// For start-up measurements: once the first top-level window has painted, prints
// "shown-at-ns <CLOCK_MONOTONIC nanoseconds>" and the platform settings line on stdout, and quits the
// application.
class ShownExitProbe : public QObject
{
    Q_OBJECT
public:
    explicit ShownExitProbe(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Report();
};
