#pragma once

#include <QObject>

// For start-up measurements: once the first top-level window has painted, prints the figures of
// `ShownFigures` on stdout and quits the application. Work the client would start at its first paint is not
// started once it has reported: the run ends at the paint.
class ShownExitProbe : public QObject
{
    Q_OBJECT
public:
    explicit ShownExitProbe(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HasReported() const { return m_bReported; }

private:
    void Report();

    bool m_bReported = false;
};
