#pragma once

#include "keystore/KeyStore.h"

#include <memory>

namespace loader {
class ModuleLoader;
}

namespace keystore {

// The desktop's keychain (Secret Service on Linux) through QtKeychain. Each call runs on a short-lived
// thread of its own, so that the caller's event loop is not re-entered, and is given up after the timeout.
// QtKeychain lives in the keychain module beside this library, opened by the first call that reaches the bus
// (on that call's thread, within its timeout); without the module no keychain is reachable.
class KeychainKeyStore : public KeyStore
{
public:
    // `modulePath` empty means the keychain module beside this library.
    explicit KeychainKeyStore(const QString& service = QStringLiteral("corvane-client"), int timeoutMs = 4000,
                              const QString& modulePath = QString());
    ~KeychainKeyStore() override;

    QString Name() const override;
    Status Read(const QString& name, QByteArray* secret) override;
    bool Write(const QString& name, const QByteArray& secret) override;

    // No session bus, or CORVANE_KEYCHAIN=off: nothing to ask. Decided without touching the bus, so that no
    // bus daemon is started on a machine without a desktop session.
    static bool SessionBusAvailable();
    // Keychain calls still running on their threads (a keychain that hangs keeps them): a process that leaves
    // with one running ends without running its static destructors, which the call may still use.
    static int CallsRunning();

private:
    std::shared_ptr<loader::ModuleLoader> Module() const;

    QString m_strService;
    int m_nTimeoutMs;
    std::shared_ptr<loader::ModuleLoader> m_pModule;   // null: the one beside this library
};

} // namespace keystore
