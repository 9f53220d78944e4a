#include "DataFolderPrivacy.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions kWider = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

bool Tighten(const QString& path)
{
    const QFileDevice::Permissions current = QFile::permissions(path);
    if (!(current & kWider))
        return false;
    return QFile::setPermissions(path, current & ~kWider);
}

} // namespace

void DataFolderPrivacy::RestrictNewFiles()
{
    ::umask(S_IRWXG | S_IRWXO);
}

int DataFolderPrivacy::Secure(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return -1;
    int tightened = Tighten(folder) ? 1 : 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink())
            continue;
        if (Tighten(path))
            ++tightened;
    }
    if (tightened > 0)
        ZV_LOG(4, "DataFolderPrivacy", "Data folder {} was open to other users; {} entries made owner-only.", folder,
               tightened);
    return tightened;
}
