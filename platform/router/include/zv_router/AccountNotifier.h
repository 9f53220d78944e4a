#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QObject>

namespace zv_router {
namespace account {

// Account events that reach other plugins without going through the registered interface.
// One instance per process, reached through account::getNotifier().
class ZVROUTER_EXPORT AccountNotifier : public QObject
{
    Q_OBJECT
public:
    explicit AccountNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void signalAccountAdditionalInfoChanged();
};

} // namespace account
} // namespace zv_router
