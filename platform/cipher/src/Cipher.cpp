/*
 * Forwards each Cipher call to the module function of the same purpose, loaded lazily through
 * ModuleLoader on the first Available call. Every public method checks sizes and availability
 * before calling in and allocates its output at the exact size the module writes. Outputs are
 * handed to the caller only on success, so a failure leaves them empty. Instance holds one
 * process-wide object bound to the module beside this library.
 */
#include "cipher/Cipher.h"

#include "cipher/CipherApi.h"
#include "loader/ModuleLoader.h"

namespace cipher {

namespace {

// Indexes into the symbol-name list given to ModuleLoader in the constructor; the two must stay in
// the same order, or a call would jump to the wrong function.
enum Symbol : size_t { kRandom, kSeal, kOpen, kPbkdf2, kEqual };

const unsigned char* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* Bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

template <typename Fn>
Fn Function(const loader::ModuleLoader& module, Symbol symbol)
{
    // Casts a looked-up symbol to its signature from CipherApi.h; a mismatched Fn would call the
    // function with the wrong arguments.
    return reinterpret_cast<Fn>(module.Symbol(symbol));
}

} // namespace

Cipher& Cipher::Instance()
{
    // A function-local static: built once, on the first call from any thread, and the module
    // itself is opened later, by Available.
    static Cipher beside(loader::ModuleLoader::BesideThisLibrary(QStringLiteral(ZVCIPHER_MODULE_FILE)));
    return beside;
}

Cipher::Cipher(const QString& modulePath)
    : m_pModule(std::make_unique<loader::ModuleLoader>(
        modulePath,
        std::vector<const char*>{"zvcipher_random", "zvcipher_gcm_seal", "zvcipher_gcm_open", "zvcipher_pbkdf2_sha256",
                                 "zvcipher_equal"},
        QStringLiteral("nothing can be sealed or opened in this run"), loader::ModuleLoader::Binding::OwnFirst))
{
}

Cipher::~Cipher() = default;

bool Cipher::Available()
{
    // Each call asks the loader, so the first use pays for opening the module.
    return m_pModule->Load();
}

QByteArray Cipher::RandomBytes(int size)
{
    if (size < 0 || !Available())
        return {};
    // RandomBytes(0) succeeds in the module but still returns an empty array, the same as a
    // failure.
    QByteArray bytes(size, '\0');
    if (Function<ZvCipherRandomFn>(*m_pModule, kRandom)(Bytes(bytes), size_t(size)) != 1)
        return {};
    return bytes;
}

bool Cipher::Seal(const QByteArray& key, const QByteArray& nonce, const QByteArray& aad, const QByteArray& clear,
                  QByteArray* cipher, QByteArray* tag)
{
    // Outputs are cleared first so that every early return leaves them empty.
    cipher->clear();
    tag->clear();
    if (key.size() != kKeySize || nonce.size() != kNonceSize || !Available())
        return false;
    // GCM ciphertext is as long as the clear text: 5 bytes in give 5 bytes out plus a 16-byte tag.
    QByteArray out(clear.size(), '\0');
    QByteArray outTag(kTagSize, '\0');
    if (Function<ZvCipherSealFn>(*m_pModule, kSeal)(Bytes(key), Bytes(nonce), Bytes(aad), size_t(aad.size()),
                                                     Bytes(clear), size_t(clear.size()), Bytes(out), Bytes(outTag))
        != 1)
        return false;
    *cipher = out;
    *tag = outTag;
    return true;
}

bool Cipher::Open(const QByteArray& key, const QByteArray& nonce, const QByteArray& aad, const QByteArray& cipher,
                  const QByteArray& tag, QByteArray* clear)
{
    clear->clear();
    // The tag size is checked here because the module reads exactly kTagSize bytes from it.
    if (key.size() != kKeySize || nonce.size() != kNonceSize || tag.size() != kTagSize || !Available())
        return false;
    QByteArray out(cipher.size(), '\0');
    if (Function<ZvCipherOpenFn>(*m_pModule, kOpen)(Bytes(key), Bytes(nonce), Bytes(aad), size_t(aad.size()),
                                                     Bytes(cipher), size_t(cipher.size()), Bytes(tag), Bytes(out))
        != 1)
        return false;
    *clear = out;
    return true;
}

QByteArray Cipher::Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int size)
{
    // A size of zero is refused here, although the module would accept it.
    if (size <= 0 || iterations < 1 || !Available())
        return {};
    QByteArray out(size, '\0');
    if (Function<ZvCipherPbkdf2Fn>(*m_pModule, kPbkdf2)(password.constData(), size_t(password.size()), Bytes(salt),
                                                         size_t(salt.size()), iterations, Bytes(out), size_t(size))
        != 1)
        return {};
    return out;
}

bool Cipher::Equal(const QByteArray& a, const QByteArray& b)
{
    if (!Available())
        return false;
    // Sizes are compared first, because the module compares only `size` bytes and cannot see a
    // length difference.
    return a.size() == b.size()
        && Function<ZvCipherEqualFn>(*m_pModule, kEqual)(a.constData(), b.constData(), size_t(a.size())) == 1;
}

} // namespace cipher
