#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace loader {
class ModuleLoader;
}

namespace cipher {

// Sealing (AES-256-GCM), random bytes and password hashing for the libraries that keep secrets. The work is
// done by the cipher module beside them, opened on first use from any thread, so that OpenSSL is not loaded
// with the program. Without the module every call fails (logged once): nothing is sealed, nothing opened,
// and no key can be made.
class Cipher
{
public:
    static constexpr int kKeySize = 32;
    static constexpr int kNonceSize = 12;
    static constexpr int kTagSize = 16;

    // The module beside the library this code is linked into.
    static Cipher& Instance();
    // The module at `modulePath` (tests).
    explicit Cipher(const QString& modulePath);
    ~Cipher();
    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;

    // Opens the module on the first call. False when it is missing or incomplete.
    bool Available();

    // Empty when no random bytes could be had.
    QByteArray RandomBytes(int size);
    // `cipher` as long as `clear`, and the tag; `aad` is bound to them. False with both cleared on failure.
    bool Seal(const QByteArray& key, const QByteArray& nonce, const QByteArray& aad, const QByteArray& clear,
              QByteArray* cipher, QByteArray* tag);
    // False with `clear` emptied when the tag does not match or the module is missing.
    bool Open(const QByteArray& key, const QByteArray& nonce, const QByteArray& aad, const QByteArray& cipher,
              const QByteArray& tag, QByteArray* clear);
    // PBKDF2-HMAC-SHA-256 of `size` bytes; empty on failure.
    QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int size);
    // Equal sizes and bytes, compared in constant time; false without the module.
    bool Equal(const QByteArray& a, const QByteArray& b);

    const loader::ModuleLoader& Module() const { return *m_pModule; }

private:
    std::unique_ptr<loader::ModuleLoader> m_pModule;
};

} // namespace cipher
