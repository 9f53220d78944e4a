#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QObject>

namespace zv_router {
namespace contact {

// Contact plugin events: its node cache changed.
// One instance per process, reached through contact::getNotifier().
class ZVROUTER_EXPORT ContactNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ContactNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void signalContactCacheNodeChange();
};

} // namespace contact
} // namespace zv_router
