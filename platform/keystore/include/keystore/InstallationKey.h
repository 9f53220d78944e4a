#pragma once

#include "keystore/KeyStore.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace keystore {

// Moves a per-installation key between its owner-only file and the keychain. The file code stays with
// its owner; this class only decides where the key lives. The keychain entry is named after the key
// file's absolute path, so every data folder keeps its own keys. Once a key has moved, a note beside the
// file ("<file>.in-keychain", no secret in it) remembers that it lives in the keychain, so that a run
// without the keychain knows the key exists and makes no other one over it.
class InstallationKey
{
public:
    // `store` null means KeyStore::Default().
    InstallationKey(const QString& keyFilePath, int keySize, std::shared_ptr<KeyStore> store = nullptr);

    // The key from the keychain, when it holds one of the right size; a file left beside it (a move
    // cut short) is removed. Found, Missing (a keychain is reachable but holds no key: the caller reads
    // or makes the file and calls Adopt), or Unavailable: with LivesInKeychain() the key is away for this
    // run (keychain unreachable, entry gone or damaged) and the caller neither reads nor makes a file;
    // without it the caller stays with the file (logged once per process).
    KeyStore::Status FromKeychain(QByteArray* key);
    // Stores the key the caller read from or wrote to the file in the keychain, notes that it lives there,
    // then removes the file. False (the file stays, with a log line) when the keychain refused or the
    // note could not be written.
    bool Adopt(const QByteArray& key);
    // The key moved to the keychain in an earlier run.
    bool LivesInKeychain() const;

    QString EntryName() const;
    QString NotePath() const;

private:
    bool WriteNote() const;

    QString m_strPath;
    int m_nKeySize;
    std::shared_ptr<KeyStore> m_pStore;
};

} // namespace keystore
