#pragma once

#include <QString>
#include <QUrl>

namespace ui_base {

// What may be handed to the system's opener (the browser): a web address (http or https) with a host and
// no user name or password in it, of a bounded size. A `file:` address, a scheme handler of another program
// or an address carrying credentials is refused.
class OpenableUrl
{
public:
    static constexpr int kMaxLength = 8192;

    // Empty when `url` may be opened, else why not (for the log; it quotes nothing of the address).
    static QString Refusal(const QUrl& url);
};

} // namespace ui_base
