#include "host/HostHelpers.h"

#include "host/PublicEnv.h"
#include "keystore/InstallationKey.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/widget/zvNumSeperateTextEdit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString g_rootPath;

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
const char kCipherPrefix[] = "enc1:";

// Writes a new file that only its owner can read from the first byte on, whatever the umask: the bytes go
// into a fresh 0600 file beside it, which is synced and then renamed over `path`, so that a reader sees
// either no file or the whole key.
bool WriteOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error)
{
#ifdef Q_OS_UNIX
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        quint32 salt = 0;
        RAND_bytes(reinterpret_cast<unsigned char*>(&salt), sizeof(salt));
        temp = target + ".new-" + QByteArray::number(salt, 16);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    const bool bWritten = written == bytes.size() && ::fsync(fd) == 0;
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
        if (!key.isEmpty() && where == keystore::KeyStore::Status::Missing)
            keychain.Adopt(key);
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
        ZV_LOG(4, "HostHelpers", "Configuration key {} is damaged.", path);
        return {};
    }
    if (!create)
        return {};
    QByteArray key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1)
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString error;
    if (!WriteOwnerOnlyFile(path, key, &error)) {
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
    if (plain.isEmpty())
        return {};
    const QByteArray key = ConfigKey(true);
    if (key.isEmpty())
        return {};
    const QByteArray clear = plain.toUtf8();
    QByteArray nonce(kNonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1)
        return {};
    QByteArray cipher(clear.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                             reinterpret_cast<const unsigned char*>(clear.constData()), clear.size()) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    return QLatin1String(kCipherPrefix) + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

QString fromEncrypt(const QString& text)
{
    if (!text.startsWith(QLatin1String(kCipherPrefix)))
        return {};
    const QByteArray raw = QByteArray::fromBase64(text.mid(int(sizeof(kCipherPrefix)) - 1).toLatin1());
    if (raw.size() < kNonceSize + kTagSize)
        return {};
    const QByteArray key = ConfigKey(false);
    if (key.isEmpty())
        return {};
    const QByteArray nonce = raw.left(kNonceSize);
    const QByteArray tag = raw.right(kTagSize);
    const QByteArray cipher = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
    QByteArray clear(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(clear.data()), &len,
                             reinterpret_cast<const unsigned char*>(cipher.constData()), cipher.size()) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize,
                               const_cast<char*>(tag.constData())) == 1;
    int tail = 0;
    ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(clear.data()) + len, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? QString::fromUtf8(clear.left(len + tail)) : QString();
}

bool IsEmail(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}$"));
    return re.match(text.trimmed()).hasMatch();
}

QString DecorateIfEmpty(const QString& text)
{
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
