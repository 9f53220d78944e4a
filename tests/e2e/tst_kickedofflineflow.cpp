// A client on a corvane-accountd, signed in to an account that allows one device, is signed out when the
// account signs in on another device: the home window comes back with the forced-logout notice that says why.

#include "AccountdProcess.h"
#include "ClientFixture.h"

#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/TipCodeTable.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/Operations.h"
#include "vorn/RemoteService.h"
#include "vorn/grand_account.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <future>

namespace {

// The client's side of a corvane-accountd on the throwaway authority; `dataFolder` keeps its device credential.
vorn::RemoteServiceSettings RemoteSettings(int port, const testsupport::Pki& pki, const QString& dataFolder)
{
    // Builds the connection settings for one device. Each device gets its own data folder, so the
    // server can tell the two devices apart by their credentials.
    vorn::RemoteServiceSettings settings;
    settings.address = QStringLiteral("localhost:%1").arg(port);
    settings.caFile = pki.Path(QStringLiteral("ca.pem"));
    // Each call to the server may take up to 10000 ms before it fails.
    settings.callTimeoutMs = 10000;
    settings.dataFolder = dataFolder;
    return settings;
}

} // namespace

// One PKI is made per run in a shared temporary folder. Each test starts its own corvane-accountd,
// which is signed by that PKI, and both devices trust it through ca.pem.
class tst_kickedofflineflow : public QObject
{
    Q_OBJECT

private slots:
    // Creates the pki folder and issues the certificates into it before any test starts a server.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QVERIFY(QDir(m_tmp.path()).mkpath(QStringLiteral("pki")));
        QVERIFY(m_pki.Make(m_tmp.filePath(QStringLiteral("pki"))));
    }

    void signInOnAnotherDeviceShowsTheForcedLogout()
    {
        testsupport::Accountd server;
        const int port = server.Start(m_pki, QStringLiteral("server"), m_tmp.filePath(QStringLiteral("service")));
        // A port of zero or less means the server did not come up.
        QVERIFY(port > 0);
        ClientFixture client;
        QString error;
        // The client's credential lives in its own data folder, while the other device below uses
        // the other-device folder, so the server sees two separate devices signing in.
        const auto remote = vorn::OpenRemoteService(RemoteSettings(port, m_pki, client.DataDir()), &error);
        QVERIFY2(remote, qPrintable(error));
        client.UseBackend(remote);
        QVERIFY(client.Start());
        QTRY_VERIFY_WITH_TIMEOUT(client.Window()->HomeWindow() && client.Window()->HomeWindow()->isVisible(), 15000);
        QVERIFY(client.PasswordLogin(QStringLiteral("demo@corvane.local"), QStringLiteral("Harbor-7315"), 2));
        QTRY_VERIFY_WITH_TIMEOUT(client.Window()->Panel() && client.Window()->Panel()->isVisible(), 15000);

        // The same account on another device, whose notices are its own.
        auto settings = RemoteSettings(port, m_pki, m_tmp.filePath(QStringLiteral("other-device")));
        settings.accountObserver = vorn::grand_account::GrandAccountObserverWerr::Create();
        settings.scanObserver = vorn::login_scan_controller::LoginScanControllerObserverWerr::Create();
        const auto other = vorn::OpenRemoteService(settings, &error);
        QVERIFY2(other, qPrintable(error));
        vorn::grand_account::LoginParams params;
        params.username = "demo@corvane.local";
        params.password = "Harbor-7315";
        params.accountType = vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD;
        auto answered = std::make_shared<std::promise<int32_t>>();
        auto code = answered->get_future();
        // The login is sent directly through the service, without any client widgets.
        other->Invoke(QLatin1String(vorn::op::grand_account::Login), {QVariant::fromValue(params)},
                      [answered](int32_t result, std::string, QVariant) { answered->set_value(result); });
        // The future is polled with a zero wait inside QTRY, which keeps the event loop running; a
        // blocking get would stall the client while the server kicks it.
        QTRY_VERIFY_WITH_TIMEOUT(code.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 15000);
        QCOMPARE(code.get(), vorn::kSuccessCode);

        // The main panel disappearing is the first sign that the client was signed out.
        QTRY_VERIFY_WITH_TIMEOUT(!client.Window()->Panel(), 15000);
        QTRY_VERIFY(client.Window()->HomeWindow() && client.Window()->HomeWindow()->isVisible());
        QCOMPARE(client.Account()->GetLoginState(), 0);
        QTRY_VERIFY(modModalPop_GetIfPopExistID(0, QStringLiteral("KickOffDialog")));
        QWidget* notice = nullptr;
        // Searches every widget for a visible forced-logout dialog; if several match, the last one
        // found is kept.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("ForceLogoutDialog") && widget->isVisible())
                notice = widget;
        }
        QVERIFY(notice);
        auto* text = notice->findChild<QLabel*>(QStringLiteral("ContentText"));
        QVERIFY(text);
        // The tip text must not be empty, so the comparison below cannot pass just because both
        // strings are empty.
        QVERIFY(!ConvertToTip(901073).isEmpty());
        QCOMPARE(text->text(), ConvertToTip(901073));
        // As a person does: OK closes it.
        auto* ok = notice->findChild<QPushButton*>(QStringLiteral("Dark"));
        QVERIFY(ok);
        ok->click();
        // Clicking OK must also remove the dialog from the modal registry, not just hide it.
        QTRY_VERIFY(!modModalPop_GetIfPopExistID(0, QStringLiteral("KickOffDialog")));
        // The client is stopped while the server is still running, because the server is destroyed
        // only at the end of the scope.
        client.Stop();
    }

private:
    QTemporaryDir m_tmp;
    testsupport::Pki m_pki;
};

QTEST_MAIN(tst_kickedofflineflow)
#include "tst_kickedofflineflow.moc"
