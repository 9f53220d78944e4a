#pragma once

#include <QMetaType>
#include <QString>

namespace zv_router {
namespace schedule {

// The signed-in user's personal meeting room as the schedule plugin knows it.
struct PersonalVmrInfo
{
    bool isEmpty = true; // set when the user has no personal room (or it is not known yet)
    QString meetingId;
    QString number;
};

} // namespace schedule
} // namespace zv_router

Q_DECLARE_METATYPE(zv_router::schedule::PersonalVmrInfo)
