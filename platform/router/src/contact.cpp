/*
 * Answers contact queries: a node looked up by id comes from the configured value when one is set,
 * and otherwise from the signed-in account's groups. Jump requests are only recorded, with the id
 * in the shown text.
 */
#include "zv_router/contact.h"

#include "StandInAnswer.h"
#include "zv_router/account.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>

namespace zv_router {
namespace contact {

namespace {
const QString kService = QStringLiteral("contact");
// Contact type given to nodes built from the account's groups.
constexpr int32_t kDepartmentContactType = 1;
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
    const QString name = kService + QStringLiteral(".QueryNodeInfoById");
    // The code is checked before the value, so a failing code returns false even when a node value
    // is set, and node is left untouched.
    if (StandIns::Instance().Code(name) != kRouterOk) {
        ZV_LOG(4, "contact", "QueryNodeInfoById failed[{}]!", StandIns::Instance().Code(name));
        return false;
    }
    // With no value set, the lookup falls back to the signed-in account's groups.
    if (!value.isValid()) {
        // The contact cache holds the signed-in user's own departments.
        if (!account::isLogged())
            return false;
        const auto info = account::CurrentAccount();
        for (const auto& group : info.groupInfos) {
            // A group whose id equals the requested id becomes the node, with the account's party
            // id as its parent.
            if (QString::fromStdString(group.id) != id)
                continue;
            node.id = id;
            node.name = QString::fromStdString(group.name);
            node.parentId = QString::fromStdString(info.partyId);
            node.contactType = kDepartmentContactType;
            return true;
        }
        return false;
    }
    // As is called only to report the wrong type; its result is discarded.
    if (!value.canConvert<ContactNodeInfo>()) {
        StandIns::As<ContactNodeInfo>(value, kService + QStringLiteral(".QueryNodeInfoById"));
        return false;
    }
    node = value.value<ContactNodeInfo>();
    return true;
}

void JumpContactNodeById(const QString& id, int32_t contactType)
{
    // The id fills the %1 of the shown text.
    detail::Notify(kService, QStringLiteral("JumpContactNodeById"), {id, contactType},
                   QCoreApplication::translate("zv_router", "The contacts would open on the node %1.").arg(id));
}

} // namespace contact
} // namespace zv_router
