/*
 * Holds the installation key and uses it to seal and open rows through the cipher module,
 * alongside token, hash and password helpers that need no key. Load asks the keychain first and
 * accepts an entry only if it opens a sample row. It then falls back to the key file, making a
 * random key when the file is missing or damaged. A new key may stay in memory until SaveNewKey
 * writes it, and MoveToKeychain hands a saved key to the keychain. A sealed value is a version
 * byte, a nonce, the ciphertext and a tag, and OpenWith splits it by those fixed sizes.
 */
#include "LocalSecretBox.h"

#include "LocalFileAside.h"

#include "cipher/Cipher.h"
#include "keystore/InstallationKey.h"
#include "keystore/OwnerOnlyFile.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vorn {
namespace local {

namespace {

constexpr int kNonceSize = cipher::Cipher::kNonceSize;
constexpr int kTagSize = cipher::Cipher::kTagSize;
constexpr char kSealVersion = 1;
constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;
const char kHashScheme[] = "pbkdf2-sha256";

QByteArray RandomBytes(int size)
{
    return cipher::Cipher::Instance().RandomBytes(size);
}

QByteArray Pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    return cipher::Cipher::Instance().Pbkdf2Sha256(password, salt, iterations, kHashSize);
}

} // namespace

LocalSecretBox::LocalSecretBox(const QString& dataFolder)
    : m_strKeyPath(QDir(dataFolder).filePath(QStringLiteral(".keys/sdk.key")))
{
}

bool LocalSecretBox::Load(bool deferSaving, const QByteArray& sampleRow, const QByteArray& sampleContext)
{
    // An empty sample means nothing is sealed yet, so any keychain key is accepted and no rows can
    // make the key count as away.
    const bool rowsNeedKey = !sampleRow.isEmpty();
    // Every flag is reset first, so a second Load never carries over the state of the first.
    m_key.clear();
    m_bUnsaved = false;
    m_bAway = false;
    m_bKeychainWantsKey = false;
    // Without the cipher a key would seal nothing and every sealed row would look foreign: the key counts as
    // away, so that the rows are kept for a run that has the cipher and no other key is made over it.
    if (!cipher::Cipher::Instance().Available()) {
        m_bAway = true;
        return false;
    }
    keystore::InstallationKey keychain(m_strKeyPath, kKeySize);
    // A keychain entry is this folder's key only if it opens what is sealed here.
    keystore::InstallationKey::Fits fits;
    if (rowsNeedKey) {
        // The test holds its own copies of the sample so it can run inside the keychain call; a
        // key that fails to open the row is not accepted.
        fits = [sampleRow, sampleContext](const QByteArray& key) {
            QByteArray clear;
            return OpenWith(key, sampleRow, sampleContext, &clear);
        };
    }
    const keystore::KeyStore::Status where = keychain.FromKeychain(&m_key, fits);
    if (where == keystore::KeyStore::Status::Found)
        return true;
    // A key that is not here now is never replaced: the rows it sealed open again once it is back.
    if (keychain.LivesInKeychain()
        || (rowsNeedKey && where == keystore::KeyStore::Status::Unavailable && !QFile::exists(m_strKeyPath))) {
        // The key is away when it belongs in a keychain that did not give it, or when rows exist,
        // the keychain cannot be asked and no key file is present. Making a new key in either case
        // would leave those rows unopenable.
        m_bAway = true;
        return false;
    }
    // Missing means the keychain answered and holds nothing, so a file key may be moved there
    // later.
    m_bKeychainWantsKey = where == keystore::KeyStore::Status::Missing;
    // The move to the keychain is the caller's next step (MoveToKeychain), so that it can be left undone.
    return LoadFromFile(deferSaving);
}

bool LocalSecretBox::SaveNewKey()
{
    // With nothing new to write, the answer is whether a key is held, for example true after a
    // file key was read.
    if (!m_bUnsaved)
        return IsReady();
    // The flag is cleared before the write, so a failed save is not attempted again; the key is
    // dropped instead.
    m_bUnsaved = false;
    if (!WriteKeyFile()) {
        m_key.clear();
        return false;
    }
    return true;
}

bool LocalSecretBox::MoveToKeychain() const
{
    return IsReady() && keystore::InstallationKey(m_strKeyPath, kKeySize).Adopt(m_key);
}

bool LocalSecretBox::LoadFromFile(bool deferSaving)
{
    m_key.clear();
    QFile file(m_strKeyPath);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray key = file.readAll();
            file.close();
            if (key.size() == kKeySize) {
                m_key = key;
                return true;
            }
        }
        // A bad file is moved aside rather than overwritten, so its bytes are not lost to the new
        // key. Only if it cannot be moved is it removed to make room for the new file.
        const QString aside = SetLocalFileAside(m_strKeyPath);
        ZV_LOG(4, "LocalSecretBox",
               "Key file {} is unreadable or damaged, set aside as [{}]; histories sealed with it are kept aside.",
               m_strKeyPath, aside);
        if (aside.isEmpty() && !QFile::remove(m_strKeyPath)) {
            ZV_LOG(1, "LocalSecretBox", "Can not replace key file {}.", m_strKeyPath);
            return false;
        }
    }

    // This is reached both for a missing file and for a damaged one that was set aside or removed.
    m_key = RandomBytes(kKeySize);
    if (m_key.isEmpty()) {
        ZV_LOG(1, "LocalSecretBox", "No random source for a new key.");
        return false;
    }
    if (deferSaving) {
        m_bUnsaved = true;
        return true;
    }
    if (!WriteKeyFile()) {
        m_key.clear();
        return false;
    }
    return true;
}

bool LocalSecretBox::WriteKeyFile()
{
    const QString folder = QFileInfo(m_strKeyPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        ZV_LOG(1, "LocalSecretBox", "Can not create key folder {}.", folder);
        return false;
    }
    // The key folder is limited to its owner before the key is written into it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString error;
    if (!keystore::OwnerOnlyFile::Write(m_strKeyPath, m_key, &error)) {
        ZV_LOG(1, "LocalSecretBox", "Can not create key file {}: {}.", m_strKeyPath, error);
        return false;
    }
    ZV_LOG(8, "LocalSecretBox", "New installation key created at {}.", m_strKeyPath);
    return true;
}

QByteArray LocalSecretBox::Seal(const QByteArray& clear, const QByteArray& context) const
{
    if (!IsReady())
        return {};
    const QByteArray nonce = RandomBytes(kNonceSize);
    QByteArray body;
    QByteArray tag;
    // A short nonce (no random source) or a cipher failure gives an empty result, never the clear
    // data.
    if (nonce.size() != kNonceSize || !cipher::Cipher::Instance().Seal(m_key, nonce, context, clear, &body, &tag))
        return {};
    return QByteArray(1, kSealVersion) + nonce + body + tag;
}

bool LocalSecretBox::Open(const QByteArray& sealed, const QByteArray& context, QByteArray* clear) const
{
    clear->clear();
    return IsReady() && OpenWith(m_key, sealed, context, clear);
}

bool LocalSecretBox::OpenWith(const QByteArray& key, const QByteArray& sealed, const QByteArray& context,
                              QByteArray* clear)
{
    clear->clear();
    // The shortest accepted value is 1 + kNonceSize + kTagSize bytes, which carries an empty body.
    // A different first byte is refused before any key is tried.
    if (key.size() != kKeySize || sealed.size() < 1 + kNonceSize + kTagSize || sealed.at(0) != kSealVersion)
        return false;
    const QByteArray nonce = sealed.mid(1, kNonceSize);
    // The body length is the total minus the version byte, the nonce and the tag.
    const QByteArray body = sealed.mid(1 + kNonceSize, sealed.size() - 1 - kNonceSize - kTagSize);
    const QByteArray tag = sealed.right(kTagSize);
    return cipher::Cipher::Instance().Open(key, nonce, context, body, tag, clear);
}

QString LocalSecretBox::NewToken(int bytes)
{
    const QByteArray raw = RandomBytes(bytes);
    if (raw.isEmpty())
        return {};
    // Base64url with the padding dropped suits URLs: 12 bytes give 16 characters and 32 bytes give
    // 43.
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString LocalSecretBox::Sha256Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString LocalSecretBox::HashPassword(const QString& password, int iterations)
{
    const QByteArray salt = RandomBytes(kSaltSize);
    // No random source, or fewer than one iteration, gives an empty string rather than a weak
    // hash.
    if (salt.isEmpty() || iterations < 1)
        return {};
    const QByteArray hash = Pbkdf2(password.toUtf8(), salt, iterations);
    if (hash.isEmpty())
        return {};
    // With defaults the result looks like "pbkdf2-sha256$60000$" followed by the 24-character
    // salt, "$", and the 44-character hash; '$' never appears in base64, so split finds exactly
    // four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kHashScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool LocalSecretBox::VerifyPassword(const QString& password, const QString& encoded)
{
    const QStringList parts = encoded.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String(kHashScheme))
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // Bounded so that a hostile file cannot stall the service.
    if (!ok || iterations < 1 || iterations > 1000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    // Any salt length is accepted, but the stored hash must decode to exactly 32 bytes.
    if (salt.isEmpty() || expected.size() != kHashSize)
        return false;
    const QByteArray actual = Pbkdf2(password.toUtf8(), salt, iterations);
    // Equal does the comparison, so a hash of the right length is never checked with a plain byte
    // compare here.
    return actual.size() == kHashSize && cipher::Cipher::Instance().Equal(actual, expected);
}

} // namespace local
} // namespace vorn
