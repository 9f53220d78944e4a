/*
 * Records the about-box request as a call without arguments, with the text Invoke may show.
 */
#include "zv_router/about.h"

#include "StandInAnswer.h"

#include <QCoreApplication>

namespace zv_router {
namespace about {

void ShowDialog()
{
    detail::Notify(QStringLiteral("about"), QStringLiteral("ShowDialog"), {},
                   QCoreApplication::translate("zv_router", "The about box of the client would open here."));
}

} // namespace about
} // namespace zv_router
