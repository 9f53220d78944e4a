// One call to the account service as corvane-accountd receives it: the bytes read as an OperationCall, its
// arguments decoded by the wire codec, counted by the request limits and answered by the service core's
// handlers, the answer encoded back. The first byte picks how the rest is read: even, the whole call as sent;
// odd, the next byte names one of the SDK's operations and the rest gives the arguments, so that the handlers
// are reached with names that exist.
//
// One core serves a batch of inputs, so that sign-ins, codes and histories meet what earlier inputs left; the
// batch ends with a fresh core on an empty store. The demo accounts are the real ones with cheap password
// hashes. CORVANE_FUZZ_SEEDS=<folder> writes real calls there as seeds and stops.
#include "FuzzSupport.h"

#include "LocalSecretBox.h"
#include "LocalServiceCore.h"
#include "RequestLimiter.h"
#include "WireCodec.h"

#include "vorn/MetaTypes.h"
#include "vorn/Operations.h"
#include "vorn/grand_account.h"
#include "vorn/login_scan_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <google/protobuf/stubs/logging.h>

#include <memory>

namespace pb = corvane::account::v1;
namespace ga = vorn::grand_account;
namespace op = vorn::op;

namespace {

// Inputs one core answers before a fresh one takes over.
constexpr int kBatch = 500;
// Tickets, codes and locks keep one time: a batch lasts no time at all.
constexpr qint64 kNow = 1790000000000;

const char* const kOperations[] = {
    op::common_info::QueryEnterpriseConferenceConfig,
    op::common_info::QueryFreeConferenceAbility,
    op::common_info::QueryInterpretationLanguages,
    op::common_info::QueryMetaInfo,
    op::common_info::QueryPartyInviteInfo,
    op::common_info::QueryPartyPackageConfig,
    op::common_info::QueryPersonalConferenceConfig,
    op::common_info::QueryServiceFeature,
    op::common_info::QueryServiceTicket,
    op::common_info::QueryServiceTicketAvailable,
    op::grand_account::CancelLogin,
    op::grand_account::CheckAndDoAutoLogin,
    op::grand_account::CheckMobileVerifyCode,
    op::grand_account::CheckTwoFactorVerifyCode2,
    op::grand_account::ClearAllThirdPartyAccountHistory,
    op::grand_account::DelAccountHistory,
    op::grand_account::DiscardNonceId,
    op::grand_account::GetAccountHistoryByType,
    op::grand_account::CancelSsoLogin,
    op::grand_account::GetAdditionalInfo,
    op::grand_account::GetAgreePrivacyPolicy,
    op::grand_account::GetAutoLogin,
    op::grand_account::GetCloudServer,
    op::grand_account::GetCloudSpeedup,
    op::grand_account::GetCurrentLoginInfo,
    op::grand_account::GetDispatcherHost,
    op::grand_account::GetLoginUserInfos,
    op::grand_account::GetLogoutFlag,
    op::grand_account::GetSsoUrl,
    op::grand_account::GetThirdPartyAccountHistory,
    op::grand_account::IsPrivacyPolicyNeedAlert,
    op::grand_account::Login,
    op::grand_account::LoginByHistory,
    op::grand_account::LoginByLoginUserInfos,
    op::grand_account::LoginByNonceId,
    op::grand_account::LoginThirdParty,
    op::grand_account::LoginThirdPartyByHistory,
    op::grand_account::Logout,
    op::grand_account::QuerySsoAuthInfoV4,
    op::grand_account::QueryThirdPartyAuthInfoByMailSuffix,
    op::grand_account::QueryThirdPartyAuthInfoV3,
    op::grand_account::SendMobileVerifyCode,
    op::grand_account::SendTwoFactorVerifyCodeByHumanMachineVerify,
    op::grand_account::SetAccountHistory,
    op::grand_account::SetAgreePrivacyPolicy,
    op::grand_account::SetAutoLogin,
    op::grand_account::SetCloudServer,
    op::grand_account::SetCloudSpeedup,
    op::grand_account::SetDispatcherHost,
    op::grand_account::SetEnterprise,
    op::grand_account::SetEnterpriseDomain,
    op::grand_account::SetLanguage,
    op::grand_account::SetNewPassword,
    op::grand_account::SetPasswordRecord,
    op::grand_account::SetPrivacyPolicyClosed,
    op::grand_account::SetProxyPort,
    op::grand_account::SetProxyAuth,
    op::grand_account::SetProxyServer,
    op::grand_account::SetThirdPartyAccountHistory,
    op::login_scan_controller::BindWeChatMobile,
    op::login_scan_controller::CloseLoginUrl,
    op::login_scan_controller::GetLoginUrl,
    op::login_scan_controller::GetWeChatLoginConfirmedInfo,
    op::login_scan_controller::OpenWeChatLoginUrl,
    op::login_scan_controller::RefreshLoginUrl,
    op::profile::GetIntProfile,
    op::sip_account::SetCallBitRate,
};
constexpr size_t kOperationCount = sizeof(kOperations) / sizeof(kOperations[0]);

struct Service
{
    QTemporaryDir folder;
    QString demoAccounts;
    std::unique_ptr<vorn::local::LocalServiceCore> core;
    std::unique_ptr<corvane::accountd::RequestLimiter> limiter;
    int answered = 0;

    void Renew()
    {
        if (core)
            core->Shutdown();
        core.reset();
        const QString data = folder.filePath(QStringLiteral("store"));
        QDir(data).removeRecursively();
        core = std::make_unique<vorn::local::LocalServiceCore>(data, demoAccounts);
        core->SetCodeSink([](const QString&, const QString&) {});
        core->SetClock([] { return kNow; });
        core->Start();
        core->WaitForKey();
        core->FinishSetup();
        core->WaitForKey();
        corvane::accountd::RequestLimiter::Limits limits;
        limits.trackedKeys = 1000;
        limiter = std::make_unique<corvane::accountd::RequestLimiter>(limits);
        answered = 0;
    }
};

Service* g_service = nullptr;

// The demo accounts with every password hash made cheap: the real cost would hold each sign-in for
// milliseconds. Every account's password becomes "Lumen-4821".
QString CheapDemoAccounts(const QString& folder)
{
    QFile real(QStringLiteral(FUZZ_DEMO_ACCOUNTS));
    if (!real.open(QIODevice::ReadOnly))
        __builtin_trap();
    QString text = QString::fromUtf8(real.readAll());
    const QString cheap = vorn::local::LocalSecretBox::HashPassword(QStringLiteral("Lumen-4821"), 1);
    if (cheap.isEmpty())
        __builtin_trap();
    text.replace(QRegularExpression(QStringLiteral("pbkdf2-sha256\\$[0-9]+\\$[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+")),
                 cheap);
    const QString path = QDir(folder).filePath(QStringLiteral("demo_accounts.json"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        __builtin_trap();
    return path;
}

void WriteSeed(const QString& folder, const QString& name, const char* operation, const QVariantList& args)
{
    pb::OperationCall call;
    call.set_operation(operation);
    QString error;
    if (!corvane::wire::EncodeList(args, call.mutable_args(), &error))
        qFatal("seed %s: %s", qPrintable(name), qPrintable(error));
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("seed %s not written", qPrintable(name));
    file.write(QByteArray(1, '\0') + QByteArray::fromStdString(call.SerializeAsString()));
}

// Real calls, as the client's remote backend sends them.
void WriteSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    auto s = [](const char* text) { return QVariant::fromValue(std::string(text)); };
    ga::LoginParams password;
    password.username = "13800000000";
    password.password = "Lumen-4821";
    WriteSeed(folder, QStringLiteral("login-password"), op::grand_account::Login, {QVariant::fromValue(password)});
    ga::LoginParams sms = password;
    sms.password = "123456";
    sms.accountType = ga::ACCOUNT_TYPE_SMS_CODE;
    WriteSeed(folder, QStringLiteral("login-sms"), op::grand_account::Login, {QVariant::fromValue(sms)});
    ga::LoginParams mail;
    mail.username = "dora@corvane.local";
    mail.password = "Lumen-4821";
    mail.accountType = ga::ACCOUNT_TYPE_EMAIL_PASSWORD;
    WriteSeed(folder, QStringLiteral("login-mail"), op::grand_account::Login, {QVariant::fromValue(mail)});
    WriteSeed(folder, QStringLiteral("send-code"), op::grand_account::SendMobileVerifyCode,
              {s(""), s("13900000000"), QVariant::fromValue(ga::SMS_BUSINESS_LOGIN), s("robot-check")});
    WriteSeed(folder, QStringLiteral("check-code"), op::grand_account::CheckMobileVerifyCode,
              {s("86"), s("13900000000"), QVariant::fromValue(ga::SMS_BUSINESS_SET_PASSWORD), s("123456")});
    WriteSeed(folder, QStringLiteral("second-factor"), op::grand_account::CheckTwoFactorVerifyCode2,
              {QVariant::fromValue(ga::FACTOR_TYPE_MOBILE), s("123456")});
    ga::AccountHistoryParam history;
    history.username = "13800000000";
    history.password = "token";
    history.tokenAlgorithm = "device-token";
    history.remember = true;
    WriteSeed(folder, QStringLiteral("login-history"), op::grand_account::LoginByHistory,
              {QVariant::fromValue(history)});
    WriteSeed(folder, QStringLiteral("set-history"), op::grand_account::SetAccountHistory,
              {QVariant::fromValue(std::vector<ga::AccountHistoryParam>{history})});
    WriteSeed(folder, QStringLiteral("get-history"), op::grand_account::GetAccountHistoryByType,
              {QVariant::fromValue(std::vector<int32_t>{0, 1, 2})});
    ga::LoginThirdPartyParams enterprise;
    enterprise.username = "erin";
    enterprise.password = "Lumen-4821";
    enterprise.thirdPartyDomain = "corvane";
    WriteSeed(folder, QStringLiteral("login-enterprise"), op::grand_account::LoginThirdParty,
              {QVariant::fromValue(enterprise)});
    WriteSeed(folder, QStringLiteral("nonce"), op::grand_account::LoginByNonceId, {s("0123456789abcdef")});
    WriteSeed(folder, QStringLiteral("set-enterprise"), op::grand_account::SetEnterprise,
              {s("acc-1"), QVariant::fromValue(true)});
    WriteSeed(folder, QStringLiteral("bind"), op::login_scan_controller::BindWeChatMobile,
              {s("13900000000"), s("86"), s("123456")});
    WriteSeed(folder, QStringLiteral("profile"), op::profile::GetIntProfile, {s("credential_expiry")});
    WriteSeed(
        folder, QStringLiteral("set-password"), op::grand_account::SetNewPassword,
        {s("13800000000"), s("Lumen-4822"), s("credential"), QVariant::fromValue(ga::PASSWORD_CHECK_SMS_CREDENTIAL)});
    WriteSeed(folder, QStringLiteral("scan"), op::login_scan_controller::GetLoginUrl, {});
    WriteSeed(folder, QStringLiteral("logout"), op::grand_account::Logout, {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SilenceLog();
    // Its complaints about text that is not UTF-8 would flood the output; the parse fails all the same.
    google::protobuf::SetLogHandler(nullptr);
    qputenv("CORVANE_KEYCHAIN", "off");
    static QCoreApplication app(*argc, *argv);
    vorn::RegisterMetaTypes();
    if (qEnvironmentVariableIsSet("CORVANE_FUZZ_SEEDS")) {
        WriteSeeds(qEnvironmentVariable("CORVANE_FUZZ_SEEDS"));
        std::exit(0);
    }
    g_service = new Service;
    if (!g_service->folder.isValid())
        __builtin_trap();
    g_service->demoAccounts = CheapDemoAccounts(g_service->folder.path());
    g_service->Renew();
    // The scratch store goes with the process, before Qt's own state (the application, the database
    // connections) that was made before this handler.
    std::atexit([] {
        g_service->core->Shutdown();
        delete g_service;
        g_service = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool named = data[0] & 1;
    if (named && size < 2)
        return 0;
    const size_t skip = named ? 2 : 1;
    pb::OperationCall call;
    if (!call.ParseFromArray(data + skip, static_cast<int>(size - skip)))
        return 0;
    if (named)
        call.set_operation(kOperations[data[1] % kOperationCount]);

    QVariantList args;
    QString error;
    if (!corvane::wire::DecodeList(call.args(), &args, &error)) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    const QString operation = QString::fromStdString(call.operation());
    Service& service = *g_service;
    const corvane::accountd::RequestLimiter::Verdict verdict =
        service.limiter->Admit(operation, args, "ipv4:192.0.2.1:4000", service.answered);
    // The limits must not keep the handlers from the fuzzer: their answer is checked, not obeyed.
    if (verdict.refusal && verdict.refusal->code != corvane::accountd::RequestLimiter::kCodeTooFrequent
        && verdict.refusal->code != corvane::accountd::RequestLimiter::kCodeRobotCheckNeeded)
        __builtin_trap();

    const vorn::SdkAnswer answer = service.core->AnswerNow(operation, args);
    pb::OperationAnswer out;
    out.set_code(answer.code);
    out.set_message(answer.message);
    corvane::wire::Encode(answer.payload, out.mutable_payload(), &error);
    // What the handlers left for later (deleted objects, queued notices) goes now, not at the batch's end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (++service.answered >= kBatch)
        service.Renew();
    return 0;
}
