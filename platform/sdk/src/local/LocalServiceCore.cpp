/*
 * Serves the account operations of the local service through one table of handlers, on the thread
 * the core lives on. Enqueue and AnswerNow pass an op and its arguments to Handle, which returns a
 * Reply: an answer plus notices emitted on the shared observers once the answer is out. Sign-in
 * passes through shared steps: a first factor (password, SMS code, saved token, sign-on
 * credential, nonce or scan result), an optional second factor, a choice among usable identities,
 * and CompleteLogin. The pending choice, pending second factor, scan grant and session are the
 * state these steps share. Start must run before any request is answered.
 */
#include "LocalServiceCore.h"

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
namespace scan = login_scan_controller;

namespace {

// Result codes of the local service, chosen to read like the cloud's.
constexpr int32_t kCodeInvalidArgument = 901002;
constexpr int32_t kCodeWrongPassword = 901000;
constexpr int32_t kCodeAccountNotFound = 901003;
constexpr int32_t kCodeAccountDisabled = 901004;
constexpr int32_t kCodeCredentialInvalid = 901009;
constexpr int32_t kCodeWrongVerifyCode = 901011;
constexpr int32_t kCodeVerifyCodeExpired = 901012;
constexpr int32_t kCodeTooFrequent = 901025;
constexpr int32_t kCodePasswordTooWeak = 901030;
constexpr int32_t kCodeNoPasswordSet = 901031;
constexpr int32_t kCodeNotSignedIn = 901050;
constexpr int32_t kCodeFactorTypeChanged = 901057;
constexpr int32_t kCodeEnterpriseNotFound = 901060;
constexpr int32_t kCodeNoEnterpriseChoice = 901061;
constexpr int32_t kCodeNotOffered = 901062;
constexpr int32_t kCodeNoConfirmedScan = 901065;
constexpr int32_t kCodeNoSecondFactor = 901066;
constexpr int32_t kCodeNonceInvalid = 901067;
constexpr int32_t kCodeSsoTicketInvalid = 901068;
constexpr int32_t kCodeScanNotBound = 901069;
constexpr int32_t kCodeNoSuchProfile = 901070;
constexpr int32_t kCodeScanAlreadyBound = 901071;
constexpr int32_t kCodeUnknownOperation = 900400;

// Marks a saved password field as a token issued by this service. The history sign-ins refuse
// records with any other algorithm, and SanitizeToken strips them.
const char kDeviceTokenAlgorithm[] = "device-token";
// Marks the credential that OnQuerySsoAuthInfoV4 hands out; LoginWithSsoCredential accepts no
// other algorithm.
const char kSsoCredentialAlgorithm[] = "sso-credential";
const char kDefaultServer[] = "account.corvane.local";
constexpr int kMinPasswordLength = 8;
// These lifetimes are in milliseconds: 10 * 60 * 1000 = 600000 for a sign-on ticket and a nonce,
// and 2 * 60 * 1000 = 120000 for a sign-on credential.
constexpr qint64 kSsoTicketLifeMs = 10 * 60 * 1000;
constexpr qint64 kSsoCredentialLifeMs = 2 * 60 * 1000;
constexpr qint64 kNonceLifeMs = 10 * 60 * 1000;
// These are the kinds of one-time ticket. Each kind is passed both when a ticket is added to the
// store and when one is taken from it.
const char kTicketSso[] = "sso";
const char kTicketNonce[] = "nonce";
// The sign-on page is built into the resources, and WriteLocalPages copies it to this path under
// the data folder.
const char kSsoPageResource[] = ":/local_service/sso.html";
const char kSsoPageFile[] = "pages/sso.html";
const char kScheme[] = "corvane";
// Start writes this as the profile value account.credential_expired_time only when it finds none.
// 14 * 24 * 60 * 60 = 1209600, the count of seconds in 14 days.
constexpr qint64 kDefaultCredentialExpiry = 14 * 24 * 60 * 60;

// Settings keys of the store.
const char kAutoLogin[] = "auto_login";
const char kPasswordRecord[] = "password_record";
const char kLastLoginType[] = "last_login_type";
const char kPrivacyAgreed[] = "privacy_agreed";
const char kPolicyVersion[] = "privacy_policy_version";
const char kPolicyClosedVersion[] = "privacy_policy_closed_version";
const char kDispatcherHost[] = "dispatcher_host";
const char kProxyHost[] = "proxy_host";
const char kProxyPort[] = "proxy_port";
// Prefix of a per-user setting, last_identity:<user id>, that holds the account id last signed in.
// MakeInfo compares against it to set isLastLogin.
const char kLastIdentityPrefix[] = "last_identity:";

// Q and S convert between the std::string fields of the SDK types and QString, through Qt's
// fromStdString and toStdString.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// Wall-clock milliseconds since the epoch. Every expiry and lock time in this file is measured in
// it.
qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Operations that read or write one plain setting.
const QHash<QString, QString>& SettingKeys()
{
    // Maps an op to the settings key it reads or writes, and the Get and Set of one value share a
    // key. The generic setting handlers look themselves up here by op, so an op registered with
    // them but missing here would get an empty key.
    static const QHash<QString, QString> keys{
        {QStringLiteral("GetDispatcherHost"), QLatin1String(kDispatcherHost)},
        {QStringLiteral("SetDispatcherHost"), QLatin1String(kDispatcherHost)},
        {QStringLiteral("SetProxyServer"), QLatin1String(kProxyHost)},
        {QStringLiteral("SetLanguage"), QStringLiteral("language")},
        {QStringLiteral("SetEnterpriseDomain"), QStringLiteral("enterprise_domain")},
        {QStringLiteral("GetCloudServer"), QStringLiteral("cloud_server")},
        {QStringLiteral("SetCloudServer"), QStringLiteral("cloud_server")},
        {QStringLiteral("SetPasswordRecord"), QLatin1String(kPasswordRecord)},
        {QStringLiteral("GetCloudSpeedup"), QStringLiteral("cloud_speedup")},
        {QStringLiteral("SetCloudSpeedup"), QStringLiteral("cloud_speedup")},
    };
    return keys;
}

// Default of a bool setting that has never been written. It is true only for the password-record
// key, so SaveHistory remembers sign-ins until the client turns that off, and false for every
// other key.
bool BoolDefaultOf(const QString& key)
{
    // Password saving is on unless the client turns it off.
    return key == QLatin1String(kPasswordRecord);
}

} // namespace

LocalServiceCore::LocalServiceCore(const QString& dataFolder, const QString& demoAccountsPath)
    : m_strDataFolder(dataFolder)
    , m_strDemoAccountsPath(demoAccountsPath)
    , m_box(dataFolder)
    , m_store(dataFolder)
    , m_vault(&m_store, &m_box)
    , m_pScan(new LocalScanSession(this))
{
    // Handlers are registered before any request can arrive. m_vault was handed pointers to
    // m_store and m_box, which are members of this same core.
    RegisterHandlers();
    // Every status change of the QR session comes back through OnScanStatus, which issues or drops
    // the scan grant before telling the scan observer.
    m_pScan->SetStatusSink([this](scan::ScanType type, scan::ScanStatus status) { OnScanStatus(type, status); });
}

LocalServiceCore::~LocalServiceCore()
{
    Shutdown();
}

void LocalServiceCore::Start()
{
    // Start runs once; a second call returns at once. The steps run in order: data folder, key,
    // store, profile default, demo directory, then the accounts registered in earlier runs on top
    // of the directory.
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_pAccountObserver = GrandAccountObserverWerr::SingleInstance();
    m_pScanObserver = scan::LoginScanControllerObserverWerr::SingleInstance();

    if (!QDir().mkpath(m_strDataFolder))
        ZV_LOG(1, "LocalServiceCore", "Data folder {} can not be created.", m_strDataFolder);
    // A missing key only disables saved accounts, since SaveHistory checks m_box.IsReady; start-up
    // goes on.
    if (!m_box.Load())
        ZV_LOG(1, "LocalServiceCore", "No installation key: saved accounts will not be kept.");
    m_store.Open();

    qint64 expiry = 0;
    // The default is written only when the key is absent, so a value set earlier survives
    // restarts.
    if (!m_store.IntProfile(QStringLiteral("account.credential_expired_time"), &expiry))
        m_store.SetIntProfile(QStringLiteral("account.credential_expired_time"), kDefaultCredentialExpiry);

    m_directory.Load(m_strDemoAccountsPath);
    // Accounts created by SMS sign-in are stored as compact JSON by RegisterByPhone. One that no
    // longer parses into a user with an id is logged and skipped rather than stopping start-up.
    for (const QByteArray& json : m_store.RegisteredAccounts()) {
        QString why;
        const User user = DemoAccountDirectory::UserFromJson(QJsonDocument::fromJson(json).object(), &why);
        if (user.id.isEmpty())
            ZV_LOG(4, "LocalServiceCore", "A registered account of the store is unreadable ({}); skipped.", why);
        else
            m_directory.AddUser(user);
    }

    // Only the two sign-in kinds count as a run that ended signed in; any other stored number
    // becomes LAST_LOGIN_NONE. Auto-login and GetLogoutFlag read m_lastRunType. CompleteLogin
    // writes only the store, so within one run this value changes only when EndSession resets it.
    const qint64 lastRun = m_store.IntSetting(QLatin1String(kLastLoginType), LAST_LOGIN_NONE);
    m_lastRunType = (lastRun == LAST_LOGIN_COMMON || lastRun == LAST_LOGIN_THIRD_PARTY)
        ? static_cast<int32_t>(lastRun)
        : static_cast<int32_t>(LAST_LOGIN_NONE);

    WriteLocalPages();

    ZV_LOG(8, "LocalServiceCore", "Local account service started: store {} ({}), {} accounts, last run ended [{}].",
           m_store.Path(), m_store.IsPersistent() ? "kept" : "in memory", m_directory.UserCount(), m_lastRunType);
}

void LocalServiceCore::Shutdown()
{
    // Answers still waiting are dropped: their callers are going away with the service.
    for (QTimer* timer : qAsConst(m_pendingAnswers))
        delete timer;
    m_pendingAnswers.clear();
    // Every pending sign-in step, the scan grant, the issued codes and the sign-on credentials go
    // with the session, so a later Start begins clean.
    m_pScan->Close();
    m_scanGrant = ScanGrant();
    m_ssoCredentials.clear();
    m_codes.Clear();
    m_session = Session();
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    if (m_bStarted) {
        m_store.Close();
        ZV_LOG(8, "LocalServiceCore", "Local account service stopped.");
    }
    m_bStarted = false;
}

void LocalServiceCore::SetCodeSink(LocalVerifyCodes::Sink sink)
{
    m_codes.SetSink(std::move(sink));
}

void LocalServiceCore::RegisterHandlers()
{
    // Several ops share one handler and tell themselves apart by op. The setting handlers look up
    // SettingKeys, OnOpenLoginUrl checks how the op ends, and OnAbility takes the part after "::".
    // A name registered twice keeps the last handler, because QHash::insert replaces.
    const auto add = [this](const char* op, Handler handler) { m_handlers.insert(QLatin1String(op), handler); };

    add("Login", &LocalServiceCore::OnLogin);
    add("LoginThirdParty", &LocalServiceCore::OnLoginThirdParty);
    add("LoginByHistory", &LocalServiceCore::OnLoginByHistory);
    add("LoginThirdPartyByHistory", &LocalServiceCore::OnLoginThirdPartyByHistory);
    add("LoginByLoginUserInfos", &LocalServiceCore::OnLoginByLoginUserInfos);
    add("LoginByNonceId", &LocalServiceCore::OnLoginByNonceId);
    add("SetEnterprise", &LocalServiceCore::OnSetEnterprise);
    add("CancelLogin", &LocalServiceCore::OnCancelLogin);
    add("Logout", &LocalServiceCore::OnLogout);

    add("GetAccountHistoryByType", &LocalServiceCore::OnGetAccountHistoryByType);
    add("GetThirdPartyAccountHistory", &LocalServiceCore::OnGetThirdPartyAccountHistory);
    add("SetAccountHistory", &LocalServiceCore::OnSetAccountHistory);
    add("SetThirdPartyAccountHistory", &LocalServiceCore::OnSetThirdPartyAccountHistory);
    add("DelAccountHistory", &LocalServiceCore::OnDelAccountHistory);
    add("ClearAllThirdPartyAccountHistory", &LocalServiceCore::OnClearAllThirdPartyAccountHistory);
    add("GetAutoLogin", &LocalServiceCore::OnGetAutoLogin);
    add("SetAutoLogin", &LocalServiceCore::OnSetAutoLogin);
    add("CheckAndDoAutoLogin", &LocalServiceCore::OnCheckAndDoAutoLogin);
    add("GetLogoutFlag", &LocalServiceCore::OnGetLogoutFlag);

    add("SendMobileVerifyCode", &LocalServiceCore::OnSendMobileVerifyCode);
    add("CheckMobileVerifyCode", &LocalServiceCore::OnCheckMobileVerifyCode);
    add("SendTwoFactorVerifyCodeByHumanMachineVerify", &LocalServiceCore::OnSendTwoFactorCode);
    add("CheckTwoFactorVerifyCode2", &LocalServiceCore::OnCheckTwoFactorCode);
    add("SetNewPassword", &LocalServiceCore::OnSetNewPassword);

    add("QueryThirdPartyAuthInfoV3", &LocalServiceCore::OnQueryThirdPartyAuthInfoV3);
    add("QueryThirdPartyAuthInfoByMailSuffix", &LocalServiceCore::OnQueryThirdPartyAuthInfoByMailSuffix);
    add("QuerySsoAuthInfoV4", &LocalServiceCore::OnQuerySsoAuthInfoV4);
    add("GetSsoUrl", &LocalServiceCore::OnGetSsoUrl);

    add("GetAgreePrivacyPolicy", &LocalServiceCore::OnGetAgreePrivacyPolicy);
    add("SetAgreePrivacyPolicy", &LocalServiceCore::OnSetAgreePrivacyPolicy);
    add("IsPrivacyPolicyNeedAlert", &LocalServiceCore::OnIsPrivacyPolicyNeedAlert);
    add("SetPrivacyPolicyClosed", &LocalServiceCore::OnSetPrivacyPolicyClosed);

    add("GetLoginUserInfos", &LocalServiceCore::OnGetLoginUserInfos);
    add("GetCurrentLoginInfo", &LocalServiceCore::OnGetCurrentLoginInfo);
    add("GetAdditionalInfo", &LocalServiceCore::OnGetAdditionalInfo);

    add("GetDispatcherHost", &LocalServiceCore::OnGetStringSetting);
    add("GetCloudServer", &LocalServiceCore::OnGetStringSetting);
    add("SetDispatcherHost", &LocalServiceCore::OnSetStringSetting);
    add("SetProxyServer", &LocalServiceCore::OnSetStringSetting);
    add("SetLanguage", &LocalServiceCore::OnSetStringSetting);
    add("SetEnterpriseDomain", &LocalServiceCore::OnSetStringSetting);
    add("SetCloudServer", &LocalServiceCore::OnSetStringSetting);
    add("GetCloudSpeedup", &LocalServiceCore::OnGetBoolSetting);
    add("SetCloudSpeedup", &LocalServiceCore::OnSetBoolSetting);
    add("SetPasswordRecord", &LocalServiceCore::OnSetBoolSetting);
    add("SetProxyPort", &LocalServiceCore::OnSetProxyPort);
    add("profile::GetIntProfile", &LocalServiceCore::OnGetIntProfile);
    add("sip_account::SetCallBitRate", &LocalServiceCore::OnSetCallBitRate);

    add("login_scan_controller::OpenWeChatLoginUrl", &LocalServiceCore::OnOpenLoginUrl);
    add("login_scan_controller::RefreshLoginUrl", &LocalServiceCore::OnOpenLoginUrl);
    add("login_scan_controller::GetLoginUrl", &LocalServiceCore::OnGetLoginUrl);
    add("login_scan_controller::CloseLoginUrl", &LocalServiceCore::OnCloseLoginUrl);
    add("login_scan_controller::GetWeChatLoginConfirmedInfo", &LocalServiceCore::OnGetWeChatLoginConfirmedInfo);
    add("login_scan_controller::BindWeChatMobile", &LocalServiceCore::OnBindWeChatMobile);

    // Each of these nine ops goes to OnAbility, which answers by the name after "::".
    for (const char* op : {"common_info::QueryServiceTicket", "common_info::QueryFreeConferenceAbility",
                           "common_info::QueryPartyInviteInfo", "common_info::QueryPersonalConferenceConfig",
                           "common_info::QueryServiceTicketAvailable", "common_info::QueryEnterpriseConferenceConfig",
                           "common_info::QueryServiceFeature", "common_info::QueryInterpretationLanguages",
                           "common_info::QueryPartyPackageConfig"})
        add(op, &LocalServiceCore::OnAbility);
    add("common_info::QueryMetaInfo", &LocalServiceCore::OnQueryMetaInfo);
}

// --- requests --------------------------------------------------------------------------------

void LocalServiceCore::Enqueue(const QString& op, const QVariantList& args, Completion done, int delayMs)
{
    // With no delay, the answer is delivered inside this call. With a delay, the op is handled
    // only when the timer fires, so the answer reflects the state at that moment, not at the call.
    // The timer is kept in m_pendingAnswers so that Shutdown can delete it and drop the answer.
    if (delayMs <= 0) {
        Deliver(Handle(op, args), done);
        return;
    }
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    m_pendingAnswers.insert(timer);
    connect(timer, &QTimer::timeout, this, [this, timer, op, args, done]() {
        // The timer is removed from the set first, so Shutdown never deletes one that is already
        // going away. deleteLater is used because the timer is still emitting this signal.
        m_pendingAnswers.remove(timer);
        timer->deleteLater();
        Deliver(Handle(op, args), done);
    });
    timer->start(delayMs);
}

SdkAnswer LocalServiceCore::AnswerNow(const QString& op, const QVariantList& args)
{
    // Unlike Deliver, the notices run before the caller sees the answer, since the answer is only
    // returned.
    Reply reply = Handle(op, args);
    for (const auto& notice : qAsConst(reply.after))
        notice();
    return reply.answer;
}

void LocalServiceCore::Deliver(const Reply& reply, const Completion& done)
{
    // The completion sees the answer before any notice is emitted: a password sign-in's completion
    // runs, then SignalOnLoggedIn. A null completion just goes on to the notices.
    if (done)
        done(reply.answer.code, reply.answer.message, reply.answer.payload);
    for (const auto& notice : reply.after)
        notice();
}

LocalServiceCore::Reply LocalServiceCore::Handle(const QString& op, const QVariantList& args)
{
    // Before Start and after Shutdown, every op is refused with kNoBackendCode.
    if (!m_bStarted)
        return Fail(kNoBackendCode, "service stopped");
    const auto it = m_handlers.constFind(op);
    if (it == m_handlers.constEnd()) {
        ZV_LOG(4, "LocalServiceCore", "Unknown operation {} refused.", op);
        return Fail(kCodeUnknownOperation, "unknown operation");
    }
    // Dispatch goes through the member-function pointer registered for the op, and the op is
    // passed along so shared handlers can tell it apart.
    Reply reply = (this->*(it.value()))(op, args);
    if (reply.answer.code == kSuccessCode)
        ZV_LOG(8, "LocalServiceCore", "{} answered.", op);
    else
        ZV_LOG(4, "LocalServiceCore", "{} answered [{} {}].", op, reply.answer.code, reply.answer.message);
    return reply;
}

LocalServiceCore::Reply LocalServiceCore::Ok(const QVariant& payload)
{
    // Ok sets only the payload; the code and message keep the defaults of a Reply.
    Reply reply;
    reply.answer.payload = payload;
    return reply;
}

std::optional<LocalServiceCore::Reply> LocalServiceCore::ConsumeCode(const QString& key, int purpose,
                                                                    const QString& code)
{
    // This returns a failed Reply for a missing or wrong code and nothing when the code was
    // accepted, so callers write "if (auto failed = ConsumeCode(...)) return *failed;".
    switch (m_codes.Consume(key, purpose, code, Now())) {
    case LocalVerifyCodes::Result::Missing:
        return Fail(kCodeVerifyCodeExpired, "verification code expired, get a new one");
    case LocalVerifyCodes::Result::Wrong:
        return Fail(kCodeWrongVerifyCode, "wrong verification code");
    case LocalVerifyCodes::Result::Ok:
        break;
    }
    return std::nullopt;
}

LocalServiceCore::Reply LocalServiceCore::Fail(int32_t code, const char* message)
{
    Reply reply;
    reply.answer.code = code;
    reply.answer.message = message;
    return reply;
}

// --- sign-in ---------------------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::CheckPassword(const User& user, const QString& password,
                                                        const LoginContext& context)
{
    const qint64 now = Now();
    // A running lock refuses the sign-in before the password is looked at, so a correct password
    // is also refused until the lock ends.
    const qint64 locked = m_guard.LockRemaining(user.id, now);
    if (locked > 0) {
        RaiseLockNotice(locked);
        return Fail(kCodeTooFrequent, "too many wrong passwords, try again later");
    }
    // A remembered device token in the password field is as good as the password.
    if (!password.isEmpty() && m_store.TokenOwner(LocalSecretBox::Sha256Hex(password)) == user.id)
        return ContinueWithUser(user, context);

    // A password set through SetNewPassword lives in the store and wins over the hash from the
    // demo file.
    QString hash = m_store.PasswordHashOf(user.id);
    if (hash.isEmpty())
        hash = user.passwordHash;
    // With neither hash, the account can sign in only by SMS code.
    if (hash.isEmpty())
        return Fail(kCodeNoPasswordSet, "no password set for this account, sign in with an SMS code");
    if (!LocalSecretBox::VerifyPassword(password, hash)) {
        // Each wrong password is counted. The failure that reaches the limit gets the lock answer
        // and notice instead of the wrong-password answer.
        if (m_guard.RecordFailure(user.id, now)) {
            ZV_LOG(4, "LocalServiceCore", "Password sign-in of user {} locked after {} failures.", user.id,
                   LocalLoginGuard::kMaxFailures);
            RaiseLockNotice(m_guard.LockRemaining(user.id, now));
            return Fail(kCodeTooFrequent, "too many wrong passwords, try again later");
        }
        return Fail(kCodeWrongPassword, "wrong account or password");
    }
    // A token match above goes straight to ContinueWithUser. Only a real password passes through
    // PassFirstFactor and so may be asked for a second factor.
    return PassFirstFactor(user, context);
}

LocalServiceCore::Reply LocalServiceCore::PassFirstFactor(const User& user, const LoginContext& context)
{
    if (!user.secondFactors.isEmpty())
        return StartSecondFactor(user, context);
    return ContinueWithUser(user, context);
}

// Any pending enterprise choice is dropped, and the context is kept so OnCheckTwoFactorCode can
// carry on with the same sign-in. The answer is success with no session yet; the notice lists
// every factor and its masked destination. factors is not empty here, because PassFirstFactor
// calls this only when second factors exist.
LocalServiceCore::Reply LocalServiceCore::StartSecondFactor(const User& user, const LoginContext& context)
{
    m_choice = PendingChoice();
    m_secondFactor.active = true;
    m_secondFactor.userId = user.id;
    m_secondFactor.context = context;
    std::vector<AuthFactor> factors;
    for (const DemoAccountDirectory::SecondFactor& factor : user.secondFactors) {
        AuthFactor offered;
        offered.type = static_cast<FactorType>(factor.type);
        offered.destination = S(FactorDestination(user, factor.type));
        factors.push_back(offered);
    }
    ZV_LOG(8, "LocalServiceCore", "User {} passed the password; asking for a second factor (type {}).", user.id,
           static_cast<int>(factors.front().type));
    Reply reply = Ok();
    reply.after.append([this, factors]() { emit m_pAccountObserver->SignalOnNeedTwoFactorAuth(factors); });
    return reply;
}

// Returns the user a saved token belongs to, or null. Tokens are registered and looked up only by
// their SHA-256 hex. For a sign-on record the user name is an enterprise domain, so the owner only
// needs an active identity at that enterprise. For other records, the account the record names
// must be the owner itself.
const DemoAccountDirectory::User* LocalServiceCore::TokenUser(const QString& userName, const QString& token,
                                                               const LoginContext& context) const
{
    const QString owner = token.isEmpty() ? QString() : m_store.TokenOwner(LocalSecretBox::Sha256Hex(token));
    if (owner.isEmpty())
        return nullptr;
    if (!context.thirdParty && context.accountType == ACCOUNT_TYPE_SSO) {
        // A sign-on record is named after the enterprise; the token tells whose it is.
        const Enterprise* enterprise = m_directory.FindEnterpriseByDomain(userName);
        const User* user = m_directory.FindById(owner);
        return (enterprise && user && !SsoAccountIdOf(*user, enterprise->partyId).isEmpty()) ? user : nullptr;
    }
    const User* user = UserOfRecord(userName, context);
    return (user && user->id == owner) ? user : nullptr;
}

LocalServiceCore::Reply LocalServiceCore::LoginWithToken(const QString& userName, const QString& token,
                                                         const LoginContext& context)
{
    // The failure tells an unknown account from a token that no longer matches. Sign-on records
    // are the exception: their user name is a domain, so they always get the credential answer.
    const bool sso = !context.thirdParty && context.accountType == ACCOUNT_TYPE_SSO;
    const User* user = TokenUser(userName, token, context);
    if (!user) {
        if (!sso && !UserOfRecord(userName, context))
            return Fail(kCodeAccountNotFound, "account does not exist");
        return Fail(kCodeCredentialInvalid, "saved sign-in is no longer valid, enter the password");
    }
    LoginContext signIn = context;
    // A sign-on record saved without an account id gets the user's identity at the named
    // enterprise, so ContinueWithUser picks that identity instead of asking for a choice.
    if (sso && signIn.recordedAccountId.isEmpty()) {
        if (const Enterprise* enterprise = m_directory.FindEnterpriseByDomain(userName))
            signIn.recordedAccountId = SsoAccountIdOf(*user, enterprise->partyId);
    }
    return ContinueWithUser(*user, signIn);
}

LocalServiceCore::Reply LocalServiceCore::LoginWithSsoCredential(const QString& credential,
                                                                 const std::string& algorithm, LoginContext context)
{
    if (algorithm != kSsoCredentialAlgorithm || credential.isEmpty())
        return Fail(kCodeCredentialInvalid, "single sign-on needs the credential of a sign-on ticket");
    // take removes the credential before it is checked, so an expired or mismatched one is gone as
    // well and each credential allows a single attempt.
    const SsoCredential found = m_ssoCredentials.take(LocalSecretBox::Sha256Hex(credential));
    if (found.userId.isEmpty() || found.expiresAt <= Now())
        return Fail(kCodeCredentialInvalid, "sign-on credential is invalid, used or expired");
    const User* user = m_directory.FindById(found.userId);
    // The sign-in names the enterprise by domain in its user name, because OnQuerySsoAuthInfoV4
    // returns the domain as username. That enterprise must be the one the credential was issued
    // for.
    const Enterprise* named = m_directory.FindEnterpriseByDomain(context.userName);
    if (!user || !named || named->partyId != found.partyId)
        return Fail(kCodeCredentialInvalid, "sign-on credential belongs to another enterprise");
    context.recordedAccountId = SsoAccountIdOf(*user, found.partyId);
    ZV_LOG(8, "LocalServiceCore", "Single sign-on of user {} at {}.", user->id, found.partyId);
    return ContinueWithUser(*user, context);
}

const DemoAccountDirectory::User* LocalServiceCore::UserOfRecord(const QString& userName,
                                                                  const LoginContext& context) const
{
    // Enterprise sign-ins look the name up among the accounts of that party; all others look it up
    // by login name.
    if (context.thirdParty)
        return m_directory.FindEnterpriseAccount(context.partyId, userName);
    return m_directory.FindByLoginName(userName);
}

LocalServiceCore::Reply LocalServiceCore::ContinueWithUser(const User& user, const LoginContext& context)
{
    // Only identities with status 1 can be signed in with. Order of choice: an enterprise sign-in
    // takes the identity at its party, else the first usable one. Any other sign-in takes the
    // identity named by the saved record, then an only usable one. With two or more left, the user
    // chooses: with active identities A and B and no record, SignalOnSelectingEnterprise lists A
    // and B.
    QList<Identity> usable;
    for (const Identity& identity : user.identities) {
        if (identity.status == 1)
            usable.append(identity);
    }
    if (usable.isEmpty())
        return Fail(kCodeAccountDisabled, "account is disabled");

    if (context.thirdParty) {
        for (const Identity& identity : qAsConst(usable)) {
            if (identity.partyId == context.partyId)
                return CompleteLogin(user, identity, context);
        }
        return CompleteLogin(user, usable.first(), context);
    }
    if (!context.recordedAccountId.isEmpty()) {
        for (const Identity& identity : qAsConst(usable)) {
            if (identity.accountId == context.recordedAccountId)
                return CompleteLogin(user, identity, context);
        }
    }
    if (usable.size() == 1)
        return CompleteLogin(user, usable.first(), context);

    // The pending choice remembers which account ids were offered, and OnSetEnterprise accepts
    // only one of those.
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
    // Every pending step and the user's failure count are cleared. A fresh session with a new
    // session token replaces any earlier session, and no sign-out notice is sent for the old one.
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    m_guard.RecordSuccess(user.id);
    m_session = Session();
    m_session.signedIn = true;
    m_session.userId = user.id;
    m_session.accountId = identity.accountId;
    m_session.sessionToken = LocalSecretBox::NewToken();
    m_session.context = context;

    // The store keeps the sign-in kind for the next run's auto-login and GetLogoutFlag. It also
    // keeps the identity used, so MakeInfo can mark it as the last one.
    m_store.SetIntSetting(QLatin1String(kLastLoginType),
                          context.thirdParty ? LAST_LOGIN_THIRD_PARTY : LAST_LOGIN_COMMON);
    m_store.SetSetting(QLatin1String(kLastIdentityPrefix) + user.id, identity.accountId);
    SaveHistory(user, identity, context);

    ZV_LOG(8, "LocalServiceCore", "User {} signed in as {} ({}).", user.id, identity.accountId,
           context.thirdParty ? "enterprise account" : "common account");
    Reply reply = Ok();
    reply.after.append([this]() { emit m_pAccountObserver->SignalOnLoggedIn(); });
    return reply;
}

void LocalServiceCore::SaveHistory(const User& user, const Identity& identity, const LoginContext& context)
{
    // A device token is issued only when password recording is on (on by default) and the secret
    // box has its key. The token's hash goes to the store with its owner, and the plain token goes
    // into the saved record; otherwise the record is saved without a secret.
    const bool remember = m_store.BoolSetting(QLatin1String(kPasswordRecord), true);
    std::string token;
    if (remember) {
        const QString issued = LocalSecretBox::NewToken();
        if (!issued.isEmpty() && m_box.IsReady()) {
            m_store.AddTokenHash(LocalSecretBox::Sha256Hex(issued), user.id, Now());
            token = S(issued);
        }
    }
    // The record keeps the signed-in account id when the user has one identity, the choice is to
    // be remembered, or it is an enterprise sign-in. Otherwise it keeps the id the sign-in started
    // with, which is empty for a fresh sign-in, so a choice not remembered is asked again next
    // time.
    const bool singleIdentity = user.identities.size() == 1;
    const QString recordedId = (singleIdentity || context.rememberChoice || context.thirdParty)
        ? identity.accountId
        : context.recordedAccountId;

    if (context.thirdParty) {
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
        // What SaveThirdParty returns goes to RetireToken, which drops that token's hash unless it
        // equals the token just issued.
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
    // The same retiring as for enterprise records, with the common record's returned token.
    RetireToken(m_vault.SaveCommon(record), token);
}

void LocalServiceCore::RetireToken(const std::string& token, const std::string& keep)
{
    // An empty token and the one to keep are left alone; any other token is removed from the store
    // by its hash.
    if (!token.empty() && token != keep)
        m_store.RemoveTokenHash(LocalSecretBox::Sha256Hex(Q(token)));
}

void LocalServiceCore::EndSession()
{
    // Besides clearing the session and pending steps, this marks the run as signed out both in
    // memory and in the store. The next start then finds LAST_LOGIN_NONE and CheckAndDoAutoLogin
    // does nothing. No notice is emitted here; each caller decides.
    if (m_session.signedIn)
        ZV_LOG(8, "LocalServiceCore", "User {} signed out.", m_session.userId);
    m_session = Session();
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    m_lastRunType = LAST_LOGIN_NONE;
    m_store.SetIntSetting(QLatin1String(kLastLoginType), LAST_LOGIN_NONE);
}

void LocalServiceCore::RaiseLockNotice(qint64 remainingMs)
{
    OperationFrequentInfo info;
    // The remaining lock is rounded up to whole minutes, at least 1: 90000 ms gives (90000 +
    // 59999) / 60000 = 2, and 0 ms gives 1.
    info.lockTime = qMax<qint64>(1, (remainingMs + 59999) / 60000);
    info.timeUnit = TIME_UNIT_MINUTE;
    info.remainingAttempts = 0;
    // Raised before the failed answer, so the client's failure tip can show the lock time.
    emit m_pAccountObserver->SignalOnLoginFailedByOperationFrequent(info);
}

const DemoAccountDirectory::User* LocalServiceCore::RegisterByPhone(const QString& phoneKey)
{
    // Expects a phone key of calling code, ':' and number: "1:5550001234" gives id
    // reg-1-5550001234, account id acc-reg-1-5550001234 and account 95 plus the last six digits,
    // 95001234. The account goes into the store as JSON, so Start adds it again next run. It also
    // goes into the directory for this run, and the returned pointer is the directory's copy.
    const QString callingCode = phoneKey.section(QLatin1Char(':'), 0, 0);
    const QString number = phoneKey.section(QLatin1Char(':'), 1);
    User user;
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
    m_store.AddRegisteredAccount(user.id, json.toJson(QJsonDocument::Compact));
    m_directory.AddUser(user);
    ZV_LOG(8, "LocalServiceCore", "New account {} registered by SMS sign-in.", user.id);
    return m_directory.FindById(user.id);
}

bool LocalServiceCore::SanitizeToken(std::string* password, std::string* tokenAlgorithm, const QString& userName,
                                     const LoginContext& context) const
{
    // An empty password passes as valid. A non-empty one is kept only if it is a device token
    // whose owner matches the account by TokenUser's rules. Otherwise the password and algorithm
    // are both cleared and false is returned; the caller still saves the record, without its
    // secret.
    if (password->empty())
        return true;
    const bool valid = *tokenAlgorithm == kDeviceTokenAlgorithm && TokenUser(userName, Q(*password), context);
    if (!valid) {
        // Only what this service issued is kept; anything else would be a secret in the store.
        password->clear();
        tokenAlgorithm->clear();
    }
    return valid;
}

// --- records ---------------------------------------------------------------------------------

QString LocalServiceCore::ServerName() const
{
    const QString host = QUrl(m_store.Setting(QLatin1String(kDispatcherHost))).host();
    // When the dispatcher setting yields no host, the built-in default server name is used.
    return host.isEmpty() ? QLatin1String(kDefaultServer) : host;
}

LoginUserInfo LocalServiceCore::MakeInfo(const User& user, const Identity& identity) const
{
    // Builds the client view of one identity. An identity with no party id, or whose party isn't
    // in the directory, is shown as personal: partyFlag and enterpriseType are 0 and there is no
    // domain or group. isPasswordSet counts both the demo hash and a hash set in the store.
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
    info.isLastLogin = m_store.Setting(QLatin1String(kLastIdentityPrefix) + user.id) == identity.accountId;
    info.account = S(identity.account);
    info.server = S(ServerName());
    info.displayName = S(user.displayName);
    // The last four characters of the account, so 95001234 gives 1234.
    info.shortNumber = S(identity.account.right(4));
    if (!user.mobile.isEmpty())
        info.mobile = S(DemoAccountDirectory::MaskedPhone(user.callingCode, user.mobile));
    info.email = S(user.email);
    info.isEmailVerified = !user.email.isEmpty();
    info.isPasswordSet = !user.passwordHash.isEmpty() || !m_store.PasswordHashOf(user.id).isEmpty();
    info.passwordKind = user.mobile.isEmpty() ? 0 : 1;
    // Marks the identity at the enterprise whose own enterprise account the user is.
    info.thirdPartyAccount = (enterprise && user.enterprisePartyId == identity.partyId) ? 1 : 0;
    if (enterprise) {
        info.enterpriseDomain = S(enterprise->domain);
        info.partyId = S(enterprise->partyId);
        if (!enterprise->department.isEmpty())
            info.groupInfos.push_back(
                GroupInfo{S(QStringLiteral("dept-") + enterprise->partyId), S(enterprise->department)});
    }
    return info;
}

LoginUserInfos LocalServiceCore::MakeInfos(const User& user, const QList<Identity>& identities,
                                           const LoginContext& context) const
{
    // One info per given identity, in the given order, under the typed name and account type of
    // the sign-in.
    LoginUserInfos infos;
    for (const Identity& identity : identities)
        infos.accountInfos.push_back(MakeInfo(user, identity));
    infos.name = S(context.userName);
    infos.accountType = context.accountType;
    return infos;
}

QString LocalServiceCore::FactorDestination(const User& user, int factorType)
{
    // A mobile factor always shows the masked phone. Any other type shows the masked e-mail when
    // it is an e-mail factor or the user has an e-mail at all, and the masked phone otherwise.
    if (factorType == FACTOR_TYPE_MOBILE)
        return DemoAccountDirectory::MaskedPhone(user.callingCode, user.mobile);
    if (factorType == FACTOR_TYPE_EMAIL || !user.email.isEmpty())
        return DemoAccountDirectory::MaskedEmail(user.email);
    return DemoAccountDirectory::MaskedPhone(user.callingCode, user.mobile);
}

const DemoAccountDirectory::SecondFactor* LocalServiceCore::FactorOf(const User& user, int factorType)
{
    // Returns the first second factor of that type, pointing into user, or null.
    for (const DemoAccountDirectory::SecondFactor& factor : user.secondFactors) {
        if (factor.type == factorType)
            return &factor;
    }
    return nullptr;
}

LocalServiceCore::LoginContext LocalServiceCore::ContextOf(const User& user)
{
    // A context for sign-ins that start without a typed name, such as scan and nonce. It holds the
    // login name and a password account type chosen by whether the user has a mobile.
    LoginContext context;
    context.userName = DemoAccountDirectory::LoginNameOf(user);
    context.accountType = user.mobile.isEmpty() ? ACCOUNT_TYPE_EMAIL_PASSWORD : ACCOUNT_TYPE_MOBILE_PASSWORD;
    return context;
}

QString LocalServiceCore::SsoAccountIdOf(const User& user, const QString& partyId) const
{
    // Only an active identity counts, and an empty party id returns empty instead of matching
    // identities without a party.
    for (const Identity& identity : user.identities) {
        if (identity.status == 1 && !partyId.isEmpty() && identity.partyId == partyId)
            return identity.accountId;
    }
    return {};
}

void LocalServiceCore::OnScanStatus(scan::ScanType type, scan::ScanStatus status)
{
    const char* message = "QR code changed";
    // On confirmation a new scan grant is issued, and on expiry the grant is dropped. Both happen
    // before the observer hears of the change, so a client reacting to the notice finds the grant
    // already in its new state.
    switch (status) {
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
    emit m_pScanObserver->SignalOnScanStatusChange2(type, status, kSuccessCode, message);
}

void LocalServiceCore::IssueScanGrant()
{
    // A confirmed scan always gets a fresh login ticket. With m_nScanIdentities at 0, or with no
    // demo user having that many identities, the grant has no user: the bind handler must bind a
    // number first. Otherwise the grant offers that user's active identities.
    m_scanGrant = ScanGrant();
    m_scanGrant.loginTicket = LocalSecretBox::NewToken(24);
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
        if (identity.status == 1)
            m_scanGrant.accountIds.append(identity.accountId);
    }
}

LoginUserInfos LocalServiceCore::ScanInfos() const
{
    // With no bound user, the infos hold no accounts, only the fallback nickname and the ticket.
    // OnLoginByLoginUserInfos later checks that ticket.
    LoginUserInfos infos;
    const User* user = m_scanGrant.userId.isEmpty() ? nullptr : m_directory.FindById(m_scanGrant.userId);
    if (user) {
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

void LocalServiceCore::WriteLocalPages()
{
    // Copies the built-in sign-on page to the data folder so a browser can open it as a local
    // file. An identical copy is reused without writing. Otherwise QSaveFile writes the whole page
    // and commits it in one step. On any failure m_strSsoPage stays empty, and OnGetSsoUrl
    // refuses.
    QFile source{QLatin1String(kSsoPageResource)};
    if (!source.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, "LocalServiceCore", "The sign-on page is missing from the build; single sign-on is unavailable.");
        return;
    }
    const QByteArray page = source.readAll();
    const QString path = QDir(m_strDataFolder).filePath(QLatin1String(kSsoPageFile));
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == page) {
        m_strSsoPage = path;
        return;
    }
    current.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size() || !out.commit()) {
        ZV_LOG(4, "LocalServiceCore", "Sign-on page {} can not be written: {}; single sign-on is unavailable.", path,
               out.errorString());
        return;
    }
    m_strSsoPage = path;
}

const DemoAccountDirectory::User* LocalServiceCore::CurrentUser() const
{
    // The session's user, and below its identity, are looked up afresh in the directory on each
    // call. Either is null when signed out or when the id is no longer found.
    return m_session.signedIn ? m_directory.FindById(m_session.userId) : nullptr;
}

const DemoAccountDirectory::Identity* LocalServiceCore::CurrentIdentity() const
{
    const User* user = CurrentUser();
    if (!user)
        return nullptr;
    for (const Identity& identity : user->identities) {
        if (identity.accountId == m_session.accountId)
            return &identity;
    }
    return nullptr;
}

LocalAbilityAnswers::Subject LocalServiceCore::CurrentSubject() const
{
    // These are the facts the ability answers are computed from; when signed out, only nowMs is
    // set.
    LocalAbilityAnswers::Subject subject;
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
    // A stored version 3 gives "v3"; with none stored, the result is "v1".
    return QStringLiteral("v") + QString::number(m_store.IntSetting(QLatin1String(kPolicyVersion), 1));
}

// --- handlers: sign-in -----------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnLogin(const QString& op, const QVariantList& args)
{
    const LoginParams params = ArgAt<LoginParams>(args, 0, op);
    LoginContext context;
    context.userName = Q(params.username).trimmed();
    context.accountType = params.accountType;
    if (params.accountType == ACCOUNT_TYPE_SSO)
        context.thirdPartyDomain = Q(params.thirdPartyDomain);
    // Names are trimmed first, so a name of only spaces is empty and refused.
    if (context.userName.isEmpty())
        return Fail(kCodeInvalidArgument, "user name is empty");
    ZV_LOG(8, "LocalServiceCore", "Sign-in of {} with account type {}.", context.userName, params.accountType);

    // A device token in the password field takes the token path, whatever the account type.
    if (params.tokenAlgorithm == kDeviceTokenAlgorithm)
        return LoginWithToken(context.userName, Q(params.password), context);

    switch (params.accountType) {
    case ACCOUNT_TYPE_SMS_CODE: {
        // The code is checked before the account is looked up, and a number with no account
        // becomes a new account on the spot.
        const QString phoneKey = DemoAccountDirectory::PhoneKey(context.userName);
        if (phoneKey.isEmpty())
            return Fail(kCodeInvalidArgument, "not a mobile number");
        if (auto failed = ConsumeCode(phoneKey, SMS_BUSINESS_LOGIN, Q(params.password)))
            return *failed;
        const User* user = m_directory.FindByLoginName(context.userName);
        if (!user)
            user = RegisterByPhone(phoneKey);
        if (!user)
            return Fail(kCodeAccountNotFound, "account does not exist");
        // The check looks only at the store, so a hash from the demo file doesn't count here.
        if (user->mustSetPassword && m_store.PasswordHashOf(user->id).isEmpty()) {
            // No session: the client has the user set a password, then sign in with it.
            ZV_LOG(8, "LocalServiceCore", "User {} has no password yet; asking for one before signing in.", user->id);
            m_choice = PendingChoice();
            m_secondFactor = PendingSecondFactor();
            Reply reply = Ok();
            reply.after.append([this]() { emit m_pAccountObserver->SignalOnPasswordNeedSet(); });
            return reply;
        }
        // An SMS code counts as the first factor, so a second factor may still be asked.
        return PassFirstFactor(*user, context);
    }
    case ACCOUNT_TYPE_SSO:
        return LoginWithSsoCredential(Q(params.password), params.tokenAlgorithm, context);
    // Every other account type is a password sign-in by login name.
    default: {
        const User* user = m_directory.FindByLoginName(context.userName);
        if (!user)
            return Fail(kCodeAccountNotFound, "account does not exist");
        return CheckPassword(*user, Q(params.password), context);
    }
    }
}

LocalServiceCore::Reply LocalServiceCore::OnLoginThirdParty(const QString& op, const QVariantList& args)
{
    const LoginThirdPartyParams params = ArgAt<LoginThirdPartyParams>(args, 0, op);
    // The enterprise is found by party id first and by domain only if that fails. The context then
    // carries the directory's party id, not the one passed in.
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
    context.recordedAccountId = Q(record.accountId);
    ZV_LOG(8, "LocalServiceCore", "Sign-in of {} by saved record.", context.userName);
    // Only records holding a device token can sign in. The recorded account id lets
    // ContinueWithUser skip the enterprise choice.
    if (record.tokenAlgorithm != kDeviceTokenAlgorithm || record.password.empty())
        return Fail(kCodeCredentialInvalid, "saved sign-in is no longer valid, enter the password");
    return LoginWithToken(context.userName, Q(record.password), context);
}

LocalServiceCore::Reply LocalServiceCore::OnLoginThirdPartyByHistory(const QString& op, const QVariantList& args)
{
    const ThirdPartyAccountHistoryParam record = ArgAt<ThirdPartyAccountHistoryParam>(args, 0, op);
    // The same party-id-then-domain lookup as a typed enterprise sign-in; the record must hold a
    // device token too.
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
    // Only an id offered by the pending choice is accepted. A refused id leaves the choice pending
    // so the client can pick again; a user who has vanished clears it.
    if (!m_choice.active || !m_choice.accountIds.contains(accountId))
        return Fail(kCodeNoEnterpriseChoice, "no enterprise choice is pending for this account");
    const User* user = m_directory.FindById(m_choice.userId);
    if (!user) {
        m_choice = PendingChoice();
        return Fail(kCodeAccountNotFound, "account does not exist");
    }
    LoginContext context = m_choice.context;
    // recordId becomes rememberChoice, which makes SaveHistory keep this id in the saved record.
    context.rememberChoice = recordId;
    for (const Identity& identity : user->identities) {
        if (identity.accountId == accountId)
            return CompleteLogin(*user, identity, context);
    }
    return Fail(kCodeNoEnterpriseChoice, "no enterprise choice is pending for this account");
}

LocalServiceCore::Reply LocalServiceCore::OnCancelLogin(const QString&, const QVariantList&)
{
    // Drops any half-done sign-in. Unlike OnLogout, the session is ended and SignalOnLoggedOut
    // sent only when a session exists.
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    Reply reply = Ok();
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
    // The ticket ties the infos to the current grant, so infos fetched before a new QR code or a
    // bind no longer match. The grant must also have a user, and the id must be one it offered.
    if (m_scanGrant.loginTicket.isEmpty() || Q(infos.loginTicket) != m_scanGrant.loginTicket)
        return Fail(kCodeNoConfirmedScan, "no confirmed QR-code scan for this result");
    if (m_scanGrant.userId.isEmpty())
        return Fail(kCodeScanNotBound, "bind a mobile number to the scanned account first");
    if (!m_scanGrant.accountIds.contains(accountId))
        return Fail(kCodeNoEnterpriseChoice, "the scan did not offer this identity");
    const User* user = m_directory.FindById(m_scanGrant.userId);
    const Identity* chosen = nullptr;
    for (const Identity& identity : user ? user->identities : QList<Identity>()) {
        if (identity.accountId == accountId)
            chosen = &identity;
    }
    if (!user || !chosen)
        return Fail(kCodeAccountNotFound, "account does not exist");
    // The result is spent, and so is its QR code.
    m_scanGrant = ScanGrant();
    m_pScan->Close();
    // The sign-in gets the user's own context, because a scan has no typed name.
    LoginContext context = ContextOf(*user);
    context.rememberChoice = recordId;
    ZV_LOG(8, "LocalServiceCore", "Scan sign-in of user {} as {}.", user->id, accountId);
    return CompleteLogin(*user, *chosen, context);
}

LocalServiceCore::Reply LocalServiceCore::OnLoginByNonceId(const QString& op, const QVariantList& args)
{
    const QString nonce = Q(ArgAt<std::string>(args, 0, op)).trimmed();
    // The nonce is looked up by its hash as a one-time ticket of the nonce kind, made by
    // MakeNonceLink. ContinueWithUser may still ask for an enterprise choice, but no second factor
    // is asked.
    const QString userId = nonce.isEmpty()
        ? QString()
        : m_store.TakeOneTimeTicket(LocalSecretBox::Sha256Hex(nonce), QLatin1String(kTicketNonce), Now());
    if (userId.isEmpty())
        return Fail(kCodeNonceInvalid, "nonce is invalid, used or expired");
    const User* user = m_directory.FindById(userId);
    if (!user)
        return Fail(kCodeAccountNotFound, "account does not exist");
    ZV_LOG(8, "LocalServiceCore", "Nonce sign-in of user {}.", user->id);
    return ContinueWithUser(*user, ContextOf(*user));
}

// --- handlers: history and auto-login --------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnGetAccountHistoryByType(const QString& op, const QVariantList& args)
{
    const std::vector<int32_t> types = ArgAt<std::vector<int32_t>>(args, 0, op);
    std::vector<AccountHistoryParam> records;
    for (const AccountHistoryParam& record : m_vault.CommonRecords()) {
        // An empty type list returns every common record; otherwise only records whose account
        // type is listed are returned.
        if (types.empty() || std::find(types.begin(), types.end(), record.accountType) != types.end())
            records.push_back(record);
    }
    return Ok(QVariant::fromValue(records));
}

LocalServiceCore::Reply LocalServiceCore::OnGetThirdPartyAccountHistory(const QString&, const QVariantList&)
{
    return Ok(QVariant::fromValue(m_vault.ThirdPartyRecords()));
}

LocalServiceCore::Reply LocalServiceCore::OnSetAccountHistory(const QString& op, const QVariantList& args)
{
    const std::vector<AccountHistoryParam> records = ArgAt<std::vector<AccountHistoryParam>>(args, 0, op);
    int dropped = 0;
    // Records from the client are saved one by one, and those without a user name are skipped. A
    // secret this service didn't issue is cleared before saving and counted for the log.
    for (AccountHistoryParam record : records) {
        if (record.username.empty())
            continue;
        LoginContext context;
        context.accountType = record.accountType;
        if (!SanitizeToken(&record.password, &record.tokenAlgorithm, Q(record.username), context))
            ++dropped;
        // The keep argument is the record's own password, possibly cleared, so a token that is
        // being saved again isn't retired.
        RetireToken(m_vault.SaveCommon(record), record.password);
    }
    if (dropped > 0)
        ZV_LOG(8, "LocalServiceCore", "{} saved credentials not issued by this service were dropped.", dropped);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnSetThirdPartyAccountHistory(const QString& op, const QVariantList& args)
{
    const std::vector<ThirdPartyAccountHistoryParam> records =
        ArgAt<std::vector<ThirdPartyAccountHistoryParam>>(args, 0, op);
    int dropped = 0;
    for (ThirdPartyAccountHistoryParam record : records) {
        if (record.username.empty())
            continue;
        LoginContext context;
        context.thirdParty = true;
        // The same party-id-then-domain lookup as sign-in, so SanitizeToken checks the token
        // against the account at that enterprise. An unknown enterprise keeps the given party id.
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
    const AccountHistoryParam record = ArgAt<AccountHistoryParam>(args, 0, op);
    // Every token the vault hands back from the deleted records is retired, so deleting a saved
    // account also ends its saved sign-in.
    for (const std::string& token : m_vault.DeleteCommon(record))
        RetireToken(token);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnClearAllThirdPartyAccountHistory(const QString&, const QVariantList&)
{
    for (const std::string& token : m_vault.ClearThirdParty())
        RetireToken(token);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnGetAutoLogin(const QString&, const QVariantList&)
{
    return Ok(QVariant::fromValue(m_store.BoolSetting(QLatin1String(kAutoLogin), false)));
}

LocalServiceCore::Reply LocalServiceCore::OnSetAutoLogin(const QString& op, const QVariantList& args)
{
    m_store.SetBoolSetting(QLatin1String(kAutoLogin), ArgAt<bool>(args, 0, op));
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnCheckAndDoAutoLogin(const QString&, const QVariantList&)
{
    // Runs only with auto-login on, a last run that ended signed in, and no session. That run's
    // sign-in kind picks the record list, and the first record holding a device token is used; a
    // common record must also be marked remember. The payload says whether sign-in started, and a
    // failed sign-in keeps its error code.
    if (!m_store.BoolSetting(QLatin1String(kAutoLogin), false) || m_lastRunType == LAST_LOGIN_NONE
        || m_session.signedIn) {
        ZV_LOG(8, "LocalServiceCore", "No automatic sign-in: switch off, last run signed out, or already signed in.");
        return Ok(QVariant::fromValue(false));
    }

    Reply reply;
    if (m_lastRunType == LAST_LOGIN_THIRD_PARTY) {
        const auto records = m_vault.ThirdPartyRecords();
        const auto it = std::find_if(records.begin(), records.end(), [](const ThirdPartyAccountHistoryParam& r) {
            return r.tokenAlgorithm == kDeviceTokenAlgorithm && !r.password.empty();
        });
        if (it == records.end()) {
            ZV_LOG(8, "LocalServiceCore", "No automatic sign-in: no remembered enterprise account.");
            return Ok(QVariant::fromValue(false));
        }
        // Goes through the normal history handler under this op name, so that handler's notices
        // travel in the same reply.
        reply = OnLoginThirdPartyByHistory(QStringLiteral("CheckAndDoAutoLogin"), {QVariant::fromValue(*it)});
    } else {
        const auto records = m_vault.CommonRecords();
        const auto it = std::find_if(records.begin(), records.end(), [](const AccountHistoryParam& r) {
            return r.remember && r.tokenAlgorithm == kDeviceTokenAlgorithm && !r.password.empty();
        });
        if (it == records.end()) {
            ZV_LOG(8, "LocalServiceCore", "No automatic sign-in: no remembered account.");
            return Ok(QVariant::fromValue(false));
        }
        reply = OnLoginByHistory(QStringLiteral("CheckAndDoAutoLogin"), {QVariant::fromValue(*it)});
    }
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
    // Reports how the last run ended, as read at Start, or LAST_LOGIN_NONE after a sign-out in
    // this run.
    return Ok(QVariant::fromValue(static_cast<LastLoginType>(m_lastRunType)));
}

// --- handlers: codes and passwords -----------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnSendMobileVerifyCode(const QString& op, const QVariantList& args)
{
    const QString callingCode = Q(ArgAt<std::string>(args, 0, op));
    const QString phone = Q(ArgAt<std::string>(args, 1, op));
    const SmsBusinessType purpose = ArgAt<SmsBusinessType>(args, 2, op);
    // An empty phone key means the input isn't a usable number.
    const QString phoneKey = DemoAccountDirectory::PhoneKey(callingCode, phone);
    if (phoneKey.isEmpty())
        return Fail(kCodeInvalidArgument, "not a mobile number");
    const QString userName = DemoAccountDirectory::UserNameOfPhoneKey(phoneKey);
    // Sign-in and binding may create the account; a password needs one that exists.
    if (purpose == SMS_BUSINESS_SET_PASSWORD && !m_directory.FindByLoginName(userName))
        return Fail(kCodeAccountNotFound, "account does not exist");
    const QString masked = DemoAccountDirectory::MaskedPhone(callingCode, phone);
    // The code goes out through the code sink with the masked number as target. The answer reports
    // 1 and never carries the code.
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
    // The code is spent first. Then, for an existing account only, a one-time credential is
    // returned, which OnSetNewPassword takes in place of the code.
    if (auto failed = ConsumeCode(phoneKey, purpose, code))
        return *failed;
    const QString userName = DemoAccountDirectory::UserNameOfPhoneKey(phoneKey);
    const User* user = m_directory.FindByLoginName(userName);
    if (!user)
        return Fail(kCodeAccountNotFound, "account does not exist");
    return Ok(QVariant::fromValue(S(m_codes.IssueCredential(user->id, Now()))));
}

LocalServiceCore::Reply LocalServiceCore::OnSendTwoFactorCode(const QString& op, const QVariantList& args)
{
    const FactorType type = ArgAt<FactorType>(args, 0, op);
    if (!m_secondFactor.active)
        return Fail(kCodeNoSecondFactor, "no second factor is pending");
    const User* user = m_directory.FindById(m_secondFactor.userId);
    if (!user) {
        m_secondFactor = PendingSecondFactor();
        return Fail(kCodeAccountNotFound, "account does not exist");
    }
    // A password factor has nothing to send, so it is refused the same way as a factor the user
    // lacks.
    if (!FactorOf(*user, type) || type == FACTOR_TYPE_PASSWORD)
        return Fail(kCodeFactorTypeChanged, "this account takes another kind of second factor");
    const QString target = FactorDestination(*user, type);
    // Codes are keyed by "2fa:" plus the user id, with the factor type as purpose, which keeps
    // them apart from SMS sign-in codes.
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

    // A second password uses the same per-user lock and failure count as the first.
    if (type == FACTOR_TYPE_PASSWORD) {
        const qint64 now = Now();
        const qint64 locked = m_guard.LockRemaining(user->id, now);
        if (locked > 0) {
            RaiseLockNotice(locked);
            return Fail(kCodeTooFrequent, "too many wrong passwords, try again later");
        }
        if (!LocalSecretBox::VerifyPassword(code, factor->passwordHash)) {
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
    // The context is copied out before the pending step is cleared, and the sign-in goes on to the
    // enterprise choice.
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
    // TakeCredential runs before the other checks. The credential must belong to the same user as
    // the named account.
    const QString userId = credential.isEmpty() ? QString() : m_codes.TakeCredential(credential, Now());
    if (userId.isEmpty())
        return Fail(kCodeVerifyCodeExpired, "verification expired, verify the mobile number again");
    const User* user = m_directory.FindByLoginName(account);
    if (!user || user->id != userId)
        return Fail(kCodeAccountNotFound, "account does not match the verified number");
    // Length is counted in QString characters, and 8 or more pass.
    if (password.size() < kMinPasswordLength)
        return Fail(kCodePasswordTooWeak, "password must have at least 8 characters");
    const QString hash = LocalSecretBox::HashPassword(password);
    if (hash.isEmpty())
        return Fail(kCodeInvalidArgument, "password could not be saved");
    m_store.SetPasswordHash(userId, hash);
    // A new password retires every remembered sign-in of the account.
    m_store.RemoveTokensOf(userId);
    // The reset counts as a success for the login guard, just as a completed sign-in does.
    m_guard.RecordSuccess(userId);
    ZV_LOG(8, "LocalServiceCore", "Password of user {} changed.", userId);
    return Ok();
}

// --- handlers: enterprise sign-on ------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnQueryThirdPartyAuthInfoV3(const QString& op, const QVariantList& args)
{
    const QString number = Q(ArgAt<std::string>(args, 0, op));
    const QString domain = Q(ArgAt<std::string>(args, 1, op));
    // A non-empty enterprise number takes precedence; the domain is used only without one.
    const Enterprise* enterprise =
        number.isEmpty() ? m_directory.FindEnterpriseByDomain(domain) : m_directory.FindEnterpriseByNumber(number);
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    ThirdPartyInfo info;
    info.partyId = S(enterprise->partyId);
    info.authUrl = S(enterprise->authUrl);
    info.enterpriseNumber = S(enterprise->enterpriseNumber);
    info.domain = S(enterprise->domain);
    info.partyName = S(enterprise->name);
    info.authType = enterprise->authType;
    return Ok(QVariant::fromValue(info));
}

LocalServiceCore::Reply LocalServiceCore::OnQueryThirdPartyAuthInfoByMailSuffix(const QString& op,
                                                                                const QVariantList& args)
{
    // Asks by domain alone, passing an empty number and the first argument as the domain.
    return OnQueryThirdPartyAuthInfoV3(op, {QVariant::fromValue(std::string()), args.value(0)});
}

LocalServiceCore::Reply LocalServiceCore::OnGetSsoUrl(const QString& op, const QVariantList& args)
{
    const ThirdPartyInfo info = ArgAt<ThirdPartyInfo>(args, 0, op);
    const QString domain = Q(ArgAt<std::string>(args, 1, op));
    // The enterprise is tried by party id, then by the info's domain, then by the separate domain
    // argument.
    const Enterprise* enterprise = m_directory.FindEnterprise(Q(info.partyId));
    if (!enterprise)
        enterprise = m_directory.FindEnterpriseByDomain(Q(info.domain));
    if (!enterprise)
        enterprise = m_directory.FindEnterpriseByDomain(domain);
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    // Only enterprises with authType 1 sign on in the browser.
    if (enterprise->authType != 1)
        return Fail(kCodeNotOffered, "this enterprise signs in with enterprise accounts, not in the browser");
    if (m_strSsoPage.isEmpty())
        return Fail(kCodeNotOffered, "the sign-on page is not available");
    const QString ticket = LocalSecretBox::NewToken(24);
    if (ticket.isEmpty())
        return Fail(kCodeInvalidArgument, "no sign-on ticket could be made");
    // The ticket is kept by its hash with the party id for 10 minutes, while the plain ticket goes
    // into the page link.
    m_store.AddOneTimeTicket(LocalSecretBox::Sha256Hex(ticket), QLatin1String(kTicketSso), enterprise->partyId,
                             Now() + kSsoTicketLifeMs);

    // The page builds the return link from these; the ticket comes back in it and is checked here.
    QUrl url = QUrl::fromLocalFile(m_strSsoPage);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ticket"), ticket);
    query.addQueryItem(QStringLiteral("party"), enterprise->name);
    // Only the first label of the domain is passed: sales.example gives "sales".
    query.addQueryItem(QStringLiteral("domain"), enterprise->domain.section(QLatin1Char('.'), 0, 0));
    // A hint naming the party's first enterprise account is added when one exists.
    if (const User* hint = m_directory.FirstEnterpriseAccountOf(enterprise->partyId))
        query.addQueryItem(QStringLiteral("hint"), hint->enterpriseAccount);
    url.setQuery(query);
    ZV_LOG(8, "LocalServiceCore", "Sign-on page of {} handed out.", enterprise->partyId);
    return Ok(QVariant::fromValue(S(url.toString(QUrl::FullyEncoded))));
}

LocalServiceCore::Reply LocalServiceCore::OnQuerySsoAuthInfoV4(const QString& op, const QVariantList& args)
{
    const std::vector<Node> nodes = ArgAt<std::vector<Node>>(args, 0, op);
    QString ticket;
    QString account;
    QString domain;
    // Reads ticket, account and domain from the name/value nodes of the return link, trimmed.
    // Other names are ignored, and a repeated name keeps its last value.
    for (const Node& node : nodes) {
        const QString name = Q(node.name);
        if (name == QLatin1String("ticket"))
            ticket = Q(node.value).trimmed();
        else if (name == QLatin1String("account"))
            account = Q(node.value).trimmed();
        else if (name == QLatin1String("domain"))
            domain = Q(node.value).trimmed();
    }
    if (ticket.isEmpty())
        return Fail(kCodeSsoTicketInvalid, "the sign-on link carries no ticket");
    // Used up whatever follows: a ticket is good for one attempt.
    const QString partyId =
        m_store.TakeOneTimeTicket(LocalSecretBox::Sha256Hex(ticket), QLatin1String(kTicketSso), Now());
    if (partyId.isEmpty())
        return Fail(kCodeSsoTicketInvalid, "sign-on ticket is invalid, used or expired");
    const Enterprise* enterprise = m_directory.FindEnterprise(partyId);
    if (!enterprise)
        return Fail(kCodeEnterpriseNotFound, "enterprise not found");
    // A domain in the link is optional, but when present it must name the ticket's enterprise.
    if (!domain.isEmpty()) {
        const Enterprise* named = m_directory.FindEnterpriseByDomain(domain);
        if (!named || named->partyId != partyId)
            return Fail(kCodeSsoTicketInvalid, "the sign-on link names another enterprise than its ticket");
    }
    const User* user = m_directory.FindEnterpriseAccount(partyId, account);
    // The account must exist at that enterprise and hold an active identity there.
    if (!user || SsoAccountIdOf(*user, partyId).isEmpty())
        return Fail(kCodeAccountNotFound, "no such account at the enterprise");
    const QString credential = LocalSecretBox::NewToken(24);
    if (credential.isEmpty())
        return Fail(kCodeInvalidArgument, "no sign-on credential could be made");
    // The credential lives only in memory, by its hash, for 2 minutes, and Shutdown clears it. The
    // reply gives the enterprise domain as username, which Login with ACCOUNT_TYPE_SSO hands to
    // LoginWithSsoCredential.
    m_ssoCredentials.insert(LocalSecretBox::Sha256Hex(credential),
                            SsoCredential{user->id, partyId, Now() + kSsoCredentialLifeMs});
    SsoAuthInfo info;
    info.username = S(enterprise->domain);
    info.credential = S(credential);
    info.tokenAlgorithm = kSsoCredentialAlgorithm;
    ZV_LOG(8, "LocalServiceCore", "Sign-on ticket of {} accepted for user {}.", partyId, user->id);
    return Ok(QVariant::fromValue(info));
}

// --- handlers: privacy policy ----------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnGetAgreePrivacyPolicy(const QString&, const QVariantList&)
{
    return Ok(QVariant::fromValue(m_store.BoolSetting(QLatin1String(kPrivacyAgreed), false)));
}

LocalServiceCore::Reply LocalServiceCore::OnSetAgreePrivacyPolicy(const QString& op, const QVariantList& args)
{
    const bool agree = ArgAt<bool>(args, 0, op);
    m_store.SetBoolSetting(QLatin1String(kPrivacyAgreed), agree);
    // Agreeing also marks the current version as closed, so no alert follows. Disagreeing leaves
    // the closed version as it is.
    if (agree)
        m_store.SetSetting(QLatin1String(kPolicyClosedVersion), PolicyVersion());
    ZV_LOG(8, "LocalServiceCore", "Privacy policy {} agreed: {}.", PolicyVersion(), agree);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnIsPrivacyPolicyNeedAlert(const QString&, const QVariantList&)
{
    const bool agreed = m_store.BoolSetting(QLatin1String(kPrivacyAgreed), false);
    const bool seen = m_store.Setting(QLatin1String(kPolicyClosedVersion)) == PolicyVersion();
    // An alert is due when the policy isn't agreed or the closed version isn't the current one,
    // for example after ChangePrivacyPolicy raises v1 to v2.
    return Ok(QVariant::fromValue(!agreed || !seen));
}

LocalServiceCore::Reply LocalServiceCore::OnSetPrivacyPolicyClosed(const QString&, const QVariantList&)
{
    m_store.SetSetting(QLatin1String(kPolicyClosedVersion), PolicyVersion());
    return Ok();
}

// --- handlers: signed-in identity ------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnGetLoginUserInfos(const QString&, const QVariantList&)
{
    // While an enterprise choice is pending, the offered identities are returned even though
    // nobody is signed in. Otherwise the session's active identities are returned.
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
    // The current-login info starts from the same fields as a login-user info, and the session
    // token is added.
    CurrentLoginInfo info = MakeInfo(*user, *identity);
    info.token = S(m_session.sessionToken);
    return Ok(QVariant::fromValue(info));
}

LocalServiceCore::Reply LocalServiceCore::OnGetAdditionalInfo(const QString&, const QVariantList&)
{
    AdditionalInfo info;
    // additionalFlag is set for an identity with a party and stays at its default when signed out.
    if (const Identity* identity = CurrentIdentity())
        info.additionalFlag = !identity->partyId.isEmpty();
    return Ok(QVariant::fromValue(info));
}

// --- handlers: settings ----------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnGetStringSetting(const QString& op, const QVariantList&)
{
    // An op without a SettingKeys entry reads the empty key.
    return Ok(QVariant::fromValue(S(m_store.Setting(SettingKeys().value(op)))));
}

LocalServiceCore::Reply LocalServiceCore::OnSetStringSetting(const QString& op, const QVariantList& args)
{
    const QString key = SettingKeys().value(op);
    const QString value = Q(ArgAt<std::string>(args, 0, op)).trimmed();
    // Only the two host settings get the address check; every other string setting is stored as
    // given after trimming.
    if (key == QLatin1String(kDispatcherHost) || key == QLatin1String(kProxyHost)) {
        // Links hand their whole text on as a host at times; a query may carry a nonce, so the
        // value is neither kept nor logged.
        const QUrl url(value);
        if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
            ZV_LOG(4, "LocalServiceCore", "Setting {} refused: not a plain server address.", key);
            return Fail(kCodeInvalidArgument, "not a plain server address");
        }
    }
    m_store.SetSetting(key, value);
    ZV_LOG(8, "LocalServiceCore", "Setting {} is now [{}].", key, value);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnGetBoolSetting(const QString& op, const QVariantList&)
{
    const QString key = SettingKeys().value(op);
    // An unwritten value falls back to BoolDefaultOf, so GetCloudSpeedup reads false until it is
    // set.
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
    // Ports 0 to 65535 inclusive are accepted, 0 among them.
    if (port < 0 || port > 65535)
        return Fail(kCodeInvalidArgument, "port out of range");
    m_store.SetIntSetting(QLatin1String(kProxyPort), port);
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnGetIntProfile(const QString& op, const QVariantList& args)
{
    const QString key = Q(ArgAt<std::string>(args, 0, op));
    qint64 value = 0;
    // A missing key fails with payload 0, so a caller reading only the payload sees 0.
    if (!m_store.IntProfile(key, &value)) {
        Reply reply = Fail(kCodeNoSuchProfile, "no such profile value");
        reply.answer.payload = QVariant::fromValue<int32_t>(0);
        return reply;
    }
    // Values outside int32 are clamped: 5000000000 becomes 2147483647.
    return Ok(QVariant::fromValue(static_cast<int32_t>(qBound<qint64>(INT32_MIN, value, INT32_MAX))));
}

LocalServiceCore::Reply LocalServiceCore::OnSetCallBitRate(const QString& op, const QVariantList& args)
{
    const int32_t send = ArgAt<int32_t>(args, 0, op);
    const int32_t receive = ArgAt<int32_t>(args, 1, op);
    // Both rates are checked before either is stored, and 0 is accepted.
    if (send < 0 || receive < 0)
        return Fail(kCodeInvalidArgument, "bit rate must not be negative");
    m_store.SetIntSetting(QStringLiteral("call_send_bitrate"), send);
    m_store.SetIntSetting(QStringLiteral("call_receive_bitrate"), receive);
    return Ok();
}

// --- handlers: QR code -----------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnOpenLoginUrl(const QString& op, const QVariantList& args)
{
    // The open op always uses one fixed scan type, and the refresh op takes its type from argument
    // 0. Any earlier grant is dropped, because a new QR code starts a new scan.
    const auto type = op.endsWith(QLatin1String("OpenWeChatLoginUrl")) ? scan::SCAN_TYPE_WECHAT
                                                                       : ArgAt<scan::ScanType>(args, 0, op);
    m_scanGrant = ScanGrant();
    m_pScan->Open(type);
    Reply reply = Ok();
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
    // The type in the answer is the one asked for, not read back from the session.
    uri.type = type;
    uri.expireTime = m_pScan->ExpireTime();
    return Ok(QVariant::fromValue(uri));
}

LocalServiceCore::Reply LocalServiceCore::OnCloseLoginUrl(const QString&, const QVariantList&)
{
    m_pScan->Close();
    m_scanGrant = ScanGrant();
    return Ok();
}

LocalServiceCore::Reply LocalServiceCore::OnGetWeChatLoginConfirmedInfo(const QString&, const QVariantList&)
{
    // Offered only while the session is confirmed and a grant exists; IssueScanGrant shows how a
    // grant can have no user.
    if (m_pScan->Status() != scan::SCAN_STATUS_CONFIRMED || m_scanGrant.loginTicket.isEmpty())
        return Fail(kCodeNoConfirmedScan, "no confirmed QR-code scan");
    return Ok(QVariant::fromValue(ScanInfos()));
}

LocalServiceCore::Reply LocalServiceCore::OnBindWeChatMobile(const QString& op, const QVariantList& args)
{
    const QString phone = Q(ArgAt<std::string>(args, 0, op));
    const QString regionCode = Q(ArgAt<std::string>(args, 1, op));
    const QString code = Q(ArgAt<std::string>(args, 2, op));
    // A bind fits only a confirmed scan whose grant has no user yet, so a second bind is refused.
    if (m_pScan->Status() != scan::SCAN_STATUS_CONFIRMED || m_scanGrant.loginTicket.isEmpty())
        return Fail(kCodeNoConfirmedScan, "no confirmed QR-code scan to bind");
    if (!m_scanGrant.userId.isEmpty())
        return Fail(kCodeScanAlreadyBound, "the scanned account is bound already");
    const QString phoneKey = DemoAccountDirectory::PhoneKey(regionCode, phone);
    if (phoneKey.isEmpty())
        return Fail(kCodeInvalidArgument, "not a mobile number");
    // The code must have been sent with the bind-mobile purpose.
    if (auto failed = ConsumeCode(phoneKey, SMS_BUSINESS_BIND_MOBILE, code))
        return *failed;
    const User* user = m_directory.FindByLoginName(DemoAccountDirectory::UserNameOfPhoneKey(phoneKey));
    if (!user)
        user = RegisterByPhone(phoneKey);
    if (!user)
        return Fail(kCodeAccountNotFound, "account does not exist");
    QStringList usable;
    for (const Identity& identity : user->identities) {
        if (identity.status == 1)
            usable.append(identity.accountId);
    }
    if (usable.isEmpty())
        return Fail(kCodeAccountDisabled, "account is disabled");
    // A new ticket replaces the one from the confirmation, so infos fetched before the bind no
    // longer sign in.
    const QString ticket = LocalSecretBox::NewToken(24);
    if (ticket.isEmpty())
        return Fail(kCodeInvalidArgument, "no scan result could be made");
    m_scanGrant.loginTicket = ticket;
    m_scanGrant.userId = user->id;
    m_scanGrant.accountIds = usable;
    ZV_LOG(8, "LocalServiceCore", "Scanned account bound to user {}.", user->id);
    return Ok(QVariant::fromValue(ScanInfos()));
}

// --- handlers: abilities ---------------------------------------------------------------------

LocalServiceCore::Reply LocalServiceCore::OnAbility(const QString& op, const QVariantList& args)
{
    // All these ops need a session with a known identity. The query name is the part after "::",
    // so common_info::QueryServiceFeature gives QueryServiceFeature. A name not matched below
    // falls to the party package answer.
    if (!CurrentIdentity())
        return Fail(kCodeNotSignedIn, "nobody is signed in");
    const LocalAbilityAnswers::Subject subject = CurrentSubject();
    const QString name = op.section(QStringLiteral("::"), 1);
    if (name == QLatin1String("QueryServiceTicket"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::ServiceTickets(subject)));
    if (name == QLatin1String("QueryFreeConferenceAbility"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::FreeConferenceAbility(subject)));
    if (name == QLatin1String("QueryPartyInviteInfo")) {
        // Only this query needs an identity with a party.
        if (subject.partyId.isEmpty())
            return Fail(kCodeEnterpriseNotFound, "a personal account has no enterprise to invite to");
        return Ok(QVariant::fromValue(LocalAbilityAnswers::PartyInvite(subject)));
    }
    if (name == QLatin1String("QueryPersonalConferenceConfig"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::PersonalConferenceConfig(subject)));
    if (name == QLatin1String("QueryServiceTicketAvailable")) {
        // Only this query reads an argument: the ticket categories.
        const auto categories = ArgAt<std::vector<int32_t>>(args, 0, op);
        return Ok(QVariant::fromValue(LocalAbilityAnswers::AvailableTickets(subject, categories)));
    }
    if (name == QLatin1String("QueryEnterpriseConferenceConfig"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::EnterpriseConferenceConfig(subject)));
    if (name == QLatin1String("QueryServiceFeature"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::ServiceFeature(subject)));
    if (name == QLatin1String("QueryInterpretationLanguages"))
        return Ok(QVariant::fromValue(LocalAbilityAnswers::InterpretationLanguages()));
    return Ok(QVariant::fromValue(LocalAbilityAnswers::PartyPackageConfig(subject)));
}

LocalServiceCore::Reply LocalServiceCore::OnQueryMetaInfo(const QString&, const QVariantList&)
{
    return Ok(QVariant::fromValue(LocalAbilityAnswers::MetaInfo()));
}

// --- control ---------------------------------------------------------------------------------

void LocalServiceCore::KickOffline(int32_t code)
{
    // Control calls run directly on the service thread, so notices are emitted here instead of
    // through a Reply. The session ends before SignalOnKickedOffline and SignalOnLoggedOut, so a
    // client reading state on them finds nobody signed in.
    if (!m_session.signedIn) {
        ZV_LOG(8, "LocalServiceCore", "Kick offline [{}] ignored: nobody is signed in.", code);
        return;
    }
    ZV_LOG(8, "LocalServiceCore", "Kicking user {} offline [{}].", m_session.userId, code);
    EndSession();
    emit m_pAccountObserver->SignalOnKickedOffline(code, "signed out by the service",
                                                    "the account was signed in on another device");
    emit m_pAccountObserver->SignalOnLoggedOut();
}

void LocalServiceCore::ChangePrivacyPolicy()
{
    // The stored version goes up by one and agreement is withdrawn, so v2 becomes v3 and
    // IsPrivacyPolicyNeedAlert answers true until the user agrees again.
    const qint64 version = m_store.IntSetting(QLatin1String(kPolicyVersion), 1) + 1;
    m_store.SetIntSetting(QLatin1String(kPolicyVersion), version);
    m_store.SetBoolSetting(QLatin1String(kPrivacyAgreed), false);
    PrivacyPolicyText text;
    text.version = S(PolicyVersion());
    // Both links carry the new version in their query.
    text.privacyPolicy = S(QStringLiteral("https://account.corvane.local/privacy?version=") + PolicyVersion());
    text.userAgreement = S(QStringLiteral("https://account.corvane.local/agreement?version=") + PolicyVersion());
    ZV_LOG(8, "LocalServiceCore", "Privacy policy changed to {}.", PolicyVersion());
    emit m_pAccountObserver->SignalOnPrivacyPolicyChanged(text);
}

void LocalServiceCore::FailRelogin(int32_t code, bool endSession)
{
    ZV_LOG(8, "LocalServiceCore", "Relogin failure [{}] raised{}.", code, endSession ? ", session ended" : "");
    // The failure notice is always sent. The session ends, with a sign-out notice, only when asked
    // and when a session exists.
    emit m_pAccountObserver->SignalOnReLoginFailed(code, "silent sign-in failed");
    if (endSession && m_session.signedIn) {
        EndSession();
        emit m_pAccountObserver->SignalOnLoggedOut();
    }
}

void LocalServiceCore::ChangeUserInfo(int32_t code)
{
    const User* user = CurrentUser();
    if (!user) {
        ZV_LOG(8, "LocalServiceCore", "User info change ignored: nobody is signed in.");
        return;
    }
    // Appends or raises a round marker: an empty name becomes "User #1", "Demo #2" becomes "Demo
    // #3", and "Demo #x", whose tail isn't a number, becomes "Demo #x #1".
    QString name = user->displayName.isEmpty() ? QStringLiteral("User") : user->displayName;
    const int mark = name.lastIndexOf(QStringLiteral(" #"));
    int round = 1;
    if (mark >= 0) {
        bool ok = false;
        const int previous = name.mid(mark + 2).toInt(&ok);
        if (ok) {
            round = previous + 1;
            name.truncate(mark);
        }
    }
    const QString userId = user->id;
    m_directory.SetDisplayName(userId, name + QStringLiteral(" #") + QString::number(round));
    ZV_LOG(8, "LocalServiceCore", "Display name of user {} changed [{}].", userId, code);
    // The change is announced twice: a user-info notice, then a login-user-info change that
    // carries code.
    emit m_pAccountObserver->SignalOnUserInfo();
    emit m_pAccountObserver->SignalOnLoginUserInfoChange(code, "user information changed");
}

void LocalServiceCore::SetScanSchedule(const LocalScanSession::Schedule& schedule)
{
    m_pScan->SetSchedule(schedule);
    // The log shows the schedule as read back from the session.
    const LocalScanSession::Schedule now = m_pScan->CurrentSchedule();
    ZV_LOG(8, "LocalServiceCore", "Scan schedule: scanned after {} ms, confirmed {} ms later, expiry after {} ms.",
           now.scannedAfterMs, now.confirmedAfterMs, now.expireAfterMs);
}

void LocalServiceCore::SetScanIdentities(int count)
{
    // The count is clamped to 0..2, so 5 becomes 2 and is logged as out of range. 0 makes each
    // confirmed scan unbound.
    m_nScanIdentities = qBound(0, count, 2);
    if (m_nScanIdentities != count)
        ZV_LOG(4, "LocalServiceCore", "Scan identities [{}] out of range; using {}.", count, m_nScanIdentities);
    else
        ZV_LOG(8, "LocalServiceCore", "A confirmed scan now offers {} identities.", m_nScanIdentities);
}

QString LocalServiceCore::MakeNonceLink(const QString& number)
{
    // Makes a link with which the user FindNonceUser returns signs in once within 10 minutes. An
    // empty string comes back when there is no such user, no token can be made, or the core isn't
    // started.
    const User* user = m_directory.FindNonceUser();
    if (!user) {
        ZV_LOG(4, "LocalServiceCore", "No demo account can take nonce links.");
        return {};
    }
    const QString nonce = LocalSecretBox::NewToken(24);
    if (nonce.isEmpty() || !m_bStarted)
        return {};
    m_store.AddOneTimeTicket(LocalSecretBox::Sha256Hex(nonce), QLatin1String(kTicketNonce), user->id,
                             Now() + kNonceLifeMs);
    QUrl url;
    url.setScheme(QLatin1String(kScheme));
    // "<scheme>://<server>/<action>": the server part names where the nonce is valid.
    url.setHost(QStringLiteral("account.corvane.local"));
    url.setPath(QStringLiteral("/joinmeeting"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("nonceId"), nonce);
    query.addQueryItem(QStringLiteral("number"), number.trimmed());
    url.setQuery(query);
    ZV_LOG(8, "LocalServiceCore", "Nonce link for user {} made, meeting [{}].", user->id, number.trimmed());
    return url.toString(QUrl::FullyEncoded);
}

} // namespace local
} // namespace vorn
