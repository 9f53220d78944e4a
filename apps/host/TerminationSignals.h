#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C, a closed terminal) quit the event loop, so the
// client ends the ordinary way: the hand-over socket removed, the plugin unloaded, the store closed.
// One per process; the handlers only write a byte that the GUI thread reads.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void OnSignal();

    QSocketNotifier* m_pNotifier = nullptr;
};
