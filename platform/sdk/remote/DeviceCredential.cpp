/*
 * Gives the client its device credential: either a fresh random UUID with a 32-byte secret, or the
 * pair kept in an owner-only JSON file under the data folder. Load checks the file's type, owner
 * and mode before reading it. It takes the stored pair only when IsWellFormed finds both fields in
 * canonical form; otherwise it sets the file aside and writes a new pair through
 * keystore::OwnerOnlyFile. Whenever the pair can not be kept, the run still gets one from Make.
 */
#include "DeviceCredential.h"

#include "keystore/OwnerOnlyFile.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace vorn {

namespace {

constexpr char kTag[] = "RemoteBackend";
constexpr int kSecretBytes = 32;

} // namespace

QString DeviceCredential::PathIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral(".keys/account_service_device.key"));
}

DeviceCredential DeviceCredential::Make()
{
    // The 32 bytes are filled as 8 quint32 words straight from the system's random source, so
    // kSecretBytes stays a multiple of 4.
    QByteArray secret(kSecretBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(secret.data()),
                                         reinterpret_cast<quint32*>(secret.data() + secret.size()));
    DeviceCredential credential;
    credential.clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    credential.secretHex = QString::fromLatin1(secret.toHex());
    return credential;
}

bool DeviceCredential::IsWellFormed() const
{
    // Round-tripping both fields rejects any other spelling: a braced or upper-case UUID, or
    // upper-case hex, decodes but re-encodes differently and fails the comparison.
    const QByteArray secret = QByteArray::fromHex(secretHex.toLatin1());
    return !QUuid(clientId).isNull() && QUuid(clientId).toString(QUuid::WithoutBraces) == clientId
        && secret.size() == kSecretBytes && QString::fromLatin1(secret.toHex()) == secretHex;
}

bool DeviceCredential::Load(const QString& dataFolder, DeviceCredential* credential, QString* error)
{
    if (dataFolder.isEmpty()) {
        *credential = Make();
        ZV_LOG(8, kTag, "No data folder: this client names itself to the account service for this run only.");
        return true;
    }
    const QString path = PathIn(dataFolder);
    struct stat info = {};
    // lstat does not follow links, so a symbolic link at the path fails S_ISREG and is refused
    // rather than read.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        // Any group or other permission bit refuses the file: mode 0600 passes, 0640 does not.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
            ZV_LOG(4, kTag, "The device credential {} is not used: other users can read or change it, or it is "
                            "not this user's own file.", path);
            *error = QStringLiteral("the device credential %1 is open to other users (or not a file of this user): "
                                    "make it owner-only (chmod 600) or remove it")
                         .arg(path);
            return false;
        }
        QFile file(path);
        // At most 4096 bytes are read; a file that can not be opened gives empty content, which
        // fails IsWellFormed and is set aside below.
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
        const QJsonObject o = QJsonDocument::fromJson(content).object();
        DeviceCredential stored;
        stored.clientId = o.value(QLatin1String("clientId")).toString();
        stored.secretHex = o.value(QLatin1String("secret")).toString();
        if (stored.IsWellFormed()) {
            *credential = stored;
            return true;
        }
        // Kept for a look, never used: the service would not know a repaired one anyway.
        const QString aside =
            path + QStringLiteral(".bad-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        QFile::rename(path, aside);
        ZV_LOG(4, kTag, "The device credential {} is unreadable; set aside as {}, a new one is made.", path, aside);
    }
    *credential = Make();
    // Reached with no file at all, or after a bad one was set aside; an empty `why` after this
    // block means the new pair was saved.
    QString why;
    const QString folder = QFileInfo(path).path();
    // The .keys folder is made owner-only (0700) before the file is written into it.
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        why = QStringLiteral("the folder can not be made owner-only");
    } else {
        QJsonObject o;
        o.insert(QStringLiteral("clientId"), credential->clientId);
        o.insert(QStringLiteral("secret"), credential->secretHex);
        if (keystore::OwnerOnlyFile::Write(path, QJsonDocument(o).toJson(QJsonDocument::Compact), &why))
            why.clear();
    }
    if (!why.isEmpty())
        ZV_LOG(4, kTag, "The device credential can not be kept in {} ({}); this run uses one of its own.", path, why);
    else
        ZV_LOG(8, kTag, "A device credential for the account service was made in {}.", path);
    // True even when saving failed: only a file open to other users, or not the user's own, stops
    // Load.
    return true;
}

} // namespace vorn
