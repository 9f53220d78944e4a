#pragma once

#include <QByteArray>
#include <QString>

namespace vorn {
namespace local {

// Cryptography of the local account service: the per-installation key that seals saved history
// rows (AES-256-GCM), device tokens and their hashes, and salted password hashes.
class LocalSecretBox
{
public:
    // The key lives in the desktop's keychain when one is reachable (moved there from its file on first
    // use), else in "<dataFolder>/.keys/sdk.key", readable by the owner only.
    explicit LocalSecretBox(const QString& dataFolder);

    // Reads the key, or creates it when missing; a damaged key file is set aside and replaced, so
    // rows sealed with the old key no longer open. False when no key could be made at all, or when the
    // key is away (IsAway). With `deferSaving` a new key stays in memory until SaveNewKey (the service
    // saves it with a new store). `sampleRow` (sealed under `sampleContext`) is a row of the store: a
    // keychain key is taken only if it opens it, and with no key file and no keychain to ask, the rows' key
    // is taken to be away rather than lost. May block on the keychain.
    bool Load(bool deferSaving = false, const QByteArray& sampleRow = {}, const QByteArray& sampleContext = {});
    bool IsReady() const { return m_key.size() == kKeySize; }
    // The key exists but can not be had in this run: it lives in a keychain that can not be reached (or
    // no longer gives it), or the cipher module is missing. Nothing is sealed or opened, and no key is made
    // in its place.
    bool IsAway() const { return m_bAway; }
    bool HasUnsavedKey() const { return m_bUnsaved; }
    // Writes the key Load made to its file. When it can not be kept the key is dropped (nothing is
    // sealed from then on) and the answer is false.
    bool SaveNewKey();
    // The key is in its file only and a reachable keychain has room for it.
    bool KeychainWantsKey() const { return m_bKeychainWantsKey && IsReady() && !m_bUnsaved; }
    // Moves the key from its file to the keychain; blocks on the keychain.
    bool MoveToKeychain() const;
    QString KeyPath() const { return m_strKeyPath; }

    // Sealed form: version byte, nonce, ciphertext, tag. `context` is bound to the data, so a row
    // cannot be moved to another purpose. Empty on failure, never the clear data.
    QByteArray Seal(const QByteArray& clear, const QByteArray& context) const;
    // Empty and false on a foreign key, damage or a different context.
    bool Open(const QByteArray& sealed, const QByteArray& context, QByteArray* clear) const;
    static bool OpenWith(const QByteArray& key, const QByteArray& sealed, const QByteArray& context,
                         QByteArray* clear);

    // A fresh random token, base64url without padding.
    static QString NewToken(int bytes = 32);
    // Hex SHA-256 of the UTF-8 text.
    static QString Sha256Hex(const QString& text);

    // "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
    static QString HashPassword(const QString& password, int iterations = kDefaultIterations);
    // Constant-time check against HashPassword's form; false for any malformed hash.
    static bool VerifyPassword(const QString& password, const QString& encoded);

    static constexpr int kKeySize = 32;
    static constexpr int kDefaultIterations = 60000;

private:
    bool LoadFromFile(bool deferSaving);
    bool WriteKeyFile();

    QString m_strKeyPath;
    QByteArray m_key;
    bool m_bUnsaved = false;
    bool m_bKeychainWantsKey = false;   // a keychain is reachable and holds no key for this folder
    bool m_bAway = false;
};

} // namespace local
} // namespace vorn
