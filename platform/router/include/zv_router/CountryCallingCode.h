#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace zv_router {
namespace account {

// One country of the calling-code table; a field the table lacks stays empty.
struct CountryCallingCode
{
    QString code;
    QString no; // calling number without "+", e.g. "86"
    QString nameCn;
    QString nameEn;
    QString nameJa;
    QString nameFr;
    QString nameES;
    QString namePt;
    QString nameNl;
    QString nameIt;
};

using CountryCallingCodes = QList<CountryCallingCode>;

} // namespace account
} // namespace zv_router

Q_DECLARE_METATYPE(zv_router::account::CountryCallingCode)
Q_DECLARE_METATYPE(zv_router::account::CountryCallingCodes)
