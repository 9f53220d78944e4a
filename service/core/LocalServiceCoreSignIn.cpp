/*
 * Carries a sign-in from its credential to a session. CheckPassword, LoginWithToken and
 * LoginWithSsoCredential settle who the user is; PassFirstFactor and StartSecondFactor ask for a
 * second factor where the user has one. ContinueWithUser picks an identity or leaves a pending
 * enterprise choice in m_choice. CompleteLogin replaces m_session, records the last login, saves a
 * history record through SaveHistory and claims a device slot in the shared state, which may sign
 * other clients out. Observer notices wait on the reply's after list, except the lock notice,
 * which RaiseLockNotice emits at once.
 */
#include "LocalServiceCore.h"
#include "LocalServiceCoreCommon.h"
#include "LocalSharedState.h"

#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/common_info.h"
#include "vorn/login_scan_controller.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace vorn {
namespace local {

using namespace grand_account;
using namespace core;
namespace scan = login_scan_controller;

// --- sign-in ---------------------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::CheckPassword(const User& user, const QString& password,
                                                        const LoginContext& context)
{
    const qint64 now = Now();
    // The lock is checked first, so while it lasts even a right password or device token is
    // refused.
    const qint64 locked = m_guard.LockRemaining(user.id, now);
    if (locked > 0) {
        RaiseLockNotice(locked);
        return Fail(kCodeTooFrequent, "too many wrong passwords, try again later");
    }
    // A remembered device token in the password field is as good as the password.
    if (!password.isEmpty() && m_pShared->TokenOwner(LocalSecretBox::Sha256Hex(password)) == user.id)
        return ContinueWithUser(user, context);

    // A password hash set through the shared state takes precedence over the one in the directory
    // record.
    QString hash = m_pShared->PasswordHashOf(user.id);
    if (hash.isEmpty())
        hash = user.passwordHash;
    // An account with neither hash cannot use a password, and this is not counted as a failure.
    if (hash.isEmpty())
        return Fail(kCodeNoPasswordSet, "no password set for this account, sign in with an SMS code");
    if (!LocalSecretBox::VerifyPassword(password, hash)) {
        // RecordFailure returns true when this failure starts a lock; the remaining time is then
        // read again for the notice.
        if (m_guard.RecordFailure(user.id, now)) {
            ZV_LOG(4, "LocalServiceCore", "Password sign-in of user {} locked after {} failures.", user.id,
                   LocalLoginGuard::kMaxFailures);
            RaiseLockNotice(m_guard.LockRemaining(user.id, now));
            return Fail(kCodeTooFrequent, "too many wrong passwords, try again later");
        }
        return Fail(kCodeWrongPassword, "wrong account or password");
    }
    return PassFirstFactor(user, context);
}

LocalServiceCore::Reply LocalServiceCore::PassFirstFactor(const User& user, const LoginContext& context)
{
    // A user with any second factor does not get a session here; the sign-in waits for that
    // factor.
    if (!user.secondFactors.isEmpty())
        return StartSecondFactor(user, context);
    return ContinueWithUser(user, context);
}

LocalServiceCore::Reply LocalServiceCore::StartSecondFactor(const User& user, const LoginContext& context)
{
    // Any pending enterprise choice is dropped, so OnGetLoginUserInfos and OnSetEnterprise cannot
    // act on it while the second factor is asked.
    m_choice = PendingChoice();
    m_secondFactor.active = true;
    m_secondFactor.userId = user.id;
    m_secondFactor.context = context;
    std::vector<AuthFactor> factors;
    for (const DemoAccountDirectory::SecondFactor& factor : user.secondFactors) {
        AuthFactor offered;
        // The directory's factor type is cast unchanged, so both must use the same numbering.
        offered.type = static_cast<FactorType>(factor.type);
        offered.destination = S(FactorDestination(user, factor.type));
        factors.push_back(offered);
    }
    ZV_LOG(8, "LocalServiceCore", "User {} passed the password; asking for a second factor (type {}).", user.id,
           static_cast<int>(factors.front().type));
    Reply reply = Ok();
    // factors is captured by value, so the notice carries its own list when the after list runs.
    reply.after.append([this, factors]() { emit m_pAccountObserver->SignalOnNeedTwoFactorAuth(factors); });
    return reply;
}

const DemoAccountDirectory::User* LocalServiceCore::TokenUser(const QString& userName, const QString& token,
                                                               const LoginContext& context) const
{
    // An empty token is never hashed or looked up; without an owner, no user is returned.
    const QString owner = token.isEmpty() ? QString() : m_pShared->TokenOwner(LocalSecretBox::Sha256Hex(token));
    if (owner.isEmpty())
        return nullptr;
    if (!context.thirdParty && context.accountType == ACCOUNT_TYPE_SSO) {
        // A sign-on record is named after the enterprise; the token tells whose it is.
        const Enterprise* enterprise = m_directory.FindEnterpriseByDomain(userName);
        const User* user = m_directory.FindById(owner);
        // Example: an SSO record named after an enterprise domain, with a token owned by user u1,
        // resolves to u1 only if u1 has an SSO account id in that enterprise's party.
        return (enterprise && user && !SsoAccountIdOf(*user, enterprise->partyId).isEmpty()) ? user : nullptr;
    }
    const User* user = UserOfRecord(userName, context);
    // For other records, the token owner must be the very user the name resolves to, so a valid
    // token of another user is refused.
    return (user && user->id == owner) ? user : nullptr;
}

LocalServiceCore::Reply LocalServiceCore::LoginWithToken(const QString& userName, const QString& token,
                                                         const LoginContext& context)
{
    const bool sso = !context.thirdParty && context.accountType == ACCOUNT_TYPE_SSO;
    const User* user = TokenUser(userName, token, context);
    if (!user) {
        // An unknown name is reported as such, except for single sign-on: there the name is an
        // enterprise domain and every failure is an invalid credential.
        if (!sso && !UserOfRecord(userName, context))
            return Fail(kCodeAccountNotFound, "account does not exist");
        return Fail(kCodeCredentialInvalid, "saved sign-in is no longer valid, enter the password");
    }
    LoginContext signIn = context;
    // A sign-on record without an account id gets the user's id in that enterprise, so
    // ContinueWithUser can pick that identity without asking.
    if (sso && signIn.recordedAccountId.isEmpty()) {
        if (const Enterprise* enterprise = m_directory.FindEnterpriseByDomain(userName))
            signIn.recordedAccountId = SsoAccountIdOf(*user, enterprise->partyId);
    }
    return ContinueWithUser(*user, signIn);
}

LocalServiceCore::Reply LocalServiceCore::LoginWithSsoCredential(const QString& credential,
                                                                 const std::string& algorithm, LoginContext context)
{
    // Only credentials marked with kSsoCredentialAlgorithm reach the ticket store.
    if (algorithm != kSsoCredentialAlgorithm || credential.isEmpty())
        return Fail(kCodeCredentialInvalid, "single sign-on needs the credential of a sign-on ticket");
    // The ticket's subject: the user and the enterprise, one per line.
    const QStringList found = m_pShared
                                  ->TakeOneTimeTicket(LocalSecretBox::Sha256Hex(credential),
                                                      QLatin1String(LocalSharedState::kTicketSsoCredential), Now())
                                  .split(QLatin1Char('\n'));
    // The ticket is taken by the credential's hash before the enterprise is compared. An unknown
    // or spent ticket gives an empty text, which splits into one part and is refused.
    if (found.size() != 2 || found.at(0).isEmpty())
        return Fail(kCodeCredentialInvalid, "sign-on credential is invalid, used or expired");
    const QString& partyId = found.at(1);
    const User* user = m_directory.FindById(found.at(0));
    const Enterprise* named = m_directory.FindEnterpriseByDomain(context.userName);
    // The enterprise named by the sign-in must be the one in the ticket, so a credential issued
    // for one enterprise fails with another's domain.
    if (!user || !named || named->partyId != partyId)
        return Fail(kCodeCredentialInvalid, "sign-on credential belongs to another enterprise");
    // context was taken by value, so filling recordedAccountId changes only this call's copy.
    context.recordedAccountId = SsoAccountIdOf(*user, partyId);
    ZV_LOG(8, "LocalServiceCore", "Single sign-on of user {} at {}.", user->id, partyId);
    return ContinueWithUser(*user, context);
}

const DemoAccountDirectory::User* LocalServiceCore::UserOfRecord(const QString& userName,
                                                                  const LoginContext& context) const
{
    // Enterprise sign-ins resolve the name inside the context's party; all others use the login
    // name across the directory.
    if (context.thirdParty)
        return m_directory.FindEnterpriseAccount(context.partyId, userName);
    return m_directory.FindByLoginName(userName);
}

LocalServiceCore::Reply LocalServiceCore::ContinueWithUser(const User& user, const LoginContext& context)
{
    QList<Identity> usable;
    // Only identities with status 1 can be signed into; a user with none is refused as disabled.
    for (const Identity& identity : user.identities) {
        if (identity.status == 1)
            usable.append(identity);
    }
    if (usable.isEmpty())
        return Fail(kCodeAccountDisabled, "account is disabled");

    // Enterprise sign-ins never leave a choice: they use the identity of the signing party, or
    // else the first usable one.
    if (context.thirdParty) {
        for (const Identity& identity : qAsConst(usable)) {
            if (identity.partyId == context.partyId)
                return CompleteLogin(user, identity, context);
        }
        return CompleteLogin(user, usable.first(), context);
    }
    // A recorded account id that is no longer usable falls through to the single-identity and
    // choice steps.
    if (!context.recordedAccountId.isEmpty()) {
        for (const Identity& identity : qAsConst(usable)) {
            if (identity.accountId == context.recordedAccountId)
                return CompleteLogin(user, identity, context);
        }
    }
    if (usable.size() == 1)
        return CompleteLogin(user, usable.first(), context);

    // The pending choice lists only usable identity ids; OnSetEnterprise accepts only these, and
    // OnGetLoginUserInfos shows them.
    m_choice.active = true;
    m_choice.userId = user.id;
    m_choice.context = context;
    m_choice.accountIds.clear();
    for (const Identity& identity : qAsConst(usable))
        m_choice.accountIds.append(identity.accountId);
    const LoginUserInfos infos = MakeInfos(user, usable, context);
    ZV_LOG(8, "LocalServiceCore", "User {} belongs to {} enterprises: asking for a choice.", user.id, usable.size());
    Reply reply = Ok();
    reply.after.append([this, infos]() { emit m_pAccountObserver->SignalOnSelectingEnterprise(infos); });
    return reply;
}

LocalServiceCore::Reply LocalServiceCore::CompleteLogin(const User& user, const Identity& identity,
                                                        const LoginContext& context)
{
    // Clearing both pending states means a later OnSetEnterprise for this attempt is refused.
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    m_guard.RecordSuccess(user.id);
    // Another account signed in on this device before leaves its place.
    if (m_session.signedIn && m_session.userId != user.id)
        m_pShared->ReleaseDevice(m_session.userId, m_strClientId);
    // The session is rebuilt from scratch with a new token. A repeat sign-in by the same user
    // keeps its device claim, since ReleaseDevice runs only for a different user.
    m_session = Session();
    m_session.signedIn = true;
    m_session.userId = user.id;
    m_session.accountId = identity.accountId;
    m_session.sessionToken = LocalSecretBox::NewToken();
    m_session.context = context;

    m_store.SetIntSetting(QLatin1String(kLastLoginType),
                          context.thirdParty ? LAST_LOGIN_THIRD_PARTY : LAST_LOGIN_COMMON);
    // The last identity is kept per user, under the prefix followed by the user id.
    m_store.SetSetting(QLatin1String(kLastIdentityPrefix) + user.id, identity.accountId);
    // SaveHistory runs after m_session is set, so the device token it issues is also noted as the
    // session's deviceTokenHash.
    SaveHistory(user, identity, context);
    // ClaimDevice comes last and may sign other clients of this user out.
    ClaimDevice(user);

    ZV_LOG(8, "LocalServiceCore", "User {} signed in as {} ({}).", user.id, identity.accountId,
           context.thirdParty ? "enterprise account" : "common account");
    Reply reply = Ok();
    reply.after.append([this]() { emit m_pAccountObserver->SignalOnLoggedIn(); });
    return reply;
}

void LocalServiceCore::SaveHistory(const User& user, const Identity& identity, const LoginContext& context)
{
    // Sealed only with the key of the saved accounts, never with one that is made up meanwhile.
    if (m_bKeyPending) {
        // The retry captures copies of user, identity and context, so it does not depend on the
        // caller's objects when the key arrives.
        m_waitingForKey.append({false, [this, user, identity, context]() { SaveHistory(user, identity, context); }});
        return;
    }
    // Without a ready box nothing is saved and no token is issued.
    if (!m_box.IsReady()) {
        ZV_LOG(8, "LocalServiceCore", "The sign-in of {} is not saved: the saved accounts are unavailable in this run.",
               user.id);
        return;
    }
    // Remembering defaults to true. When it is off, the record is saved without a token.
    const bool remember = m_store.BoolSetting(QLatin1String(kPasswordRecord), true);
    std::string token;
    if (remember) {
        const QString issued = LocalSecretBox::NewToken();
        // The shared state gets only the token's hash; the raw token goes into the record's
        // password field.
        if (!issued.isEmpty()) {
            const QString hash = LocalSecretBox::Sha256Hex(issued);
            m_pShared->AddTokenHash(hash, user.id, Now());
            if (m_session.signedIn && m_session.userId == user.id)
                m_session.deviceTokenHash = hash;
            token = S(issued);
        }
    }
    const bool singleIdentity = user.identities.size() == 1;
    // Example: a user with two identities who picked one without asking to remember it gets the
    // context's recorded id, which may be empty, not the picked identity.
    const QString recordedId = (singleIdentity || context.rememberChoice || context.thirdParty)
        ? identity.accountId
        : context.recordedAccountId;

    if (context.thirdParty) {
        // Without a directory enterprise, the domain comes from the context and the number and
        // auth URL stay empty.
        const Enterprise* enterprise = m_directory.FindEnterprise(context.partyId);
        ThirdPartyAccountHistoryParam record;
        record.dispatcherHost = S(m_store.Setting(QLatin1String(kDispatcherHost)));
        record.proxyHost = S(m_store.Setting(QLatin1String(kProxyHost)));
        record.proxyPort = static_cast<int32_t>(m_store.IntSetting(QLatin1String(kProxyPort), 0));
        record.domain = S(enterprise ? enterprise->domain : context.thirdPartyDomain);
        record.enterpriseNumber = S(enterprise ? enterprise->enterpriseNumber : QString());
        record.username = S(context.userName);
        record.password = token;
        record.tokenAlgorithm = token.empty() ? std::string() : std::string(kDeviceTokenAlgorithm);
        record.partyId = S(context.partyId);
        record.authUrl = S(enterprise ? enterprise->authUrl : QString());
        record.lastLoginTime = Now();
        // Any token string the vault returns is retired, unless it is the one just issued.
        RetireToken(m_vault.SaveThirdParty(record), token);
        return;
    }

    AccountHistoryParam record;
    record.dispatcherHost = S(m_store.Setting(QLatin1String(kDispatcherHost)));
    record.proxyHost = S(m_store.Setting(QLatin1String(kProxyHost)));
    record.proxyPort = static_cast<int32_t>(m_store.IntSetting(QLatin1String(kProxyPort), 0));
    record.username = S(context.userName);
    record.password = token;
    record.tokenAlgorithm = token.empty() ? std::string() : std::string(kDeviceTokenAlgorithm);
    record.accountId = S(recordedId);
    record.thirdPartyDomain = S(context.thirdPartyDomain);
    record.accountType = context.accountType;
    record.recordVersion = 1;
    record.remember = remember;
    record.lastLoginTime = Now();
    RetireToken(m_vault.SaveCommon(record), token);
}

void LocalServiceCore::RetireToken(const std::string& token, const std::string& keep)
{
    // An empty string or the kept token is left alone; any other token is removed by its hash.
    if (!token.empty() && token != keep)
        m_pShared->RemoveTokenHash(LocalSecretBox::Sha256Hex(Q(token)));
}

void LocalServiceCore::ClaimDevice(const User& user)
{
    // The shared state decides, given user.maxDevices, which clients lose their place; this
    // instance only publishes one kick message per returned client id.
    const QStringList signedOut = m_pShared->ClaimDevice(user.id, m_strClientId, user.maxDevices, Now());
    for (const QString& clientId : signedOut) {
        // Every instance acts on the clients it serves; the device's session ends there.
        ZV_LOG(8, "LocalServiceCore", "User {} signed in on another device: client {} is signed out.", user.id,
               clientId);
        m_pShared->Publish(QStringLiteral("kick %1 %2").arg(clientId).arg(kCodeSignedInElsewhere));
    }
}

void LocalServiceCore::EndSession()
{
    if (m_session.signedIn) {
        ZV_LOG(8, "LocalServiceCore", "User {} signed out.", m_session.userId);
        // Only a signed-in session frees a device slot; the resets below run in every case.
        m_pShared->ReleaseDevice(m_session.userId, m_strClientId);
    }
    m_session = Session();
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    m_lastRunType = LAST_LOGIN_NONE;
    // The stored last login type is cleared as well as the member.
    m_store.SetIntSetting(QLatin1String(kLastLoginType), LAST_LOGIN_NONE);
}

void LocalServiceCore::RaiseLockNotice(qint64 remainingMs)
{
    OperationFrequentInfo info;
    // Rounded up to whole minutes, at least one: 90000 ms gives (90000 + 59999) / 60000 = 2, and 1
    // ms or 0 ms gives 1.
    info.lockTime = qMax<qint64>(1, (remainingMs + 59999) / 60000);
    info.timeUnit = TIME_UNIT_MINUTE;
    info.remainingAttempts = 0;
    // Raised before the failed answer, so the client's failure tip can show the lock time.
    emit m_pAccountObserver->SignalOnLoginFailedByOperationFrequent(info);
}

const DemoAccountDirectory::User* LocalServiceCore::RegisterByPhone(const QString& phoneKey)
{
    // phoneKey is split at its first colon: "86:13800001234" gives calling code "86" and number
    // "13800001234".
    const QString callingCode = phoneKey.section(QLatin1Char(':'), 0, 0);
    const QString number = phoneKey.section(QLatin1Char(':'), 1);
    User user;
    // With that key, the user id is "reg-86-13800001234", the account id is
    // "acc-reg-86-13800001234" and the account is "95" plus the number's last six digits,
    // "95001234".
    user.id = QStringLiteral("reg-") + callingCode + QLatin1Char('-') + number;
    user.callingCode = callingCode;
    user.mobile = number;
    Identity identity;
    identity.accountId = QStringLiteral("acc-") + user.id;
    identity.account = QStringLiteral("95") + number.right(6);
    identity.isFirstLogin = true;
    identity.isNameSet = false;
    user.identities.append(identity);
    const QJsonDocument json(DemoAccountDirectory::ToJson(user));
    // The account goes to the shared state as compact JSON and to this instance's directory. The
    // pointer returned comes from the directory, not from the local user, which ends with this
    // call.
    m_pShared->AddRegisteredAccount(user.id, json.toJson(QJsonDocument::Compact));
    m_directory.AddUser(user);
    ZV_LOG(8, "LocalServiceCore", "New account {} registered by SMS sign-in.", user.id);
    return m_directory.FindById(user.id);
}

bool LocalServiceCore::SanitizeToken(std::string* password, std::string* tokenAlgorithm, const QString& userName,
                                     const LoginContext& context) const
{
    // An empty password needs no check and counts as valid.
    if (password->empty())
        return true;
    // Valid only when it carries the device token algorithm and TokenUser resolves it for this
    // name and context.
    const bool valid = *tokenAlgorithm == kDeviceTokenAlgorithm && TokenUser(userName, Q(*password), context);
    if (!valid) {
        // Only what this service issued is kept; anything else would be a secret in the store.
        password->clear();
        tokenAlgorithm->clear();
    }
    return valid;
}

} // namespace local
} // namespace vorn
