/*
 * Runs the local account service. Each request names an operation, is dispatched through a handler
 * table built at construction, and yields a Reply whose answer reaches the caller before its
 * follow-up notices run. Start opens the store and reads the installation key on a worker thread;
 * requests needing the key queue until OnKeyLoaded replays them. For a new store, a timer defers
 * writing its setup until requests go quiet or a deadline passes. Key work runs one thread at a
 * time, and Shutdown waits for it only briefly.
 */
#include "LocalServiceCore.h"
#include "LocalServiceCoreCommon.h"
#include "LocalSharedState.h"
#include "LocalSignOnPage.h"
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
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QThread>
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

// A new store's setup is written once no request came for this long, and at the latest this long after
// the start; the client's start-up requests come in well within it, so its window never waits on the disk.
constexpr int kSetupIdleMs = 300;
constexpr qint64 kSetupLatestMs = 3000;
constexpr char kCredentialExpiryProfile[] = "account.credential_expired_time";
// How long the end waits for work on the key that is about to finish; a keychain that hangs is not waited for.
constexpr unsigned long kKeyWorkGraceMs = 250;

} // namespace

// These settings arrive on every start, so during setup they do not count as a change that must
// reach disk at once.
bool LocalServiceCore::ResentAtEveryStart(const QString& op)
{
    return op == QLatin1String(vorn::op::grand_account::SetLanguage)
        || op == QLatin1String(vorn::op::grand_account::SetDispatcherHost)
        || op == QLatin1String(vorn::op::sip_account::SetCallBitRate);
}

LocalServiceCore::LocalServiceCore(const QString& dataFolder, const QString& demoAccountsPath)
    : m_strDataFolder(dataFolder)
    , m_strDemoAccountsPath(demoAccountsPath)
    , m_box(dataFolder)
    , m_store(dataFolder)
    , m_vault(&m_store, &m_box)
    , m_pScan(new LocalScanSession(this))
{
    // A null state gives a LocalSharedState over this core's own store; SetSharedState can replace
    // it later.
    SetSharedState(nullptr);
    RegisterHandlers();
    // Every timed status change of the scan session is handed to OnScanStatus on the service's
    // thread.
    m_pScan->SetStatusSink([this](scan::ScanType type, scan::ScanStatus status) { OnScanStatus(type, status); });
}

LocalServiceCore::~LocalServiceCore()
{
    Shutdown();
}

void LocalServiceCore::Start()
{
    // A second Start does nothing, so the key read and the setup timer are started once per run.
    if (m_bStarted)
        return;
    m_bStarted = true;
    // Observers set through SetObservers before Start are kept; only missing ones fall back to the
    // single instances.
    if (!m_pAccountObserver)
        m_pAccountObserver = GrandAccountObserverWerr::SingleInstance();
    if (!m_pScanObserver)
        m_pScanObserver = scan::LoginScanControllerObserverWerr::SingleInstance();

    OpenStore();
    // The keychain may take seconds to answer: the key is read beside the service, which answers whatever
    // does not need it meanwhile. A new store's key reaches the disk with the store, once the start-up
    // requests are answered.
    m_bKeyPending = true;
    // The worker loads into its own box, shared by pointer between both lambdas. Only OnKeyLoaded,
    // on the service's thread, copies it into m_box, so m_box is never touched from two threads.
    auto loaded = std::make_shared<LocalSecretBox>(m_strDataFolder);
    const bool bDeferSaving = m_store.IsSetupPending();
    QByteArray sampleRow;
    QByteArray sampleContext;
    // The sample row lets Load reject a keychain key that does not open this store's rows.
    m_vault.SampleRow(&sampleRow, &sampleContext);
    RunKeyWork([loaded, bDeferSaving, sampleRow, sampleContext]() {
        loaded->Load(bDeferSaving, sampleRow, sampleContext);
    },
               [this, loaded]() { OnKeyLoaded(*loaded); });

    m_directory.Load(m_strDemoAccountsPath);
    // Accounts registered through the shared state join the demo directory, skipping any id it
    // already holds.
    LoadRegisteredAccounts();

    const qint64 lastRun = m_store.IntSetting(QLatin1String(kLastLoginType), LAST_LOGIN_NONE);
    // Any stored value other than the two known types counts as none; for example, a stored 7
    // reads as LAST_LOGIN_NONE.
    m_lastRunType = (lastRun == LAST_LOGIN_COMMON || lastRun == LAST_LOGIN_THIRD_PARTY)
        ? static_cast<int32_t>(lastRun)
        : static_cast<int32_t>(LAST_LOGIN_NONE);

    if (m_store.IsSetupPending()) {
        if (!m_pSetupCommit) {
            m_pSetupCommit = new QTimer(this);
            m_pSetupCommit->setSingleShot(true);
            connect(m_pSetupCommit, &QTimer::timeout, this, &LocalServiceCore::FinishSetup);
        }
        // The age counts from the start, so AfterRequestDuringSetup can hold the latest deadline
        // however often the idle timer restarts.
        m_setupAge.start();
        m_pSetupCommit->start(kSetupIdleMs);
    }

    ZV_LOG(8, "LocalServiceCore", "Local account service started: store {} ({}), {} accounts, last run ended [{}].",
           m_store.Path(), m_store.IsPersistent() ? "kept" : "in memory", m_directory.UserCount(), m_lastRunType);
}

void LocalServiceCore::LoadRegisteredAccounts()
{
    for (const QByteArray& json : m_pShared->RegisteredAccounts()) {
        QString why;
        // A row that does not parse gives an empty id; it is logged with the parser's reason and
        // skipped instead of ending the load.
        const User user = DemoAccountDirectory::UserFromJson(QJsonDocument::fromJson(json).object(), &why);
        if (user.id.isEmpty())
            ZV_LOG(4, "LocalServiceCore", "A registered account of the store is unreadable ({}); skipped.", why);
        else if (!m_directory.FindById(user.id))
            m_directory.AddUser(user);
    }
}

const DemoAccountDirectory::User* LocalServiceCore::FindUserByLoginName(const QString& name)
{
    if (const User* user = m_directory.FindByLoginName(name))
        return user;
    // A name not found may belong to an account registered since the last load, so the directory
    // is refreshed once before giving up.
    LoadRegisteredAccounts();
    return m_directory.FindByLoginName(name);
}

void LocalServiceCore::OpenStore()
{
    if (m_bStoreOpen)
        return;
    // The flag is set first, so AnswerFromStore followed by Start opens the store only once.
    m_bStoreOpen = true;
    if (!QDir().mkpath(m_strDataFolder))
        ZV_LOG(1, "LocalServiceCore", "Data folder {} can not be created.", m_strDataFolder);
    m_store.Open();
    WriteDefaults();
}

bool LocalServiceCore::AnsweredFromStoreAlone(const QString& op)
{
    return op == QLatin1String(vorn::op::profile::GetIntProfile);
}

SdkAnswer LocalServiceCore::AnswerFromStore(const QString& op, const QVariantList& args)
{
    // Before Start, only the profile read is answered, straight from the store. Any other
    // operation, or any operation after Start, takes the normal path, where a stopped service
    // answers kNoBackendCode.
    if (m_bStarted || !AnsweredFromStoreAlone(op))
        return AnswerNow(op, args);
    OpenStore();
    const Reply reply = OnGetIntProfile(op, args);
    if (reply.answer.code == kSuccessCode)
        ZV_LOG(8, "LocalServiceCore", "{} answered.", op);
    else
        ZV_LOG(4, "LocalServiceCore", "{} answered [{} {}].", op, reply.answer.code, reply.answer.message);
    return reply.answer;
}

bool LocalServiceCore::DefaultProfile(const QString& key, qint64* value)
{
    // Only the credential expiry has a default; any other key reports none.
    if (key != QLatin1String(kCredentialExpiryProfile))
        return false;
    *value = kDefaultCredentialExpiry;
    return true;
}

void LocalServiceCore::WriteDefaults()
{
    const QString key = QLatin1String(kCredentialExpiryProfile);
    qint64 expiry = 0;
    // Only a profile not yet stored gets its default, so a value already kept survives later
    // starts.
    if (!m_store.IntProfile(key, &expiry) && DefaultProfile(key, &expiry))
        m_store.SetIntProfile(key, expiry);
}

void LocalServiceCore::FinishSetup()
{
    if (m_pSetupCommit)
        m_pSetupCommit->stop();
    // Nothing is written when neither the store setup nor a new key is pending, which makes the
    // many later calls cheap.
    if (!m_store.IsSetupPending() && !m_box.HasUnsavedKey())
        return;
    QElapsedTimer took;
    took.start();
    // The key first: no row sealed with it may be on disk without it.
    if (m_box.HasUnsavedKey()) {
        // A failed save drops the key, so nothing is sealed afterwards and no row reaches disk
        // without its key.
        if (!m_box.SaveNewKey())
            ZV_LOG(1, "LocalServiceCore", "No installation key: saved accounts will not be kept.");
        else if (m_box.KeychainWantsKey()) {
            // The worker gets a copy, so the thread never reads m_box while the service changes
            // it.
            const LocalSecretBox box = m_box;
            RunKeyWork([box]() { box.MoveToKeychain(); }, nullptr);
        }
    }
    if (m_store.IsSetupPending() && !m_store.CommitSetup()) {
        // The store went to memory empty; it answers as a new one would.
        WriteDefaults();
        m_store.CommitSetup();
        return;
    }
    ZV_LOG(8, "LocalServiceCore", "New store written after {} ms, in {} ms.", m_setupAge.elapsed(), took.elapsed());
}

void LocalServiceCore::AfterRequestDuringSetup(const QString& op, qint64 changesBefore)
{
    // A setting resent at every start need not end the setup; every other request that changes the store does.
    if (m_store.TotalChanges() != changesBefore && !ResentAtEveryStart(op)) {
        FinishSetup();
        return;
    }
    // For example, SetLanguage during setup only rearms the timer, while a history write that
    // changed a row writes the setup at once. A request 2,900 ms after start rearms for 100 ms
    // instead of 300, so the setup lands by the 3,000 ms mark.
    const qint64 left = kSetupLatestMs - m_setupAge.elapsed();
    if (left <= 0)
        FinishSetup();
    else
        m_pSetupCommit->start(int(qMin<qint64>(kSetupIdleMs, left)));
}

void LocalServiceCore::Shutdown()
{
    // Answers still waiting are dropped: their callers are going away with the service.
    for (QTimer* timer : qAsConst(m_pendingAnswers))
        delete timer;
    m_pendingAnswers.clear();
    // Closing the scan session stops its timers, so no scan status arrives after shutdown.
    m_pScan->Close();
    delete m_pSignOn;
    m_pSignOn = nullptr;
    delete m_pSignOnWatch;
    m_pSignOnWatch = nullptr;
    m_liveSignOnTickets.clear();
    m_scanGrant = ScanGrant();
    // A device that goes leaves its place to the account's other devices.
    if (m_session.signedIn)
        m_pShared->ReleaseDevice(m_session.userId, m_strClientId);
    m_session = Session();
    m_choice = PendingChoice();
    m_secondFactor = PendingSecondFactor();
    // Requests waiting for the key go with their callers; a sign-in waiting to be saved is saved once the
    // key is read.
    m_waitingForKey.erase(std::remove_if(m_waitingForKey.begin(), m_waitingForKey.end(),
                                         [](const WaitingForKey& item) { return item.bRequest; }),
                          m_waitingForKey.end());
    // Key work is left twice: the first call settles the read, and FinishSetup may then start a
    // keychain move, which the second call lets finish or leaves behind.
    if (m_bStarted) {
        LeaveKeyWork();
        // FinishSetup runs after the read has settled, so a new key reaches its file before the
        // store setup, as during a run.
        FinishSetup();
        LeaveKeyWork();
        m_store.Close();
        ZV_LOG(8, "LocalServiceCore", "Local account service stopped.");
    } else if (m_bStoreOpen) {
        m_store.Close();
    }
    // Both flags are reset so Start can run again later on the same object.
    m_bStarted = false;
    m_bStoreOpen = false;
}

void LocalServiceCore::RunKeyWork(std::function<void()> work, std::function<void()> then)
{
    // One at a time: the move to the keychain only ever follows the read.
    FinishKeyWork();
    // FinishKeyWork first settles any running job, so a move never overlaps the read. The finished
    // signal arrives later through the event loop; by then this job may have been finished
    // directly and a newer one started. Only a signal whose generation is still current finishes
    // the job, otherwise it would block on the newer job.
    const int generation = ++m_nKeyWork;
    m_keyWorkDone = std::move(then);
    m_pKeyWorker = QThread::create(std::move(work));
    m_pKeyWorker->setObjectName(QStringLiteral("LocalServiceKey"));
    connect(m_pKeyWorker, &QThread::finished, this, [this, generation]() {
        if (generation == m_nKeyWork)
            FinishKeyWork();
    });
    m_pKeyWorker->start();
}

void LocalServiceCore::FinishKeyWork()
{
    if (!m_pKeyWorker)
        return;
    // The wait returns at once when called from the finished signal, since the thread has already
    // ended; the follow-up then runs on the service's thread.
    m_pKeyWorker->wait();
    delete m_pKeyWorker;
    m_pKeyWorker = nullptr;
    // The follow-up is moved out before it is called, so one that starts new key work can set
    // m_keyWorkDone without having it cleared here.
    const std::function<void()> then = std::move(m_keyWorkDone);
    m_keyWorkDone = nullptr;
    if (then)
        then();
}

void LocalServiceCore::LeaveKeyWork()
{
    // What comes back at once is finished (a read's follow-up may start the move, which is waited for alike).
    while (m_pKeyWorker && m_pKeyWorker->wait(kKeyWorkGraceMs))
        FinishKeyWork();
    // Each wait gave the job 250 ms; a read that ended in time ran its follow-up, which may have
    // started a move, and that move got its own 250 ms. A worker still here did not answer in
    // time.
    if (!m_pKeyWorker)
        return;
    // A keychain that hangs holds no one up at the end: the job is left to itself (it holds copies of what it
    // needs) and its follow-up is dropped, so a key on its way stays where it was, in its file or the keychain.
    ZV_LOG(4, "LocalServiceCore", "The keychain has not answered; the service stops without waiting for it, and "
                                  "the key stays where it was.");
    // Disconnecting keeps the abandoned thread's finished signal from ever calling FinishKeyWork
    // on this object.
    disconnect(m_pKeyWorker, nullptr, this, nullptr);
    // Never deleted: a running thread can not be, and the process is on its way out.
    static QMutex leftLock;
    static QList<QThread*>* const left = new QList<QThread*>;
    {
        QMutexLocker lock(&leftLock);
        left->append(m_pKeyWorker);
    }
    m_pKeyWorker = nullptr;
    m_keyWorkDone = nullptr;
    // Bumping the generation makes any signal of the abandoned job stale as well.
    ++m_nKeyWork;
}

void LocalServiceCore::WaitForKey()
{
    // Each job is settled in turn, including a move that a read's follow-up started.
    while (m_pKeyWorker)
        FinishKeyWork();
}

void LocalServiceCore::OnKeyLoaded(const LocalSecretBox& loaded)
{
    // Only the first result of a run is taken; later calls change nothing.
    if (!m_bKeyPending)
        return;
    m_bKeyPending = false;
    // The loaded box replaces the empty one together with its flags; for example, a new key that
    // is still unsaved stays unsaved until FinishSetup.
    m_box = loaded;
    if (m_box.IsAway()) {
        ZV_LOG(4, "LocalServiceCore",
               "Saved accounts are unavailable in this run: their key is in the keychain, which does not give it; "
               "they are kept for a run that reaches it.");
        TellSavedAccountsAway();
    } else if (!m_box.IsReady()) {
        ZV_LOG(1, "LocalServiceCore", "No installation key: saved accounts will not be kept.");
    } else if (const int aside = m_vault.RowsAside()) {
        ZV_LOG(4, "LocalServiceCore",
               "{} saved accounts do not open with this run's key; they are kept aside for a run with the key that "
               "sealed them.",
               aside);
        TellSavedAccountsAway();
    }
    // The store's setup went to disk while the key was read: the new key follows it now.
    if (m_box.HasUnsavedKey() && !m_store.IsSetupPending())
        FinishSetup();
    else if (m_box.KeychainWantsKey()) {
        // A key that is saved but only in its file moves to the keychain in the background.
        const LocalSecretBox box = m_box;
        RunKeyWork([box]() { box.MoveToKeychain(); }, nullptr);
    }
    // The queue is taken out before the replay, so a task that queues again does not change the
    // list being walked.
    const QList<WaitingForKey> waiting = std::move(m_waitingForKey);
    m_waitingForKey.clear();
    for (const WaitingForKey& item : waiting)
        item.task();
}

void LocalServiceCore::SetSavedAccountsAwaySink(std::function<void()> sink)
{
    m_savedAccountsAwaySink = std::move(sink);
    // A sink set after the key was read still hears once about saved accounts it cannot reach.
    if (!m_bKeyPending && (m_box.IsAway() || (m_box.IsReady() && m_vault.RowsAside() > 0)))
        TellSavedAccountsAway();
}

void LocalServiceCore::TellSavedAccountsAway()
{
    // The sink is told at most once per core, whichever of the key load and
    // SetSavedAccountsAwaySink comes first.
    if (m_bSavedAccountsAwayTold || !m_savedAccountsAwaySink)
        return;
    m_bSavedAccountsAwayTold = true;
    m_savedAccountsAwaySink();
}

LocalServiceCore::Reply LocalServiceCore::SavedAccountsAway()
{
    return Fail(kCodeSavedAccountsUnavailable, "saved accounts unavailable");
}

bool LocalServiceCore::NeedsKey(const QString& op)
{
    namespace ga = vorn::op::grand_account;
    // These history and auto-login operations work on sealed rows, so only they wait for the key.
    for (const char* name : {ga::GetAccountHistoryByType, ga::GetThirdPartyAccountHistory, ga::SetAccountHistory,
                             ga::SetThirdPartyAccountHistory, ga::DelAccountHistory,
                             ga::ClearAllThirdPartyAccountHistory, ga::GetAutoLogin, ga::CheckAndDoAutoLogin}) {
        if (op == QLatin1String(name))
            return true;
    }
    return false;
}

void LocalServiceCore::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

qint64 LocalServiceCore::Now() const
{
    // A clock set through SetClock replaces the real one, for example to age codes or tickets
    // without waiting.
    return m_clock ? m_clock() : core::Now();
}

void LocalServiceCore::SetCodeSink(LocalVerifyCodes::Sink sink)
{
    m_codes.SetSink(std::move(sink));
}

void LocalServiceCore::SetSharedState(std::shared_ptr<SharedAccountState> shared)
{
    // The guard and the codes get raw pointers, which stay valid because m_pShared keeps the state
    // alive until the next call replaces all three together.
    m_pShared = shared ? std::move(shared) : std::make_shared<LocalSharedState>(&m_store);
    m_guard.SetState(m_pShared.get());
    m_codes.SetState(m_pShared.get());
}

void LocalServiceCore::SetObservers(std::shared_ptr<GrandAccountObserverWerr> account,
                                    std::shared_ptr<scan::LoginScanControllerObserverWerr> scan)
{
    m_pAccountObserver = std::move(account);
    m_pScanObserver = std::move(scan);
}

bool LocalServiceCore::IsIdle() const
{
    // Counted by expiry: a remote client's core has no page whose watch drops the expired ones.
    const qint64 now = Now();
    // A single unexpired sign-on ticket keeps the core busy, even if the page that issued it has
    // gone.
    const bool ticketLive = std::any_of(m_liveSignOnTickets.cbegin(), m_liveSignOnTickets.cend(),
                                        [now](qint64 expiry) { return expiry > now; });
    return !m_session.signedIn && !m_choice.active && !m_secondFactor.active && m_pendingAnswers.isEmpty()
        && m_waitingForKey.isEmpty() && !m_pKeyWorker && m_scanGrant.loginTicket.isEmpty() && !m_pScan->IsOpen()
        && !ticketLive && !m_pSignOn && !m_store.IsSetupPending();
}

void LocalServiceCore::RegisterHandlers()
{
    // Several operations share one handler, which receives the operation name and picks its
    // setting from it; adding a name a second time would replace its handler.
    const auto add = [this](const char* op, Handler handler) { m_handlers.insert(QLatin1String(op), handler); };

    add(vorn::op::grand_account::Login, &LocalServiceCore::OnLogin);
    add(vorn::op::grand_account::LoginThirdParty, &LocalServiceCore::OnLoginThirdParty);
    add(vorn::op::grand_account::LoginByHistory, &LocalServiceCore::OnLoginByHistory);
    add(vorn::op::grand_account::LoginThirdPartyByHistory, &LocalServiceCore::OnLoginThirdPartyByHistory);
    add(vorn::op::grand_account::LoginByLoginUserInfos, &LocalServiceCore::OnLoginByLoginUserInfos);
    add(vorn::op::grand_account::LoginByNonceId, &LocalServiceCore::OnLoginByNonceId);
    add(vorn::op::grand_account::DiscardNonceId, &LocalServiceCore::OnDiscardNonceId);
    add(vorn::op::grand_account::SetEnterprise, &LocalServiceCore::OnSetEnterprise);
    add(vorn::op::grand_account::CancelLogin, &LocalServiceCore::OnCancelLogin);
    add(vorn::op::grand_account::Logout, &LocalServiceCore::OnLogout);

    add(vorn::op::grand_account::GetAccountHistoryByType, &LocalServiceCore::OnGetAccountHistoryByType);
    add(vorn::op::grand_account::GetThirdPartyAccountHistory, &LocalServiceCore::OnGetThirdPartyAccountHistory);
    add(vorn::op::grand_account::SetAccountHistory, &LocalServiceCore::OnSetAccountHistory);
    add(vorn::op::grand_account::SetThirdPartyAccountHistory, &LocalServiceCore::OnSetThirdPartyAccountHistory);
    add(vorn::op::grand_account::DelAccountHistory, &LocalServiceCore::OnDelAccountHistory);
    add(vorn::op::grand_account::ClearAllThirdPartyAccountHistory, &LocalServiceCore::OnClearAllThirdPartyAccountHistory);
    add(vorn::op::grand_account::GetAutoLogin, &LocalServiceCore::OnGetAutoLogin);
    add(vorn::op::grand_account::SetAutoLogin, &LocalServiceCore::OnSetAutoLogin);
    add(vorn::op::grand_account::CheckAndDoAutoLogin, &LocalServiceCore::OnCheckAndDoAutoLogin);
    add(vorn::op::grand_account::GetLogoutFlag, &LocalServiceCore::OnGetLogoutFlag);

    add(vorn::op::grand_account::SendMobileVerifyCode, &LocalServiceCore::OnSendMobileVerifyCode);
    add(vorn::op::grand_account::CheckMobileVerifyCode, &LocalServiceCore::OnCheckMobileVerifyCode);
    add(vorn::op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify, &LocalServiceCore::OnSendTwoFactorCode);
    add(vorn::op::grand_account::CheckTwoFactorVerifyCode2, &LocalServiceCore::OnCheckTwoFactorCode);
    add(vorn::op::grand_account::SetNewPassword, &LocalServiceCore::OnSetNewPassword);

    add(vorn::op::grand_account::QueryThirdPartyAuthInfoV3, &LocalServiceCore::OnQueryThirdPartyAuthInfoV3);
    add(vorn::op::grand_account::QueryThirdPartyAuthInfoByMailSuffix, &LocalServiceCore::OnQueryThirdPartyAuthInfoByMailSuffix);
    add(vorn::op::grand_account::QuerySsoAuthInfoV4, &LocalServiceCore::OnQuerySsoAuthInfoV4);
    add(vorn::op::grand_account::GetSsoUrl, &LocalServiceCore::OnGetSsoUrl);
    add(vorn::op::grand_account::CancelSsoLogin, &LocalServiceCore::OnCancelSsoLogin);

    add(vorn::op::grand_account::GetAgreePrivacyPolicy, &LocalServiceCore::OnGetAgreePrivacyPolicy);
    add(vorn::op::grand_account::SetAgreePrivacyPolicy, &LocalServiceCore::OnSetAgreePrivacyPolicy);
    add(vorn::op::grand_account::IsPrivacyPolicyNeedAlert, &LocalServiceCore::OnIsPrivacyPolicyNeedAlert);
    add(vorn::op::grand_account::SetPrivacyPolicyClosed, &LocalServiceCore::OnSetPrivacyPolicyClosed);

    add(vorn::op::grand_account::GetLoginUserInfos, &LocalServiceCore::OnGetLoginUserInfos);
    add(vorn::op::grand_account::GetCurrentLoginInfo, &LocalServiceCore::OnGetCurrentLoginInfo);
    add(vorn::op::grand_account::GetAdditionalInfo, &LocalServiceCore::OnGetAdditionalInfo);

    add(vorn::op::grand_account::GetDispatcherHost, &LocalServiceCore::OnGetStringSetting);
    add(vorn::op::grand_account::GetCloudServer, &LocalServiceCore::OnGetStringSetting);
    add(vorn::op::grand_account::SetDispatcherHost, &LocalServiceCore::OnSetStringSetting);
    add(vorn::op::grand_account::SetProxyServer, &LocalServiceCore::OnSetStringSetting);
    add(vorn::op::grand_account::SetLanguage, &LocalServiceCore::OnSetStringSetting);
    add(vorn::op::grand_account::SetEnterpriseDomain, &LocalServiceCore::OnSetStringSetting);
    add(vorn::op::grand_account::SetCloudServer, &LocalServiceCore::OnSetStringSetting);
    add(vorn::op::grand_account::GetCloudSpeedup, &LocalServiceCore::OnGetBoolSetting);
    add(vorn::op::grand_account::SetCloudSpeedup, &LocalServiceCore::OnSetBoolSetting);
    add(vorn::op::grand_account::SetPasswordRecord, &LocalServiceCore::OnSetBoolSetting);
    add(vorn::op::grand_account::SetProxyPort, &LocalServiceCore::OnSetProxyPort);
    add(vorn::op::grand_account::SetProxyAuth, &LocalServiceCore::OnSetProxyAuth);
    add(vorn::op::profile::GetIntProfile, &LocalServiceCore::OnGetIntProfile);
    add(vorn::op::sip_account::SetCallBitRate, &LocalServiceCore::OnSetCallBitRate);

    add(vorn::op::login_scan_controller::OpenWeChatLoginUrl, &LocalServiceCore::OnOpenLoginUrl);
    add(vorn::op::login_scan_controller::RefreshLoginUrl, &LocalServiceCore::OnOpenLoginUrl);
    add(vorn::op::login_scan_controller::GetLoginUrl, &LocalServiceCore::OnGetLoginUrl);
    add(vorn::op::login_scan_controller::CloseLoginUrl, &LocalServiceCore::OnCloseLoginUrl);
    add(vorn::op::login_scan_controller::GetWeChatLoginConfirmedInfo, &LocalServiceCore::OnGetWeChatLoginConfirmedInfo);
    add(vorn::op::login_scan_controller::BindWeChatMobile, &LocalServiceCore::OnBindWeChatMobile);

    // These queries are registered by their literal names, and OnAbility answers all of them.
    for (const char* op : {"common_info::QueryServiceTicket", "common_info::QueryFreeConferenceAbility",
                           "common_info::QueryPartyInviteInfo", "common_info::QueryPersonalConferenceConfig",
                           "common_info::QueryServiceTicketAvailable", "common_info::QueryEnterpriseConferenceConfig",
                           "common_info::QueryServiceFeature", "common_info::QueryInterpretationLanguages",
                           "common_info::QueryPartyPackageConfig"})
        add(op, &LocalServiceCore::OnAbility);
    add(vorn::op::common_info::QueryMetaInfo, &LocalServiceCore::OnQueryMetaInfo);
}

// --- requests --------------------------------------------------------------------------------

void LocalServiceCore::Enqueue(const QString& op, const QVariantList& args, Completion done, int delayMs)
{
    // A zero or negative delay answers at once, within this call.
    if (delayMs <= 0) {
        Answer(op, args, done);
        return;
    }
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // The timer is kept in the set so Shutdown can delete timers that have not fired, dropping
    // their answers.
    m_pendingAnswers.insert(timer);
    connect(timer, &QTimer::timeout, this, [this, timer, op, args, done]() {
        m_pendingAnswers.remove(timer);
        // deleteLater is used because the timer is still emitting this timeout.
        timer->deleteLater();
        Answer(op, args, done);
    });
    timer->start(delayMs);
}

void LocalServiceCore::Answer(const QString& op, const QVariantList& args, const Completion& done)
{
    // Before the key is read, an operation that needs it is queued whole and handled only when
    // OnKeyLoaded replays it.
    if (m_bKeyPending && NeedsKey(op)) {
        m_waitingForKey.append({true, [this, op, args, done]() { Deliver(Handle(op, args), done); }});
        return;
    }
    // A handler may itself queue work on the key, such as a sign-in whose record waits to be
    // saved; growth of the queue reveals that.
    const int waitingBefore = m_waitingForKey.size();
    const Reply reply = Handle(op, args);
    // A sign-in whose record waits for the key is answered once the record is saved, as at any other time.
    if (m_waitingForKey.size() > waitingBefore) {
        // This is appended after the handler's own task, so the replay saves the record before the
        // answer is delivered.
        m_waitingForKey.append({true, [this, reply, done]() { Deliver(reply, done); }});
        return;
    }
    Deliver(reply, done);
}

SdkAnswer LocalServiceCore::AnswerNow(const QString& op, const QVariantList& args)
{
    Reply reply = Handle(op, args);
    // Here the notices run before the answer returns to the caller, unlike Deliver, where the
    // caller hears first.
    for (const auto& notice : qAsConst(reply.after))
        notice();
    return reply.answer;
}

void LocalServiceCore::Deliver(const Reply& reply, const Completion& done)
{
    // The caller hears the answer before any notice, so no signal arrives for a request that is
    // still unanswered.
    if (done)
        done(reply.answer.code, reply.answer.message, reply.answer.payload);
    for (const auto& notice : reply.after)
        notice();
}

LocalServiceCore::Reply LocalServiceCore::Handle(const QString& op, const QVariantList& args)
{
    // Requests before Start or after Shutdown get the no-backend code.
    if (!m_bStarted)
        return Fail(kNoBackendCode, "service stopped");
    const auto it = m_handlers.constFind(op);
    if (it == m_handlers.constEnd()) {
        ZV_LOG(4, "LocalServiceCore", "Unknown operation {} refused.", op);
        return Fail(kCodeUnknownOperation, "unknown operation");
    }
    // A shared state that can not be reached answers "nothing there": a network error says what happened.
    if (!m_pShared->Available())
        return SharedStateAway(op);
    // The change count is read only during setup, where it tells AfterRequestDuringSetup whether
    // this request changed the store.
    const bool bSetupPending = m_store.IsSetupPending();
    const qint64 changesBefore = bSetupPending ? m_store.TotalChanges() : 0;
    Reply reply = (this->*(it.value()))(op, args);
    // The state is checked again after the handler, so a handler that lost the state answers like
    // one that never reached it.
    if (!m_pShared->Available())
        reply = SharedStateAway(op);
    // Before the answer leaves: what it reports done is then on disk, as outside the setup.
    if (bSetupPending)
        AfterRequestDuringSetup(op, changesBefore);
    if (reply.answer.code == kSuccessCode)
        ZV_LOG(8, "LocalServiceCore", "{} answered.", op);
    else
        ZV_LOG(4, "LocalServiceCore", "{} answered [{} {}].", op, reply.answer.code, reply.answer.message);
    return reply;
}

LocalServiceCore::Reply LocalServiceCore::SharedStateAway(const QString& op)
{
    ZV_LOG(4, "LocalServiceCore", "{} not answered: the shared account state can not be reached.", op);
    return Fail(kCodeServiceUnavailable, "the account service can not reach its database, try again later");
}

LocalServiceCore::Reply LocalServiceCore::Ok(const QVariant& payload)
{
    Reply reply;
    reply.answer.payload = payload;
    return reply;
}

std::optional<LocalServiceCore::Reply> LocalServiceCore::ConsumeCode(const QString& key, int purpose,
                                                                    const QString& code)
{
    // The code is checked against the key and purpose at the current time. nullopt lets the caller
    // go on; any Reply is the failure to return.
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

// --- control ---------------------------------------------------------------------------------

void LocalServiceCore::KickOffline(int32_t code)
{
    // Any pending setup is written first, ending the deferred window as a request that changes the
    // store would.
    FinishSetup();
    if (!m_session.signedIn) {
        ZV_LOG(8, "LocalServiceCore", "Kick offline [{}] ignored: nobody is signed in.", code);
        return;
    }
    ZV_LOG(8, "LocalServiceCore", "Kicking user {} offline [{}].", m_session.userId, code);
    // The saved token is revoked only for the signed-in-elsewhere code, and only when this sign-in
    // came from a saved token.
    if (code == kCodeSignedInElsewhere && !m_session.deviceTokenHash.isEmpty()) {
        // The newer device holds the account now: a device that missed this notice (its stream was down) would
        // otherwise sign itself back in with its saved token and sign the newer one out in turn.
        m_pShared->RemoveTokenHash(m_session.deviceTokenHash);
        ZV_LOG(8, "LocalServiceCore", "The saved sign-in of user {} on this device is revoked.", m_session.userId);
    }
    // The session ends before the signals, so observers that read state find nobody signed in.
    EndSession();
    emit m_pAccountObserver->SignalOnKickedOffline(code, "signed out by the service",
                                                    "the account was signed in on another device");
    emit m_pAccountObserver->SignalOnLoggedOut();
}

void LocalServiceCore::ChangePrivacyPolicy()
{
    FinishSetup();
    // A store without a version counts as 1, so the first change sets 2; agreement is cleared so
    // the client must ask again.
    const qint64 version = m_store.IntSetting(QLatin1String(kPolicyVersion), 1) + 1;
    m_store.SetIntSetting(QLatin1String(kPolicyVersion), version);
    m_store.SetBoolSetting(QLatin1String(kPrivacyAgreed), false);
    PrivacyPolicyText text;
    text.version = S(PolicyVersion());
    // The version string is appended to the query as it stands.
    text.privacyPolicy = S(QStringLiteral("https://account.corvane.local/privacy?version=") + PolicyVersion());
    text.userAgreement = S(QStringLiteral("https://account.corvane.local/agreement?version=") + PolicyVersion());
    ZV_LOG(8, "LocalServiceCore", "Privacy policy changed to {}.", PolicyVersion());
    emit m_pAccountObserver->SignalOnPrivacyPolicyChanged(text);
}

void LocalServiceCore::FailRelogin(int32_t code, bool endSession)
{
    FinishSetup();
    ZV_LOG(8, "LocalServiceCore", "Relogin failure [{}] raised{}.", code, endSession ? ", session ended" : "");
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
    // For example, "Ann" becomes "Ann #1", then "Ann #2". A suffix that is not a number, as in
    // "Ann #x", stays and gets " #1" appended.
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
    // The id is copied before SetDisplayName, so the log and the signals do not rely on the
    // directory pointer after the change.
    const QString userId = user->id;
    m_directory.SetDisplayName(userId, name + QStringLiteral(" #") + QString::number(round));
    ZV_LOG(8, "LocalServiceCore", "Display name of user {} changed [{}].", userId, code);
    emit m_pAccountObserver->SignalOnUserInfo();
    emit m_pAccountObserver->SignalOnLoginUserInfoChange(code, "user information changed");
}

void LocalServiceCore::SetScanSchedule(const LocalScanSession::Schedule& schedule)
{
    m_pScan->SetSchedule(schedule);
    // The log shows the schedule as kept after clamping, so a negative delay logs as 0.
    const LocalScanSession::Schedule now = m_pScan->CurrentSchedule();
    ZV_LOG(8, "LocalServiceCore", "Scan schedule: scanned after {} ms, confirmed {} ms later, expiry after {} ms.",
           now.scannedAfterMs, now.confirmedAfterMs, now.expireAfterMs);
}

void LocalServiceCore::SetScanIdentities(int count)
{
    // For example, 5 is used as 2 and -1 as 0, each with a warning.
    m_nScanIdentities = qBound(0, count, 2);
    if (m_nScanIdentities != count)
        ZV_LOG(4, "LocalServiceCore", "Scan identities [{}] out of range; using {}.", count, m_nScanIdentities);
    else
        ZV_LOG(8, "LocalServiceCore", "A confirmed scan now offers {} identities.", m_nScanIdentities);
}

QString LocalServiceCore::MakeNonceLink(const QString& number)
{
    FinishSetup();
    // Only a directory account marked for nonce sign-in can take a link; without one no link is
    // made.
    const User* user = m_directory.FindNonceUser();
    if (!user) {
        ZV_LOG(4, "LocalServiceCore", "No demo account can take nonce links.");
        return {};
    }
    // The raw nonce goes only into the link; the shared state gets its SHA-256 hex along with the
    // ticket's expiry.
    const QString nonce = LocalSecretBox::NewToken(24);
    // No random source, or a service not yet started, gives no link.
    if (nonce.isEmpty() || !m_bStarted)
        return {};
    m_pShared->AddOneTimeTicket(LocalSecretBox::Sha256Hex(nonce), QLatin1String(kTicketNonce), user->id,
                             Now() + kNonceLifeMs);
    QUrl url;
    url.setScheme(QLatin1String(kScheme));
    // "<scheme>://<server>/<action>": the server part names where the nonce is valid.
    url.setHost(QStringLiteral("account.corvane.local"));
    url.setPath(QStringLiteral("/joinmeeting"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("nonceId"), nonce);
    // The number is trimmed the same way in the link and in the log.
    query.addQueryItem(QStringLiteral("number"), number.trimmed());
    url.setQuery(query);
    ZV_LOG(8, "LocalServiceCore", "Nonce link for user {} made, meeting [{}].", user->id, number.trimmed());
    return url.toString(QUrl::FullyEncoded);
}

} // namespace local
} // namespace vorn
