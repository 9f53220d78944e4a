#pragma once

// What the cipher module (zvcipher) exports: plain C functions over byte buffers, so that the libraries that
// open it need neither OpenSSL's headers nor its library. Each answers 1 on success and 0 on failure; on
// failure an output buffer may hold anything and the caller drops it.

#include <stddef.h>

#if defined(ZVCIPHER_MODULE)
#define ZVCIPHER_EXPORT __attribute__((visibility("default")))
#else
#define ZVCIPHER_EXPORT
#endif

extern "C" {

// `size` bytes from the operating system's random source, fit for keys and nonces.
ZVCIPHER_EXPORT int zvcipher_random(unsigned char* out, size_t size);

// AES-256-GCM with a 32-byte key, a 12-byte nonce and a 16-byte tag. `aad` (may be empty) is bound to the
// data without being stored in it. `out` has room for `size` bytes.
ZVCIPHER_EXPORT int zvcipher_gcm_seal(const unsigned char* key, const unsigned char* nonce, const unsigned char* aad,
                                      size_t aadSize, const unsigned char* in, size_t size, unsigned char* out,
                                      unsigned char* tag);
// 0 when the tag does not match (a foreign key, damage, a different `aad`).
ZVCIPHER_EXPORT int zvcipher_gcm_open(const unsigned char* key, const unsigned char* nonce, const unsigned char* aad,
                                      size_t aadSize, const unsigned char* in, size_t size, const unsigned char* tag,
                                      unsigned char* out);

// PBKDF2 with HMAC-SHA-256.
ZVCIPHER_EXPORT int zvcipher_pbkdf2_sha256(const char* password, size_t passwordSize, const unsigned char* salt,
                                           size_t saltSize, int iterations, unsigned char* out, size_t outSize);

// 1 when the buffers are equal, in a time that does not depend on where they differ.
ZVCIPHER_EXPORT int zvcipher_equal(const void* a, const void* b, size_t size);

} // extern "C"

using ZvCipherRandomFn = int (*)(unsigned char*, size_t);
using ZvCipherSealFn = int (*)(const unsigned char*, const unsigned char*, const unsigned char*, size_t,
                               const unsigned char*, size_t, unsigned char*, unsigned char*);
using ZvCipherOpenFn = int (*)(const unsigned char*, const unsigned char*, const unsigned char*, size_t,
                               const unsigned char*, size_t, const unsigned char*, unsigned char*);
using ZvCipherPbkdf2Fn = int (*)(const char*, size_t, const unsigned char*, size_t, int, unsigned char*, size_t);
using ZvCipherEqualFn = int (*)(const void*, const void*, size_t);
