// The sign-on page module: the only code of the SDK that links Qt Network. Opened by LocalSignOnModule when
// a sign-on ticket first goes live; see LocalSignOnPage.h.

#include "LocalSignOnPage.h"
#include "LocalSignOnServer.h"

extern "C" {

vorn::local::LocalSignOnPage* zvsignonpage_create(QObject* parent)
{
    auto* page = new vorn::local::LocalSignOnServer(parent);
    if (!page->LoadPage()) {
        delete page;
        return nullptr;
    }
    return page;
}

} // extern "C"
