#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QObject>

namespace zv_router {
namespace meeting {

// Meeting plugin events.
// One instance per process, reached through meeting::getNotifier().
class ZVROUTER_EXPORT MeetingNotifier : public QObject
{
    Q_OBJECT
public:
    explicit MeetingNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    // Read the new state with meeting::GetMeetingState().
    void SignalMeetingStateChanged();
};

} // namespace meeting
} // namespace zv_router
