#include "LocalVerifyCodes.h"

#include "LocalSecretBox.h"

#include <QRandomGenerator>

namespace vorn {
namespace local {

QString LocalVerifyCodes::KeyOf(const QString& phoneKey, int purpose)
{
    return phoneKey + QLatin1Char('#') + QString::number(purpose);
}

void LocalVerifyCodes::Issue(const QString& phoneKey, int purpose, const QString& maskedTarget, qint64 nowMs)
{
    Code code;
    code.code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    code.expiresAt = nowMs + kCodeLifeMs;
    m_codes.insert(KeyOf(phoneKey, purpose), code);
    if (m_sink)
        m_sink(maskedTarget, code.code);
}

LocalVerifyCodes::Result LocalVerifyCodes::Consume(const QString& phoneKey, int purpose, const QString& code,
                                                   qint64 nowMs)
{
    const QString key = KeyOf(phoneKey, purpose);
    auto it = m_codes.find(key);
    if (it == m_codes.end())
        return Result::Missing;
    if (it->expiresAt <= nowMs) {
        m_codes.erase(it);
        return Result::Missing;
    }
    if (it->code == code.trimmed()) {
        m_codes.erase(it);
        return Result::Ok;
    }
    if (++it->wrongTries >= kMaxWrongTries)
        m_codes.erase(it);
    return Result::Wrong;
}

QString LocalVerifyCodes::IssueCredential(const QString& userId, qint64 nowMs)
{
    const QString credential = LocalSecretBox::NewToken(24);
    m_credentials.insert(credential, Credential{userId, nowMs + kCredentialLifeMs});
    return credential;
}

QString LocalVerifyCodes::TakeCredential(const QString& credential, qint64 nowMs)
{
    const Credential found = m_credentials.take(credential);
    if (found.expiresAt <= nowMs)
        return {};
    return found.userId;
}

void LocalVerifyCodes::Clear()
{
    m_codes.clear();
    m_credentials.clear();
}

} // namespace local
} // namespace vorn
