#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::accountd {

// The server's key for verification codes. A six-digit code's plain hash in the database gives the code back to
// whoever reads the row (a million guesses); keyed with a secret that is not in the database it does not. Every
// instance on one database needs the same key file.
class CodeKeyFile
{
public:
    // Reads the key in `path`, or makes one there (32 random bytes as hex, owner-only) when there is none.
    // False with the reason when the file can not be read or written, holds no key, or others can read it.
    static bool Load(const QString& path, QByteArray* key, QString* error);
};

} // namespace corvane::accountd
