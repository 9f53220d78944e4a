/*
 * Turns the client's sign-in requests into calls on the sign-in steps of LocalServiceCore. Each
 * handler builds a LoginContext from its arguments, finds the enterprise or user, and hands on to
 * CheckPassword, LoginWithToken, LoginWithSsoCredential, ContinueWithUser or CompleteLogin.
 * OnSetEnterprise and OnLoginByLoginUserInfos finish what an earlier step left in m_choice or
 * m_scanGrant, and accept only identities listed there. OnCancelLogin and OnLogout clear pending
 * states, and end the session through EndSession.
 */
#include "LocalServiceCore.h"
#include "LocalServiceCoreCommon.h"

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

// --- handlers: sign-in -----------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnLogin(const QString& op, const QVariantList& args)
{
    const LoginParams params = ArgAt<LoginParams>(args, 0, op);
    LoginContext context;
    context.userName = Q(params.username).trimmed();
    context.accountType = params.accountType;
    if (params.accountType == ACCOUNT_TYPE_SSO)
        context.thirdPartyDomain = Q(params.thirdPartyDomain);
    // The check runs after trimming, so a name of spaces alone is refused.
    if (context.userName.isEmpty())
        return Fail(kCodeInvalidArgument, "user name is empty");
    ZV_LOG(8, "LocalServiceCore", "Sign-in of {} with account type {}.", context.userName, params.accountType);

    // A device token is tried before the account-type switch, so a saved token signs in whatever
    // the type, SMS and single sign-on included.
    if (params.tokenAlgorithm == kDeviceTokenAlgorithm)
        return LoginWithToken(context.userName, Q(params.password), context);

    switch (params.accountType) {
    case ACCOUNT_TYPE_SMS_CODE: {
        const QString phoneKey = DemoAccountDirectory::PhoneKey(context.userName);
        if (phoneKey.isEmpty())
            return Fail(kCodeInvalidArgument, "not a mobile number");
        // ConsumeCode gives a failure reply to pass on, or nothing when the code is accepted.
        if (auto failed = ConsumeCode(phoneKey, SMS_BUSINESS_LOGIN, Q(params.password)))
            return *failed;
        const User* user = FindUserByLoginName(context.userName);
        // An unknown mobile number whose code passes becomes a new account.
        if (!user)
            user = RegisterByPhone(phoneKey);
        if (!user)
            return Fail(kCodeAccountNotFound, "account does not exist");
        // Only a password in the shared state counts here; a directory password hash does not
        // spare the user from setting one.
        if (user->mustSetPassword && m_pShared->PasswordHashOf(user->id).isEmpty()) {
            // No session: the client has the user set a password, then sign in with it.
            ZV_LOG(8, "LocalServiceCore", "User {} has no password yet; asking for one before signing in.", user->id);
            // Pending states are dropped, so nothing from an earlier attempt outlives this answer.
            m_choice = PendingChoice();
            m_secondFactor = PendingSecondFactor();
            Reply reply = Ok();
            reply.after.append([this]() { emit m_pAccountObserver->SignalOnPasswordNeedSet(); });
            return reply;
        }
        // Second factors still apply after an SMS code.
        return PassFirstFactor(*user, context);
    }
    case ACCOUNT_TYPE_SSO:
        // Here the password field carries the sign-on credential, and the token algorithm names
        // its kind.
        return LoginWithSsoCredential(Q(params.password), params.tokenAlgorithm, context);
    default: {
        const User* user = FindUserByLoginName(context.userName);
        if (!user)
            return Fail(kCodeAccountNotFound, "account does not exist");
        // Every other account type signs in by login name and password.
        return CheckPassword(*user, Q(params.password), context);
    }
    }
}

LocalServiceCore::Reply LocalServiceCore::OnLoginThirdParty(const QString& op, const QVariantList& args)
{
    const LoginThirdPartyParams params = ArgAt<LoginThirdPartyParams>(args, 0, op);
    // The party id is tried first, and the domain only when no enterprise has that id; the context
    // then takes the found enterprise's party id.
    const Enterprise* enterprise = m_directory.FindEnterprise(Q(params.partyId));
    if (!enterprise)
        enterprise = m_directory.FindEnterpriseByDomain(Q(params.thirdPartyDomain));
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    LoginContext context;
    context.thirdParty = true;
    context.userName = Q(params.username).trimmed();
    context.partyId = enterprise->partyId;
    context.thirdPartyDomain = Q(params.thirdPartyDomain);
    if (context.userName.isEmpty())
        return Fail(kCodeInvalidArgument, "user name is empty");
    ZV_LOG(8, "LocalServiceCore", "Enterprise sign-in of {} at {}.", context.userName, enterprise->partyId);
    // The user is looked up inside that enterprise only.
    const User* user = m_directory.FindEnterpriseAccount(enterprise->partyId, context.userName);
    if (!user)
        return Fail(kCodeAccountNotFound, "account does not exist");
    return CheckPassword(*user, Q(params.password), context);
}

LocalServiceCore::Reply LocalServiceCore::OnLoginByHistory(const QString& op, const QVariantList& args)
{
    const AccountHistoryParam record = ArgAt<AccountHistoryParam>(args, 0, op);
    LoginContext context;
    context.userName = Q(record.username).trimmed();
    context.accountType = record.accountType;
    context.thirdPartyDomain = Q(record.thirdPartyDomain);
    // The recorded account id lets ContinueWithUser pick the saved identity without asking again.
    context.recordedAccountId = Q(record.accountId);
    ZV_LOG(8, "LocalServiceCore", "Sign-in of {} by saved record.", context.userName);
    // Only a record holding a device token is taken; any other is refused before a lookup.
    if (record.tokenAlgorithm != kDeviceTokenAlgorithm || record.password.empty())
        return Fail(kCodeCredentialInvalid, "saved sign-in is no longer valid, enter the password");
    return LoginWithToken(context.userName, Q(record.password), context);
}

LocalServiceCore::Reply LocalServiceCore::OnLoginThirdPartyByHistory(const QString& op, const QVariantList& args)
{
    const ThirdPartyAccountHistoryParam record = ArgAt<ThirdPartyAccountHistoryParam>(args, 0, op);
    // Unlike OnLoginByHistory, the enterprise is resolved first, so an unknown enterprise is
    // reported before the token is checked.
    const Enterprise* enterprise = m_directory.FindEnterprise(Q(record.partyId));
    if (!enterprise)
        enterprise = m_directory.FindEnterpriseByDomain(Q(record.domain));
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    LoginContext context;
    context.thirdParty = true;
    context.userName = Q(record.username).trimmed();
    context.partyId = enterprise->partyId;
    context.thirdPartyDomain = Q(record.domain);
    ZV_LOG(8, "LocalServiceCore", "Enterprise sign-in of {} by saved record.", context.userName);
    if (record.tokenAlgorithm != kDeviceTokenAlgorithm || record.password.empty())
        return Fail(kCodeCredentialInvalid, "saved sign-in is no longer valid, enter the password");
    return LoginWithToken(context.userName, Q(record.password), context);
}

LocalServiceCore::Reply LocalServiceCore::OnSetEnterprise(const QString& op, const QVariantList& args)
{
    const QString accountId = Q(ArgAt<std::string>(args, 0, op));
    const bool recordId = ArgAt<bool>(args, 1, op);
    // Only an identity listed in the pending choice is accepted.
    if (!m_choice.active || !m_choice.accountIds.contains(accountId))
        return Fail(kCodeNoEnterpriseChoice, "no enterprise choice is pending for this account");
    const User* user = m_directory.FindById(m_choice.userId);
    if (!user) {
        // A user no longer in the directory also ends the pending choice.
        m_choice = PendingChoice();
        return Fail(kCodeAccountNotFound, "account does not exist");
    }
    LoginContext context = m_choice.context;
    // rememberChoice makes SaveHistory record the chosen identity instead of the context's
    // recorded id.
    context.rememberChoice = recordId;
    for (const Identity& identity : user->identities) {
        if (identity.accountId == accountId)
            return CompleteLogin(*user, identity, context);
    }
    // Reached when the listed id is no longer among the user's identities.
    return Fail(kCodeNoEnterpriseChoice, "no enterprise choice is pending for this account");
}

LocalServiceCore::Reply LocalServiceCore::OnCancelLogin(const QString&, const QVariantList&)
{
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    Reply reply = Ok();
    // A completed session is ended too. The logged-out notice is sent only then, not when just a
    // pending step is cancelled.
    if (m_session.signedIn) {
        EndSession();
        reply.after.append([this]() { emit m_pAccountObserver->SignalOnLoggedOut(); });
    }
    return reply;
}

LocalServiceCore::Reply LocalServiceCore::OnLogout(const QString&, const QVariantList&)
{
    EndSession();
    Reply reply = Ok();
    // Also when nobody was signed in: the client waits for this notice to leave its signed-in state.
    reply.after.append([this]() { emit m_pAccountObserver->SignalOnLoggedOut(); });
    return reply;
}

LocalServiceCore::Reply LocalServiceCore::OnLoginByLoginUserInfos(const QString& op, const QVariantList& args)
{
    const LoginUserInfos infos = ArgAt<LoginUserInfos>(args, 0, op);
    const QString accountId = Q(ArgAt<std::string>(args, 1, op));
    const bool recordId = ArgAt<bool>(args, 2, op);
    // The result must carry the ticket of the confirmed scan kept in m_scanGrant; while that
    // ticket is empty, every call is refused.
    if (m_scanGrant.loginTicket.isEmpty() || Q(infos.loginTicket) != m_scanGrant.loginTicket)
        return Fail(kCodeNoConfirmedScan, "no confirmed QR-code scan for this result");
    if (m_scanGrant.userId.isEmpty())
        return Fail(kCodeScanNotBound, "bind a mobile number to the scanned account first");
    if (!m_scanGrant.accountIds.contains(accountId))
        return Fail(kCodeNoEnterpriseChoice, "the scan did not offer this identity");
    const User* user = m_directory.FindById(m_scanGrant.userId);
    const Identity* chosen = nullptr;
    // With no user the loop runs over an empty list, so both cases end in the same not-found
    // answer.
    for (const Identity& identity : user ? user->identities : QList<Identity>()) {
        if (identity.accountId == accountId)
            chosen = &identity;
    }
    if (!user || !chosen)
        return Fail(kCodeAccountNotFound, "account does not exist");
    // The result is spent, and so is its QR code.
    m_scanGrant = ScanGrant();
    m_pScan->Close();
    // Spending the grant before CompleteLogin means a second call with the same result fails the
    // ticket check.
    LoginContext context = ContextOf(*user);
    context.rememberChoice = recordId;
    ZV_LOG(8, "LocalServiceCore", "Scan sign-in of user {} as {}.", user->id, accountId);
    return CompleteLogin(*user, *chosen, context);
}

LocalServiceCore::Reply LocalServiceCore::OnLoginByNonceId(const QString& op, const QVariantList& args)
{
    const QString nonce = Q(ArgAt<std::string>(args, 0, op)).trimmed();
    // The nonce is looked up by its hash and taken once; an empty nonce is never looked up.
    const QString userId = nonce.isEmpty()
        ? QString()
        : m_pShared->TakeOneTimeTicket(LocalSecretBox::Sha256Hex(nonce), QLatin1String(kTicketNonce), Now());
    if (userId.isEmpty())
        return Fail(kCodeNonceInvalid, "nonce is invalid, used or expired");
    const User* user = m_directory.FindById(userId);
    if (!user)
        return Fail(kCodeAccountNotFound, "account does not exist");
    ZV_LOG(8, "LocalServiceCore", "Nonce sign-in of user {}.", user->id);
    // A nonce names only the user, so ContinueWithUser may still ask for an enterprise choice.
    return ContinueWithUser(*user, ContextOf(*user));
}

LocalServiceCore::Reply LocalServiceCore::OnDiscardNonceId(const QString& op, const QVariantList& args)
{
    const QString nonce = Q(ArgAt<std::string>(args, 0, op)).trimmed();
    const QString userId = nonce.isEmpty()
        ? QString()
        : m_pShared->TakeOneTimeTicket(LocalSecretBox::Sha256Hex(nonce), QLatin1String(kTicketNonce), Now());
    if (userId.isEmpty())
        return Fail(kCodeNonceInvalid, "nonce is invalid, used or expired");
    ZV_LOG(8, "LocalServiceCore", "Nonce of user {} discarded unused.", userId);
    return Ok();
}

} // namespace local
} // namespace vorn
