/*
 * Renames a file to its path plus ".bad-" and a UTC millisecond timestamp; returns the new name,
 * or empty on failure.
 */
#include "host/SafeFile.h"

#include <QDateTime>
#include <QFile>

QString SetFileAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".bad-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    return QFile::rename(path, aside) ? aside : QString();
}
