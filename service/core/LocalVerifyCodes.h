#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace vorn {
namespace local {

// SMS codes and the short-lived credentials they buy, kept in memory only. Codes leave the
// service through the sink (the client prints them to stdout), never through the log.
class LocalVerifyCodes
{
public:
    using Sink = std::function<void(const QString& maskedTarget, const QString& code)>;

    enum class Result { Ok, Wrong, Missing };

    static constexpr qint64 kCodeLifeMs = 5 * 60 * 1000;
    static constexpr qint64 kCredentialLifeMs = 10 * 60 * 1000;
    static constexpr int kMaxWrongTries = 5;

    void SetSink(Sink sink) { m_sink = std::move(sink); }

    // A new code for the number and purpose replaces the previous one.
    void Issue(const QString& phoneKey, int purpose, const QString& maskedTarget, qint64 nowMs);
    // A matching code is used up; too many wrong tries or age make it Missing.
    Result Consume(const QString& phoneKey, int purpose, const QString& code, qint64 nowMs);

    QString IssueCredential(const QString& userId, qint64 nowMs);
    // The user the credential was issued for, once; empty when unknown or expired.
    QString TakeCredential(const QString& credential, qint64 nowMs);

    void Clear();

private:
    struct Code
    {
        QString code;
        qint64 expiresAt = 0;
        int wrongTries = 0;
    };

    struct Credential
    {
        QString userId;
        qint64 expiresAt = 0;
    };

    static QString KeyOf(const QString& phoneKey, int purpose);

    Sink m_sink;
    QHash<QString, Code> m_codes;
    QHash<QString, Credential> m_credentials;
};

} // namespace local
} // namespace vorn
