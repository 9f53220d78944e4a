#pragma once

#include <QString>

namespace ui_base {

// A server or proxy address as typed or stored ("host", "host:port", "scheme://host:port/path") may carry
// a user name and password ("https://ops:pw@accel.example"). Such an address is refused where it is typed
// and never logged whole.
class AddressCredentials
{
public:
    // True when the address's authority part holds a user name or password.
    static bool Has(const QString& address);
    // The address with its user name and password replaced by "******"; the rest as it is.
    static QString Masked(const QString& address);
};

} // namespace ui_base
