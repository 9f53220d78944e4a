#pragma once

// What the keychain module (zvkeychain) exports: one blocking keychain job, run on the calling thread with an
// event loop of its own. The module is built with the same Qt as its callers, so Qt's types cross over.

#include <QByteArray>
#include <QString>

#if defined(ZVKEYCHAIN_MODULE)
#define ZVKEYCHAIN_EXPORT __attribute__((visibility("default")))
#else
#define ZVKEYCHAIN_EXPORT
#endif

enum ZvKeychainOp { ZvKeychainRead = 0, ZvKeychainWrite = 1 };
enum ZvKeychainResult { ZvKeychainDone = 0, ZvKeychainNotFound = 1, ZvKeychainFailed = 2 };

extern "C" {

// Reads the entry `name` of `service` into `secret`, or writes `secret` to it. Answers a ZvKeychainResult; on
// ZvKeychainFailed `message` says why.
ZVKEYCHAIN_EXPORT int zvkeychain_run(int op, const QString* service, const QString* name, QByteArray* secret,
                                     QString* message);

} // extern "C"

using ZvKeychainRunFn = int (*)(int, const QString*, const QString*, QByteArray*, QString*);
