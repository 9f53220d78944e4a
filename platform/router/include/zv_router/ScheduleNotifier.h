#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QObject>

namespace zv_router {
namespace schedule {

// Schedule plugin events.
// One instance per process, reached through schedule::getNotifier().
class ZVROUTER_EXPORT ScheduleNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ScheduleNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    // Read the room with schedule::GetPersonalVmr().
    void signalOnUpdatePersonVmr();
};

} // namespace schedule
} // namespace zv_router
