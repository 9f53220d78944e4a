/*
 * Host-process helpers: the data root, configuration reads through PublicEnv, and sealing of
 * configuration texts. toEncrypt and fromEncrypt seal and open with AES-256-GCM through
 * cipher::Cipher, using a per-installation key. ConfigKey obtains that key from the keychain or an
 * owner-only file, caching it per data root. Writing may create the key; reading never does.
 */
#include "host/HostHelpers.h"

#include "cipher/Cipher.h"
#include "host/PublicEnv.h"
#include "keystore/InstallationKey.h"
#include "keystore/OwnerOnlyFile.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/widget/zvNumSeperateTextEdit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QStandardPaths>

#include <thread>

namespace {

// Empty until SetRootPath is called; GetRootPath then answers the platform's app-data location.
QString g_rootPath;

constexpr int kKeySize = cipher::Cipher::kKeySize;
constexpr int kNonceSize = cipher::Cipher::kNonceSize;
constexpr int kTagSize = cipher::Cipher::kTagSize;
const char kCipherPrefix[] = "enc1:";

QString KeyFilePath()
{
    return QDir(GetRootPath()).filePath(QStringLiteral(".keys/config.key"));
}

QByteArray ConfigKeyFromFile(const QString& path, bool create);

// The per-installation key, created on first use: from the keychain when one is reachable (moved there
// from its file), else from the owner-only file. Kept in memory per data root, so that the keychain is
// asked once, not at every value.
QByteArray ConfigKey(bool create)
{
    // Keyed by key-file path, so a change of data root reads that root's key. Only non-empty keys
    // are cached, so a failure is retried on the next call.
    static QHash<QString, QByteArray> cache;
    const QString path = KeyFilePath();
    const auto cached = cache.constFind(path);
    if (cached != cache.constEnd())
        return cached.value();
    keystore::InstallationKey keychain(path, kKeySize);
    QByteArray key;
    const keystore::KeyStore::Status where = keychain.FromKeychain(&key);
    if (where != keystore::KeyStore::Status::Found && keychain.LivesInKeychain()) {
        // The key is away for this run; a new one would make what it sealed unreadable for good.
        static QSet<QString> told;
        if (!told.contains(path)) {
            told.insert(path);
            ZV_LOG(4, "HostHelpers", "The configuration key is in the keychain, which does not give it; sealed "
                                     "values can not be read or written in this run.");
        }
        return {};
    }
    if (where != keystore::KeyStore::Status::Found) {
        key = ConfigKeyFromFile(path, create);
        // The move waits on no one: a keychain slow to give the key back leaves the file for the next start.
        if (!key.isEmpty() && where == keystore::KeyStore::Status::Missing)
            std::thread([path, key]() { keystore::InstallationKey(path, kKeySize).Adopt(key); }).detach();
    }
    if (!key.isEmpty())
        cache.insert(path, key);
    return key;
}

QByteArray ConfigKeyFromFile(const QString& path, bool create)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == kKeySize)
            return key;
        // A key file of the wrong size is never replaced, even when `create` is set, so values
        // sealed with it are not lost for good.
        ZV_LOG(4, "HostHelpers", "Configuration key {} is damaged.", path);
        return {};
    }
    if (!create)
        return {};
    const QByteArray key = cipher::Cipher::Instance().RandomBytes(kKeySize);
    if (key.size() != kKeySize)
        return {};
    // The folder is created and limited to its owner before the key is written into it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString error;
    if (!keystore::OwnerOnlyFile::Write(path, key, &error)) {
        ZV_LOG(4, "HostHelpers", "Can not create configuration key {}: {}.", path, error);
        return {};
    }
    return key;
}

} // namespace

QString GetRootPath()
{
    if (g_rootPath.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return g_rootPath;
}

void SetRootPath(const QString& path)
{
    g_rootPath = QDir(path).absolutePath();
}

bool IsTestVersion()
{
    return PublicEnv::Instance()->GetBool(QStringLiteral("host.test_version"), false);
}

QString mod_ZMSHost()
{
    return PublicEnv::Instance()->GetString(QStringLiteral("host.zms_host"));
}

QString mod_CloudHost()
{
    return PublicEnv::Instance()->GetString(QStringLiteral("host.cloud_host"));
}

QString toEncrypt(const QString& plain)
{
    // Without the cipher no key is read or made: the keychain and the key file are left as they are.
    if (plain.isEmpty() || !cipher::Cipher::Instance().Available())
        return {};
    // Writing may create the key; fromEncrypt passes false, so reading never makes one.
    const QByteArray key = ConfigKey(true);
    if (key.isEmpty())
        return {};
    const QByteArray nonce = cipher::Cipher::Instance().RandomBytes(kNonceSize);
    QByteArray body;
    QByteArray tag;
    if (nonce.size() != kNonceSize
        || !cipher::Cipher::Instance().Seal(key, nonce, QByteArray(), plain.toUtf8(), &body, &tag))
        return {};
    // Layout: 12-byte nonce, ciphertext, 16-byte tag, base64 after the prefix. Example: "abc"
    // gives 31 bytes, 44 base64 characters, and 49 characters with "enc1:".
    return QLatin1String(kCipherPrefix) + QString::fromLatin1((nonce + body + tag).toBase64());
}

QString fromEncrypt(const QString& text)
{
    if (!text.startsWith(QLatin1String(kCipherPrefix)))
        return {};
    // sizeof includes the terminating zero, so one is subtracted to skip exactly the five prefix
    // characters.
    const QByteArray raw = QByteArray::fromBase64(text.mid(int(sizeof(kCipherPrefix)) - 1).toLatin1());
    // Fewer than 28 bytes cannot hold a nonce and a tag; exactly 28 means an empty body.
    if (raw.size() < kNonceSize + kTagSize || !cipher::Cipher::Instance().Available())
        return {};
    const QByteArray key = ConfigKey(false);
    if (key.isEmpty())
        return {};
    const QByteArray nonce = raw.left(kNonceSize);
    const QByteArray tag = raw.right(kTagSize);
    const QByteArray body = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
    QByteArray clear;
    if (!cipher::Cipher::Instance().Open(key, nonce, QByteArray(), body, tag, &clear))
        return {};
    return QString::fromUtf8(clear);
}

bool IsEmail(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}$"));
    return re.match(text.trimmed()).hasMatch();
}

QString DecorateIfEmpty(const QString& text)
{
    // Whitespace-only text also counts as empty; any other text is returned as given, untrimmed.
    return text.trimmed().isEmpty() ? QStringLiteral("--") : text;
}

QString DynamicSeparateNumAs3_4_N(const QString& number)
{
    return zvNumSeperateTextEdit::Separate(number);
}

QDateTime GetLocateTimeDST(qint64 nSecondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(nSecondsSinceEpoch, Qt::LocalTime);
}
