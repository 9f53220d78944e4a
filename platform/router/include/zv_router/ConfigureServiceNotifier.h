#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QObject>

namespace zv_router {
namespace configure_service {

// Changes of the service configuration (the party login domain).
// One instance per process, reached through configure_service::getNotifier().
class ZVROUTER_EXPORT ConfigureServiceNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ConfigureServiceNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void signalPartyLoginDomainChange();
};

} // namespace configure_service
} // namespace zv_router
