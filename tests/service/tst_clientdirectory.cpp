// The clients of corvane-accountd without the network: a service made per client on its first call, closed
// when idle only while that loses nothing, and the kick notices the shared state carries.

#include "AccountDatabase.h"
#include "ClientDirectory.h"
#include "LogCapture.h"

#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/Operations.h"
#include "vorn/grand_account.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>
#include <QtTest>

#include <future>
#include <memory>

using namespace corvane::accountd;
using namespace vorn;

namespace {

SdkAnswer Call(Backend& backend, const char* op, const QVariantList& args = QVariantList())
{
    auto promise = std::make_shared<std::promise<SdkAnswer>>();
    auto future = promise->get_future();
    backend.Invoke(QLatin1String(op), args, [promise](int32_t code, std::string message, QVariant payload) {
        promise->set_value(SdkAnswer{code, std::move(message), std::move(payload)});
    });
    while (future.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return future.get();
}

SdkAnswer SignIn(Backend& backend)
{
    grand_account::LoginParams params;
    params.username = "13800000000";
    params.password = "Lumen-4821";
    return Call(backend, op::grand_account::Login, {QVariant::fromValue(params)});
}

} // namespace

class tst_clientdirectory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void idleServiceClosesOnlyWhenNothingIsLost();
    void signOnLeavesThePageToTheClient();
    void kickNotices_data();
    void kickNotices();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::shared_ptr<AccountDatabase> m_pShared;
    std::shared_ptr<ClientDirectory> m_pClients;
    QHash<QString, QList<int32_t>> m_kicks;     // by client
};

void tst_clientdirectory::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QString error;
    m_pShared = AccountDatabase::Open(m_pDir->path(), QStringLiteral("test"), &error);
    QVERIFY2(m_pShared, qPrintable(error));
    ClientDirectory::Settings settings;
    settings.databaseFolder = m_pDir->path();
    settings.demoAccountsFile = QStringLiteral(DEMO_ACCOUNTS_FILE);
    settings.idleMs = 0;
    settings.codeSink = [](const QString&, const QString&) {};
    m_pClients = std::make_shared<ClientDirectory>(settings, m_pShared);
    m_kicks.clear();
    m_pClients->SetWire([this](const QString& clientId, grand_account::GrandAccountObserverWerr* account,
                               login_scan_controller::LoginScanControllerObserverWerr*) {
        QObject::connect(account, &grand_account::GrandAccountObserverWerr::SignalOnKickedOffline, account,
                         [this, clientId](int32_t code, const std::string&, const std::string&) {
                             m_kicks[clientId].append(code);
                         });
    });
}

void tst_clientdirectory::cleanup()
{
    m_pClients.reset();
    m_pShared.reset();
    m_pDir.reset();
}

void tst_clientdirectory::idleServiceClosesOnlyWhenNothingIsLost()
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::shared_ptr<LocalAccountService> service = m_pClients->BeginCall(id);
    QCOMPARE(service->InvokeNow(op::grand_account::SetCloudServer, {QVariant::fromValue(std::string("kept.example"))})
                 .code,
             kSuccessCode);
    QCOMPARE(SignIn(*service).code, kSuccessCode);
    m_pClients->EndCall(id);
    // Signed in: the session lives in memory only.
    QCOMPARE(m_pClients->CloseIdle(), 0);
    QCOMPARE(Call(*service, op::grand_account::Logout).code, kSuccessCode);
    // A stream open, or a call running, keeps it as well.
    m_pClients->StreamOpened(id);
    QCOMPARE(m_pClients->CloseIdle(), 0);
    m_pClients->StreamClosed(id);
    service = m_pClients->BeginCall(id);
    QCOMPARE(m_pClients->CloseIdle(), 0);
    m_pClients->EndCall(id);
    service.reset();
    QCOMPARE(m_pClients->CloseIdle(), 1);
    QCOMPARE(m_pClients->Services(), 0);

    // The next call opens the client's device state again.
    service = m_pClients->BeginCall(id);
    QCOMPARE(service->InvokeNow(op::grand_account::GetCloudServer, {}).payload.value<std::string>(),
             std::string("kept.example"));
    m_pClients->EndCall(id);
}

// A client's service opens no sign-on page on the server: it answers the page's fields, and once the attempt
// ended nothing of it keeps the service open.
void tst_clientdirectory::signOnLeavesThePageToTheClient()
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::shared_ptr<LocalAccountService> service = m_pClients->BeginCall(id);
    const SdkAnswer cobalt = Call(*service, op::grand_account::QueryThirdPartyAuthInfoV3,
                                  {QVariant::fromValue(std::string()), QVariant::fromValue(std::string("cobalt"))});
    QCOMPARE(cobalt.code, kSuccessCode);
    // Settled: the store set up.
    QTRY_VERIFY(service->IsIdle());
    const SdkAnswer fields = service->InvokeNow(op::grand_account::GetSsoUrl,
                                                {cobalt.payload, QVariant::fromValue(std::string("cobalt"))});
    QCOMPARE(fields.code, kSuccessCode);
    const QUrl answer(QString::fromStdString(fields.payload.value<std::string>()));
    QCOMPARE(answer.scheme(), QStringLiteral("corvane-signon"));
    QVERIFY(!QUrlQuery(answer).queryItemValue(QStringLiteral("ticket")).isEmpty());
    QCOMPARE(QUrlQuery(answer).queryItemValue(QStringLiteral("domain")), QStringLiteral("cobalt"));
    // The live ticket is the client's attempt: kept.
    QVERIFY(!service->IsIdle());
    QCOMPARE(service->InvokeNow(op::grand_account::CancelSsoLogin, {}).code, kSuccessCode);
    QVERIFY(service->IsIdle());
    m_pClients->EndCall(id);
    service.reset();
    QCOMPARE(m_pClients->CloseIdle(), 1);
}

void tst_clientdirectory::kickNotices_data()
{
    QTest::addColumn<QString>("payload");       // "%1": the signed-in client's id
    QTest::addColumn<bool>("kicked");
    QTest::newRow("the client's id") << "kick %1 901073" << true;
    QTest::newRow("another client") << QStringLiteral("kick %1 901073").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)) << false;
    QTest::newRow("a path for an id") << "kick ../%1 901073" << false;
    QTest::newRow("no code") << "kick %1" << false;
    QTest::newRow("not a number") << "kick %1 soon" << false;
    QTest::newRow("something else") << "hello %1" << false;
}

void tst_clientdirectory::kickNotices()
{
    QFETCH(QString, payload);
    QFETCH(bool, kicked);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const std::shared_ptr<LocalAccountService> service = m_pClients->BeginCall(id);
    QCOMPARE(SignIn(*service).code, kSuccessCode);
    m_pClients->EndCall(id);
    testsupport::LogCapture log;
    m_pShared->Publish(payload.contains(QLatin1String("%1")) ? payload.arg(id) : payload);
    if (kicked) {
        QTRY_COMPARE(m_kicks.value(id), QList<int32_t>{901073});
        QCOMPARE(service->InvokeNow(op::grand_account::GetCurrentLoginInfo, {}).code, 901050);
    } else {
        QTest::qWait(100);
        QVERIFY(m_kicks.isEmpty());
        QCOMPARE(service->InvokeNow(op::grand_account::GetCurrentLoginInfo, {}).code, kSuccessCode);
    }
}

QTEST_GUILESS_MAIN(tst_clientdirectory)
#include "tst_clientdirectory.moc"
