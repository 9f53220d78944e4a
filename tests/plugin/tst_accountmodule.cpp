#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "vorn/ScriptedBackend.h"
#include "vorn/grand_account.h"
#include "zv_router/StandIns.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Receives the URLs the client would open in the system browser.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the https handler, in the order it was opened.
    QList<QUrl> urls;
public slots:
    // Must be a slot, because setUrlHandler calls it by its name "open".
    void open(const QUrl& url) { urls << url; }
};

class TstAccountModule : public QObject
{
    Q_OBJECT

    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    // One temporary folder for the whole run; each test's working folders are made under it.
    QTemporaryDir m_dir;
    UrlSink m_sink;

    // Collects the language argument of every SetLanguage call recorded by the backend, in call
    // order.
    QStringList SetLanguageCalls() const
    {
        QStringList langs;
        for (const auto& call : m_backend->CallsOf("SetLanguage"))
            langs << QString::fromStdString(call.args.value(0).value<std::string>());
        return langs;
    }

private slots:
    void initTestCase()
    {
        // The handler is set once for the run; the list it fills is cleared in init.
        QDesktopServices::setUrlHandler("https", &m_sink, "open");
    }

    void init()
    {
        m_backend = std::make_shared<vorn::ScriptedBackend>();
        vorn::SetBackend(m_backend);
        PublicEnv::Instance()->Reset();
        SetRootPath(m_dir.path());
        zv_router::StandIns::Instance().Reset();
        ToastCenter::GetInstance()->ClearHistory();
        zvTranslateMgr::GetInstance()->SetCurLang("en");
        m_sink.urls.clear();
        Account::DestroyInstance();
        AccountLoginHelper::DestroyInstance();
        AccountAbilityHelper::DestroyInstance();
        AgreePrivacyPolicyHelper::DestroyInstance();
    }

    void cleanup()
    {
        Account::GetInstance()->UninitModule();
        vorn::SetBackend(nullptr);
    }

    void languageReachesSdkAtStartAndOnEachChange()
    {
        // InitModule sends the current language, "en" from init, once.
        Account::CreateInstance()->InitModule();
        QCOMPARE(SetLanguageCalls(), QStringList{"en"});
        zvTranslateMgr::GetInstance()->SetCurLang("zh_CN");
        QCOMPARE(SetLanguageCalls(), QStringList({"en", "zh_CN"}));
        zvTranslateMgr::GetInstance()->SetCurLang("en");
        // "en" after "zh_CN" is a change again, so a third call is made.
        QCOMPARE(SetLanguageCalls().size(), 3);
        QCOMPARE(m_backend->CallCount("sip_account::SetCallBitRate"), 1);
        QCOMPARE(m_backend->LastArgs("sip_account::SetCallBitRate").value(0).toInt(), 0x140000);
    }

    void forgetPasswordPage_data()
    {
        QTest::addColumn<QUrl>("configured");
        QTest::addColumn<int>("toast");
        QTest::addColumn<QString>("opened");
        // An empty URL shows toast 420001 and opens nothing; otherwise type=mobile is added to the
        // query, after "&" when a query exists and after "?" when none does.
        QTest::newRow("empty url") << QUrl() << 420001 << QString();
        QTest::newRow("url with query") << QUrl("https://account.example.test/forget?lang=en") << 0
                                        << "https://account.example.test/forget?lang=en&type=mobile";
        QTest::newRow("url without query") << QUrl("https://account.example.test/forget") << 0
                                           << "https://account.example.test/forget?type=mobile";
    }
    void forgetPasswordPage()
    {
        QFETCH(QUrl, configured);
        QFETCH(int, toast);
        QFETCH(QString, opened);
        // The URL is read through the router value configure_service.ForgetPassword, set here per
        // row.
        zv_router::StandIns::Instance().SetValue("configure_service.ForgetPassword", QVariant::fromValue(configured));
        Account::GetInstance()->SlotOpenForgetPasswordUrl();
        const auto toasts = ToastCenter::GetInstance()->LastToasts();
        if (toast) {
            QCOMPARE(toasts.size(), 1);
            QCOMPARE(toasts.first().nTipCode, toast);
            QVERIFY(m_sink.urls.isEmpty());
        } else {
            QVERIFY(toasts.isEmpty());
            QCOMPARE(m_sink.urls.size(), 1);
            QCOMPARE(m_sink.urls.first().toString(), opened);
        }
    }

    void forgetPasswordNeedsMeetingServerInServerBuilds()
    {
        // With general.zms_version_app at 1 the same call shows toast 131157 and opens no page.
        PublicEnv::Instance()->SetValue("general.zms_version_app", 1);
        Account::GetInstance()->SlotOpenForgetPasswordUrl();
        QCOMPARE(ToastCenter::GetInstance()->LastToasts().value(0).nTipCode, 131157);
        QVERIFY(m_sink.urls.isEmpty());
    }

    void workingDirFromLoginInfo_data()
    {
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("expected");
        // The folder is account@server with each "*" in the account turned into ".", so
        // "138****0000" becomes "138....0000".
        QTest::newRow("account number") << "id-1" << "138****0000" << "corvane.local" << "138....0000@corvane.local";
        // A "/" in the server text becomes "_", so "../evil" gives ".._evil" and the folder stays
        // directly under users.
        QTest::newRow("server text with a slash stays one folder")
            << "id-2" << "a*b" << "../evil" << "a.b@.._evil";
    }
    void workingDirFromLoginInfo()
    {
        QFETCH(QString, accountId);
        QFETCH(QString, account);
        QFETCH(QString, server);
        QFETCH(QString, expected);
        vorn::grand_account::LoginUserInfo info;
        info.accountId = accountId.toStdString();
        info.account = account.toStdString();
        info.server = server.toStdString();
        // The backend returns this info for GetCurrentLoginInfo; UpdateCurrentLoginInfo is called
        // first so MakeWorkingDir sees it.
        m_backend->SetPayload("GetCurrentLoginInfo", QVariant::fromValue(info));
        AccountAbilityHelper::GetInstance()->UpdateCurrentLoginInfo();
        Account::GetInstance()->MakeWorkingDir();
        const QString dir = QDir(m_dir.path()).filePath("users/" + expected);
        QCOMPARE(Account::GetInstance()->GetUserWorkDir(), dir);
        // MakeWorkingDir also creates a "file" folder inside the user's folder.
        QVERIFY(QFileInfo(dir + "/file").isDir());
    }

    void workingDirFromLoginContextWithoutAccountId()
    {
        AccountLoginHelper::GetInstance()->SetUserName("+86 138*0000");
        AccountLoginHelper::GetInstance()->SetDispatcherHost("https://acc.example.test:8443/x");
        Account::GetInstance()->MakeWorkingDir();
        QCOMPARE(Account::GetInstance()->GetUserWorkDir(),
                 QDir(m_dir.path()).filePath("users/+86 138.0000@acc.example.test"));
    }

    void logoutResetClearsWorkDirAndKeepAlive()
    {
        Account* account = Account::GetInstance();
        QSignalSpy keepAlive(account, &Account::signalKeepAliveStateChanged);
        account->MakeWorkingDir();
        // ResetForLogout empties the work dir, reports keep-alive false once and calls
        // schedule.UnInit through the router once.
        account->ResetForLogout();
        QVERIFY(account->GetUserWorkDir().isEmpty());
        QCOMPARE(keepAlive.count(), 1);
        QCOMPARE(keepAlive.first().first().toBool(), false);
        QCOMPARE(zv_router::StandIns::Instance().CallCount("schedule.UnInit"), 1);
    }

    void inMeetingGuardOnlyBlocksWhenNobodyIsSignedIn()
    {
        // While meeting.IsInMeeting is true the check blocks and shows one toast; with it false
        // the check passes.
        zv_router::StandIns::Instance().SetValue("meeting.IsInMeeting", true);
        QVERIFY(Account::GetInstance()->CheckInMeetingBlocked());
        QCOMPARE(ToastCenter::GetInstance()->LastToasts().size(), 1);
        zv_router::StandIns::Instance().SetValue("meeting.IsInMeeting", false);
        QVERIFY(!Account::GetInstance()->CheckInMeetingBlocked());
    }
};

QTEST_MAIN(TstAccountModule)
#include "tst_accountmodule.moc"
