/*
 * Answers the settings and account-state requests of LocalServiceCore. Each handler reads its
 * arguments with ArgAt, reads or writes m_store, and returns Ok or Fail. String settings go
 * through SettingKeys, which maps the operation name to a store key. Proxy and server addresses
 * are checked before they are stored, so a refused value is neither kept nor logged. The identity
 * handlers read the session, or the pending enterprise choice while one is active, and
 * TakenWithoutStore repeats the checks of two handlers without touching the store.
 */
#include "LocalServiceCore.h"
#include "LocalServiceCoreCommon.h"
#include "LocalProxyAddress.h"

#include "vorn/Operations.h"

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

namespace {

// Links hand their whole text on as a host at times; a query may carry a nonce and an "@" a sign-in (whether
// or not the text reads as a URL), so such a value is no server address.
bool IsPlainServerAddress(const QString& value)
{
    // Example: "srv:443" passes; "srv?n=1", "srv#x" and "me@srv" are refused. The plain "@" test
    // also catches text that QUrl does not read as user info.
    const QUrl url(value);
    return !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty() && !value.contains(QLatin1Char('@'));
}

bool AreBitRates(int32_t send, int32_t receive)
{
    // Zero is accepted for either rate; only negative values fail, here and in TakenWithoutStore.
    return send >= 0 && receive >= 0;
}

} // namespace

// --- handlers: privacy policy ----------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnGetAgreePrivacyPolicy(const QString&, const QVariantList&)
{
    // Defaults to false, so a store that never recorded an answer reports the policy as not
    // agreed.
    return Ok(QVariant::fromValue(m_store.BoolSetting(QLatin1String(kPrivacyAgreed), false)));
}

LocalServiceCore::Reply LocalServiceCore::OnSetAgreePrivacyPolicy(const QString& op, const QVariantList& args)
{
    const bool agree = ArgAt<bool>(args, 0, op);
    m_store.SetBoolSetting(QLatin1String(kPrivacyAgreed), agree);
    // Agreeing also marks the current version as closed, so OnIsPrivacyPolicyNeedAlert stops
    // asking. Declining leaves the closed version as it was.
    if (agree)
        m_store.SetSetting(QLatin1String(kPolicyClosedVersion), PolicyVersion());
    ZV_LOG(8, "LocalServiceCore", "Privacy policy {} agreed: {}.", PolicyVersion(), agree);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnIsPrivacyPolicyNeedAlert(const QString&, const QVariantList&)
{
    const bool agreed = m_store.BoolSetting(QLatin1String(kPrivacyAgreed), false);
    // A closed version stored for an older policy counts as unseen, so a new PolicyVersion raises
    // the alert again even after agreement.
    const bool seen = m_store.Setting(QLatin1String(kPolicyClosedVersion)) == PolicyVersion();
    return Ok(QVariant::fromValue(!agreed || !seen));
}

LocalServiceCore::Reply LocalServiceCore::OnSetPrivacyPolicyClosed(const QString&, const QVariantList&)
{
    // Closing records the version only. The agreed flag stays as it was, so without agreement the
    // alert is still needed.
    m_store.SetSetting(QLatin1String(kPolicyClosedVersion), PolicyVersion());
    return Ok();
}

// --- handlers: signed-in identity ------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnGetLoginUserInfos(const QString&, const QVariantList&)
{
    // While an enterprise choice is pending there is no session yet. The infos are the user's
    // identities listed in m_choice, with the context kept for that choice.
    if (m_choice.active) {
        if (const User* user = m_directory.FindById(m_choice.userId)) {
            QList<Identity> identities;
            for (const Identity& identity : user->identities) {
                if (m_choice.accountIds.contains(identity.accountId))
                    identities.append(identity);
            }
            return Ok(QVariant::fromValue(MakeInfos(*user, identities, m_choice.context)));
        }
    }
    // Otherwise the signed-in user's identities with status 1 are listed, the same filter
    // ContinueWithUser uses.
    const User* user = CurrentUser();
    if (!user)
        return Fail(kCodeNotSignedIn, "nobody is signed in");
    QList<Identity> identities;
    for (const Identity& identity : user->identities) {
        if (identity.status == 1)
            identities.append(identity);
    }
    return Ok(QVariant::fromValue(MakeInfos(*user, identities, m_session.context)));
}

LocalServiceCore::Reply LocalServiceCore::OnGetCurrentLoginInfo(const QString&, const QVariantList&)
{
    const User* user = CurrentUser();
    const Identity* identity = CurrentIdentity();
    if (!user || !identity)
        return Fail(kCodeNotSignedIn, "nobody is signed in");
    CurrentLoginInfo info = MakeInfo(*user, *identity);
    // The session token is added here; MakeInfo fills the rest from the user and identity records.
    info.token = S(m_session.sessionToken);
    return Ok(QVariant::fromValue(info));
}

LocalServiceCore::Reply LocalServiceCore::OnGetAdditionalInfo(const QString&, const QVariantList&)
{
    AdditionalInfo info;
    // With nobody signed in, the flag keeps its default and the reply is still Ok.
    if (const Identity* identity = CurrentIdentity())
        info.additionalFlag = !identity->partyId.isEmpty();
    return Ok(QVariant::fromValue(info));
}

// --- handlers: settings ----------------------------------------------------------------------

bool LocalServiceCore::TakenWithoutStore(const QString& op, const QVariantList& args)
{
    // An operation not resent at every start always goes to the store.
    if (!ResentAtEveryStart(op))
        return false;
    // Only what the handlers below take for certain; a refusal is left to them, with its log line.
    if (op == QLatin1String(vorn::op::sip_account::SetCallBitRate))
        return AreBitRates(ArgAt<int32_t>(args, 0, op), ArgAt<int32_t>(args, 1, op));
    if (op == QLatin1String(vorn::op::grand_account::SetDispatcherHost))
        return IsPlainServerAddress(Q(ArgAt<std::string>(args, 0, op)).trimmed());
    return true;
}

LocalServiceCore::Reply LocalServiceCore::OnGetStringSetting(const QString& op, const QVariantList&)
{
    return Ok(QVariant::fromValue(S(m_store.Setting(SettingKeys().value(op)))));
}

LocalServiceCore::Reply LocalServiceCore::OnSetStringSetting(const QString& op, const QVariantList& args)
{
    const QString key = SettingKeys().value(op);
    // The value is trimmed before it is checked and stored, so " srv:80 " is kept as "srv:80".
    const QString value = Q(ArgAt<std::string>(args, 0, op)).trimmed();
    if (key == QLatin1String(kProxyHost)) {
        // A proxy typed as "user:pw@proxy:3128" would put its password in the store and the log: only a
        // host and port is taken, and a refused value is neither kept nor logged.
        LocalProxyAddress address;
        QString problem;
        // Parse serves only as a check; the stored value is the trimmed text, not the parsed
        // address.
        if (!LocalProxyAddress::Parse(value, &address, &problem)) {
            ZV_LOG(4, "LocalServiceCore", "Setting {} refused: not a proxy host and port ({}).", key, problem);
            return Fail(kCodeInvalidArgument, "not a proxy host and port");
        }
    } else if (key == QLatin1String(kDispatcherHost) || key == QLatin1String(kCloudServer)) {
        // A value that may hold a nonce or a sign-in is neither kept nor logged.
        if (!IsPlainServerAddress(value)) {
            ZV_LOG(4, "LocalServiceCore", "Setting {} refused: not a plain server address.", key);
            return Fail(kCodeInvalidArgument, "not a plain server address");
        }
    }
    // All other string keys are stored without a check.
    m_store.SetSetting(key, value);
    ZV_LOG(8, "LocalServiceCore", "Setting {} is now [{}].", key, value);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnGetBoolSetting(const QString& op, const QVariantList&)
{
    const QString key = SettingKeys().value(op);
    // The default comes from BoolDefaultOf for each key, unlike the privacy flag, which always
    // defaults to false.
    return Ok(QVariant::fromValue(m_store.BoolSetting(key, BoolDefaultOf(key))));
}

LocalServiceCore::Reply LocalServiceCore::OnSetBoolSetting(const QString& op, const QVariantList& args)
{
    const QString key = SettingKeys().value(op);
    const bool value = ArgAt<bool>(args, 0, op);
    m_store.SetBoolSetting(key, value);
    ZV_LOG(8, "LocalServiceCore", "Setting {} is now [{}].", key, value);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnSetProxyPort(const QString& op, const QVariantList& args)
{
    const int32_t port = ArgAt<int32_t>(args, 0, op);
    // Both ends are inclusive: 0 and 65535 are stored.
    if (port < 0 || port > 65535)
        return Fail(kCodeInvalidArgument, "port out of range");
    m_store.SetIntSetting(QLatin1String(kProxyPort), port);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnSetProxyAuth(const QString& op, const QVariantList& args)
{
    const int32_t type = ArgAt<int32_t>(args, 0, op);
    if (type < 0 || type > 2)
        return Fail(kCodeInvalidArgument, "unknown proxy type");
    // Type and user name live only in members, not in m_store, so they last no longer than this
    // instance.
    m_nProxyType = type;
    m_strProxyUser = Q(ArgAt<std::string>(args, 1, op));
    // The service makes no connections of its own; the proxy is noted, its password not kept.
    ZV_LOG(8, "LocalServiceCore", "Proxy type {} set{}.", type, m_strProxyUser.isEmpty() ? "" : " with a sign-in");
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::ProfileReply(bool found, qint64 value)
{
    if (!found) {
        Reply reply = Fail(kCodeNoSuchProfile, "no such profile value");
        // A missing value still carries a payload of 0 next to the failure code.
        reply.answer.payload = QVariant::fromValue<int32_t>(0);
        return reply;
    }
    // Values outside the int32 range are clamped: 5000000000 is answered as 2147483647, and
    // -5000000000 as -2147483648.
    return Ok(QVariant::fromValue(static_cast<int32_t>(qBound<qint64>(INT32_MIN, value, INT32_MAX))));
}

SdkAnswer LocalServiceCore::DefaultProfileAnswer(const QString& op, const QVariantList& args)
{
    qint64 value = 0;
    // The answer has the same shape as OnGetIntProfile but is read from DefaultProfile instead of
    // the store.
    const bool found = DefaultProfile(Q(ArgAt<std::string>(args, 0, op)), &value);
    return ProfileReply(found, value).answer;
}

LocalServiceCore::Reply LocalServiceCore::OnGetIntProfile(const QString& op, const QVariantList& args)
{
    const QString key = Q(ArgAt<std::string>(args, 0, op));
    qint64 value = 0;
    const bool found = m_store.IntProfile(key, &value);
    return ProfileReply(found, value);
}

LocalServiceCore::Reply LocalServiceCore::OnSetCallBitRate(const QString& op, const QVariantList& args)
{
    const int32_t send = ArgAt<int32_t>(args, 0, op);
    const int32_t receive = ArgAt<int32_t>(args, 1, op);
    if (!AreBitRates(send, receive))
        return Fail(kCodeInvalidArgument, "bit rate must not be negative");
    // Both rates are stored only after both pass the check, so a refused call changes neither.
    m_store.SetIntSetting(QStringLiteral("call_send_bitrate"), send);
    m_store.SetIntSetting(QStringLiteral("call_receive_bitrate"), receive);
    return Ok();
}

} // namespace local
} // namespace vorn
