#pragma once

#include <QObject>

namespace zv_router {
namespace account {
class AccountInterface;
}
} // namespace zv_router

// Listens to every signal the account interface relays and writes one debug line per signal (tag
// "AccountSignals"), so a person can follow the plugin's account events in the log. Debug lines are
// written when the configuration key "host.log_debug" is on.
class AccountSignalLog : public QObject
{
    Q_OBJECT
public:
    explicit AccountSignalLog(QObject* parent = nullptr);
    // Connects to `account`; a second call with the same interface connects nothing twice.
    void Attach(zv_router::account::AccountInterface* account);

signals:
    // Raised after each logged signal, with its name (tests and the About box count them).
    void signalRelayed(const QString& name);

private:
    void Note(const char* name, const QString& detail = QString());
};
