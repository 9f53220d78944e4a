/*
 * Turns SMS verification codes, second-factor checks and password resets into replies, reading
 * each argument by position and failing early with a result code. Mobile codes are issued and
 * consumed under a key built from calling code and number. A successful mobile check hands back a
 * one-time credential, which OnSetNewPassword must present to change that user's password.
 * Second-factor calls work only while m_secondFactor is active; a passed check clears it and
 * continues the sign-in with the saved login context.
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

// --- handlers: codes and passwords -----------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnSendMobileVerifyCode(const QString& op, const QVariantList& args)
{
    const QString callingCode = Q(ArgAt<std::string>(args, 0, op));
    const QString phone = Q(ArgAt<std::string>(args, 1, op));
    const SmsBusinessType purpose = ArgAt<SmsBusinessType>(args, 2, op);
    // An empty key means the calling code and number do not form a mobile number; every handler
    // here rejects that before touching m_codes.
    const QString phoneKey = DemoAccountDirectory::PhoneKey(callingCode, phone);
    if (phoneKey.isEmpty())
        return Fail(kCodeInvalidArgument, "not a mobile number");
    const QString userName = DemoAccountDirectory::UserNameOfPhoneKey(phoneKey);
    // Sign-in and binding may create the account; a password needs one that exists.
    if (purpose == SMS_BUSINESS_SET_PASSWORD && !FindUserByLoginName(userName))
        return Fail(kCodeAccountNotFound, "account does not exist");
    const QString masked = DemoAccountDirectory::MaskedPhone(callingCode, phone);
    // The code is filed under the phone key and the purpose, so a code sent for one purpose is
    // checked against that same purpose; only the masked number goes to the log.
    m_codes.Issue(phoneKey, purpose, masked, Now());
    ZV_LOG(8, "LocalServiceCore", "Verification code for {} issued (purpose {}).", masked, static_cast<int>(purpose));
    return Ok(QVariant::fromValue<int32_t>(1));
}

LocalServiceCore::Reply LocalServiceCore::OnCheckMobileVerifyCode(const QString& op, const QVariantList& args)
{
    const QString callingCode = Q(ArgAt<std::string>(args, 0, op));
    const QString phone = Q(ArgAt<std::string>(args, 1, op));
    const SmsBusinessType purpose = ArgAt<SmsBusinessType>(args, 2, op);
    const QString code = Q(ArgAt<std::string>(args, 3, op));
    const QString phoneKey = DemoAccountDirectory::PhoneKey(callingCode, phone);
    if (phoneKey.isEmpty())
        return Fail(kCodeInvalidArgument, "not a mobile number");
    // ConsumeCode yields a ready failure reply when the code is wrong or expired, and nothing when
    // it matched.
    if (auto failed = ConsumeCode(phoneKey, purpose, code))
        return *failed;
    const QString userName = DemoAccountDirectory::UserNameOfPhoneKey(phoneKey);
    const User* user = FindUserByLoginName(userName);
    if (!user)
        return Fail(kCodeAccountNotFound, "account does not exist");
    // The credential is bound to the user id and returned as text; OnSetNewPassword later trades
    // it back for that id through TakeCredential.
    return Ok(QVariant::fromValue(S(m_codes.IssueCredential(user->id, Now()))));
}

LocalServiceCore::Reply LocalServiceCore::OnSendTwoFactorCode(const QString& op, const QVariantList& args)
{
    const FactorType type = ArgAt<FactorType>(args, 0, op);
    if (!m_secondFactor.active)
        return Fail(kCodeNoSecondFactor, "no second factor is pending");
    const User* user = m_directory.FindById(m_secondFactor.userId);
    // A pending factor whose user has vanished is cleared, so later calls report "no second
    // factor" instead of repeating this lookup.
    if (!user) {
        m_secondFactor = PendingSecondFactor();
        return Fail(kCodeAccountNotFound, "account does not exist");
    }
    // A password factor has nothing to send, so asking for its code is refused like a factor the
    // account lacks.
    if (!FactorOf(*user, type) || type == FACTOR_TYPE_PASSWORD)
        return Fail(kCodeFactorTypeChanged, "this account takes another kind of second factor");
    const QString target = FactorDestination(*user, type);
    // The "2fa:" plus user id key is rebuilt the same way in OnCheckTwoFactorCode, which consumes
    // the code under it.
    m_codes.Issue(QStringLiteral("2fa:") + user->id, type, target, Now());
    ZV_LOG(8, "LocalServiceCore", "Second-factor code for {} issued.", target);
    return Ok(QVariant::fromValue<int32_t>(1));
}

LocalServiceCore::Reply LocalServiceCore::OnCheckTwoFactorCode(const QString& op, const QVariantList& args)
{
    const FactorType type = ArgAt<FactorType>(args, 0, op);
    const QString code = Q(ArgAt<std::string>(args, 1, op));
    if (!m_secondFactor.active)
        return Fail(kCodeNoSecondFactor, "no second factor is pending");
    const User* user = m_directory.FindById(m_secondFactor.userId);
    if (!user) {
        m_secondFactor = PendingSecondFactor();
        return Fail(kCodeAccountNotFound, "account does not exist");
    }
    const DemoAccountDirectory::SecondFactor* factor = FactorOf(*user, type);
    if (!factor)
        return Fail(kCodeFactorTypeChanged, "this account takes another kind of second factor");

    if (type == FACTOR_TYPE_PASSWORD) {
        const qint64 now = Now();
        // The lock is checked before the password, so a locked user gets no answer on whether the
        // guess was right.
        const qint64 locked = m_guard.LockRemaining(user->id, now);
        if (locked > 0) {
            RaiseLockNotice(locked);
            return Fail(kCodeTooFrequent, "too many wrong passwords, try again later");
        }
        if (!LocalSecretBox::VerifyPassword(code, factor->passwordHash)) {
            // RecordFailure returning true means this failure started a lock; the notice then
            // carries the remaining lock time just set.
            if (m_guard.RecordFailure(user->id, now)) {
                RaiseLockNotice(m_guard.LockRemaining(user->id, now));
                return Fail(kCodeTooFrequent, "too many wrong passwords, try again later");
            }
            return Fail(kCodeWrongPassword, "wrong second password");
        }
    } else {
        if (auto failed = ConsumeCode(QStringLiteral("2fa:") + user->id, type, code))
            return *failed;
    }
    // The context is copied first because resetting m_secondFactor on the next line discards it.
    const LoginContext context = m_secondFactor.context;
    m_secondFactor = PendingSecondFactor();
    ZV_LOG(8, "LocalServiceCore", "User {} passed the second factor.", user->id);
    return ContinueWithUser(*user, context);
}

LocalServiceCore::Reply LocalServiceCore::OnSetNewPassword(const QString& op, const QVariantList& args)
{
    const QString account = Q(ArgAt<std::string>(args, 0, op));
    const QString password = Q(ArgAt<std::string>(args, 1, op));
    const QString credential = Q(ArgAt<std::string>(args, 2, op));
    // An empty credential is not looked up at all and ends as an expired verification.
    const QString userId = credential.isEmpty() ? QString() : m_codes.TakeCredential(credential, Now());
    if (userId.isEmpty())
        return Fail(kCodeVerifyCodeExpired, "verification expired, verify the mobile number again");
    const User* user = FindUserByLoginName(account);
    // The account named by the caller must be the very user the credential was issued for.
    if (!user || user->id != userId)
        return Fail(kCodeAccountNotFound, "account does not match the verified number");
    // QString size counts UTF-16 units, so 8 here means eight units.
    if (password.size() < kMinPasswordLength)
        return Fail(kCodePasswordTooWeak, "password must have at least 8 characters");
    const QString hash = LocalSecretBox::HashPassword(password);
    if (hash.isEmpty())
        return Fail(kCodeInvalidArgument, "password could not be saved");
    m_pShared->SetPasswordHash(userId, hash);
    // A new password retires every remembered sign-in of the account.
    m_pShared->RemoveTokensOf(userId);
    // The guard is told of a success for this user, as after a right password.
    m_guard.RecordSuccess(userId);
    ZV_LOG(8, "LocalServiceCore", "Password of user {} changed.", userId);
    return Ok();
}

} // namespace local
} // namespace vorn
