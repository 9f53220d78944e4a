#include "ui_base/network/AddressCredentials.h"

namespace ui_base {

namespace {

// Where the authority (the part that may hold "user:pw@") starts and ends.
void AuthorityOf(const QString& address, int* begin, int* end)
{
    const int schemeEnd = address.indexOf(QLatin1String("://"));
    *begin = schemeEnd >= 0 ? schemeEnd + 3 : 0;
    // A user name may not hold '/', '?' or '#', so the first of them ends the authority; the last '@' before
    // it ends the credentials (a password may hold '@').
    *end = address.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const int at = address.indexOf(stop, *begin);
        if (at >= 0 && at < *end)
            *end = at;
    }
}

} // namespace

bool AddressCredentials::Has(const QString& address)
{
    int begin = 0;
    int end = 0;
    AuthorityOf(address, &begin, &end);
    return end > begin && address.lastIndexOf(QLatin1Char('@'), end - 1) >= begin;
}

QString AddressCredentials::Masked(const QString& address)
{
    int begin = 0;
    int end = 0;
    AuthorityOf(address, &begin, &end);
    const int at = end > begin ? address.lastIndexOf(QLatin1Char('@'), end - 1) : -1;
    if (at < begin)
        return address;
    return address.left(begin) + QStringLiteral("******") + address.mid(at);
}

} // namespace ui_base
