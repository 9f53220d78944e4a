#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace vorn {
namespace local {

class SharedAccountState;

// SMS and second-factor codes and the short-lived credentials they buy. Both live in the shared state, the
// codes as hashes and the credentials as one-time tickets by hash; a code leaves the service through the sink
// only (the client prints it to stdout, a server puts it in its outbox), never through the log.
class LocalVerifyCodes
{
public:
    using Sink = std::function<void(const QString& maskedTarget, const QString& code)>;

    enum class Result { Ok, Wrong, Missing };

    static constexpr qint64 kCodeLifeMs = 5 * 60 * 1000;
    static constexpr qint64 kCredentialLifeMs = 10 * 60 * 1000;
    static constexpr int kMaxWrongTries = 5;

    void SetSink(Sink sink) { m_sink = std::move(sink); }
    void SetState(SharedAccountState* state) { m_pState = state; }
    // Codes are kept as their HMAC under this key when one is given (a server, whose database others may
    // read), else as their plain hash (the embedded service, in memory).
    void SetKey(const QByteArray& key) { m_key = key; }

    // A new code for the number and purpose replaces the previous one.
    void Issue(const QString& phoneKey, int purpose, const QString& maskedTarget, qint64 nowMs);
    // A matching code is used up; too many wrong tries or age make it Missing.
    Result Consume(const QString& phoneKey, int purpose, const QString& code, qint64 nowMs);

    QString IssueCredential(const QString& userId, qint64 nowMs);
    // The user the credential was issued for, once; empty when unknown or expired.
    QString TakeCredential(const QString& credential, qint64 nowMs);

private:
    QString HashOf(const QString& code) const;

    Sink m_sink;
    SharedAccountState* m_pState = nullptr;
    QByteArray m_key;
};

} // namespace local
} // namespace vorn
