/*
 * Serves the saved-account history and the automatic sign-in switch, each handler first checking
 * that the encrypted box holding saved accounts is ready and otherwise answering SavedAccountsAway
 * or false. Incoming history records are copied, stripped of any user name and password in their
 * addresses, run through SanitizeToken, then saved through m_vault, with tokens that saving or
 * deleting gives back passed to RetireToken. Automatic sign-in reads the switch, the way the last
 * run ended and the session state, picks a remembered record of the matching kind and replays it
 * through the history login handlers, turning their reply payload into a plain true or false.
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

namespace {

// A record migrated from an older client may carry "user:password@" in its server or proxy address: it is
// kept with the address alone, and the user name and password are neither stored nor logged.
void DropAddressCredentials(std::string* dispatcherHost, std::string* proxyHost)
{
    // Both addresses get the same treatment; the log names which one was cleaned without printing
    // it.
    for (std::string* address : {dispatcherHost, proxyHost}) {
        // rfind takes the last '@', so a password that itself holds '@' is removed whole.
        const std::size_t at = address->rfind('@');
        if (at == std::string::npos)
            continue;
        const std::size_t schemeEnd = address->find("://");
        const std::size_t hostStart = schemeEnd != std::string::npos && schemeEnd < at ? schemeEnd + 3 : 0;
        *address = address->substr(0, hostStart) + address->substr(at + 1);
        ZV_LOG(4, "LocalServiceCore", "A saved account's {} held a user name or password; it is saved without them.",
               address == proxyHost ? "proxy address" : "server address");
    }
}

} // namespace

// --- handlers: history and auto-login --------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnGetAccountHistoryByType(const QString& op, const QVariantList& args)
{
    // Without the box the vault cannot be read, so every history call gives the same
    // SavedAccountsAway reply.
    if (!m_box.IsReady())
        return SavedAccountsAway();
    const std::vector<int32_t> types = ArgAt<std::vector<int32_t>>(args, 0, op);
    std::vector<AccountHistoryParam> records;
    for (const AccountHistoryParam& record : m_vault.CommonRecords()) {
        // An empty type list returns every common record; otherwise a record passes when its
        // account type is one of those asked for.
        if (types.empty() || std::find(types.begin(), types.end(), record.accountType) != types.end())
            records.push_back(record);
    }
    return Ok(QVariant::fromValue(records));
}

LocalServiceCore::Reply LocalServiceCore::OnGetThirdPartyAccountHistory(const QString&, const QVariantList&)
{
    if (!m_box.IsReady())
        return SavedAccountsAway();
    return Ok(QVariant::fromValue(m_vault.ThirdPartyRecords()));
}

LocalServiceCore::Reply LocalServiceCore::OnSetAccountHistory(const QString& op, const QVariantList& args)
{
    if (!m_box.IsReady())
        return SavedAccountsAway();
    const std::vector<AccountHistoryParam> records = ArgAt<std::vector<AccountHistoryParam>>(args, 0, op);
    int dropped = 0;
    // Each record is a copy, so the edits below change what is saved, not the caller's list.
    for (AccountHistoryParam record : records) {
        // Records with no user name are skipped silently and not counted as dropped.
        if (record.username.empty())
            continue;
        DropAddressCredentials(&record.dispatcherHost, &record.proxyHost);
        LoginContext context;
        context.accountType = record.accountType;
        // SanitizeToken returning false counts as a dropped credential, yet the record is still
        // saved below.
        if (!SanitizeToken(&record.password, &record.tokenAlgorithm, Q(record.username), context))
            ++dropped;
        // SaveCommon's result goes to RetireToken together with the token the record now keeps.
        RetireToken(m_vault.SaveCommon(record), record.password);
    }
    if (dropped > 0)
        ZV_LOG(8, "LocalServiceCore", "{} saved credentials not issued by this service were dropped.", dropped);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnSetThirdPartyAccountHistory(const QString& op, const QVariantList& args)
{
    if (!m_box.IsReady())
        return SavedAccountsAway();
    const std::vector<ThirdPartyAccountHistoryParam> records =
        ArgAt<std::vector<ThirdPartyAccountHistoryParam>>(args, 0, op);
    int dropped = 0;
    for (ThirdPartyAccountHistoryParam record : records) {
        if (record.username.empty())
            continue;
        DropAddressCredentials(&record.dispatcherHost, &record.proxyHost);
        LoginContext context;
        context.thirdParty = true;
        // The enterprise is looked up by party id first and by domain only if that fails; with
        // neither found the record's own party id is used.
        const Enterprise* enterprise = m_directory.FindEnterprise(Q(record.partyId));
        if (!enterprise)
            enterprise = m_directory.FindEnterpriseByDomain(Q(record.domain));
        context.partyId = enterprise ? enterprise->partyId : Q(record.partyId);
        if (!SanitizeToken(&record.password, &record.tokenAlgorithm, Q(record.username), context))
            ++dropped;
        RetireToken(m_vault.SaveThirdParty(record), record.password);
    }
    if (dropped > 0)
        ZV_LOG(8, "LocalServiceCore", "{} saved credentials not issued by this service were dropped.", dropped);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnDelAccountHistory(const QString& op, const QVariantList& args)
{
    if (!m_box.IsReady())
        return SavedAccountsAway();
    const AccountHistoryParam record = ArgAt<AccountHistoryParam>(args, 0, op);
    // Every token DeleteCommon gives back is retired, so deleting a record also ends the sign-ins
    // it held.
    for (const std::string& token : m_vault.DeleteCommon(record))
        RetireToken(token);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnClearAllThirdPartyAccountHistory(const QString&, const QVariantList&)
{
    if (!m_box.IsReady())
        return SavedAccountsAway();
    // The same goes for all third-party records at once.
    for (const std::string& token : m_vault.ClearThirdParty())
        RetireToken(token);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnGetAutoLogin(const QString&, const QVariantList&)
{
    // The switch stays as set; it only has nothing to sign in with while the saved accounts are away.
    if (!m_box.IsReady()) {
        // Only the answer changes; the stored switch is not rewritten.
        ZV_LOG(8, "LocalServiceCore", "Automatic sign-in is off in this run: the saved accounts are unavailable.");
        return Ok(QVariant::fromValue(false));
    }
    return Ok(QVariant::fromValue(m_store.BoolSetting(QLatin1String(kAutoLogin), false)));
}

LocalServiceCore::Reply LocalServiceCore::OnSetAutoLogin(const QString& op, const QVariantList& args)
{
    // The switch is stored even while the saved accounts are away, and takes effect once they are
    // back.
    m_store.SetBoolSetting(QLatin1String(kAutoLogin), ArgAt<bool>(args, 0, op));
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnCheckAndDoAutoLogin(const QString&, const QVariantList&)
{
    if (!m_box.IsReady()) {
        ZV_LOG(8, "LocalServiceCore", "No automatic sign-in: the saved accounts are unavailable in this run.");
        return Ok(QVariant::fromValue(false));
    }
    // Automatic sign-in needs the switch on, a last run that did not end signed out, and no open
    // session.
    if (!m_store.BoolSetting(QLatin1String(kAutoLogin), false) || m_lastRunType == LAST_LOGIN_NONE
        || m_session.signedIn) {
        ZV_LOG(8, "LocalServiceCore", "No automatic sign-in: switch off, last run signed out, or already signed in.");
        return Ok(QVariant::fromValue(false));
    }

    Reply reply;
    // A run that ended on an enterprise account replays the first third-party record holding a
    // device token; any other kind replays a common record.
    if (m_lastRunType == LAST_LOGIN_THIRD_PARTY) {
        const auto records = m_vault.ThirdPartyRecords();
        const auto it = std::find_if(records.begin(), records.end(), [](const ThirdPartyAccountHistoryParam& r) {
            return r.tokenAlgorithm == kDeviceTokenAlgorithm && !r.password.empty();
        });
        if (it == records.end()) {
            ZV_LOG(8, "LocalServiceCore", "No automatic sign-in: no remembered enterprise account.");
            return Ok(QVariant::fromValue(false));
        }
        reply = OnLoginThirdPartyByHistory(QStringLiteral("CheckAndDoAutoLogin"), {QVariant::fromValue(*it)});
    } else {
        const auto records = m_vault.CommonRecords();
        const auto it = std::find_if(records.begin(), records.end(), [](const AccountHistoryParam& r) {
            // Common records must also be marked remember; third-party ones need only a device
            // token.
            return r.remember && r.tokenAlgorithm == kDeviceTokenAlgorithm && !r.password.empty();
        });
        if (it == records.end()) {
            ZV_LOG(8, "LocalServiceCore", "No automatic sign-in: no remembered account.");
            return Ok(QVariant::fromValue(false));
        }
        reply = OnLoginByHistory(QStringLiteral("CheckAndDoAutoLogin"), {QVariant::fromValue(*it)});
    }
    // On failure the code and message stay, but the payload becomes false so the caller always
    // gets a bool.
    if (reply.answer.code != kSuccessCode) {
        reply.answer.payload = QVariant::fromValue(false);
        return reply;
    }
    ZV_LOG(8, "LocalServiceCore", "Automatic sign-in started.");
    reply.answer.payload = QVariant::fromValue(true);
    return reply;
}

LocalServiceCore::Reply LocalServiceCore::OnGetLogoutFlag(const QString&, const QVariantList&)
{
    // The stored last-run type is returned as a LastLoginType, with LAST_LOGIN_NONE meaning the
    // last run signed out.
    return Ok(QVariant::fromValue(static_cast<LastLoginType>(m_lastRunType)));
}

} // namespace local
} // namespace vorn
