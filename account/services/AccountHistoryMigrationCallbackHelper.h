#pragma once

#include <QObject>

#include <cstdint>
#include <string>

// Receives the SDK's answers to the history hand-over. The SDK completions hold it only weakly, so an
// answer that comes after the migration was released finds nothing and is dropped. The signals may be
// emitted from any thread; the helper itself lives on the GUI thread.
class AccountHistoryMigrationCallbackHelper : public QObject
{
    Q_OBJECT

public:
    explicit AccountHistoryMigrationCallbackHelper(QObject* parent = nullptr);
    ~AccountHistoryMigrationCallbackHelper() override;

signals:
    void SetAccountHistoryFinished(int32_t nCode, std::string message);
    void SetThirdPartyAccountHistoryFinished(int32_t nCode, std::string message);
};
