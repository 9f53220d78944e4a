#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace keystore {

// A place that keeps small secrets by name. Calls block; an implementation gives up on its own
// (a store that hangs answers Unavailable after its timeout).
class KeyStore
{
public:
    enum class Status { Found, Missing, Unavailable };

    virtual ~KeyStore() = default;

    // What the log calls this store ("Secret Service", "test store").
    virtual QString Name() const = 0;
    virtual Status Read(const QString& name, QByteArray* secret) = 0;
    // False when the store refused or could not be reached.
    virtual bool Write(const QString& name, const QByteArray& secret) = 0;

    // The store the installation keys use; none (owner-only files) until the client sets one.
    static std::shared_ptr<KeyStore> Default();
    static void SetDefault(std::shared_ptr<KeyStore> store);
    // Counts SetDefault calls, so that what is logged once per store is logged again for the next one.
    static int DefaultGeneration();
};

} // namespace keystore
