/*
 * Loads the server's verification-code key from a file, or creates one there from 32 system-random
 * bytes when the file does not exist. An existing file is accepted only when its owner is the
 * effective user, it has no group or other access bits, and its text is hex for at least 32 bytes.
 */
#include "CodeKeyFile.h"

#include "keystore/OwnerOnlyFile.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <unistd.h>

namespace corvane::accountd {

namespace {

constexpr int kKeyBytes = 32;

} // namespace

bool CodeKeyFile::Load(const QString& path, QByteArray* key, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        QByteArray made(kKeyBytes, Qt::Uninitialized);
        // kKeyBytes / 4 quint32 words: 8 words fill the 32 bytes.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(made.data()), kKeyBytes / 4);
        QString why;
        if (!keystore::OwnerOnlyFile::Write(path, made.toHex() + '\n', &why)) {
            *error = QStringLiteral("the code key %1 can not be written: %2").arg(path, why);
            return false;
        }
        ZV_LOG(8, "Accountd", "A new code key was made in {}; instances that share the database need this file.",
               path);
        *key = made;
        return true;
    }
    // An owner other than the effective user refuses the file, and so does any group or other read
    // or write bit.
    if (info.ownerId() != ::geteuid()
        || (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                  | QFileDevice::WriteOther))) {
        *error = QStringLiteral("the code key %1 must belong to the server's user and be readable by it alone "
                                "(chmod 600)")
                     .arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the code key %1 can not be read: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray text = file.read(1024).trimmed();
    const QByteArray read = QByteArray::fromHex(text);
    // fromHex skips characters that are not hex, so the re-encoded bytes must equal the lowercased
    // text; a stray character or an odd length fails here.
    if (read.size() < kKeyBytes || read.toHex() != text.toLower()) {
        *error = QStringLiteral("the code key %1 does not hold a key (at least %2 bytes as hex)").arg(path).arg(kKeyBytes);
        return false;
    }
    *key = read;
    return true;
}

} // namespace corvane::accountd
