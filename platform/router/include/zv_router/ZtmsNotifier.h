#pragma once

#include "zv_router/ZvRouterGlobal.h"

#include <QObject>

namespace zv_router {
namespace ztms {

// Upgrade service events.
// One instance per process, reached through ztms::getNotifier().
class ZVROUTER_EXPORT ZtmsNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ZtmsNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    // Read the state with ztms::GetState().
    void NotifyNewVersion();
    // Read the message with ztms::GetStaticTextMessageList().
    void UpdateStaticTextMsg();
};

} // namespace ztms
} // namespace zv_router
