#pragma once

#include "keystore/KeyStore.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace keystore {

// Moves a per-installation key between its owner-only file and the keychain. The file code stays with
// its owner; this class only decides where the key lives. The keychain entry is named after the key
// file's absolute path, so every data folder keeps its own keys. Once a key has moved, a note beside the
// file ("<file>.in-keychain") remembers that it lives in the keychain, so that a run without the keychain
// knows the key exists and makes no other one over it. The note holds a check value of the key (a keyed
// hash of a fixed text, which tells nothing about the key), so that a keychain entry left by an earlier
// folder at the same path, or a keychain answering garbage, is never taken for this folder's key.
class InstallationKey
{
public:
    // True when the key opens what it is meant to open (the first sealed row); used when the note holds
    // no check value.
    using Fits = std::function<bool(const QByteArray& key)>;

    // `store` null means KeyStore::Default().
    InstallationKey(const QString& keyFilePath, int keySize, std::shared_ptr<KeyStore> store = nullptr);

    // The key from the keychain, when it holds one of the right size that fits (the note's check value,
    // or `fits`, or the file beside it); a file left beside it is removed only when it holds the very same
    // key. A file with another key wins over the entry and stays (Found, with the file's key). Missing (a
    // keychain is reachable but holds no key: the caller reads or makes the file and calls Adopt), or
    // Unavailable: with LivesInKeychain() the key is away for this run (keychain unreachable, entry gone,
    // damaged or not the key) and the caller neither reads nor makes a file; without it the caller stays
    // with the file (logged once per process), or, with no file, holds what is sealed aside.
    KeyStore::Status FromKeychain(QByteArray* key, const Fits& fits = nullptr);
    // Stores the key the caller read from or wrote to the file in the keychain, notes that it lives there,
    // then removes the file. False (the file stays, with a log line) when the keychain refused, did not give
    // the same key back (in time) or the note could not be written; the move is tried again next start.
    bool Adopt(const QByteArray& key);
    // The key moved to the keychain in an earlier run.
    bool LivesInKeychain() const;

    QString EntryName() const;
    QString NotePath() const;

    // The note's check value for `key` (hex); what the note holds for it.
    static QByteArray CheckValue(const QByteArray& key);
    // The check value a note text holds; empty for a note written before check values (or a damaged one).
    static QByteArray CheckInNote(const QByteArray& note);

private:
    bool WriteNote(const QByteArray& key) const;
    QByteArray NoteCheck() const;
    QByteArray FileKey() const;

    QString m_strPath;
    int m_nKeySize;
    std::shared_ptr<KeyStore> m_pStore;
};

} // namespace keystore
