#include "AccountServer.h"
#include "NoticeWriter.h"

#include "WireCodec.h"

#include "vorn/Backend.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QRegularExpression>

#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server_builder.h>

#include <chrono>
#include <future>

namespace corvane::accountd {

namespace pb = corvane::account::v1;
namespace ga = vorn::grand_account;
namespace ls = vorn::login_scan_controller;

namespace {

// Caps what one request may make the server read and hold.
constexpr int kMaxMessageBytes = 1024 * 1024;
// Longest a call may take when its client gave no deadline.
constexpr auto kLongestCall = std::chrono::seconds(60);

bool ReadFile(const QString& path, std::string* content, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("can not read %1: %2").arg(path, file.errorString());
        return false;
    }
    *content = file.readAll().toStdString();
    return true;
}

// The SDK's operation names ("Login", "login_scan_controller::GetLoginUrl"): anything else is refused before
// it reaches the service or its log.
bool IsOperationName(const QString& op)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}(::[A-Za-z][A-Za-z0-9_]{0,63})?$"));
    return pattern.match(op).hasMatch();
}

template <class... A>
pb::Notice MakeNotice(const char* signal, const A&... args)
{
    pb::Notice notice;
    notice.set_signal(signal);
    QString error;
    const bool ok = (wire::Encode(QVariant::fromValue(args), notice.add_args(), &error) && ... && true);
    if (!ok)
        ZV_LOG(4, "AccountServer", "Notice {} not sent: {}.", signal, error);
    return notice;
}

} // namespace

AccountServer::AccountServer(std::shared_ptr<vorn::Backend> backend)
    : m_pBackend(std::move(backend))
{
    ConnectObservers();
}

AccountServer::~AccountServer()
{
    Shutdown(0);
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}

bool AccountServer::Start(const Settings& settings, QString* error)
{
    grpc::SslServerCredentialsOptions::PemKeyCertPair pair;
    if (!ReadFile(settings.keyFile, &pair.private_key, error)
        || !ReadFile(settings.certificateFile, &pair.cert_chain, error))
        return false;
    grpc::SslServerCredentialsOptions options;
    options.pem_key_cert_pairs.push_back(pair);

    grpc::ServerBuilder builder;
    builder.AddListeningPort(settings.listenAddress.toStdString(), grpc::SslServerCredentials(options), &m_nPort);
    builder.SetMaxReceiveMessageSize(kMaxMessageBytes);
    builder.RegisterService(this);
    m_pServer = builder.BuildAndStart();
    if (!m_pServer || m_nPort == 0) {
        *error = QStringLiteral("can not listen on %1").arg(settings.listenAddress);
        m_pServer.reset();
        return false;
    }
    return true;
}

void AccountServer::Shutdown(int graceMs)
{
    if (!m_pServer || m_bStopping.exchange(true))
        return;
    // Streams first: they would otherwise hold the shutdown until its deadline.
    m_hub.CloseAll();
    m_pServer->Shutdown(std::chrono::system_clock::now() + std::chrono::milliseconds(graceMs));
    m_pServer->Wait();
}

grpc::Status AccountServer::Call(grpc::ServerContext* context, const pb::OperationCall* request,
                                 pb::OperationAnswer* answer)
{
    const QString op = QString::fromStdString(request->operation());
    if (!IsOperationName(op)) {
        ZV_LOG(4, "AccountServer", "Refused a call from {}: not an operation name.", context->peer());
        return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "not an operation name");
    }
    QVariantList args;
    QString error;
    if (!wire::DecodeList(request->args(), &args, &error)) {
        ZV_LOG(4, "AccountServer", "Refused {} from {}: {}.", op.left(64), context->peer(), error);
        return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, error.toStdString());
    }

    vorn::SdkAnswer result;
    if (request->immediate()) {
        result = m_pBackend->InvokeNow(op, args);
    } else {
        auto promise = std::make_shared<std::promise<vorn::SdkAnswer>>();
        std::future<vorn::SdkAnswer> future = promise->get_future();
        m_pBackend->Invoke(op, args, [promise](int32_t code, std::string message, QVariant payload) {
            promise->set_value(vorn::SdkAnswer{code, std::move(message), std::move(payload)});
        });
        const auto giveUp = std::min(context->deadline(), std::chrono::system_clock::now() + kLongestCall);
        while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (context->IsCancelled() || std::chrono::system_clock::now() >= giveUp) {
                ZV_LOG(8, "AccountServer", "{} from {} given up before the service answered.", op.left(64),
                       context->peer());
                return grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "the service did not answer in time");
            }
        }
        result = future.get();
    }

    answer->set_code(result.code);
    answer->set_message(result.message);
    if (!wire::Encode(result.payload, answer->mutable_payload(), &error)) {
        ZV_LOG(4, "AccountServer", "Answer of {} not sent: {}.", op.left(64), error);
        return grpc::Status(grpc::StatusCode::INTERNAL, "the answer could not be encoded");
    }
    return grpc::Status::OK;
}

grpc::ServerWriteReactor<pb::Notice>* AccountServer::Notices(grpc::CallbackServerContext*, const pb::NoticeRequest*)
{
    return new NoticeWriter(&m_hub, m_hub.Open());
}

void AccountServer::ConnectObservers()
{
    const auto account = ga::GrandAccountObserverWerr::SingleInstance();
    const auto scan = ls::LoginScanControllerObserverWerr::SingleInstance();
    NoticeHub* hub = &m_hub;
    // No context object: each notice is handed on from the thread that raised it, in order.
    auto on = [this, hub](auto* sender, auto signal, const char* name) {
        m_connections.push_back(QObject::connect(sender, signal, [hub, name](const auto&... args) {
            hub->Publish(MakeNotice(name, args...));
        }));
    };
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnLoggedIn, "LoggedIn");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnLoggedOut, "LoggedOut");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnKickedOffline, "KickedOffline");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnReLoginFailed, "ReLoginFailed");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnLoginFailedByOperationFrequent,
       "LoginFailedByOperationFrequent");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnSelectingEnterprise, "SelectingEnterprise");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnNeedTwoFactorAuth, "NeedTwoFactorAuth");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnPasswordNeedSet, "PasswordNeedSet");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnUserInfo, "UserInfo");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnLoginUserInfoChange, "LoginUserInfoChange");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnPrivacyPolicyChanged, "PrivacyPolicyChanged");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnVmr, "Vmr");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnMeetingAccountKeepAliveStateChanged,
       "MeetingAccountKeepAliveStateChanged");
    on(account.get(), &ga::GrandAccountObserverWerr::SignalOnAdditionalInfoChanged, "AdditionalInfoChanged");
    on(scan.get(), &ls::LoginScanControllerObserverWerr::SignalOnScanStatusChange2, "ScanStatusChange");
}

} // namespace corvane::accountd
