/*
 * Tests the account routing functions against FakeAccountInterface. The router keeps one
 * registered interface at a time and forwards isLogged, GetUserInfo, CurrentAccount and Logout to
 * it. When it has no interface, it answers logged-out defaults. init unregisters first, so every
 * test starts without an interface. Registration is checked for repeats, null rejection and
 * replacement. The last test confirms that both unregistering and destroying the interface make
 * the router fall back to defaults.
 */
#include "FakeAccountInterface.h"

#include "zv_router/account.h"

#include <QtTest>

#include <memory>

using namespace zv_router;

class tst_AccountRouter : public QObject
{
    Q_OBJECT

private slots:
    void init() { account::unregisterInterface(); }

    void withoutInterfaceAnswersLoggedOutDefaults()
    {
        QVERIFY(!account::getInterface());
        QVERIFY(!account::isLogged());
        const account::LoginParamsInfo params = account::GetUserInfo();
        QVERIFY(params.userName.isEmpty());
        QVERIFY(params.proxyHost.isEmpty());
        QCOMPARE(params.proxyPort, uint16_t(0));
        QVERIFY(account::CurrentAccount().accountId.empty());
        account::Logout(); // must not crash
    }

    void registrationConnectsSignalsOnce()
    {
        FakeAccountInterface first;
        QVERIFY(account::registerInterface(&first));
        // Registering the same interface again still reports success but must not connect its
        // signals a second time.
        QVERIFY(account::registerInterface(&first));
        // QTRY_COMPARE spins the event loop, since the signal connection may be made after
        // registerInterface returns.
        QTRY_COMPARE(first.connectSignalsCount, 1);
        QCOMPARE(account::getInterface(), &first);

        // A null interface is refused and leaves the current one in place.
        QVERIFY(!account::registerInterface(nullptr));
        QCOMPARE(account::getInterface(), &first);

        FakeAccountInterface second;
        // A different interface replaces the first and gets exactly one connection of its own.
        QVERIFY(account::registerInterface(&second));
        QTRY_COMPARE(second.connectSignalsCount, 1);
        QCOMPARE(account::getInterface(), &second);
        // Detaches the router before both fakes go out of scope at the end of the test.
        account::unregisterInterface();
    }

    void forwardsToRegisteredInterface()
    {
        FakeAccountInterface fake;
        fake.logged = true;
        fake.loginParams.userName = QStringLiteral("+86-13800000000");
        fake.loginParams.proxyHost = QStringLiteral("proxy.example");
        fake.loginParams.proxyPort = 8080;
        fake.loginParams.thirdPartyDomain = QStringLiteral("acme.corvane.local");
        fake.userInfo.accountId = "acc-1";
        fake.userInfo.displayName = "Ada";
        QVERIFY(account::registerInterface(&fake));

        // Every query below is answered from the fake's fields, so each value set above comes back
        // unchanged, including port 8080.
        QVERIFY(account::isLogged());
        const account::LoginParamsInfo params = account::GetUserInfo();
        QCOMPARE(params.userName, fake.loginParams.userName);
        QCOMPARE(params.proxyHost, fake.loginParams.proxyHost);
        QCOMPARE(params.proxyPort, uint16_t(8080));
        QCOMPARE(params.thirdPartyDomain, fake.loginParams.thirdPartyDomain);
        QCOMPARE(account::CurrentAccount().accountId, std::string("acc-1"));
        QCOMPARE(account::CurrentAccount().displayName, std::string("Ada"));

        // Logout is forwarded to the interface exactly once, which the fake counts.
        account::Logout();
        QCOMPARE(fake.logoutCount, 1);
        account::unregisterInterface();
    }

    void goneInterfaceFallsBackToDefaults_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("unregistered") << false;
        QTest::newRow("destroyed") << true;
    }

    void goneInterfaceFallsBackToDefaults()
    {
        QFETCH(bool, destroy);
        auto fake = std::make_unique<FakeAccountInterface>();
        fake->logged = true;
        fake->userInfo.accountId = "acc-1";
        QVERIFY(account::registerInterface(fake.get()));

        // With destroy=true, the registered object is deleted without unregistering, so the router
        // must notice the destruction itself; with destroy=false, it is unregistered and stays
        // alive.
        if (destroy)
            fake.reset();
        else
            account::unregisterInterface();

        QVERIFY(!account::getInterface());
        QVERIFY(!account::isLogged());
        QVERIFY(account::CurrentAccount().accountId.empty());
        account::Logout();
        // fake is still set only in the unregistered row, where its logout counter can be checked.
        if (fake)
            QCOMPARE(fake->logoutCount, 0); // unregistering does not delete it, and it is no longer reached
    }
};

QTEST_GUILESS_MAIN(tst_AccountRouter)
#include "tst_accountrouter.moc"
