/*
 * Builds what the service reports about users and runs the lookups and side states that the
 * handlers share. User and identity data from the directory is shaped into LoginUserInfo records,
 * enriched with enterprise details, the server name from settings and the last identity stored for
 * the user. QR-code status changes drive m_scanGrant: confirmation creates a grant with a fresh
 * login ticket and usable identities, expiry clears it, and ScanInfos reports the grant. A sign-on
 * page is made on first need, watched by a timer, and closed once none of its tickets are live.
 */
#include "LocalServiceCore.h"
#include "LocalServiceCoreCommon.h"
#include "LocalSignOnModule.h"
#include "LocalSignOnPage.h"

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

// --- records ---------------------------------------------------------------------------------

QString LocalServiceCore::ServerName() const
{
    // A setting QUrl parses with no host, such as an empty one, falls back to the default server
    // name.
    const QString host = QUrl(m_store.Setting(QLatin1String(kDispatcherHost))).host();
    return host.isEmpty() ? QLatin1String(kDefaultServer) : host;
}

LoginUserInfo LocalServiceCore::MakeInfo(const User& user, const Identity& identity) const
{
    // A personal identity has an empty party id and gets no enterprise, leaving the party fields
    // empty and the flags 0.
    const Enterprise* enterprise = identity.partyId.isEmpty() ? nullptr : m_directory.FindEnterprise(identity.partyId);
    LoginUserInfo info;
    info.accountId = S(identity.accountId);
    info.isNameSet = identity.isNameSet;
    info.partyName = S(enterprise ? enterprise->name : QString());
    info.status = identity.status;
    info.partyFlag = enterprise ? 1 : 0;
    info.enterpriseType = enterprise ? 1 : 0;
    info.serviceKind = identity.serviceKind;
    info.isFirstLogin = identity.isFirstLogin;
    // The identity counts as last used when its account id equals the one stored under
    // "last_identity:" plus the user id.
    info.isLastLogin = m_store.Setting(QLatin1String(kLastIdentityPrefix) + user.id) == identity.accountId;
    info.account = S(identity.account);
    info.server = S(ServerName());
    info.displayName = S(user.displayName);
    // right(4) of "10023456" gives "3456"; an account shorter than four characters is returned
    // whole.
    info.shortNumber = S(identity.account.right(4));
    if (!user.mobile.isEmpty())
        info.mobile = S(DemoAccountDirectory::MaskedPhone(user.callingCode, user.mobile));
    info.email = S(user.email);
    info.isEmailVerified = !user.email.isEmpty();
    // A password counts as set if the directory or the shared store holds a hash, so one set
    // through OnSetNewPassword shows too.
    info.isPasswordSet = !user.passwordHash.isEmpty() || !m_pShared->PasswordHashOf(user.id).isEmpty();
    info.passwordKind = user.mobile.isEmpty() ? 0 : 1;
    // Set only when the identity's enterprise is the user's own enterprise, not merely one the
    // user joined.
    info.thirdPartyAccount = (enterprise && user.enterprisePartyId == identity.partyId) ? 1 : 0;
    if (enterprise) {
        info.enterpriseDomain = S(enterprise->domain);
        info.partyId = S(enterprise->partyId);
        // An enterprise with a department yields one group, whose id is "dept-" plus the party id.
        if (!enterprise->department.isEmpty())
            info.groupInfos.push_back(
                GroupInfo{S(QStringLiteral("dept-") + enterprise->partyId), S(enterprise->department)});
    }
    return info;
}

LoginUserInfos LocalServiceCore::MakeInfos(const User& user, const QList<Identity>& identities,
                                           const LoginContext& context) const
{
    LoginUserInfos infos;
    for (const Identity& identity : identities)
        infos.accountInfos.push_back(MakeInfo(user, identity));
    // The name and account type come from the login context, not from the user record.
    infos.name = S(context.userName);
    infos.accountType = context.accountType;
    return infos;
}

QString LocalServiceCore::FactorDestination(const User& user, int factorType)
{
    // Any type other than mobile shows the masked email whenever the user has one, and the masked
    // phone only when the email is empty and the type is not email.
    if (factorType == FACTOR_TYPE_MOBILE)
        return DemoAccountDirectory::MaskedPhone(user.callingCode, user.mobile);
    if (factorType == FACTOR_TYPE_EMAIL || !user.email.isEmpty())
        return DemoAccountDirectory::MaskedEmail(user.email);
    return DemoAccountDirectory::MaskedPhone(user.callingCode, user.mobile);
}

const DemoAccountDirectory::SecondFactor* LocalServiceCore::FactorOf(const User& user, int factorType)
{
    // The first factor of the type wins; the pointer refers into user.secondFactors and lives only
    // as long as that user record.
    for (const DemoAccountDirectory::SecondFactor& factor : user.secondFactors) {
        if (factor.type == factorType)
            return &factor;
    }
    return nullptr;
}

LocalServiceCore::LoginContext LocalServiceCore::ContextOf(const User& user)
{
    LoginContext context;
    context.userName = DemoAccountDirectory::LoginNameOf(user);
    // Users without a mobile number sign in by email, all others by mobile.
    context.accountType = user.mobile.isEmpty() ? ACCOUNT_TYPE_EMAIL_PASSWORD : ACCOUNT_TYPE_MOBILE_PASSWORD;
    return context;
}

QString LocalServiceCore::SsoAccountIdOf(const User& user, const QString& partyId) const
{
    for (const Identity& identity : user.identities) {
        // Only an active identity (status 1) in the given party counts; an empty party id always
        // yields an empty result.
        if (identity.status == 1 && !partyId.isEmpty() && identity.partyId == partyId)
            return identity.accountId;
    }
    return {};
}

void LocalServiceCore::OnScanStatus(scan::ScanType type, scan::ScanStatus status)
{
    const char* message = "QR code changed";
    switch (status) {
    // Only confirmation and expiry change the grant; other statuses just pass on with a message.
    case scan::SCAN_STATUS_SCANNED:
        message = "QR code scanned";
        break;
    case scan::SCAN_STATUS_CONFIRMED:
        message = "QR code confirmed";
        IssueScanGrant();
        break;
    case scan::SCAN_STATUS_EXPIRED:
        message = "QR code expired";
        m_scanGrant = ScanGrant();
        break;
    default:
        break;
    }
    ZV_LOG(8, "LocalServiceCore", "QR code of scan type {} now in status {}.", static_cast<int>(type),
           static_cast<int>(status));
    // Each status change is forwarded, with a success code and the message chosen above.
    emit m_pScanObserver->SignalOnScanStatusChange2(type, status, kSuccessCode, message);
}

void LocalServiceCore::IssueScanGrant()
{
    m_scanGrant = ScanGrant();
    // Each confirmation gets a new ticket, even when no account is bound below.
    m_scanGrant.loginTicket = LocalSecretBox::NewToken(24);
    // With no scan identity count set, the grant has a ticket and no user, which
    // OnBindWeChatMobile later accepts for binding.
    if (m_nScanIdentities <= 0)
        return;
    const User* user = m_directory.FindScanUser(m_nScanIdentities);
    if (!user) {
        ZV_LOG(4, "LocalServiceCore", "No demo account has {} identities for the scan; it confirms an unbound account.",
               m_nScanIdentities);
        return;
    }
    m_scanGrant.userId = user->id;
    for (const Identity& identity : user->identities) {
        // Only active identities are offered to the scanning side.
        if (identity.status == 1)
            m_scanGrant.accountIds.append(identity.accountId);
    }
}

LoginUserInfos LocalServiceCore::ScanInfos() const
{
    LoginUserInfos infos;
    const User* user = m_scanGrant.userId.isEmpty() ? nullptr : m_directory.FindById(m_scanGrant.userId);
    if (user) {
        // Identities keep the directory's order, filtered to those the grant lists.
        QList<Identity> offered;
        for (const Identity& identity : user->identities) {
            if (m_scanGrant.accountIds.contains(identity.accountId))
                offered.append(identity);
        }
        infos = MakeInfos(*user, offered, ContextOf(*user));
    }
    // The nickname of the scanning account.
    infos.name = S(user && !user->displayName.isEmpty() ? user->displayName : QStringLiteral("WeChat user"));
    infos.loginTicket = S(m_scanGrant.loginTicket);
    return infos;
}

bool LocalServiceCore::OpenSignOnPage()
{
    // Made when the first ticket goes live, not with the service: the page's module brings Qt Network.
    if (!m_pSignOn) {
        // Failing to make the page returns false and leaves no timer, so the next call tries
        // again.
        m_pSignOn = LocalSignOnModule::Beside().CreatePage(this);
        if (!m_pSignOn)
            return false;
        m_pSignOnWatch = new QTimer(this);
        m_pSignOnWatch->setInterval(kSignOnWatchMs);
        // The timer is made once with the page; it is stopped here when no tickets remain.
        connect(m_pSignOnWatch, &QTimer::timeout, this, &LocalServiceCore::UpdateSignOnPage);
    }
    return m_pSignOn->Open();
}

void LocalServiceCore::UpdateSignOnPage()
{
    if (!m_pSignOn)
        return;
    const qint64 now = Now();
    for (auto it = m_liveSignOnTickets.begin(); it != m_liveSignOnTickets.end();) {
        // Each value is a ticket's expiry in epoch milliseconds; a ticket whose expiry is now or
        // past is removed.
        if (it.value() <= now)
            it = m_liveSignOnTickets.erase(it);
        else
            ++it;
    }
    // The page is served only while a ticket it could hand on is live.
    if (!m_liveSignOnTickets.isEmpty())
        return;
    m_pSignOnWatch->stop();
    m_pSignOn->Close();
}

const DemoAccountDirectory::User* LocalServiceCore::CurrentUser() const
{
    // A signed-out session or a user missing from the directory both give null.
    return m_session.signedIn ? m_directory.FindById(m_session.userId) : nullptr;
}

const DemoAccountDirectory::Identity* LocalServiceCore::CurrentIdentity() const
{
    const User* user = CurrentUser();
    if (!user)
        return nullptr;
    for (const Identity& identity : user->identities) {
        // The identity must match the session's account id; a user whose identities changed gives
        // null.
        if (identity.accountId == m_session.accountId)
            return &identity;
    }
    return nullptr;
}

LocalAbilityAnswers::Subject LocalServiceCore::CurrentSubject() const
{
    LocalAbilityAnswers::Subject subject;
    // The time is always filled; without a current identity the other fields stay at their
    // defaults.
    subject.nowMs = Now();
    if (const Identity* identity = CurrentIdentity()) {
        subject.accountId = identity->accountId;
        subject.partyId = identity->partyId;
        subject.serviceKind = identity->serviceKind;
        subject.freeMinutes = identity->freeMinutes;
        if (const Enterprise* enterprise = m_directory.FindEnterprise(identity->partyId))
            subject.partyName = enterprise->name;
    }
    return subject;
}

QString LocalServiceCore::PolicyVersion() const
{
    // The stored number is prefixed with "v", so no stored value gives "v1".
    return QStringLiteral("v") + QString::number(m_store.IntSetting(QLatin1String(kPolicyVersion), 1));
}

} // namespace local
} // namespace vorn
