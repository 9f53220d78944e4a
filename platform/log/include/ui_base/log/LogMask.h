#pragma once

#include <QString>

namespace ui_base {
namespace log {

// What a log line shows in place of a secret (password, code, token, nonce, ticket): only whether one
// was there, never its length or any of its characters.
inline QString Masked(const QString& secret)
{
    return secret.isEmpty() ? QString() : QStringLiteral("******");
}

} // namespace log
} // namespace ui_base
