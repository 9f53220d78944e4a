#include "keystore/InstallationKey.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace keystore {

namespace {

constexpr char kTag[] = "InstallationKey";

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

bool InstallationKey::WriteNote() const
{
    if (LivesInKeychain())
        return true;
    QSaveFile note(NotePath());
    if (!note.open(QIODevice::WriteOnly))
        return false;
    note.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    note.write(QByteArrayLiteral("The key of this file lives in the desktop's keychain.\n"));
    return note.commit();
}

KeyStore::Status InstallationKey::FromKeychain(QByteArray* key)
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
    if (status == KeyStore::Status::Missing && bMoved) {
        // Another keychain may answer for this session; the one holding the key may come back.
        ZV_LOG(4, kTag, "The keychain ({}) holds no key for {}, which was moved there; none is made in its place.",
               m_pStore->Name(), fileName);
        return KeyStore::Status::Unavailable;
    }
    if (status == KeyStore::Status::Found && stored.size() != m_nKeySize) {
        if (bMoved) {
            ZV_LOG(4, kTag, "The keychain entry of {} is damaged; it is kept and no key is made in its place.",
                   fileName);
            return KeyStore::Status::Unavailable;
        }
        // Not ours or damaged: the file (if any) decides, and its key replaces the entry.
        ZV_LOG(4, kTag, "The keychain entry of {} is damaged; it is replaced.", fileName);
        return KeyStore::Status::Missing;
    }
    if (status == KeyStore::Status::Found) {
        *key = stored;
        // A key moved before the note existed gets it now; a file beside it goes only once it is noted.
        const bool bNoted = bMoved || WriteNote();
        if (!bNoted)
            ZV_LOG(4, kTag, "Can not note that the key {} lives in the keychain.", fileName);
        if (bNoted && QFile::exists(m_strPath) && QFile::remove(m_strPath))
            ZV_LOG(8, kTag, "Key file {} removed; its key is in the keychain.", m_strPath);
    }
    return status;
}

bool InstallationKey::Adopt(const QByteArray& key)
{
    if (!m_pStore || key.size() != m_nKeySize)
        return false;
    if (!m_pStore->Write(EntryName(), key)) {
        ZV_LOG(4, kTag, "The keychain ({}) refused the key of {}; it stays in its owner-only file.", m_pStore->Name(),
               QFileInfo(m_strPath).fileName());
        return false;
    }
    // Only once the keychain gives the same key back is the file let go.
    QByteArray check;
    if (m_pStore->Read(EntryName(), &check) != KeyStore::Status::Found || check != key) {
        ZV_LOG(4, kTag, "The keychain ({}) did not keep the key of {}; it stays in its owner-only file.",
               m_pStore->Name(), QFileInfo(m_strPath).fileName());
        return false;
    }
    // The note first: a file is let go only when a later run will know where its key went.
    if (!WriteNote()) {
        ZV_LOG(4, kTag, "Can not note that the key {} lives in the keychain; it stays in its owner-only file.",
               QFileInfo(m_strPath).fileName());
        return false;
    }
    if (QFile::exists(m_strPath) && !QFile::remove(m_strPath)) {
        ZV_LOG(4, kTag, "Key file {} could not be removed after the move to the keychain.", m_strPath);
        return true;
    }
    ZV_LOG(8, kTag, "Key {} moved to the keychain ({}).", QFileInfo(m_strPath).fileName(), m_pStore->Name());
    return true;
}

} // namespace keystore
