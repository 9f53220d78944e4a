/*
 * Signs in and out through the account plugin loaded from its shared library, on top of the local
 * account service and a temporary data folder. Every file under that folder is then scanned for
 * the passwords and session tokens used. Next, the real client executable is started on the same
 * folder, and its log must show an automatic sign-in. The plugin's interface is reached only
 * through zv_router::account::getInterface after PluginHost::Load.
 */
#include "services/AgreePrivacyPolicyHelper.h"

#include "host/HostHelpers.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/log/LogWrapperManager.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/account.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Signs in and out through the plugin as the host loads it, on the local account service, then starts the
// real client on the same data folder to see the stay-signed-in box sign the user in again.
class tst_SignInFlow : public QObject
{
    Q_OBJECT

    QString Bin(const QString& name) const { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

    // Every file under the data folder, as bytes.
    QByteArray AllBytesUnder(const QString& dir)
    {
        // Files are read in directory-walk order and joined, so callers can only ask whether a
        // byte string occurs anywhere. Files that cannot be opened are skipped without error.
        QByteArray all;
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }

private slots:
    // A toast of a failed sign-in may still be up when the test ends.
    void cleanupTestCase() { ToastCenter::GetInstance()->DeleteWindowToasts(); }

    void signInOutThenAutoLoginAtNextStart()
    {
        // The folder and everything in it are removed when the case returns.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        SetRootPath(data.path());
        auto& log = ui_base::log::LogWrapperManager::Instance();
        // The log file lives inside the data folder, so the secret scan below covers the log too.
        QVERIFY(log.SetLogFile(data.filePath("logs/client.log")));
        PublicEnv::Instance()->Load(data.path(), Bin("Resources/config/defaults.json"));

        auto service = std::make_shared<vorn::LocalAccountService>(data.path(), Bin("Resources/data/demo_accounts.json"));
        service->SetAnswerDelay(0);
        vorn::SetBackend(service);

        PluginHost plugin;
        // On failure the loader's error text becomes the failure message.
        QVERIFY2(plugin.Load(Bin("libaccount.so")), qPrintable(plugin.ErrorString()));
        auto* account = zv_router::account::getInterface();
        QVERIFY(account);
        QSignalSpy loadDone(account, &zv_router::account::AccountInterface::signalAccountEventDone);
        QSignalSpy loggedIn(account, &zv_router::account::AccountInterface::signalLoginSuccessed);
        QSignalSpy loggedOut(account, &zv_router::account::AccountInterface::signalLogoutDone);
        QSignalSpy failed(account, &zv_router::account::AccountInterface::signalLoginFailed);

        account->SetAgreePrivacyPolicy(true);
        QTRY_VERIFY(account->HasAgreedPrivacyPolicy());
        // The first account event must be done before any login is attempted.
        QTRY_VERIFY(loadDone.count() >= 1);

        const QString password = QStringLiteral("Lumen-4821");
        // Every field is set again on each call, so nothing from the earlier wrong-password
        // attempt carries over. The return value is Login's immediate result; the outcome arrives
        // later through the spies.
        auto signIn = [&](bool stay) {
            account->SetAccountType(1);
            account->SetUserName(QStringLiteral("+86 13800000000"));
            account->SetPassword(password);
            account->SetTokenAlgorithm(QString());
            account->SetAutoLogin(stay);
            return account->Login();
        };

        // A wrong password first: refused with 901000, nothing kept.
        account->SetAccountType(1);
        account->SetUserName(QStringLiteral("+86 13800000000"));
        account->SetPassword(QStringLiteral("Wrong-0000"));
        QVERIFY(account->Login());
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toInt(), 901000);
        // After a refusal the login state stays at 0, the same value seen after logout.
        QCOMPARE(account->GetLoginState(), 0);

        QVERIFY(signIn(false));
        QTRY_COMPARE(loggedIn.count(), 1);
        QCOMPARE(account->GetLoginState(), 2);
        const QString token = account->GetAccountToken();
        QVERIFY(!token.isEmpty());
        account->Logout();
        QTRY_COMPARE(loggedOut.count(), 1);
        QCOMPARE(account->GetLoginState(), 0);

        // Stay signed in, then the client goes away while signed in.
        QVERIFY(signIn(true));
        // The spy counts add up across the case, so the second success makes 2.
        QTRY_COMPARE(loggedIn.count(), 2);
        const QString secondToken = account->GetAccountToken();
        QTest::qWait(100); // let the history written after login settle
        // The plugin is unloaded and the backend released before the scan, so everything they
        // write is on disk by then.
        plugin.Unload();
        vorn::SetBackend(nullptr);
        service.reset();
        // Closing the log file also counts it in the scan.
        log.SetLogFile(QString());

        const QByteArray everything = AllBytesUnder(data.path());
        QVERIFY(!everything.isEmpty());
        // None of the secrets used, right or wrong, may occur in any file under the data folder.
        QVERIFY2(!everything.contains(password.toUtf8()), "the password reached a file");
        QVERIFY2(!everything.contains("Wrong-0000"), "a wrong password reached a file");
        QVERIFY2(!everything.contains(token.toUtf8()), "a session token reached a file");
        QVERIFY2(!everything.contains(secondToken.toUtf8()), "a session token reached a file");

        // Next start: the client signs in by itself.
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(Bin("corvane-client"), {"--data-dir", data.path(), "--answer-delay", "0", "--screenshot",
                                             data.filePath("shot.png")});
        // Allows the client up to 60 seconds to start, sign in, take its screenshot and exit.
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitCode(), 0);
        QFile logFile(data.filePath("logs/client.log"));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QByteArray logText = logFile.readAll();
        // The last "Client starting" marker must exist and not sit at offset 0. Searching forward
        // from it limits the checks below to the last run's lines.
        const int secondRun = logText.lastIndexOf("Client starting");
        QVERIFY(secondRun > 0);
        QVERIFY2(logText.indexOf("start CheckAndDoAutoLogin", secondRun) > 0, "no automatic login at the next start");
        QVERIFY2(logText.indexOf("User logged,old m_stateCurrent", secondRun) > 0, "the automatic login did not finish");
        // The client's own run must also leave the password out of every file.
        QVERIFY(!AllBytesUnder(data.path()).contains(password.toUtf8()));
    }
};

QTEST_MAIN(tst_SignInFlow)
#include "tst_signinflow.moc"
