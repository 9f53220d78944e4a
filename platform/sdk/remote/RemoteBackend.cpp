/*
 * Carries the SDK's operations to a remote account service over gRPC and turns the service's
 * notice stream back into observer signals. Create checks the address, builds the TLS roots and
 * loads the device credential; the constructor then makes the first connection and starts a thread
 * that keeps the notice stream open. Invoke sends a call asynchronously, while InvokeNow and
 * CallNow send one and wait; each call carries the credential and is registered in the shared set
 * so the destructor can cancel it. A few operations, such as the dispatcher host and the proxy
 * settings, are answered here, and a changed proxy replaces the connection under the shared mutex.
 * Finished asynchronous calls hand their connection and state to a retired list that Current or
 * the destructor empties later, rather than inside gRPC's callback.
 */
#include "RemoteBackend.h"

#include "CallbackQueueHold.h"
#include "RemoteSignOnPage.h"
#include "WireCodec.h"

#include "LocalSignOnPage.h"

#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/MetaTypes.h"
#include "vorn/Operations.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <grpcpp/channel.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <chrono>
#include <functional>

namespace vorn {

namespace pb = corvane::account::v1;
namespace ga = grand_account;
namespace ls = login_scan_controller;

namespace {

// The service's answer to an argument it does not take, given here for the settings this side keeps.
constexpr int32_t kInvalidArgumentCode = 901002;
// These are the first and longest pause of the notice stream between attempts; gRPC's own
// reconnect backoff is capped at a sixth of the longest.
constexpr int kFirstPauseMs = 500;
constexpr int kLongestPauseMs = 30000;
// How long a call waits for a connection tried again at once.
constexpr int kReconnectWaitMs = 2000;
// The system's trusted authorities, on Debian and its kin.
constexpr char kSystemStore[] = "/etc/ssl/certs/ca-certificates.crt";

// Appends the PEM text of path to pem, so several files can build one set of roots. Returns false,
// with the reason in error, when the file can not be read or holds no certificate marker.
bool ReadPem(const QString& path, std::string* pem, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the certificate authority file %1 can not be read: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray content = file.readAll();
    if (!content.contains("-----BEGIN CERTIFICATE-----")) {
        *error = QStringLiteral("the certificate authority file %1 holds no PEM certificate").arg(path);
        return false;
    }
    pem->append(content.constData(), static_cast<size_t>(content.size()));
    // The newline keeps the next file's first line from joining a last line that lacks one.
    pem->push_back('\n');
    return true;
}

// The sign-on page around the calls of single sign-on: a new attempt or its end closes the page offered
// before; the service's answer to GetSsoUrl becomes the page served here; once the ticket came back to the
// service the page has done its work.
void BeforeSignOnCall(const QString& op, RemoteSignOnPage& page)
{
    namespace names = op::grand_account;
    if (op == QLatin1String(names::GetSsoUrl))
        page.Close("a new sign-on attempt");
    else if (op == QLatin1String(names::CancelSsoLogin))
        page.Close("the sign-on attempt ended");
}

void AfterSignOnCall(const QString& op, const QVariantList& args, RemoteSignOnPage& page, SdkAnswer* answer)
{
    namespace names = op::grand_account;
    if (op == QLatin1String(names::QuerySsoAuthInfoV4)) {
        // The service spent the ticket whatever it answered; a link of an earlier attempt leaves the page be.
        for (const ga::Node& node : args.value(0).value<std::vector<ga::Node>>()) {
            if (node.name == "ticket")
                page.CloseFor(QString::fromStdString(node.value).trimmed());
        }
        return;
    }
    // Only a successful GetSsoUrl answer carries fields to serve; a failed one passes through to
    // the caller unchanged.
    if (op != QLatin1String(names::GetSsoUrl) || answer->code != kSuccessCode)
        return;
    const QString text = QString::fromStdString(answer->payload.value<std::string>());
    // The sign-on fields arrive as the local scheme, then ":?", then a query string; everything
    // after the prefix is read as URL query items.
    const QString prefix = QLatin1String(local::kSignOnFieldsScheme) + QLatin1String(":?");
    // A service that serves the page itself answers its address, which goes to the engine as it is.
    if (!text.startsWith(prefix))
        return;
    const QUrlQuery fields(text.mid(prefix.size()));
    QString error;
    QString url;
    if (fields.queryItemValue(QStringLiteral("ticket")).isEmpty())
        error = QStringLiteral("the service's answer carries no sign-on ticket");
    else
        url = page.Serve(fields, &error);
    // A missing ticket, or a page that can not be served, turns the success into kNoBackendCode
    // with the reason, so the caller gets no address at all.
    if (url.isEmpty()) {
        ZV_LOG(4, "RemoteBackend", "Single sign-on not offered: {}.", error);
        const QString message = QStringLiteral("The sign-on page is not available: %1.").arg(error);
        *answer = SdkAnswer{kNoBackendCode, message.toStdString(), QVariant()};
        return;
    }
    // On success the payload becomes the local page's address instead of the service's field list.
    answer->payload = QVariant::fromValue(url.toStdString());
}

// What went wrong, in words a person can act on; gRPC's own text follows for the log.
QString Cause(const grpc::Status& status)
{
    // An OK status only arrives here from the notice stream, whose end without error still counts
    // as a loss.
    if (status.ok())
        return QStringLiteral("the service ended the stream");
    const QString detail = QString::fromStdString(status.error_message());
    // gRPC's words for a proxy that did not open the tunnel, then its HTTP status: 407 asks for credentials;
    // some proxies answer a wrong password with 401.
    static const QRegularExpression proxyAnswer(QStringLiteral("HTTP proxy returned response code (\\d{3})"));
    // Order matters. Proxy answers are checked first, then a host-name mismatch before the broader
    // certificate words. Unreachable relies on the words "certificate" and "proxy" in these
    // results to class a failure as unreachable.
    const QRegularExpressionMatch proxy = proxyAnswer.match(detail);
    if (proxy.hasMatch() && (proxy.captured(1) == QLatin1String("407") || proxy.captured(1) == QLatin1String("401")))
        return QStringLiteral("the proxy asks for a user and password it was not given or did not take");
    if (proxy.hasMatch())
        return QStringLiteral("the proxy refused the connection (HTTP %1)").arg(proxy.captured(1));
    if (detail.contains(QLatin1String("Peer name"), Qt::CaseInsensitive)
        || detail.contains(QLatin1String("hostname"), Qt::CaseInsensitive))
        return QStringLiteral("its certificate does not name this host");
    if (detail.contains(QLatin1String("CERTIFICATE_VERIFY_FAILED")) || detail.contains(QLatin1String("certificate"))
        || detail.contains(QLatin1String("handshake"), Qt::CaseInsensitive))
        return QStringLiteral("its certificate was refused (unknown authority, expired or not valid for it)");
    if (status.error_code() == grpc::StatusCode::UNAUTHENTICATED)
        return QStringLiteral("it does not accept this device's credential");
    if (status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED)
        return QStringLiteral("it did not answer in time");
    if (status.error_code() == grpc::StatusCode::UNAVAILABLE)
        return QStringLiteral("no connection");
    // Anything else is reported by its numeric gRPC code, e.g. "status 7" for PERMISSION_DENIED.
    return QStringLiteral("status %1").arg(static_cast<int>(status.error_code()));
}

// These are failures of the connection rather than of the request. CANCELLED counts because the
// destructor cancels calls in flight.
bool IsTransportFailure(const grpc::Status& status)
{
    return status.error_code() == grpc::StatusCode::UNAVAILABLE
        || status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED
        || status.error_code() == grpc::StatusCode::CANCELLED;
}

} // namespace

std::unique_ptr<RemoteBackend> RemoteBackend::Create(const RemoteServiceSettings& settings, QString* error)
{
    // The port is what follows the last colon and the host is everything before it:
    // "accounts.lan:8443" gives host "accounts.lan" and port 8443. A port that is not a number, or
    // is outside 1..65535, is refused.
    const QString host = settings.address.section(QLatin1Char(':'), 0, -2);
    bool portOk = false;
    const int port = settings.address.section(QLatin1Char(':'), -1).toInt(&portOk);
    if (host.isEmpty() || !portOk || port <= 0 || port > 65535) {
        *error = QStringLiteral("the account service address is not HOST:PORT");
        return nullptr;
    }
    grpc::SslCredentialsOptions tls;
    // With no caFile the options stay empty and gRPC uses its default roots.
    if (!settings.caFile.isEmpty()) {
        // gRPC takes one set of roots: the system's store with the named authority added.
        QString ignored;
        // The system store is optional and its errors are ignored; only the named file must be
        // readable and hold a certificate.
        if (QFile::exists(QLatin1String(kSystemStore)))
            ReadPem(QLatin1String(kSystemStore), &tls.pem_root_certs, &ignored);
        if (!ReadPem(settings.caFile, &tls.pem_root_certs, error))
            return nullptr;
    }
    DeviceCredential credential;
    // Only a credential file open to other users, or not the user's own, stops the backend from
    // being made; any other credential trouble leaves a run-only credential.
    if (!DeviceCredential::Load(settings.dataFolder, &credential, error))
        return nullptr;
    return std::unique_ptr<RemoteBackend>(new RemoteBackend(settings, tls, credential));
}

// A call timeout of zero or less falls back to 15000 ms. m_keeper is given CallNow for the calls
// it makes and Raise for the signals it raises itself.
RemoteBackend::RemoteBackend(const RemoteServiceSettings& settings, const grpc::SslCredentialsOptions& tls,
                             const DeviceCredential& credential)
    : m_strAddress(settings.address)
    , m_nCallTimeoutMs(settings.callTimeoutMs > 0 ? settings.callTimeoutMs : 15000)
    , m_tls(tls)
    , m_credential(credential)
    , m_pShared(std::make_shared<Shared>())
    , m_pSignOnPage(std::make_shared<RemoteSignOnPage>())
    , m_keeper([this](const QString& op, const QVariantList& args,
                      bool immediate) { return CallNow(op, args, immediate); },
               [this](const QString& signal, const QVariantList& args) { Raise(signal, args); })
{
    RegisterMetaTypes();
    // Taken before the first channel is made, so the shared callback queue is held from the start.
    CallbackQueueHold::Ensure();
    // The bridges move themselves to the GUI thread when made; made here, not on the stream's thread.
    MakeRaisers(settings);
    {
        // Reconnect expects the shared mutex to be held, here as in AnswerHere.
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        Reconnect();
    }
    // Started last, once m_pConnection exists, because RunNotices reads it on its first pass.
    m_noticeThread = std::thread([this] { RunNotices(); });
}

// The order is: mark stopping and cancel the stream and every registered call under the lock; wake
// the notice loop out of its pause; stop the keeper; join the notice thread; then wait up to 5 s
// for the cancelled calls to leave the set.
RemoteBackend::~RemoteBackend()
{
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        m_pShared->bStopping = true;
        if (m_pStreamContext)
            m_pStreamContext->TryCancel();
        for (grpc::ClientContext* call : m_pShared->calls)
            call->TryCancel();
    }
    m_pShared->wake.notify_all();
    m_keeper.Stop();
    m_noticeThread.join();
    std::vector<std::shared_ptr<void>> retired;
    {
        // Cancelled calls complete at once; the channels then go on this thread.
        std::unique_lock<std::mutex> lock(m_pShared->mutex);
        m_pShared->wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_pShared->calls.empty(); });
        // Retired connections and call state are swapped out under the lock and released at the
        // end of the destructor, outside it.
        retired.swap(m_pShared->retired);
    }
}

// Replaces m_pConnection with a new channel for the current proxy setting; the caller holds
// m_pShared->mutex. Calls already running keep the old Connection through their own shared_ptr.
void RemoteBackend::Reconnect()
{
    auto connection = std::make_shared<Connection>();
    connection->address = m_strAddress;
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, kFirstPauseMs);
    // 30000 / 6 caps gRPC's reconnect pause at 5000 ms.
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, kLongestPauseMs / 6);
    // gRPC refuses answers and notices larger than 4 MiB.
    arguments.SetMaxReceiveMessageSize(4 * 1024 * 1024);
    // A proxy counts as set only with a non-zero type, a host and a positive port; if any one is
    // missing, the connection is direct.
    const bool proxied = m_proxy.type != 0 && !m_proxy.host.isEmpty() && m_proxy.port > 0;
    if (!proxied) {
        // The proxy is this client's setting: none set, none taken from the environment either.
        arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    } else if (m_proxy.type != 1) {
        // Any type other than 1 gets a refusal and no channel; every call and the notice stream
        // then report that refusal.
        connection->refusal = QStringLiteral("only an HTTP proxy can carry the connection to the account service");
    } else {
        connection->route = QStringLiteral(" through the proxy %1:%2").arg(m_proxy.host).arg(m_proxy.port);
        QString url = QStringLiteral("http://");
        if (!m_proxy.user.isEmpty()) {
            // The user and password are percent-encoded, so characters such as ':' or '@' in them
            // do not break the URL.
            url += QString::fromLatin1(QUrl::toPercentEncoding(m_proxy.user)) + QLatin1Char(':')
                + QString::fromLatin1(QUrl::toPercentEncoding(m_proxy.password)) + QLatin1Char('@');
        }
        const bool literalV6 = m_proxy.host.contains(QLatin1Char(':'));
        url += (literalV6 ? QLatin1Char('[') + m_proxy.host + QLatin1Char(']') : m_proxy.host)
            + QStringLiteral(":%1").arg(m_proxy.port);
        arguments.SetString(GRPC_ARG_HTTP_PROXY, url.toStdString());
    }
    if (connection->refusal.isEmpty()) {
        connection->channel = grpc::CreateCustomChannel(m_strAddress.toStdString(), grpc::SslCredentials(m_tls),
                                                        arguments);
        connection->stub = pb::AccountService::NewStub(connection->channel);
    }
    m_pConnection = std::move(connection);
    // The stream follows at once.
    if (m_pStreamContext)
        m_pStreamContext->TryCancel();
    // Cancelling the open stream ends its Read loop. With bRetry set and the wake signalled,
    // RunNotices skips its pause and reopens on the new connection.
    m_pShared->bRetry = true;
    m_pShared->wake.notify_all();
}

void RemoteBackend::Identify(grpc::ClientContext* context) const
{
    // Both values go with every call and with the notice stream, so the service can tell this
    // device apart.
    context->AddMetadata("corvane-client-id", m_credential.clientId.toStdString());
    context->AddMetadata("corvane-client-secret", m_credential.secretHex.toStdString());
}

std::shared_ptr<RemoteBackend::Connection> RemoteBackend::Current() const
{
    // Retired entries are taken out under the lock and released after it, because the local vector
    // is destroyed after the lock guard. This is where finished calls' connections and state are
    // finally let go.
    std::vector<std::shared_ptr<void>> retired;
    std::lock_guard<std::mutex> lock(m_pShared->mutex);
    retired.swap(m_pShared->retired);
    return m_pConnection;
}

// Returns an answer for the dispatcher host and the proxy settings, which this side decides, and
// std::nullopt for every other operation, which then goes to the service.
std::optional<SdkAnswer> RemoteBackend::AnswerHere(const QString& op, const QVariantList& args)
{
    namespace names = op::grand_account;
    const QString service = QStringLiteral("https://") + m_strAddress;
    if (op == QLatin1String(names::GetDispatcherHost))
        return SdkAnswer{kSuccessCode, std::string(), QVariant::fromValue(service.toStdString())};
    if (op == QLatin1String(names::SetDispatcherHost)) {
        const QUrl asked(QString::fromStdString(ArgAt<std::string>(args, 0, op)).trimmed());
        const QUrl ours(service);
        if (asked.host().compare(ours.host(), Qt::CaseInsensitive) == 0
            && (asked.port(-1) == -1 || asked.port() == ours.port()))
            return SdkAnswer{kSuccessCode, std::string(), QVariant()};
        ZV_LOG(4, "RemoteBackend", "Dispatcher host refused: this client uses the account service at {}.",
               m_strAddress);
        return SdkAnswer{kInvalidArgumentCode, "the account service is chosen when the client starts", QVariant()};
    }
    const bool server = op == QLatin1String(names::SetProxyServer);
    const bool port = op == QLatin1String(names::SetProxyPort);
    const bool auth = op == QLatin1String(names::SetProxyAuth);
    if (!server && !port && !auth)
        return std::nullopt;
    // Held through Reconnect, which requires the mutex.
    std::lock_guard<std::mutex> lock(m_pShared->mutex);
    Proxy proxy = m_proxy;
    if (server) {
        // "host", "host:port" or "http://host[:port]"; the port, when given, is taken as well.
        QString text = QString::fromStdString(ArgAt<std::string>(args, 0, op)).trimmed();
        if (!text.isEmpty()) {
            const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text);
            // Credentials in the text, or any scheme other than http, are refused; the user and
            // password come only through SetProxyAuth.
            if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()
                || url.scheme() != QLatin1String("http")) {
                ZV_LOG(4, "RemoteBackend", "Proxy host refused: not an HTTP proxy's host and port.");
                return SdkAnswer{kInvalidArgumentCode, "not an HTTP proxy's host and port", QVariant()};
            }
            text = url.host();
            if (url.port(-1) > 0)
                proxy.port = url.port();
        }
        proxy.host = text;
    } else if (port) {
        proxy.port = ArgAt<int32_t>(args, 0, op);
    } else {
        // SetProxyAuth sets the proxy type from its first argument, together with the user and
        // password.
        proxy.type = ArgAt<int32_t>(args, 0, op);
        proxy.user = QString::fromStdString(ArgAt<std::string>(args, 1, op));
        proxy.password = QString::fromStdString(ArgAt<std::string>(args, 2, op));
    }
    // Setting the same values again neither rebuilds the channel nor restarts the notice stream.
    const bool changed = proxy.host != m_proxy.host || proxy.port != m_proxy.port || proxy.type != m_proxy.type
        || proxy.user != m_proxy.user || proxy.password != m_proxy.password;
    if (changed) {
        m_proxy = proxy;
        Reconnect();
    }
    return SdkAnswer{kSuccessCode, std::string(), QVariant()};
}

// Maps a failed status to an answer: UNAUTHENTICATED to kNoBackendCode; DEADLINE_EXCEEDED to
// kServiceTimeoutCode; transport, certificate or proxy failures to kServiceUnreachableCode;
// anything else to kNoBackendCode, as a refusal of the request.
SdkAnswer RemoteBackend::Unreachable(const Connection& connection, const QString& op, const grpc::Status& status)
{
    const QString cause = Cause(status);
    ZV_LOG(4, "RemoteBackend", "{} not answered by the account service at {}{}: {} ({}).", op, connection.address,
           connection.route, cause, status.error_message());
    SdkAnswer answer;
    if (status.error_code() == grpc::StatusCode::UNAUTHENTICATED) {
        answer.code = kNoBackendCode;
        answer.message = QStringLiteral("The account service at %1 does not accept this device: %2.")
                             .arg(connection.address, QString::fromStdString(status.error_message()))
                             .toStdString();
    } else if (status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED) {
        answer.code = kServiceTimeoutCode;
        answer.message = QStringLiteral("The account service at %1%2 did not answer in time.")
                             .arg(connection.address, connection.route)
                             .toStdString();
    } else if (IsTransportFailure(status) || cause.contains(QLatin1String("certificate"))
               || cause.contains(QLatin1String("proxy"))) {
        answer.code = kServiceUnreachableCode;
        answer.message = QStringLiteral("The account service at %1 can not be reached%2: %3.")
                             .arg(connection.address, connection.route, cause)
                             .toStdString();
    } else {
        // The service read the request and refused it.
        answer.code = kNoBackendCode;
        answer.message = QStringLiteral("The account service refused %1: %2.")
                             .arg(op, QString::fromStdString(status.error_message()))
                             .toStdString();
    }
    return answer;
}

void RemoteBackend::Invoke(const QString& op, const QVariantList& args, Completion done)
{
    // Locally answered operations complete at once on the calling thread, without a network call.
    if (std::optional<SdkAnswer> here = AnswerHere(op, args)) {
        done(here->code, here->message, here->payload);
        return;
    }
    BeforeSignOnCall(op, *m_pSignOnPage);
    const std::shared_ptr<Connection> connection = Current();
    // A refused proxy type fails the call before anything is encoded.
    if (!connection->refusal.isEmpty()) {
        done(kServiceUnreachableCode, QStringLiteral("%1.").arg(connection->refusal).toStdString(), QVariant());
        return;
    }
    // The context, request and answer must outlive the asynchronous call; the shared Pending held
    // by the callback keeps them alive until it runs.
    struct Pending
    {
        grpc::ClientContext context;
        pb::OperationCall request;
        pb::OperationAnswer answer;
    };
    auto pending = std::make_shared<Pending>();
    pending->request.set_operation(op.toStdString());
    QString error;
    if (!corvane::wire::EncodeList(args, pending->request.mutable_args(), &error)) {
        ZV_LOG(4, "RemoteBackend", "{} not sent: {}.", op, error);
        done(kNoBackendCode, QStringLiteral("%1 can not be sent: %2").arg(op, error).toStdString(), QVariant());
        return;
    }
    // After a lost connection gRPC tries again only after its pause (up to 5 s) and fails calls at once
    // meanwhile, also when the service is back: a call tries now, and waits a moment for the connection.
    if (connection->channel->GetState(false) == GRPC_CHANNEL_TRANSIENT_FAILURE) {
        grpc::experimental::ChannelResetConnectionBackoff(connection->channel.get());
        // This blocks the calling thread for at most min(2000, timeout) ms, i.e. 2000 ms with the
        // default 15000 ms timeout.
        const int waitMs = std::min(kReconnectWaitMs, m_nCallTimeoutMs);
        connection->channel->WaitForConnected(std::chrono::system_clock::now() + std::chrono::milliseconds(waitMs));
    }
    // The deadline is set after the wait, so the full timeout is left for the call itself.
    pending->context.set_deadline(std::chrono::system_clock::now() + std::chrono::milliseconds(m_nCallTimeoutMs));
    Identify(&pending->context);
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        // Registered so the destructor can cancel it; the callback removes it.
        m_pShared->calls.insert(&pending->context);
    }
    connection->stub->async()->Call(
        &pending->context, &pending->request, &pending->answer,
        [pending, connection, shared = m_pShared, page = m_pSignOnPage, op, args,
         done = std::move(done)](grpc::Status status) mutable {
            SdkAnswer answer;
            if (!status.ok()) {
                answer = Unreachable(*connection, op, status);
            } else {
                QString decodeError;
                if (!corvane::wire::Decode(pending->answer.payload(), &answer.payload, &decodeError))
                    ZV_LOG(4, "RemoteBackend", "Answer of {} unreadable: {}.", op, decodeError);
                answer.code = pending->answer.code();
                answer.message = pending->answer.message();
            }
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                // A successful answer shows the service is reachable, so the notice loop is woken
                // to try again now instead of finishing its pause.
                if (status.ok())
                    shared->bRetry = true;
                shared->calls.erase(&pending->context);
                // The callback's last references to the connection and the call state go to
                // retired. The channel is then released later by Current or the destructor, not
                // here on gRPC's callback thread.
                shared->retired.push_back(std::move(connection));
                shared->retired.push_back(std::move(pending));
            }
            shared->wake.notify_all();
            // Sign-on handling runs after the lock is released and may rewrite the answer before
            // done sees it.
            AfterSignOnCall(op, args, *page, &answer);
            done(answer.code, std::move(answer.message), std::move(answer.payload));
        });
}

// The synchronous form of Invoke: the same local answers and sign-on steps, but sent as an
// immediate call with the answer returned to the caller.
SdkAnswer RemoteBackend::InvokeNow(const QString& op, const QVariantList& args)
{
    if (std::optional<SdkAnswer> here = AnswerHere(op, args))
        return *here;
    BeforeSignOnCall(op, *m_pSignOnPage);
    SdkAnswer answer = CallNow(op, args, true);
    AfterSignOnCall(op, args, *m_pSignOnPage, &answer);
    return answer;
}

// A blocking call shared by InvokeNow and the keeper; the immediate flag is carried to the service
// in the request.
SdkAnswer RemoteBackend::CallNow(const QString& op, const QVariantList& args, bool immediate)
{
    const std::shared_ptr<Connection> connection = Current();
    if (!connection->refusal.isEmpty())
        return SdkAnswer{kServiceUnreachableCode, QStringLiteral("%1.").arg(connection->refusal).toStdString(), {}};
    pb::OperationCall request;
    request.set_operation(op.toStdString());
    request.set_immediate(immediate);
    QString error;
    if (!corvane::wire::EncodeList(args, request.mutable_args(), &error)) {
        ZV_LOG(4, "RemoteBackend", "{} not sent: {}.", op, error);
        return SdkAnswer{kNoBackendCode, QStringLiteral("%1 can not be sent: %2").arg(op, error).toStdString(), {}};
    }
    // Immediate calls may come from the GUI thread: the connection is tried again, not waited for.
    if (connection->channel->GetState(false) == GRPC_CHANNEL_TRANSIENT_FAILURE)
        grpc::experimental::ChannelResetConnectionBackoff(connection->channel.get());
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + std::chrono::milliseconds(m_nCallTimeoutMs));
    Identify(&context);
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        // Refused once stopping is set, because the destructor cancels only the calls already in
        // the set.
        if (m_pShared->bStopping)
            return SdkAnswer{kServiceUnreachableCode, "The client is closing its connection.", {}};
        m_pShared->calls.insert(&context);
    }
    pb::OperationAnswer answer;
    // Blocks until the answer arrives or the deadline passes; the destructor's TryCancel also ends
    // it.
    const grpc::Status status = connection->stub->Call(&context, request, &answer);
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        m_pShared->calls.erase(&context);
    }
    // Wakes the destructor, which waits for the set to empty.
    m_pShared->wake.notify_all();
    if (!status.ok())
        return Unreachable(*connection, op, status);
    SdkAnswer result{answer.code(), answer.message(), {}};
    if (!corvane::wire::Decode(answer.payload(), &result.payload, &error))
        ZV_LOG(4, "RemoteBackend", "Answer of {} unreadable: {}.", op, error);
    return result;
}

// Keeps one notice stream open at a time on its own thread until bStopping. Each pass takes the
// current connection, reads notices until the stream ends, logs the loss, then waits out the pause
// unless bRetry or bStopping cuts it short. Pauses double from 500 ms (500, 1000, 2000, and so on,
// up to 30000) and fall back to 500 on each "Ready".
void RemoteBackend::RunNotices()
{
    int pauseMs = kFirstPauseMs;
    bool wasConnected = false;
    bool lost = false;          // connected once and lost since
    QString lastCause;
    for (;;) {
        // A new context is made each pass, because a gRPC ClientContext can not be reused for a
        // second call.
        auto context = std::make_shared<grpc::ClientContext>();
        Identify(context.get());
        std::shared_ptr<Connection> connection;
        {
            std::lock_guard<std::mutex> lock(m_pShared->mutex);
            if (m_pShared->bStopping)
                return;
            // Published under the lock so Reconnect and the destructor can cancel this stream;
            // bRetry is cleared so only a later request cuts the next pause short.
            m_pStreamContext = context;
            m_pShared->bRetry = false;
            connection = m_pConnection;
        }
        // With a refused proxy type, no stream is opened and the refusal stands as both the status
        // and the cause.
        grpc::Status status(grpc::StatusCode::UNAVAILABLE, connection->refusal.toStdString());
        if (connection->refusal.isEmpty()) {
            std::unique_ptr<grpc::ClientReader<pb::Notice>> reader =
                connection->stub->Notices(context.get(), pb::NoticeRequest());
            pb::Notice notice;
            while (reader->Read(&notice)) {
                // "Ready" is the service's sign that the stream is live; it is not raised as a
                // signal.
                if (notice.signal() == "Ready") {
                    ZV_LOG(8, "RemoteBackend", "Notices of the account service at {}{} connected.",
                           connection->address, connection->route);
                    wasConnected = true;
                    lastCause.clear();
                    pauseMs = kFirstPauseMs;
                    // A service that restarted meanwhile may have forgotten this client's session.
                    if (lost)
                        m_keeper.OnReconnected();
                    continue;
                }
                // Only notices that reached an observer are reported to the keeper.
                const QString raised = RaiseNotice(notice);
                if (!raised.isEmpty())
                    m_keeper.OnNotice(raised);
            }
            status = reader->Finish();
        }
        std::unique_lock<std::mutex> lock(m_pShared->mutex);
        m_pStreamContext.reset();
        if (m_pShared->bStopping)
            return;
        const QString cause = connection->refusal.isEmpty() ? Cause(status) : connection->refusal;
        // lost stays true once any connected stream has ended, so every later Ready calls
        // OnReconnected.
        lost = lost || wasConnected;
        // A loss after being connected is always logged; repeated failures with the same cause are
        // logged once.
        if (wasConnected || cause != lastCause) {
            ZV_LOG(4, "RemoteBackend", "Notices of the account service at {}{} lost: {}; trying again.",
                   connection->address, connection->route, cause);
            wasConnected = false;
            lastCause = cause;
        }
        m_pShared->wake.wait_for(lock, std::chrono::milliseconds(pauseMs),
                                 [this] { return m_pShared->bStopping || m_pShared->bRetry; });
        // Doubled after each ended pass, e.g. 16000 becomes 30000 rather than 32000.
        pauseMs = std::min(pauseMs * 2, kLongestPauseMs);
    }
}

// Returns the signal name when it was raised, or an empty string when the arguments can not be
// decoded or no raiser knows the name.
QString RemoteBackend::RaiseNotice(const pb::Notice& notice) const
{
    QVariantList args;
    QString error;
    const QString signal = QString::fromStdString(notice.signal());
    if (!corvane::wire::DecodeList(notice.args(), &args, &error)) {
        ZV_LOG(4, "RemoteBackend", "Notice {} unreadable: {}.", signal, error);
        return QString();
    }
    return Raise(signal, args) ? signal : QString();
}

bool RemoteBackend::Raise(const QString& signal, const QVariantList& args) const
{
    // Signals are looked up by the notice's name in the table MakeRaisers built; unknown names are
    // logged, cut to 64 characters, and dropped.
    const auto raise = m_raisers.constFind(signal);
    if (raise == m_raisers.constEnd()) {
        ZV_LOG(4, "RemoteBackend", "Unknown notice {} ignored.", signal.left(64));
        return false;
    }
    (*raise)(args);
    return true;
}

void RemoteBackend::MakeRaisers(const RemoteServiceSettings& settings)
{
    // The observers from the settings are used when given, the single instances otherwise; each
    // raiser captures its observer's shared_ptr by value.
    const std::shared_ptr<ga::GrandAccountObserverWerr> account =
        settings.accountObserver ? settings.accountObserver : ga::GrandAccountObserverWerr::SingleInstance();
    const std::shared_ptr<ls::LoginScanControllerObserverWerr> scan =
        settings.scanObserver ? settings.scanObserver : ls::LoginScanControllerObserverWerr::SingleInstance();
    // The unused typed argument only selects T for ArgAt: at(a, 0, int32_t()) reads the first
    // argument as int32_t.
    auto at = [](const QVariantList& args, int index, auto typed) {
        using T = decltype(typed);
        return ArgAt<T>(args, index, QStringLiteral("notice"));
    };
    auto& table = m_raisers;
    // The keys are the signal names of the service's notices; each entry emits the matching
    // observer signal with its decoded arguments.
    table.insert(QStringLiteral("LoggedIn"), [=](const QVariantList&) { emit account->SignalOnLoggedIn(); });
    table.insert(QStringLiteral("LoggedOut"), [=](const QVariantList&) { emit account->SignalOnLoggedOut(); });
    table.insert(QStringLiteral("KickedOffline"), [=](const QVariantList& a) {
        emit account->SignalOnKickedOffline(at(a, 0, int32_t()), at(a, 1, std::string()),
                                            at(a, 2, std::string()));
    });
    table.insert(QStringLiteral("ReLoginFailed"), [=](const QVariantList& a) {
        emit account->SignalOnReLoginFailed(at(a, 0, int32_t()), at(a, 1, std::string()));
    });
    table.insert(QStringLiteral("LoginFailedByOperationFrequent"), [=](const QVariantList& a) {
        emit account->SignalOnLoginFailedByOperationFrequent(at(a, 0, ga::OperationFrequentInfo()));
    });
    table.insert(QStringLiteral("SelectingEnterprise"), [=](const QVariantList& a) {
        emit account->SignalOnSelectingEnterprise(at(a, 0, ga::LoginUserInfos()));
    });
    table.insert(QStringLiteral("NeedTwoFactorAuth"), [=](const QVariantList& a) {
        emit account->SignalOnNeedTwoFactorAuth(at(a, 0, std::vector<ga::AuthFactor>()));
    });
    table.insert(QStringLiteral("PasswordNeedSet"),
                 [=](const QVariantList&) { emit account->SignalOnPasswordNeedSet(); });
    table.insert(QStringLiteral("UserInfo"), [=](const QVariantList&) { emit account->SignalOnUserInfo(); });
    table.insert(QStringLiteral("LoginUserInfoChange"), [=](const QVariantList& a) {
        emit account->SignalOnLoginUserInfoChange(at(a, 0, int32_t()), at(a, 1, std::string()));
    });
    table.insert(QStringLiteral("PrivacyPolicyChanged"), [=](const QVariantList& a) {
        emit account->SignalOnPrivacyPolicyChanged(at(a, 0, ga::PrivacyPolicyText()));
    });
    table.insert(QStringLiteral("Vmr"), [=](const QVariantList&) { emit account->SignalOnVmr(); });
    table.insert(QStringLiteral("MeetingAccountKeepAliveStateChanged"), [=](const QVariantList& a) {
        emit account->SignalOnMeetingAccountKeepAliveStateChanged(at(a, 0, bool()));
    });
    table.insert(QStringLiteral("AdditionalInfoChanged"),
                 [=](const QVariantList&) { emit account->SignalOnAdditionalInfoChanged(); });
    // The only entry on the scan controller's observer; it emits the four-argument
    // SignalOnScanStatusChange2.
    table.insert(QStringLiteral("ScanStatusChange"), [=](const QVariantList& a) {
        emit scan->SignalOnScanStatusChange2(at(a, 0, ls::ScanType()), at(a, 1, ls::ScanStatus()),
                                             at(a, 2, int32_t()), at(a, 3, std::string()));
    });
}

} // namespace vorn
