// The client started while the keychain holding the saved accounts' key is slow or cannot be reached.
// An earlier run saved an account and moved the key to the (fake) keychain; each start is a process of its
// own, as the plugin loads once per process.

#include "ChildStep.h"
#include "ClientFixture.h"
#include "FakeKeyStore.h"

#include "view/CloudAccountLoginPage.h"

#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/EditorComboBox.h"
#include "vorn/grand_account.h"

#include <QProcess>

#include <chrono>
#include <future>

using testsupport::FakeKeyStore;

namespace {

int32_t Wait(std::future<int32_t> future)
{
    return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : -1;
}

// A run of the service alone: the phone account signs in, stays signed in, and the policy is agreed.
bool EarlierRun(const QString& folder, bool stayingSignedIn)
{
    using namespace vorn::grand_account;
    auto service = std::make_shared<vorn::LocalAccountService>(folder,
                                                               ClientFixture::Bin("Resources/data/demo_accounts.json"));
    service->SetAnswerDelay(0);
    service->WaitUntilReady();
    vorn::SetBackend(service);
    auto agreed = std::make_shared<std::promise<int32_t>>();
    SetAgreePrivacyPolicy(true, [agreed](int32_t code, std::string) { agreed->set_value(code); });
    bool ok = Wait(agreed->get_future()) == 900200;
    LoginParams params;
    params.username = "13800000000";
    params.password = "Lumen-4821";
    params.accountType = ACCOUNT_TYPE_MOBILE_PASSWORD;
    auto login = std::make_shared<std::promise<int32_t>>();
    Login(params, [login](int32_t code, std::string) { login->set_value(code); });
    ok = ok && Wait(login->get_future()) == 900200;
    auto autoLogin = std::make_shared<std::promise<int32_t>>();
    SetAutoLogin(stayingSignedIn, [autoLogin](int32_t code, std::string) { autoLogin->set_value(code); });
    ok = ok && Wait(autoLogin->get_future()) == 900200;
    vorn::SetBackend(nullptr);
    return ok;
}

EditorComboBox* PhoneAccountBox(HostMainWindow* window)
{
    QWidget* home = window->HomeWindow();
    if (!home)
        return nullptr;
    for (auto* page : home->findChildren<CloudAccountLoginPage*>()) {
        if (page->isVisible())
            return page->findChild<EditorComboBox*>(QStringLiteral("AccountEdit"));
    }
    return nullptr;
}

} // namespace

class TstKeychainStart : public QObject
{
    Q_OBJECT

    static QString Step() { return ChildStep::Current(); }

private slots:
    void eachStartInAProcessOfItsOwn_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("slow keychain") << "slowKeychainStep";
        QTest::newRow("keychain away") << "keychainAwayStep";
    }

    void eachStartInAProcessOfItsOwn()
    {
        if (!Step().isEmpty())
            QSKIP("runs in the parent process");
        QFETCH(QString, step);
        const QByteArray failure = ChildStep::Run("TstKeychainStart", step);
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    // The window is up while the keychain has not answered; once the key arrives the history loads and the
    // phone page fills its account box as on any start.
    void slowKeychainStep()
    {
        if (Step() != QLatin1String("slowKeychainStep"))
            QSKIP("a child process of eachStartInAProcessOfItsOwn");
        QTemporaryDir data;
        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        QVERIFY(EarlierRun(data.path(), false));
        QVERIFY(!store->Entries().isEmpty());

        store->Hold();
        ClientFixture client(data.path());
        QVERIFY(client.Start(false));
        QTRY_VERIFY(client.Window()->HomeWindow() && client.Window()->HomeWindow()->isVisible());
        QTRY_VERIFY(PhoneAccountBox(client.Window()));
        EditorComboBox* box = PhoneAccountBox(client.Window());
        QTest::qWait(200);
        QCOMPARE(store->Waiting(), 1);
        QCOMPARE(box->Count(), 0);
        QVERIFY(box->text().isEmpty());

        store->Release();
        QTRY_COMPARE(box->Count(), 1);
        QVERIFY2(box->text().contains(QLatin1String("13800000000")), qPrintable(box->text()));
        QCOMPARE(client.Account()->GetLoginState(), 0);
        keystore::KeyStore::SetDefault(nullptr);
    }

    // The key's keychain cannot be reached: no automatic sign-in though the account stays signed in, the
    // home window as usual, and one notice in the language of the client.
    void keychainAwayStep()
    {
        if (Step() != QLatin1String("keychainAwayStep"))
            QSKIP("a child process of eachStartInAProcessOfItsOwn");
        QTemporaryDir data;
        auto store = std::make_shared<FakeKeyStore>();
        keystore::KeyStore::SetDefault(store);
        QVERIFY(EarlierRun(data.path(), true));

        store->SetMode(FakeKeyStore::Mode::Unreachable);
        ToastCenter::GetInstance()->ClearHistory();
        ClientFixture client(data.path());
        QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang("fr"));
        QVERIFY(client.Start(false));
        const QString notice = QString::fromUtf8("Les connexions enregistrées n'ont pas pu être lues ; elles sont "
                                                 "conservées jusqu'au retour de la clé qui les ouvre.");
        const auto shown = [&notice]() {
            int count = 0;
            for (const _ShowTipInfo& tip : ToastCenter::GetInstance()->LastToasts())
                count += tip.strText == notice ? 1 : 0;
            return count;
        };
        QTRY_COMPARE(shown(), 1);
        QTRY_VERIFY(client.Logged(QStringLiteral("CheckLoadAccountHistoryDataDone: check data done")));
        QTest::qWait(300);
        QCOMPARE(client.Account()->GetLoginState(), 0);
        QVERIFY(!client.Window()->Panel());
        QVERIFY(client.Window()->HomeWindow() && client.Window()->HomeWindow()->isVisible());
        QVERIFY(ClientFixture::NothingBlocks());
        QCOMPARE(shown(), 1);
        QCOMPARE(client.Lines().filter(QStringLiteral("Saved accounts are unavailable in this run")).size(), 1);
        keystore::KeyStore::SetDefault(nullptr);
    }
};

QTEST_MAIN(TstKeychainStart)
#include "tst_keychainstart.moc"
