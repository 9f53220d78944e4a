/*
 * Issues and checks six-digit verification codes, and the one-time credentials that a passed check
 * buys, on top of the shared state. A code is stored only as a hash under its phone key and
 * purpose: HMAC-SHA256 with m_key, or plain SHA-256 when there is no key. The plain code goes only
 * to the sink. Credentials are stored as SHA-256 hashes under the in-memory code-credential kind.
 */
#include "LocalVerifyCodes.h"

#include "LocalSecretBox.h"
#include "LocalSharedState.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace vorn {
namespace local {

void LocalVerifyCodes::Issue(const QString& phoneKey, int purpose, const QString& maskedTarget, qint64 nowMs)
{
    // bounded(1000000) gives 0 to 999999, which is zero-padded to six digits; for example, 4217
    // becomes "004217".
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    m_pState->PutCode(phoneKey, purpose, HashOf(code), nowMs + kCodeLifeMs);
    if (m_sink)
        m_sink(maskedTarget, code);
}

LocalVerifyCodes::Result LocalVerifyCodes::Consume(const QString& phoneKey, int purpose, const QString& code,
                                                   qint64 nowMs)
{
    // The code is trimmed before hashing, so surrounding spaces do not make it wrong.
    switch (m_pState->ConsumeCode(phoneKey, purpose, HashOf(code.trimmed()), nowMs,
                                  kMaxWrongTries)) {
    case SharedAccountState::CodeResult::Ok:
        return Result::Ok;
    case SharedAccountState::CodeResult::Wrong:
        return Result::Wrong;
    case SharedAccountState::CodeResult::Missing:
        break;
    }
    return Result::Missing;
}

QString LocalVerifyCodes::HashOf(const QString& code) const
{
    if (m_key.isEmpty())
        return LocalSecretBox::Sha256Hex(code);
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(code.toUtf8(), m_key, QCryptographicHash::Sha256).toHex());
}

QString LocalVerifyCodes::IssueCredential(const QString& userId, qint64 nowMs)
{
    const QString credential = LocalSecretBox::NewToken(24);
    // When no token could be made, nothing is stored and the empty string is returned.
    if (!credential.isEmpty())
        m_pState->AddOneTimeTicket(LocalSecretBox::Sha256Hex(credential),
                                   QLatin1String(LocalSharedState::kTicketCodeCredential), userId,
                                   nowMs + kCredentialLifeMs);
    return credential;
}

QString LocalVerifyCodes::TakeCredential(const QString& credential, qint64 nowMs)
{
    // Spends the credential and returns its user id, or an empty string when it is unknown,
    // already used or expired.
    return m_pState->TakeOneTimeTicket(LocalSecretBox::Sha256Hex(credential),
                                       QLatin1String(LocalSharedState::kTicketCodeCredential), nowMs);
}

} // namespace local
} // namespace vorn
