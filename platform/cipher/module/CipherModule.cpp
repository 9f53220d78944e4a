// The cipher module: the only code of ours that links OpenSSL's libcrypto. Opened on first use by
// cipher::Cipher; see cipher/CipherApi.h.

#include "cipher/CipherApi.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes lengths as int, so larger sizes are refused rather than truncated by the casts
// below.
bool FitsInt(size_t size)
{
    return size <= size_t(INT_MAX);
}

// Key, nonce and direction set on a fresh context, with `aad` fed in.
bool Start(EVP_CIPHER_CTX* ctx, int encrypt, const unsigned char* key, const unsigned char* nonce,
           const unsigned char* aad, size_t aadSize)
{
    // The cipher is chosen first and the nonce length set before key and nonce are given, because
    // the nonce length must be known when the nonce is installed. The AAD goes in through an
    // update with no output buffer, so it is authenticated but never written.
    int len = 0;
    return EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_CipherInit_ex(ctx, nullptr, nullptr, key, nonce, encrypt) == 1
        && (aadSize == 0 || EVP_CipherUpdate(ctx, nullptr, &len, aad, int(aadSize)) == 1);
}

} // namespace

extern "C" {

int zvcipher_random(unsigned char* out, size_t size)
{
    // A zero size succeeds without touching `out`, so a null buffer is then accepted.
    return FitsInt(size) && (size == 0 || RAND_bytes(out, int(size)) == 1) ? 1 : 0;
}

int zvcipher_gcm_seal(const unsigned char* key, const unsigned char* nonce, const unsigned char* aad, size_t aadSize,
                      const unsigned char* in, size_t size, unsigned char* out, unsigned char* tag)
{
    // Null pointers are refused only where their buffer has a non-zero size, so empty input and
    // empty AAD may come with null pointers.
    if (!key || !nonce || !tag || (aadSize && !aad) || (size && (!in || !out)) || !FitsInt(size) || !FitsInt(aadSize))
        return 0;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // When there is no data, Final still needs a writable pointer; this one-byte buffer stands in
    // for `out`.
    unsigned char none[1];
    unsigned char* sink = size ? out : none;
    int len = 0;
    int written = 0;
    bool ok = ctx && Start(ctx.get(), 1, key, nonce, aad, aadSize);
    if (ok && size) {
        ok = EVP_EncryptUpdate(ctx.get(), sink, &len, in, int(size)) == 1;
        written = len;
    }
    // GCM writes nothing at Final, but the pointer is advanced past what Update wrote so nothing
    // could be overwritten. The tag can only be read after Final.
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), sink + written, &len) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
    return ok ? 1 : 0;
}

int zvcipher_gcm_open(const unsigned char* key, const unsigned char* nonce, const unsigned char* aad, size_t aadSize,
                      const unsigned char* in, size_t size, const unsigned char* tag, unsigned char* out)
{
    if (!key || !nonce || !tag || (aadSize && !aad) || (size && (!in || !out)) || !FitsInt(size) || !FitsInt(aadSize))
        return 0;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    unsigned char none[1];
    unsigned char* sink = size ? out : none;
    // The tag control takes a non-const pointer, so the caller's const tag is copied into a local
    // buffer first.
    unsigned char expected[kTagSize];
    for (int i = 0; i < kTagSize; ++i)
        expected[i] = tag[i];
    int len = 0;
    int written = 0;
    bool ok = ctx && Start(ctx.get(), 0, key, nonce, aad, aadSize);
    if (ok && size) {
        ok = EVP_DecryptUpdate(ctx.get(), sink, &len, in, int(size)) == 1;
        written = len;
    }
    // The expected tag must be set before DecryptFinal, which is where it is checked; a mismatch
    // makes Final fail, and `out` may then hold unverified bytes that the caller drops.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, expected) == 1
        && EVP_DecryptFinal_ex(ctx.get(), sink + written, &len) == 1;
    return ok ? 1 : 0;
}

int zvcipher_pbkdf2_sha256(const char* password, size_t passwordSize, const unsigned char* salt, size_t saltSize,
                           int iterations, unsigned char* out, size_t outSize)
{
    if (iterations < 1 || !out || !FitsInt(passwordSize) || !FitsInt(saltSize) || !FitsInt(outSize))
        return 0;
    // Null password or salt pointers are replaced by a one-byte buffer so that OpenSSL never
    // receives null.
    static const unsigned char none[1] = {0};
    const char* text = password ? password : reinterpret_cast<const char*>(none);
    return PKCS5_PBKDF2_HMAC(text, int(passwordSize), salt ? salt : none, int(saltSize), iterations, EVP_sha256(),
                             int(outSize), out) == 1
        ? 1
        : 0;
}

int zvcipher_equal(const void* a, const void* b, size_t size)
{
    // Zero-length buffers are equal without being read, so null pointers are accepted then.
    return size == 0 || CRYPTO_memcmp(a, b, size) == 0 ? 1 : 0;
}

} // extern "C"
