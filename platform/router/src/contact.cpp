#include "zv_router/contact.h"

#include "StandInAnswer.h"

#include <QCoreApplication>

namespace zv_router {
namespace contact {

namespace {
const QString kService = QStringLiteral("contact");
} // namespace

Q_GLOBAL_STATIC(ContactNotifier, s_notifier)

ContactNotifier* getNotifier()
{
    return s_notifier();
}

bool QueryNodeInfoById(const QString& id, ContactNodeInfo& node)
{
    // The stand-in's cache holds at most the one node set as this call's value.
    const QVariant value = StandIns::Instance().Invoke(kService, QStringLiteral("QueryNodeInfoById"), {id});
    if (!value.isValid())
        return false;
    if (!value.canConvert<ContactNodeInfo>()) {
        StandIns::As<ContactNodeInfo>(value, kService + QStringLiteral(".QueryNodeInfoById"));
        return false;
    }
    node = value.value<ContactNodeInfo>();
    return true;
}

void JumpContactNodeById(const QString& id, int32_t contactType)
{
    detail::Notify(kService, QStringLiteral("JumpContactNodeById"), {id, contactType},
                   QCoreApplication::translate("zv_router", "The contacts would open on the node %1.").arg(id));
}

} // namespace contact
} // namespace zv_router
