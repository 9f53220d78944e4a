/*
 * Ties the SDK's account notices to the plugin and the router, and keeps per-login state: the
 * user's working folder and the action pool given to the schedule service. InitModule registers
 * the SDK types used by queued signals, connects the observer bridge, builds the history migration
 * helper and applies the current language. UninitModule tears down the schedule service and
 * releases both children. ApplyScheduleAccount and MakeWorkingDir read the current login through
 * AccountAbilityHelper and AccountLoginHelper, so those modules must already exist. The guards
 * decide whether login or joining may go on, and most of them show a toast when they refuse.
 */
#include "plugin/Account.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountHistoryMigrationHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"

#include "host/ActionPool.h"
#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/grand_account.h"
#include "vorn/sip_account.h"
#include "zv_router/account.h"
#include "zv_router/configure_service.h"
#include "zv_router/meeting.h"
#include "zv_router/schedule.h"

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QUrlQuery>

namespace {

constexpr char kTag[] = "Account";
constexpr int32_t kCallBitRate = 0x140000;
// Message codes handed to ShowToastTip. Every call here passes 0 as the second argument.
constexpr int kToastPrivacyNotAgreed = 902108;
constexpr int kToastPageUnavailable = 420001;
constexpr int kToastNoMeetingServer = 131157;

} // namespace

void Account::InitModule()
{
    ZV_LOG(8, kTag, "Account::InitModule");

    // Names under which queued calls carry the SDK's types.
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<std::vector<vorn::grand_account::AccountHistoryParam>>(
        "std::vector<vorn::grand_account::AccountHistoryParam>");
    qRegisterMetaType<vorn::grand_account::ThirdPartyInfo>("vorn::grand_account::ThirdPartyInfo");
    qRegisterMetaType<std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>>(
        "std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>");
    qRegisterMetaType<vorn::grand_account::LastLoginType>("vorn::grand_account::LastLoginType");
    qRegisterMetaType<vorn::grand_account::FactorBindType>("vorn::grand_account::FactorBindType");
    qRegisterMetaType<vorn::grand_account::SsoAuthInfo>("vorn::grand_account::SsoAuthInfo");

    // The same value is passed as both arguments.
    vorn::sip_account::SetCallBitRate(kCallBitRate, kCallBitRate);

    auto bridge = vorn::grand_account::GrandAccountObserverWerr::SingleInstance();
    // Qt::UniqueConnection means a repeated InitModule still leaves one connection for each of
    // these two slots.
    connect(bridge.get(), &vorn::grand_account::GrandAccountObserverWerr::SignalOnVmr, this, &Account::OnVmrChanged,
            Qt::UniqueConnection);
    connect(bridge.get(), &vorn::grand_account::GrandAccountObserverWerr::SignalOnMeetingAccountKeepAliveStateChanged,
            this, &Account::OnMeetingAccountKeepAliveStateChanged, Qt::UniqueConnection);
    // Both ends outlive this module, so a second InitModule must not add a second relay.
    connect(bridge.get(), &vorn::grand_account::GrandAccountObserverWerr::SignalOnAdditionalInfoChanged,
            zv_router::account::getNotifier(), &zv_router::account::AccountNotifier::signalAccountAdditionalInfoChanged,
            Qt::UniqueConnection);

    // The pool is kept across logins and released only by UninitModule. ApplyScheduleAccount hands
    // it to the schedule service.
    EnsureActionPool();

    // Children of the module, so that a module destroyed without UninitModule takes them along; a second
    // InitModule replaces the helper of the first.
    if (m_pHistoryMigrationHelper)
        m_pHistoryMigrationHelper->deleteLater();
    m_pHistoryMigrationHelper = new AccountHistoryMigrationHelper(this);
    // Connected before Start so that a done signal emitted during Start still reaches the login
    // engine.
    connect(m_pHistoryMigrationHelper, &AccountHistoryMigrationHelper::DataMigrationDone,
            AccountLoginHelper::GetInstance(), &AccountLoginHelper::InitAccountHistorys);
    m_pHistoryMigrationHelper->Start();
    // When SetHistoryToSdk succeeds, the histories are loaded at once instead of waiting for
    // DataMigrationDone. In both cases the login engine ends up with the history list.
    if (m_pHistoryMigrationHelper->SetHistoryToSdk())
        AccountLoginHelper::GetInstance()->InitAccountHistorys();

    connect(zvTranslateMgr::GetInstance(), &zvTranslateMgr::SignalLangChange, this, &Account::SetLanguage,
            Qt::UniqueConnection);
    // Connected for later changes, then applied once with the current setting, so the SDK has a
    // language even if the user never changes it.
    SetLanguage(zvTranslateMgr::GetInstance()->GetCurLangCfg());
}

void Account::UninitModule()
{
    ZV_LOG(8, kTag, "Account::UninitModule");
    // The schedule service is torn down first. The children are then released through deleteLater,
    // which defers deletion to the event loop. Their pointers are nulled so that a later
    // InitModule builds fresh ones.
    ClearResource();
    if (m_pActionPool) {
        m_pActionPool->deleteLater();
        m_pActionPool = nullptr;
    }
    if (m_pHistoryMigrationHelper) {
        m_pHistoryMigrationHelper->deleteLater();
        m_pHistoryMigrationHelper = nullptr;
    }
}

void Account::EnsureActionPool()
{
    // Idempotent: a second call keeps the pool that already exists.
    if (!m_pActionPool)
        m_pActionPool = new ActionPool(this);
}

void Account::ApplyScheduleAccount()
{
    const vorn::grand_account::LoginUserInfo info = AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo();
    zv_router::schedule::SetActionPool(m_pActionPool);
    // enterpriseType 0 marks the account as a user account, and partyFlag 1 marks it as having a
    // party. Any other value passes false.
    zv_router::schedule::SetAccountByUser(info.enterpriseType == 0);
    zv_router::schedule::SetAccountHasParty(info.partyFlag == 1);
}

void Account::ResetForLogout()
{
    // The empty path makes GetUserWorkDir return an empty string until MakeWorkingDir runs for the
    // next login. The false keep-alive state is relayed by AccountImpl to the router.
    m_strUserWorkDir.clear();
    zv_router::schedule::ClearScheduleDataQueueTask();
    zv_router::schedule::UnInit();
    emit signalKeepAliveStateChanged(false);
}

void Account::ClearResource()
{
    ZV_LOG(8, kTag, "Clear resource.");
    // Does the same schedule tear-down as ResetForLogout, but keeps the work folder path and emits
    // no signal.
    zv_router::schedule::ClearScheduleDataQueueTask();
    zv_router::schedule::UnInit();
}

void Account::SetLanguage(const QString& lang)
{
    ZV_LOG(8, kTag, "SetLanguage[{}].", lang);
    // The SDK takes the code as a std::string. toStdString gives its UTF-8 form.
    vorn::grand_account::SetLanguage(lang.toStdString());
}

void Account::MakeWorkingDir()
{
    // The result is <root>/users/<name>/file. A failed cd means the users folder is missing, so it
    // is created and restricted to its owner before it is entered.
    QDir dir(GetRootPath());
    if (!dir.cd(QStringLiteral("users"))) {
        if (!dir.mkpath(QStringLiteral("users")))
            ZV_LOG(1, kTag, "Can not create users dir on {}.", dir.absolutePath());
        // Owner-only: what lies below is about the people signed in.
        QFile::setPermissions(dir.filePath(QStringLiteral("users")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        dir.cd(QStringLiteral("users"));
    }

    const vorn::grand_account::LoginUserInfo info = AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo();
    QString name;
    // A non-empty accountId selects account@server. Otherwise the name is the typed user name plus
    // the dispatcher's host. '*' becomes '.', so account a*b on server s gives a.b@s.
    if (!info.accountId.empty()) {
        name = QString::fromStdString(info.account).replace(QLatin1Char('*'), QLatin1Char('.')) + QLatin1Char('@')
            + QString::fromStdString(info.server);
    } else {
        const AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
        name = engine->GetUserName().replace(QLatin1Char('*'), QLatin1Char('.')) + QLatin1Char('@')
            + QUrl(engine->GetLoginDispatcherHost()).host(QUrl::FullyDecoded);
    }
    // The name comes from the server; keep it a single folder name.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // After slashes and backslashes become '_' (so a/b@s gives a_b@s), the names . and .. are the
    // only ones still able to point outside the users folder, so they become _.
    if (name == QLatin1String("..") || name == QLatin1String("."))
        name = QStringLiteral("_");

    // An existing folder is reused. Only when cd fails is the folder created and then entered. The
    // failure is logged, and the path recorded is wherever dir points.
    if (!dir.cd(name) && !(dir.mkdir(name) && dir.cd(name)))
        ZV_LOG(1, kTag, "Can not create user {} dir on {}.", name, dir.absolutePath());
    m_strUserWorkDir = dir.absolutePath();
    ZV_LOG(8, kTag, "User work dir {}.", m_strUserWorkDir);

    // An existing file folder is reused, and otherwise one is created. The recorded work dir stays
    // the user folder.
    if (!dir.cd(QStringLiteral("file")) && !dir.mkdir(QStringLiteral("file")))
        ZV_LOG(4, kTag, "[{}]: can not create file dir on {}.", "Account::MakeWorkingDir", dir.absolutePath());
}

bool Account::CheckPrivacyPolicyBlocked()
{
    // Returns false (not blocked) once the policy is agreed. Otherwise the privacy toast is shown
    // and the caller must stop.
    if (AgreePrivacyPolicyHelper::GetInstance()->HasAgreePrivacyPolicy())
        return false;
    ShowToastTip(kToastPrivacyNotAgreed, 0);
    return true;
}

bool Account::CheckInMeetingBlocked()
{
    // Blocks only when the engine is in its none state while a meeting is running. The tip goes to
    // the toast centre either way, with bShow equal to the result.
    const bool blocked = AccountLoginHelper::GetInstance()->IsNone() && zv_router::meeting::IsInMeeting().value;
    _ShowTipInfo tip;
    tip.strText = zvTranslateMgr::Tr(ZV_TRKEY_LIT("account", "in meeting,cannot log in"));
    tip.bShow = blocked;
    ShowToastTip(tip);
    return blocked;
}

bool Account::CheckLoginBlocked()
{
    // Short-circuits: the privacy check, and its toast, run only when the meeting check does not
    // block.
    return CheckInMeetingBlocked() || CheckPrivacyPolicyBlocked();
}

bool Account::CheckJoinMeetingAllowed()
{
    // Unlike the ...Blocked guards, true here means allowed. A build with general.enable_oem set
    // skips the privacy check, and the multi-talk check applies to every build.
    if (!PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_oem"), false)
        && !AgreePrivacyPolicyHelper::GetInstance()->HasAgreePrivacyPolicy()) {
        ShowToastTip(kToastPrivacyNotAgreed, 0);
        ZV_LOG(8, kTag, "Ignore joinmeeting because of no HasAgreePrivacyPolicy.");
        return false;
    }
    // Refuses with a log line only; no toast is shown.
    if (zv_router::meeting::CheckIsInMultiTalk().value) {
        ZV_LOG(8, kTag, "Ignore joinmeeting, only support one.");
        return false;
    }
    return true;
}

bool Account::IsEnterpriseResourceMenuEnabled()
{
    // Not being logged in gives false before any ability is read. The config switch reads as true
    // when it is absent.
    if (!AccountLoginHelper::GetInstance()->IsLogged())
        return false;
    const AccountAbilityHelper* ability = AccountAbilityHelper::GetInstance();
    return !ability->IsEnterpriseResourceRestricted() && !ability->IsEnableEnterpriseThirdParty()
        && PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_info_menu_enterprise_resource"), true);
}

bool Account::IsEnterpriseResourceInfoEnabled()
{
    // Differs from the menu switch only in that it does not check the restricted flag.
    return AccountLoginHelper::GetInstance()->IsLogged()
        && PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_info_menu_enterprise_resource"), true)
        && !AccountAbilityHelper::GetInstance()->IsEnableEnterpriseThirdParty();
}

void Account::SlotOpenForgetPasswordUrl()
{
    // When the zms version setting is non-zero, a meeting server host is required. Without one,
    // the no-server toast is shown and no page opens.
    if (PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) != 0 && mod_ZMSHost().isEmpty()) {
        ShowToastTip(kToastNoMeetingServer, 0);
        return;
    }
    QUrl url = zv_router::configure_service::ForgetPassword();
    // An empty URL means the configure service offers no page, so a toast is shown instead of
    // opening an empty address.
    if (url.isEmpty()) {
        ShowToastTip(kToastPageUnavailable, 0);
        return;
    }
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("mobile"));
    url.setQuery(query);
    UITaskAction::Common::OpenUrl(QStringLiteral("CloudAccountLoginPage::ForgetPassword"), url);
}

void Account::SlotUserAgreementClicked()
{
    UITaskAction::Common::OpenUrl(QStringLiteral("LoginWidget::UserAgreement"), zv_router::configure_service::UserAgreement());
}

void Account::SlotPrivacyPolicyClicked()
{
    UITaskAction::Common::OpenUrl(QStringLiteral("LoginWidget::PrivacyPolicy"), zv_router::configure_service::PrivacyPolicy());
}

void Account::SlotJumpToRegister()
{
    UITaskAction::Common::OpenUrl(QStringLiteral("Account::SlotJumpToRegister"), zv_router::configure_service::Register());
}

void Account::SlotJumpToPersonInfo()
{
    zv_router::configure_service::ModifyUserName();
}

void Account::OnVmrChanged()
{
    ZV_LOG(8, kTag, "Account::OnVmrChanged");
    zv_router::schedule::ResetPersonVmr();
}

void Account::OnMeetingAccountKeepAliveStateChanged(bool state)
{
    ZV_LOG(8, kTag, "{}:state[{}].", "Account::OnMeetingAccountKeepAliveStateChanged", state);
    // Relays the SDK's state. AccountImpl forwards this signal to the router interface.
    emit signalKeepAliveStateChanged(state);
}

void Account::OnTokenChangedByNetwork()
{
    // Only logs; nothing else reacts to the token change here.
    ZV_LOG(8, kTag, "{}.", "Account::OnTokenChangedByNetwork");
}
