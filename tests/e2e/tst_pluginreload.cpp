/*
 * Loads the account plugin from the build folder, unloads it, loads it again in the same process,
 * and then signs in once through the router's account interface against an in-process local
 * account service. The data folder, the configuration defaults and the backend are all set before
 * the first load so that each load sees them. A LogCapture records the plugin's log lines; the
 * test counts specific lines to check that the reloaded plugin handled the single login notice
 * only once.
 */
#include "LogCapture.h"

#include "host/HostHelpers.h"
#include "host/PluginBase.h"
#include "host/PluginHost.h"
#include "host/PublicEnv.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/account.h"

#include <QDir>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The host may unload the plugin and load it again in one run; the plugin's modules stay alive in between.
class tst_PluginReload : public QObject
{
    Q_OBJECT

    QString Bin(const QString& name) const { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

private slots:
    void reloadedPluginHandlesEachNoticeOnce()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        SetRootPath(data.path());
        PublicEnv::Instance()->Load(data.path(), Bin("Resources/config/defaults.json"));
        auto service =
            std::make_shared<vorn::LocalAccountService>(data.path(), Bin("Resources/data/demo_accounts.json"));
        // A zero delay lets the service answer at once, so the QTRY waits below settle without a
        // long pause.
        service->SetAnswerDelay(0);
        vorn::SetBackend(service);
        testsupport::LogCapture log;

        PluginHost plugin;
        QVERIFY2(plugin.Load(Bin("libaccount.so")), qPrintable(plugin.ErrorString()));
        plugin.Unload();
        QVERIFY2(plugin.Load(Bin("libaccount.so")), qPrintable(plugin.ErrorString()));
        // This second QPluginLoader on the same file reaches the instance the host already holds,
        // so its module list is the one left after the reload.
        auto* base = qobject_cast<PluginBase*>(QPluginLoader(Bin("libaccount.so")).instance());
        QVERIFY(base);
        // Nine modules are expected: the reload must leave the registered modules at this count
        // and not add them a second time.
        QCOMPARE(base->registeredModules().size(), 9);

        auto* account = zv_router::account::getInterface();
        QVERIFY(account);
        QSignalSpy loggedIn(account, &zv_router::account::AccountInterface::signalLoginSuccessed);
        account->SetAgreePrivacyPolicy(true);
        QTRY_VERIFY(account->HasAgreedPrivacyPolicy());
        account->SetAccountType(1);
        account->SetUserName(QStringLiteral("+86 13800000000"));
        account->SetPassword(QStringLiteral("Lumen-4821"));
        account->SetTokenAlgorithm(QString());
        account->SetAutoLogin(false);
        // The log is cleared here so that the counts below cover only this login.
        log.Clear();
        QVERIFY(account->Login());
        QTRY_COMPARE(loggedIn.count(), 1);
        // This short pause gives any second handling of the notice time to log before the lines
        // are counted.
        QTest::qWait(100);
        QCOMPARE(log.Count(QStringLiteral("AccountLoginHelper: AccountLoginHelper::OnGrandAccountLoggedIn")), 1);
        QCOMPARE(log.Count(QStringLiteral("User logged,old m_stateCurrent[2]")), 0);
        account->Logout();
        QTRY_COMPARE(account->GetLoginState(), 0);

        // The plugin is unloaded first, and only then is the backend cleared and the service
        // released, so nothing still loaded points at it.
        plugin.Unload();
        vorn::SetBackend(nullptr);
        service.reset();
    }
};

QTEST_MAIN(tst_PluginReload)
#include "tst_pluginreload.moc"
