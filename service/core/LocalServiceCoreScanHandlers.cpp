/*
 * Handles the QR-code sign-in calls and the ability queries of a signed-in identity. Opening a
 * code clears m_scanGrant and opens m_pScan, while confirmation, handled elsewhere in the core,
 * fills the grant; confirmed info and binding both require the scan to be confirmed with a login
 * ticket. Binding a mobile number to an unbound scan checks an SMS code, finds or registers the
 * account, and replaces the grant with a new ticket and the account's active identities. Ability
 * calls choose their answer by the name after "::" in the operation and build it from the current
 * subject.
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

// --- handlers: QR code -----------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnOpenLoginUrl(const QString& op, const QVariantList& args)
{
    // An operation ending in "OpenWeChatLoginUrl" always opens a WeChat code and reads no
    // arguments; other operations take the scan type from argument 0.
    const auto type = op.endsWith(QLatin1String("OpenWeChatLoginUrl")) ? scan::SCAN_TYPE_WECHAT
                                                                       : ArgAt<scan::ScanType>(args, 0, op);
    // A grant left from an earlier code must not carry over to the new one.
    m_scanGrant = ScanGrant();
    m_pScan->Open(type);
    Reply reply = Ok();
    // The ready notice is attached to the reply's after list rather than emitted inside the
    // handler; type is captured by value so the notice still has it.
    reply.after.append([this, type]() {
        emit m_pScanObserver->SignalOnScanStatusChange2(type, scan::SCAN_STATUS_READY, kSuccessCode, "QR code ready");
    });
    return reply;
}

LocalServiceCore::Reply LocalServiceCore::OnGetLoginUrl(const QString& op, const QVariantList& args)
{
    const auto type = ArgAt<scan::ScanType>(args, 0, op);
    if (!m_pScan->IsOpen())
        return Fail(kCodeNoConfirmedScan, "no QR code is open");
    scan::LoginUriEx uri;
    uri.url = S(m_pScan->Url());
    // The reported type is the one asked for, not read back from the open code.
    uri.type = type;
    uri.expireTime = m_pScan->ExpireTime();
    return Ok(QVariant::fromValue(uri));
}

LocalServiceCore::Reply LocalServiceCore::OnCloseLoginUrl(const QString&, const QVariantList&)
{
    m_pScan->Close();
    // Closing clears the grant as well, so a later bind or info call fails as unconfirmed.
    m_scanGrant = ScanGrant();
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnGetWeChatLoginConfirmedInfo(const QString&, const QVariantList&)
{
    if (m_pScan->Status() != scan::SCAN_STATUS_CONFIRMED || m_scanGrant.loginTicket.isEmpty())
        return Fail(kCodeNoConfirmedScan, "no confirmed QR-code scan");
    return Ok(QVariant::fromValue(ScanInfos()));
}

LocalServiceCore::Reply LocalServiceCore::OnBindWeChatMobile(const QString& op, const QVariantList& args)
{
    const QString phone = Q(ArgAt<std::string>(args, 0, op));
    const QString regionCode = Q(ArgAt<std::string>(args, 1, op));
    const QString code = Q(ArgAt<std::string>(args, 2, op));
    if (m_pScan->Status() != scan::SCAN_STATUS_CONFIRMED || m_scanGrant.loginTicket.isEmpty())
        return Fail(kCodeNoConfirmedScan, "no confirmed QR-code scan to bind");
    // A grant already tied to a user cannot be bound to another number.
    if (!m_scanGrant.userId.isEmpty())
        return Fail(kCodeScanAlreadyBound, "the scanned account is bound already");
    const QString phoneKey = DemoAccountDirectory::PhoneKey(regionCode, phone);
    if (phoneKey.isEmpty())
        return Fail(kCodeInvalidArgument, "not a mobile number");
    // The code is checked under the bind purpose, so a sign-in or password code does not pass.
    if (auto failed = ConsumeCode(phoneKey, SMS_BUSINESS_BIND_MOBILE, code))
        return *failed;
    const User* user = FindUserByLoginName(DemoAccountDirectory::UserNameOfPhoneKey(phoneKey));
    // An unknown number gets a new account; only a failed registration ends in account not found.
    if (!user)
        user = RegisterByPhone(phoneKey);
    if (!user)
        return Fail(kCodeAccountNotFound, "account does not exist");
    QStringList usable;
    for (const Identity& identity : user->identities) {
        if (identity.status == 1)
            usable.append(identity.accountId);
    }
    // An account with no active identity cannot sign in through the scan.
    if (usable.isEmpty())
        return Fail(kCodeAccountDisabled, "account is disabled");
    const QString ticket = LocalSecretBox::NewToken(24);
    if (ticket.isEmpty())
        return Fail(kCodeInvalidArgument, "no scan result could be made");
    // The new ticket replaces the one from confirmation, and the grant now holds this user and its
    // active identities.
    m_scanGrant.loginTicket = ticket;
    m_scanGrant.userId = user->id;
    m_scanGrant.accountIds = usable;
    ZV_LOG(8, "LocalServiceCore", "Scanned account bound to user {}.", user->id);
    return Ok(QVariant::fromValue(ScanInfos()));
}

// --- handlers: abilities ---------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnAbility(const QString& op, const QVariantList& args)
{
    // Every ability needs a current identity, not just a signed-in user.
    if (!CurrentIdentity())
        return Fail(kCodeNotSignedIn, "nobody is signed in");
    const LocalAbilityAnswers::Subject subject = CurrentSubject();
    // section takes everything after the first "::", so "X::QueryServiceFeature" gives
    // "QueryServiceFeature" and "X::A::B" gives "A::B".
    const QString name = op.section(QStringLiteral("::"), 1);
    if (name == QLatin1String("QueryServiceTicket"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::ServiceTickets(subject)));
    if (name == QLatin1String("QueryFreeConferenceAbility"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::FreeConferenceAbility(subject)));
    if (name == QLatin1String("QueryPartyInviteInfo")) {
        // Only an identity in a party has an enterprise to invite to.
        if (subject.partyId.isEmpty())
            return Fail(kCodeEnterpriseNotFound, "a personal account has no enterprise to invite to");
        return Ok(QVariant::fromValue(LocalAbilityAnswers::PartyInvite(subject)));
    }
    if (name == QLatin1String("QueryPersonalConferenceConfig"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::PersonalConferenceConfig(subject)));
    if (name == QLatin1String("QueryServiceTicketAvailable")) {
        // Argument 0 lists the ticket categories passed to AvailableTickets.
        const auto categories = ArgAt<std::vector<int32_t>>(args, 0, op);
        return Ok(QVariant::fromValue(LocalAbilityAnswers::AvailableTickets(subject, categories)));
    }
    if (name == QLatin1String("QueryEnterpriseConferenceConfig"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::EnterpriseConferenceConfig(subject)));
    if (name == QLatin1String("QueryServiceFeature"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::ServiceFeature(subject)));
    if (name == QLatin1String("QueryInterpretationLanguages"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::InterpretationLanguages()));
    // Any name not matched above, including an empty one, gets the party package config.
    return Ok(QVariant::fromValue(LocalAbilityAnswers::PartyPackageConfig(subject)));
}

LocalServiceCore::Reply LocalServiceCore::OnQueryMetaInfo(const QString&, const QVariantList&)
{
    // Meta info needs no signed-in identity and reads no arguments.
    return Ok(QVariant::fromValue(LocalAbilityAnswers::MetaInfo()));
}

} // namespace local
} // namespace vorn
