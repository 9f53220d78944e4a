#pragma once

// The loopback sign-on page as the service drives it. The page itself (LocalSignOnServer, and with it Qt
// Network) is built into the sign-on page module (zvsignonpage), opened by LocalSignOnModule when a sign-on
// ticket first goes live. Module and service are built together with the same compiler and Qt, so the page
// crosses over as a C++ object.

#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#if defined(ZVSIGNONPAGE_MODULE)
#define ZVSIGNONPAGE_EXPORT __attribute__((visibility("default")))
#else
#define ZVSIGNONPAGE_EXPORT
#endif

namespace vorn {
namespace local {

// The scheme of the answer of GetSsoUrl that a server's core gives a remote client instead of a page's
// address: "corvane-signon:?ticket=..&party=..&domain=..&hint=..", the fields the client's own page offers.
constexpr char kSignOnFieldsScheme[] = "corvane-signon";
// How long those fields are good for: the ticket's life at the service.
constexpr qint64 kSignOnFieldsLifeMs = 10 * 60 * 1000;

// Lives on the thread that made it; deleted by its parent or by whoever holds it.
class LocalSignOnPage : public QObject
{
public:
    using QObject::QObject;

    // Listens on a new port unless it listens already; false (logged) when no port could be had.
    virtual bool Open() = 0;
    // Stops listening and drops every connection.
    virtual void Close() = 0;
    virtual bool IsListening() const = 0;
    // "http://127.0.0.1:<port>/sso".
    virtual QUrl PageUrl() const = 0;
    // Keeps what one page shows (ticket, party, domain, hint) and answers the one-time code the browser's
    // address carries instead: the address, which other users may see in the browser's command line, holds
    // no ticket, and the code is spent by the first load.
    virtual QString Offer(const QUrlQuery& fields) = 0;
    // Forgets every page offered and not loaded yet.
    virtual void Withdraw() = 0;
};

} // namespace local
} // namespace vorn

extern "C" {

// A closed page with the page's text loaded, owned by `parent`; null (logged) when the text is missing.
ZVSIGNONPAGE_EXPORT vorn::local::LocalSignOnPage* zvsignonpage_create(QObject* parent);

} // extern "C"

using ZvSignOnPageCreateFn = vorn::local::LocalSignOnPage* (*)(QObject*);
