#include "keystore/InstallationKey.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSaveFile>

namespace keystore {

namespace {

constexpr char kTag[] = "InstallationKey";
constexpr char kCheckPrefix[] = "check: ";
constexpr qint64 kNoteMaxSize = 4096;

// Generation of the default store the fallback was last logged for, so that a run logs it once.
QAtomicInt g_fallbackLoggedFor{-1};

void LogFallbackOnce(const QString& why)
{
    const int generation = KeyStore::DefaultGeneration();
    if (g_fallbackLoggedFor.fetchAndStoreOrdered(generation) != generation)
        ZV_LOG(4, kTag, "No keychain reachable ({}); installation keys stay in owner-only files.", why);
}

} // namespace

InstallationKey::InstallationKey(const QString& keyFilePath, int keySize, std::shared_ptr<KeyStore> store)
    : m_strPath(QFileInfo(keyFilePath).absoluteFilePath())
    , m_nKeySize(keySize)
    , m_pStore(store ? std::move(store) : KeyStore::Default())
{
}

QString InstallationKey::EntryName() const
{
    return m_strPath;
}

QString InstallationKey::NotePath() const
{
    return m_strPath + QStringLiteral(".in-keychain");
}

bool InstallationKey::LivesInKeychain() const
{
    return QFileInfo::exists(NotePath());
}

QByteArray InstallationKey::CheckValue(const QByteArray& key)
{
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("corvane installation key check 1"), key,
                                            QCryptographicHash::Sha256)
        .toHex();
}

QByteArray InstallationKey::CheckInNote(const QByteArray& note)
{
    for (const QByteArray& line : note.split('\n')) {
        if (!line.startsWith(kCheckPrefix))
            continue;
        const QByteArray value = line.mid(int(sizeof(kCheckPrefix)) - 1).trimmed();
        if (value.size() != 64)
            return {};
        for (const char c : value) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return {};
        }
        return value;
    }
    return {};
}

QByteArray InstallationKey::NoteCheck() const
{
    QFile note(NotePath());
    if (!note.open(QIODevice::ReadOnly))
        return {};
    return CheckInNote(note.read(kNoteMaxSize));
}

QByteArray InstallationKey::FileKey() const
{
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = file.read(m_nKeySize + 1);
    return key.size() == m_nKeySize ? key : QByteArray();
}

bool InstallationKey::WriteNote(const QByteArray& key) const
{
    if (NoteCheck() == CheckValue(key))
        return true;
    QSaveFile note(NotePath());
    if (!note.open(QIODevice::WriteOnly))
        return false;
    note.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    note.write(QByteArrayLiteral("The key of this file lives in the desktop's keychain.\n") + kCheckPrefix
               + CheckValue(key) + '\n');
    return note.commit();
}

KeyStore::Status InstallationKey::FromKeychain(QByteArray* key, const Fits& fits)
{
    const bool bMoved = LivesInKeychain();
    const QString fileName = QFileInfo(m_strPath).fileName();
    if (!m_pStore) {
        if (!bMoved)
            LogFallbackOnce(QStringLiteral("none configured"));
        return KeyStore::Status::Unavailable;
    }
    QByteArray stored;
    const KeyStore::Status status = m_pStore->Read(EntryName(), &stored);
    if (status == KeyStore::Status::Unavailable) {
        if (!bMoved)
            LogFallbackOnce(m_pStore->Name());
        return status;
    }
    if (status == KeyStore::Status::Missing) {
        if (!bMoved)
            return status;
        // Another keychain may answer for this session; the one holding the key may come back.
        ZV_LOG(4, kTag, "The keychain ({}) holds no key for {}, which was moved there; none is made in its place.",
               m_pStore->Name(), fileName);
        return KeyStore::Status::Unavailable;
    }
    if (stored.size() != m_nKeySize) {
        if (bMoved) {
            ZV_LOG(4, kTag, "The keychain entry of {} is damaged; it is kept and no key is made in its place.",
                   fileName);
            return KeyStore::Status::Unavailable;
        }
        // Not a key at all: the file (if any) decides, and its key replaces the entry once it reads back.
        ZV_LOG(4, kTag, "The keychain entry of {} is damaged; it is replaced.", fileName);
        return KeyStore::Status::Missing;
    }
    const QByteArray fileKey = FileKey();
    const QByteArray check = bMoved ? NoteCheck() : QByteArray();
    bool bFits = true;
    if (!check.isEmpty())
        bFits = CheckValue(stored) == check;
    else if (!fileKey.isEmpty())
        bFits = stored == fileKey;
    else if (fits)
        bFits = fits(stored);

    if (!fileKey.isEmpty() && stored != fileKey) {
        // Two keys for one folder: neither is let go. The note's check value says which one sealed; without
        // one the file does, since the entry may be an earlier folder's.
        if (bFits) {
            ZV_LOG(4, kTag, "The key file {} does not hold the keychain's key; the keychain's is used, both are kept.",
                   fileName);
            *key = stored;
        } else {
            ZV_LOG(4, kTag, "The keychain's key for {} is not the key of its file; the file's is used, both are kept.",
                   fileName);
            *key = fileKey;
        }
        return KeyStore::Status::Found;
    }
    if (!bFits) {
        ZV_LOG(4, kTag,
               "The keychain's key for {} does not open what was sealed here; it is not used, and nothing is made "
               "in its place.",
               fileName);
        return KeyStore::Status::Unavailable;
    }
    *key = stored;
    // A key moved before the note (or its check value) existed gets it now; a file beside it, holding this very
    // key, goes only once it is noted.
    const bool bNoted = WriteNote(stored);
    if (!bNoted)
        ZV_LOG(4, kTag, "Can not note that the key {} lives in the keychain.", fileName);
    if (bNoted && !fileKey.isEmpty() && QFile::remove(m_strPath))
        ZV_LOG(8, kTag, "Key file {} removed; the keychain holds the same key.", m_strPath);
    return status;
}

bool InstallationKey::Adopt(const QByteArray& key)
{
    if (!m_pStore || key.size() != m_nKeySize)
        return false;
    const QString fileName = QFileInfo(m_strPath).fileName();
    if (!m_pStore->Write(EntryName(), key)) {
        ZV_LOG(4, kTag, "The keychain ({}) refused the key of {}; it stays in its owner-only file.", m_pStore->Name(),
               fileName);
        return false;
    }
    // Only once the keychain gives the same key back is the file let go.
    QByteArray check;
    if (m_pStore->Read(EntryName(), &check) != KeyStore::Status::Found || check != key) {
        ZV_LOG(4, kTag,
               "The keychain ({}) did not give the key of {} back; it stays in its owner-only file and the move is "
               "tried again next start.",
               m_pStore->Name(), fileName);
        return false;
    }
    // The note first: a file is let go only when a later run will know where its key went.
    if (!WriteNote(key)) {
        ZV_LOG(4, kTag, "Can not note that the key {} lives in the keychain; it stays in its owner-only file.",
               fileName);
        return false;
    }
    if (FileKey() == key && !QFile::remove(m_strPath)) {
        ZV_LOG(4, kTag, "Key file {} could not be removed after the move to the keychain.", m_strPath);
        return true;
    }
    ZV_LOG(8, kTag, "Key {} moved to the keychain ({}).", fileName, m_pStore->Name());
    return true;
}

} // namespace keystore
