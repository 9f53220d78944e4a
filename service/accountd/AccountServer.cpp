/*
 * Serves the account operations over gRPC with TLS. A unary Call checks the request's size, the
 * client's identity, the operation name and the arguments, applies a request limiter, then runs
 * the operation on a backend and waits for its answer. A Notices stream carries SDK observer
 * signals to clients as encoded notices. With a ClientDirectory, each client gets its own backend
 * and observers and is identified by a UUID and a secret that SharedAccountState binds together.
 * With a single backend, the singleton observers serve everyone and no identity is checked. Start
 * must succeed before any call can arrive, and Shutdown closes the notice streams before it stops
 * the server.
 */
#include "AccountServer.h"
#include "NoticeWriter.h"

#include "ClientDirectory.h"
#include "SharedAccountState.h"
#include "WireCodec.h"

#include "vorn/Backend.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>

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
    // On failure the error is filled in and the content is left untouched.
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
    // Examples: "1Login" is refused because it starts with a digit, and "a::b::c" is refused
    // because it has more than one "::". Each part may be at most 64 characters long.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}(::[A-Za-z][A-Za-z0-9_]{0,63})?$"));
    return pattern.match(op).hasMatch();
}

template <class... A>
pb::Notice MakeNotice(const char* signal, const A&... args)
{
    pb::Notice notice;
    notice.set_signal(signal);
    QString error;
    // The fold stops at the first argument that fails to encode, and the trailing "&& true" makes
    // an empty pack count as success. The notice is returned either way; a failure is only logged.
    const bool ok = (wire::Encode(QVariant::fromValue(args), notice.add_args(), &error) && ... && true);
    if (!ok)
        ZV_LOG(4, "AccountServer", "Notice {} not sent: {}.", signal, error);
    return notice;
}

constexpr char kClientIdKey[] = "corvane-client-id";
constexpr char kClientSecretKey[] = "corvane-client-secret";
// The secret travels as 64 hex characters.
constexpr int kSecretBytes = 32;

QString MetadataText(const std::multimap<grpc::string_ref, grpc::string_ref>& metadata, const char* key,
                     int longest)
{
    const auto it = metadata.find(key);
    // A value longer than the limit is treated like a missing one, so an oversized header is never
    // copied.
    if (it == metadata.end() || it->second.size() > size_t(longest))
        return QString();
    return QString::fromLatin1(it->second.data(), int(it->second.size()));
}

// Marks a client's call as running while the call is with its service.
class CallInProgress
{
public:
    CallInProgress(ClientDirectory* clients, const QString& clientId)
        : m_pClients(clients)
        , m_strClientId(clientId)
    {
    }
    // Ends the client's call on every path out of Call, including the timeout. It does nothing
    // when it has no directory.
    ~CallInProgress()
    {
        if (m_pClients)
            m_pClients->EndCall(m_strClientId);
    }
    CallInProgress(const CallInProgress&) = delete;
    CallInProgress& operator=(const CallInProgress&) = delete;

private:
    ClientDirectory* m_pClients;
    QString m_strClientId;
};

// A notice stream refused before it began.
class RefusedStream final : public grpc::ServerWriteReactor<pb::Notice>
{
public:
    // The stream is finished at once. gRPC then calls OnDone, where the object deletes itself.
    explicit RefusedStream(const grpc::Status& status) { Finish(status); }
    void OnDone() override { delete this; }
};

} // namespace

AccountServer::AccountServer(std::shared_ptr<ClientDirectory> clients,
                             std::shared_ptr<vorn::local::SharedAccountState> shared)
    : m_pClients(std::move(clients))
    , m_pShared(std::move(shared))
{
    // The wire captures the hub, not this, so the hub's lifetime is held by the wire itself.
    const std::shared_ptr<NoticeHub> hub = m_pHub;
    // The connections go with each client's bridges.
    m_pClients->SetWire([hub](const QString& clientId, ga::GrandAccountObserverWerr* account,
                              ls::LoginScanControllerObserverWerr* scan) { Route(account, scan, hub, clientId); });
}

AccountServer::AccountServer(std::shared_ptr<vorn::Backend> backend)
    : m_pBackend(std::move(backend))
{
    // Single-backend mode: every notice carries an empty client id, and the connections are kept
    // so the destructor can remove them.
    m_connections = Route(ga::GrandAccountObserverWerr::SingleInstance().get(),
                          ls::LoginScanControllerObserverWerr::SingleInstance().get(), m_pHub, QString());
}

AccountServer::~AccountServer()
{
    // Zero grace. This returns at once if the server was never started or is already stopping.
    Shutdown(0);
    // Disconnecting keeps the singleton observers from publishing through this server's hub after
    // the server is gone.
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}

bool AccountServer::Start(const Settings& settings, QString* error)
{
    grpc::SslServerCredentialsOptions::PemKeyCertPair pair;
    // The key is read first. The same error string reports whichever file failed.
    if (!ReadFile(settings.keyFile, &pair.private_key, error)
        || !ReadFile(settings.certificateFile, &pair.cert_chain, error))
        return false;
    grpc::SslServerCredentialsOptions options;
    options.pem_key_cert_pairs.push_back(pair);
    // Call relies on the limiter, so it is created before the service is registered.
    m_pLimiter = std::make_unique<RequestLimiter>(settings.limits);

    grpc::ServerBuilder builder;
    // BuildAndStart writes the bound port here; a value of 0 means the port could not be bound.
    builder.AddListeningPort(settings.listenAddress.toStdString(), grpc::SslServerCredentials(options), &m_nPort);
    // Twice the cap, so that a request just over it reaches Call and its log line; larger ones gRPC refuses.
    builder.SetMaxReceiveMessageSize(2 * kMaxMessageBytes);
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
    // exchange makes a second Shutdown return at once, even one running at the same time.
    if (!m_pServer || m_bStopping.exchange(true))
        return;
    // Streams first: they would otherwise hold the shutdown until its deadline.
    m_hub.CloseAll();
    // After the grace time, gRPC cancels calls that are still running. Wait then blocks until all
    // of them have ended.
    m_pServer->Shutdown(std::chrono::system_clock::now() + std::chrono::milliseconds(graceMs));
    m_pServer->Wait();
}

grpc::Status AccountServer::Call(grpc::ServerContext* context, const pb::OperationCall* request,
                                 pb::OperationAnswer* answer)
{
    // ByteSizeLong is the serialized size; only requests between 1 and 2 MiB are refused here.
    if (request->ByteSizeLong() > size_t(kMaxMessageBytes)) {
        ZV_LOG(4, "AccountServer", "Refused a call of {} bytes from {}: over the cap of {}.", request->ByteSizeLong(),
               context->peer(), kMaxMessageBytes);
        return grpc::Status(grpc::StatusCode::RESOURCE_EXHAUSTED, "the request is larger than 1 MiB");
    }
    QString clientId;
    // In single-backend mode Admit always succeeds and clientId stays empty.
    const grpc::Status admitted = Admit(context, &clientId);
    if (!admitted.ok())
        return admitted;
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
    // The verdict may carry a notice to send, a ready refusal answer, or both. A refused call
    // still returns status OK, with the refusal's code.
    const RequestLimiter::Verdict limited = m_pLimiter->Admit(op, args, context->peer());
    if (limited.notice)
        m_hub.Publish(clientId, MakeNotice("LoginFailedByOperationFrequent", *limited.notice));
    // A refused call makes no service for its client.
    const std::shared_ptr<vorn::Backend> backend =
        limited.refusal ? nullptr : m_pClients ? m_pClients->BeginCall(clientId) : m_pBackend;
    // The guard is armed only when BeginCall produced a backend, so every EndCall is paired with a
    // BeginCall.
    const CallInProgress inProgress(backend && m_pClients ? m_pClients.get() : nullptr, clientId);
    if (limited.refusal) {
        result = *limited.refusal;
    } else if (request->immediate()) {
        result = backend->InvokeNow(op, args);
    } else {
        // The promise is shared with the callback, so a callback that runs after Call has given up
        // still has a live promise to fill.
        auto promise = std::make_shared<std::promise<vorn::SdkAnswer>>();
        std::future<vorn::SdkAnswer> future = promise->get_future();
        backend->Invoke(op, args, [promise](int32_t code, std::string message, QVariant payload) {
            promise->set_value(vorn::SdkAnswer{code, std::move(message), std::move(payload)});
        });
        // The earlier of the client's deadline and 60 s from now. Without a client deadline the
        // deadline is the maximum time point, so the 60 s limit applies.
        const auto giveUp = std::min(context->deadline(), std::chrono::system_clock::now() + kLongestCall);
        // Polling every 50 ms notices a cancelled or expired call within about that time.
        while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (context->IsCancelled() || std::chrono::system_clock::now() >= giveUp) {
                ZV_LOG(8, "AccountServer", "{} from {} given up before the service answered.", op.left(64),
                       context->peer());
                // The backend's late answer still fills the promise, but nobody reads it.
                return grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "the service did not answer in time");
            }
        }
        result = future.get();
    }

    answer->set_code(result.code);
    answer->set_message(result.message);
    // An answer whose payload cannot be encoded gets INTERNAL instead of a partial answer.
    if (!wire::Encode(result.payload, answer->mutable_payload(), &error)) {
        ZV_LOG(4, "AccountServer", "Answer of {} not sent: {}.", op.left(64), error);
        return grpc::Status(grpc::StatusCode::INTERNAL, "the answer could not be encoded");
    }
    return grpc::Status::OK;
}

grpc::ServerWriteReactor<pb::Notice>* AccountServer::Notices(grpc::CallbackServerContext* context,
                                                             const pb::NoticeRequest*)
{
    QString clientId;
    const grpc::Status admitted = Admit(context, &clientId);
    // An unadmitted client gets a stream that ends at once with the status from Admit.
    if (!admitted.ok())
        return new RefusedStream(admitted);
    if (m_pClients)
        m_pClients->StreamOpened(clientId);
    // The writer gets the client's subscription from the hub and the directory, which is null in
    // single-backend mode.
    return new NoticeWriter(m_pHub, clientId, m_hub.Open(clientId), m_pClients.get());
}

grpc::Status AccountServer::Admit(grpc::ServerContextBase* context, QString* clientId)
{
    // Single-backend mode: every request is admitted with an empty id.
    if (!m_pClients)
        return grpc::Status::OK;
    const auto& metadata = context->client_metadata();
    // 36 characters is the length of a UUID in its canonical form without braces.
    const QString id = MetadataText(metadata, kClientIdKey, 36);
    const QString secretHex = MetadataText(metadata, kClientSecretKey, 2 * kSecretBytes);
    const QByteArray secret = QByteArray::fromHex(secretHex.toLatin1());
    // The canonical form only, so that one client has one name (and one folder).
    const bool idOk = !QUuid(id).isNull() && QUuid(id).toString(QUuid::WithoutBraces) == id;
    // Encoding the bytes back to hex and comparing with the lower-cased input refuses non-hex
    // characters and odd lengths. Only 64 hex digits, in either case, make 32 bytes.
    const bool secretOk = secret.size() == kSecretBytes && QString::fromLatin1(secret.toHex()) == secretHex.toLower();
    if (!idOk || !secretOk) {
        ZV_LOG(4, "AccountServer", "Refused a request from {}: {}.", context->peer(),
               !idOk ? "no client id, or not a UUID" : "no client secret, or not 32 bytes in hex");
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "the client did not say who it is");
    }
    // Only the SHA-256 of the secret is kept and compared.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(secret, QCryptographicHash::Sha256).toHex());
    {
        std::lock_guard<std::mutex> lock(m_admittedMutex);
        // The same id with the same hash was already admitted by this server, so
        // SharedAccountState is skipped. Any other hash falls through to AdmitClient.
        if (m_admitted.value(id) == hash) {
            *clientId = id;
            return grpc::Status::OK;
        }
    }
    // As the log line says, false means the id is already bound to another secret's hash.
    if (!m_pShared->AdmitClient(id, hash, QDateTime::currentMSecsSinceEpoch())) {
        ZV_LOG(4, "AccountServer", "Refused a request of client {}: its secret is not the one it was admitted with.",
               id);
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED,
                            "this client id is known with another secret; the device credential does not match");
    }
    // The lock is taken again after AdmitClient. Two concurrent first requests may both reach
    // AdmitClient, and inserting the same pair twice changes nothing.
    std::lock_guard<std::mutex> lock(m_admittedMutex);
    m_admitted.insert(id, hash);
    *clientId = id;
    return grpc::Status::OK;
}

std::vector<QMetaObject::Connection> AccountServer::Route(ga::GrandAccountObserverWerr* account,
                                                          ls::LoginScanControllerObserverWerr* scan,
                                                          const std::shared_ptr<NoticeHub>& hub,
                                                          const QString& clientId)
{
    std::vector<QMetaObject::Connection> connections;
    // No context object: each notice is handed on from the thread that raised it, in order.
    auto on = [&connections, hub, clientId](auto* sender, auto signal, const char* name) {
        connections.push_back(QObject::connect(sender, signal, [hub, clientId, name](const auto&... args) {
            // Each signal's arguments become the notice's arguments, in order.
            hub->Publish(clientId, MakeNotice(name, args...));
        }));
    };
    on(account, &ga::GrandAccountObserverWerr::SignalOnLoggedIn, "LoggedIn");
    on(account, &ga::GrandAccountObserverWerr::SignalOnLoggedOut, "LoggedOut");
    on(account, &ga::GrandAccountObserverWerr::SignalOnKickedOffline, "KickedOffline");
    on(account, &ga::GrandAccountObserverWerr::SignalOnReLoginFailed, "ReLoginFailed");
    on(account, &ga::GrandAccountObserverWerr::SignalOnLoginFailedByOperationFrequent,
       "LoginFailedByOperationFrequent");
    on(account, &ga::GrandAccountObserverWerr::SignalOnSelectingEnterprise, "SelectingEnterprise");
    on(account, &ga::GrandAccountObserverWerr::SignalOnNeedTwoFactorAuth, "NeedTwoFactorAuth");
    on(account, &ga::GrandAccountObserverWerr::SignalOnPasswordNeedSet, "PasswordNeedSet");
    on(account, &ga::GrandAccountObserverWerr::SignalOnUserInfo, "UserInfo");
    on(account, &ga::GrandAccountObserverWerr::SignalOnLoginUserInfoChange, "LoginUserInfoChange");
    on(account, &ga::GrandAccountObserverWerr::SignalOnPrivacyPolicyChanged, "PrivacyPolicyChanged");
    on(account, &ga::GrandAccountObserverWerr::SignalOnVmr, "Vmr");
    on(account, &ga::GrandAccountObserverWerr::SignalOnMeetingAccountKeepAliveStateChanged,
       "MeetingAccountKeepAliveStateChanged");
    on(account, &ga::GrandAccountObserverWerr::SignalOnAdditionalInfoChanged, "AdditionalInfoChanged");
    // The scan signal is published under the shorter name "ScanStatusChange".
    on(scan, &ls::LoginScanControllerObserverWerr::SignalOnScanStatusChange2, "ScanStatusChange");
    return connections;
}

} // namespace corvane::accountd
