#pragma once

#include <QByteArray>
#include <QString>

namespace keystore {

// Files that hold a key or a credential.
class OwnerOnlyFile
{
public:
    // Writes a new file that only its owner can read from the first byte on, whatever the umask: the bytes go
    // into a fresh 0600 file beside it, which is synced and then renamed over `path`, so that a reader sees
    // either no file or the whole content. False with the reason in `error`.
    static bool Write(const QString& path, const QByteArray& bytes, QString* error);
};

} // namespace keystore
