#pragma once

#include "keystore/KeyStore.h"

namespace keystore {

// The desktop's keychain (Secret Service on Linux) through QtKeychain. Each call runs on a short-lived
// thread of its own, so that the caller's event loop is not re-entered, and is given up after the timeout.
class KeychainKeyStore : public KeyStore
{
public:
    explicit KeychainKeyStore(const QString& service = QStringLiteral("corvane-client"), int timeoutMs = 4000);

    QString Name() const override;
    Status Read(const QString& name, QByteArray* secret) override;
    bool Write(const QString& name, const QByteArray& secret) override;

    // No session bus, or CORVANE_KEYCHAIN=off: nothing to ask. Decided without touching the bus, so that no
    // bus daemon is started on a machine without a desktop session.
    static bool SessionBusAvailable();

private:
    QString m_strService;
    int m_nTimeoutMs;
};

} // namespace keystore
