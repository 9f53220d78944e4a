#include "LocalFileAside.h"

#include <QDateTime>
#include <QFile>

namespace vorn {
namespace local {

QString SetLocalFileAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    QString aside = path + QStringLiteral(".bad-") + stamp;
    // Two failures within one millisecond must not overwrite each other.
    for (int n = 1; QFile::exists(aside); ++n)
        aside = path + QStringLiteral(".bad-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace local
} // namespace vorn
