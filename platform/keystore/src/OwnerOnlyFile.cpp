/*
 * Replaces a file whole with bytes only its owner may read. On Unix the bytes go to a new,
 * randomly named sibling created with mode 0600, are synced, then renamed over the target, so
 * readers see either the old file or the complete new one. Elsewhere QSaveFile makes the same
 * swap.
 */
#include "keystore/OwnerOnlyFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace keystore {

bool OwnerOnlyFile::Write(const QString& path, const QByteArray& bytes, QString* error)
{
#ifdef Q_OS_UNIX
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    int fd = -1;
    // Only a name collision (EEXIST) earns another of the 8 tries; O_EXCL with O_NOFOLLOW also
    // refuses a link already at the name.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = target + ".new-" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qint64 written = 0;
    // A short write resumes at its offset and EINTR retries; any other error or a zero-byte write
    // leaves written below size.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    const bool bWritten = written == bytes.size() && ::fsync(fd) == 0;
    // Saved before close can change errno; when only the rename fails, rename's own errno is
    // reported instead.
    const int savedErrno = errno;
    ::close(fd);
    if (!bWritten || ::rename(temp.constData(), target.constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(bWritten ? errno : savedErrno));
        ::unlink(temp.constData());
        return false;
    }
    return true;
#else
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(bytes);
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
#endif
}

} // namespace keystore
