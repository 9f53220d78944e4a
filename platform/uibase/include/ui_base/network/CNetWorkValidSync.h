#pragma once

#include <QObject>

#include <functional>

// Whether the machine is online, as far as the host knows. The host plugs in its own check
// (SetOnlineProvider); without one the answer is true and failures surface as SDK result codes.
class CNetWorkValidSync : public QObject
{
    Q_OBJECT
public:
    static CNetWorkValidSync* getInstance();

    bool getOnline() const;
    // An empty provider restores the default.
    void SetOnlineProvider(std::function<bool()> provider);

private:
    CNetWorkValidSync() = default;

    std::function<bool()> m_provider;
};
