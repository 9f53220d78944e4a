#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LocalAccountService.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/MetaTypes.h"
#include "vorn/common_info.h"
#include "vorn/grand_account.h"
#include "vorn/login_scan_controller.h"
#include "vorn/profile.h"

#include "SignOnPage.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <chrono>
#include <future>
#include <memory>

using namespace vorn;
using namespace vorn::grand_account;
namespace scan = vorn::login_scan_controller;

namespace {

// Demo credentials of resources/demo_accounts.json.
const char kLinPhone[] = "13800000000";
const char kLinPassword[] = "Lumen-4821";
const char kMailUser[] = "demo@corvane.local";
const char kMailPassword[] = "Harbor-7315";
const char kMailForeignPhone[] = "44 7700900123";
const char kChenPhone[] = "13700000000";
const char kChenPassword[] = "Summit-2657";
const char kSmsPhone[] = "13900000000";
const char kZhangAccount[] = "zhang.wei";
const char kZhangPassword[] = "Anchor-5093";
const char kAcmeDomain[] = "acme.corvane.local";
const char kCobaltDomain[] = "cobalt.corvane.local";
const char kUnsetPhone[] = "13200000000";

constexpr int32_t kFactorTypeChanged = 901057;
constexpr int32_t kNoConfirmedScan = 901065;
constexpr int32_t kNoSecondFactor = 901066;
constexpr int32_t kNonceInvalid = 901067;
constexpr int32_t kSsoTicketInvalid = 901068;

constexpr int32_t kWrongPassword = 901000;
constexpr int32_t kInvalidArgument = 901002;
constexpr int32_t kNotFound = 901003;
constexpr int32_t kCredentialInvalid = 901009;
constexpr int32_t kWrongCode = 901011;
constexpr int32_t kLocked = 901025;
constexpr int32_t kNoPasswordSet = 901031;
constexpr int32_t kNotSignedIn = 901050;
constexpr int32_t kNoAnswer = -1;

template <class T>
struct Answer
{
    int32_t code = kNoAnswer;
    std::string message;
    T data{};
};

// Runs a callback operation and waits for its completion (which comes from the service thread).
template <class T, class Start>
Answer<T> AwaitPayload(Start start)
{
    auto promise = std::make_shared<std::promise<Answer<T>>>();
    std::future<Answer<T>> future = promise->get_future();
    start([promise](int32_t code, std::string message, T data) {
        promise->set_value(Answer<T>{code, std::move(message), std::move(data)});
    });
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return {};
    return future.get();
}

template <class Start>
Answer<EmptyData> AwaitResult(Start start)
{
    return AwaitPayload<EmptyData>([&start](PayloadCallback<EmptyData> done) {
        start([done](int32_t code, std::string message) { done(code, std::move(message), EmptyData()); });
    });
}

Answer<EmptyData> LoginAs(const QString& userName, const QString& password, int32_t accountType)
{
    LoginParams params;
    params.username = userName.toStdString();
    params.password = password.toStdString();
    params.accountType = accountType;
    return AwaitResult([&params](ResultCallback done) { Login(params, done); });
}

Answer<EmptyData> PhoneLogin(const QString& phone, const QString& password)
{
    return LoginAs(phone, password, ACCOUNT_TYPE_MOBILE_PASSWORD);
}

std::vector<AccountHistoryParam> CommonHistory()
{
    return AwaitPayload<std::vector<AccountHistoryParam>>([](auto done) {
               GetAccountHistoryByType({ACCOUNT_TYPE_MOBILE_PASSWORD, ACCOUNT_TYPE_EMAIL_PASSWORD,
                                        ACCOUNT_TYPE_SMS_CODE, ACCOUNT_TYPE_SSO},
                                       done);
           })
        .data;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One value read from the store file through a connection of its own, as another process would see it;
// empty when the file or the row is not there (yet).
QString OnDisk(const QString& storePath, const QString& select)
{
    const QString name = QStringLiteral("tst_localaccountservice_reader");
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(storePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(select) && query.next())
                value = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

Answer<EmptyData> Cancel()
{
    return AwaitResult([](ResultCallback done) { CancelLogin(done); });
}

// Collects what the service "sends"; the last code per masked target.
class CodeInbox
{
public:
    explicit CodeInbox(LocalAccountService& service)
    {
        service.SetCodeSink([this](const QString& target, const QString& code) {
            QMutexLocker lock(&m_mutex);
            m_codes.insert(target, code);
        });
    }

    QString CodeFor(const QString& target) const
    {
        QMutexLocker lock(&m_mutex);
        return m_codes.value(target);
    }

    QStringList All() const
    {
        QMutexLocker lock(&m_mutex);
        return m_codes.values();
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, QString> m_codes;
};

QString OtherCode(const QString& code)
{
    return code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

} // namespace

class tst_LocalAccountService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void passwordLogin_data();
    void passwordLogin();
    void lockAfterFiveWrongPasswords();
    void enterpriseSelection();
    void enterpriseAccountLogin();
    void smsCodeLogin();
    void autoLoginAtStart_data();
    void autoLoginAtStart();
    void savedSignInRetiredByPasswordChange();
    void corruptStoreIsSetAside();
    void damagedKeySetsSealedHistoryAside();
    void newStoreReachesTheDisk_data();
    void newStoreReachesTheDisk();
    void badDemoFileLeavesServiceWorking_data();
    void badDemoFileLeavesServiceWorking();
    void noSecretInStoreFilesOrLog();
    void proxyValues_data();
    void proxyValues();
    void privacyPolicyAgreement();
    void developerControls();
    void abilitiesFollowTheSession();
    void answersAreAsynchronousAndDelayed();
    void passwordSetAfterSmsLogin();
    void twoFactorLogin_data();
    void twoFactorLogin();
    void scanLogin_data();
    void scanLogin();
    void scanCodeExpiresAndRefreshes();
    void singleSignOn();
    void nonceLink();
    void discardedNonceIsSpent();
    void addressesWithCredentialsAreNotKept();

private:
    void StartService(const QString& demoFile = QStringLiteral(DEMO_ACCOUNTS_FILE));
    void StopService();
    QStringList LogLines() const;
    // Stops the service, then fails on any secret in the data folder's files or the log.
    void VerifySecretsKeptOut(const QList<QByteArray>& secrets);

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::shared_ptr<LocalAccountService> m_pService;
    std::shared_ptr<GrandAccountObserverWerr> m_pObserver;
    mutable QMutex m_logMutex;
    QStringList m_logLines;
};

void tst_LocalAccountService::initTestCase()
{
    RegisterMetaTypes();
    m_pObserver = GrandAccountObserverWerr::SingleInstance();
    auto& log = ui_base::log::LogWrapperManager::Instance();
    log.SetLevelMask(0xFF);
    log.SetSink([this](int, const QString& tag, int, const QString& line) {
        QMutexLocker lock(&m_logMutex);
        m_logLines.append(tag + QLatin1String(": ") + line);
    });
}

void tst_LocalAccountService::cleanupTestCase()
{
    ui_base::log::LogWrapperManager::Instance().SetSink({});
}

void tst_LocalAccountService::init()
{
    {
        QMutexLocker lock(&m_logMutex);
        m_logLines.clear();
    }
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    StartService();
}

void tst_LocalAccountService::cleanup()
{
    StopService();
    m_pDir.reset();
}

void tst_LocalAccountService::StartService(const QString& demoFile)
{
    m_pService = std::make_shared<LocalAccountService>(m_pDir->path(), demoFile);
    m_pService->SetAnswerDelay(0);
    m_pService->WaitUntilReady();
    SetBackend(m_pService);
}

void tst_LocalAccountService::StopService()
{
    SetBackend(nullptr);
    m_pService.reset();
}

QStringList tst_LocalAccountService::LogLines() const
{
    QMutexLocker lock(&m_logMutex);
    return m_logLines;
}

void tst_LocalAccountService::passwordLogin_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("accountType");
    QTest::addColumn<int>("code");

    QTest::newRow("phone") << kLinPhone << kLinPassword << int(ACCOUNT_TYPE_MOBILE_PASSWORD) << kSuccessCode;
    QTest::newRow("phone with calling code") << "+86 13800000000" << kLinPassword
                                             << int(ACCOUNT_TYPE_MOBILE_PASSWORD) << kSuccessCode;
    QTest::newRow("foreign phone") << kMailForeignPhone << kMailPassword << int(ACCOUNT_TYPE_MOBILE_PASSWORD)
                                   << kSuccessCode;
    QTest::newRow("e-mail, any case") << "Demo@Corvane.local" << kMailPassword << int(ACCOUNT_TYPE_EMAIL_PASSWORD)
                                      << kSuccessCode;
    QTest::newRow("wrong password") << kLinPhone << "Lumen-4822" << int(ACCOUNT_TYPE_MOBILE_PASSWORD)
                                    << kWrongPassword;
    QTest::newRow("password of another user") << kLinPhone << kMailPassword << int(ACCOUNT_TYPE_MOBILE_PASSWORD)
                                              << kWrongPassword;
    QTest::newRow("unknown phone") << "13811112222" << kLinPassword << int(ACCOUNT_TYPE_MOBILE_PASSWORD)
                                   << kNotFound;
    QTest::newRow("same number, other country") << "1 13800000000" << kLinPassword
                                                 << int(ACCOUNT_TYPE_MOBILE_PASSWORD) << kNotFound;
    QTest::newRow("unknown e-mail") << "nobody@corvane.local" << kMailPassword << int(ACCOUNT_TYPE_EMAIL_PASSWORD)
                                    << kNotFound;
}

void tst_LocalAccountService::passwordLogin()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(int, accountType);
    QFETCH(int, code);
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);

    QCOMPARE(LoginAs(userName, password, accountType).code, code);

    const Response<CurrentLoginInfo> current = GetCurrentLoginInfo();
    if (code == kSuccessCode) {
        QTRY_COMPARE(loggedIn.count(), 1);
        QCOMPARE(current.code, kSuccessCode);
        QVERIFY(!current.data.token.empty());
        QVERIFY(current.data.token != password.toStdString());
    } else {
        QTest::qWait(50);
        QCOMPARE(loggedIn.count(), 0);
        QCOMPARE(current.code, kNotSignedIn);
    }
}

void tst_LocalAccountService::lockAfterFiveWrongPasswords()
{
    QSignalSpy frequent(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoginFailedByOperationFrequent);
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);

    for (int i = 0; i < 4; ++i)
        QCOMPARE(PhoneLogin(kChenPhone, QStringLiteral("wrong-%1").arg(i)).code, kWrongPassword);
    QCOMPARE(PhoneLogin(kChenPhone, QStringLiteral("wrong-5")).code, kLocked);
    QTRY_COMPARE(frequent.count(), 1);
    const auto info = frequent.at(0).at(0).value<OperationFrequentInfo>();
    QCOMPARE(info.lockTime, int64_t(5));
    QCOMPARE(info.timeUnit, TIME_UNIT_MINUTE);

    // Locked even with the right password, and the lock is told again.
    QCOMPARE(PhoneLogin(kChenPhone, kChenPassword).code, kLocked);
    QTRY_COMPARE(frequent.count(), 2);

    // Other users are not affected.
    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
}

void tst_LocalAccountService::enterpriseSelection()
{
    QSignalSpy selecting(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnSelectingEnterprise);
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);

    QCOMPARE(PhoneLogin(kChenPhone, kChenPassword).code, kSuccessCode);
    QTRY_COMPARE(selecting.count(), 1);
    QTest::qWait(20);
    QCOMPARE(loggedIn.count(), 0);
    const auto infos = selecting.at(0).at(0).value<LoginUserInfos>();
    QCOMPARE(int(infos.accountInfos.size()), 2);
    QCOMPARE(infos.accountInfos.at(0).partyName, std::string("Acme Robotics"));
    QCOMPARE(infos.accountInfos.at(1).partyName, std::string("Bluefin Studio"));
    QCOMPARE(GetCurrentLoginInfo().code, kNotSignedIn);

    // An identity that was not offered is refused.
    QVERIFY(AwaitResult([](ResultCallback done) { SetEnterprise("acc-lin", false, done); }).code != kSuccessCode);

    const std::string chosen = infos.accountInfos.at(1).accountId;
    QCOMPARE(AwaitResult([&chosen](ResultCallback done) { SetEnterprise(chosen, true, done); }).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, chosen);
    QCOMPARE(GetCurrentLoginInfo().data.partyName, std::string("Bluefin Studio"));

    // The remembered choice takes the saved sign-in straight to that enterprise.
    const std::vector<AccountHistoryParam> history = CommonHistory();
    QCOMPARE(int(history.size()), 1);
    QCOMPARE(history.front().accountId, chosen);
    QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);
    const AccountHistoryParam record = history.front();
    QCOMPARE(AwaitResult([&record](ResultCallback done) { LoginByHistory(record, done); }).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 2);
    QCOMPARE(selecting.count(), 1);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, chosen);
    QVERIFY(GetCurrentLoginInfo().data.isLastLogin);
}

void tst_LocalAccountService::enterpriseAccountLogin()
{
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);

    const auto unknown = AwaitPayload<ThirdPartyInfo>(
        [](auto done) { QueryThirdPartyAuthInfoV3("", "nowhere.corvane.local", done); });
    QVERIFY(unknown.code != kSuccessCode);

    const auto info = AwaitPayload<ThirdPartyInfo>(
        [](auto done) { QueryThirdPartyAuthInfoV3("", kAcmeDomain, done); });
    QCOMPARE(info.code, kSuccessCode);
    QCOMPARE(info.data.partyName, std::string("Acme Robotics"));
    QCOMPARE(info.data.authType, 0);
    const auto byMail = AwaitPayload<ThirdPartyInfo>(
        [](auto done) { QueryThirdPartyAuthInfoByMailSuffix(kAcmeDomain, done); });
    QCOMPARE(byMail.data.partyId, info.data.partyId);

    LoginThirdPartyParams params;
    params.username = kZhangAccount;
    params.partyId = info.data.partyId;
    params.authUrl = info.data.authUrl;
    params.thirdPartyDomain = kAcmeDomain;
    params.password = "Anchor-5094";
    QCOMPARE(AwaitResult([&params](ResultCallback done) { LoginThirdParty(params, done); }).code, kWrongPassword);
    params.password = kZhangPassword;
    QCOMPARE(AwaitResult([&params](ResultCallback done) { LoginThirdParty(params, done); }).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, std::string("acc-zhang-acme"));

    const auto saved = AwaitPayload<std::vector<ThirdPartyAccountHistoryParam>>(
        [](auto done) { GetThirdPartyAccountHistory(done); });
    QCOMPARE(int(saved.data.size()), 1);
    QCOMPARE(saved.data.front().username, std::string(kZhangAccount));
    QCOMPARE(saved.data.front().tokenAlgorithm, std::string("device-token"));
    QVERIFY(saved.data.front().password != std::string(kZhangPassword));

    StopService();
    StartService();
    const auto flag = AwaitPayload<LastLoginType>([](auto done) { GetLogoutFlag(done); });
    QCOMPARE(flag.data, LAST_LOGIN_THIRD_PARTY);
    const ThirdPartyAccountHistoryParam record = saved.data.front();
    QCOMPARE(AwaitResult([&record](ResultCallback done) { LoginThirdPartyByHistory(record, done); }).code,
             kSuccessCode);
}

void tst_LocalAccountService::smsCodeLogin()
{
    QMutex mutex;
    QStringList sent;
    m_pService->SetCodeSink([&](const QString& target, const QString& code) {
        QMutexLocker lock(&mutex);
        sent << target << code;
    });
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);

    const auto send = AwaitPayload<int32_t>(
        [](auto done) { SendMobileVerifyCode("", kSmsPhone, SMS_BUSINESS_LOGIN, "robot-check", done); });
    QCOMPARE(send.code, kSuccessCode);
    QCOMPARE(send.data, 1);
    QStringList delivered;
    {
        QMutexLocker lock(&mutex);
        delivered = sent;
    }
    QCOMPARE(delivered.size(), 2);
    QCOMPARE(delivered.at(0), QStringLiteral("+86 139****0000"));
    const QString code = delivered.at(1);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch());

    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    QCOMPARE(LoginAs(kSmsPhone, wrong, ACCOUNT_TYPE_SMS_CODE).code, kWrongCode);
    QCOMPARE(LoginAs(kSmsPhone, code, ACCOUNT_TYPE_SMS_CODE).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, std::string("acc-sms"));
    // A code is good for one sign-in only.
    QVERIFY(LoginAs(kSmsPhone, code, ACCOUNT_TYPE_SMS_CODE).code != kSuccessCode);

    for (const QString& line : LogLines())
        QVERIFY2(!line.contains(code), qPrintable(line));
}

void tst_LocalAccountService::autoLoginAtStart_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("logoutFirst");
    QTest::addColumn<int>("lastRun");
    QTest::addColumn<bool>("started");

    QTest::newRow("left signed in, stay signed in") << true << false << int(LAST_LOGIN_COMMON) << true;
    QTest::newRow("left signed in, switch off") << false << false << int(LAST_LOGIN_COMMON) << false;
    QTest::newRow("signed out before quitting") << true << true << int(LAST_LOGIN_NONE) << false;
}

void tst_LocalAccountService::autoLoginAtStart()
{
    QFETCH(bool, switchOn);
    QFETCH(bool, logoutFirst);
    QFETCH(int, lastRun);
    QFETCH(bool, started);

    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    QCOMPARE(AwaitResult([switchOn](ResultCallback done) { SetAutoLogin(switchOn, done); }).code, kSuccessCode);
    QCOMPARE(SetDispatcherHost("https://account.corvane.local").code, kSuccessCode);
    if (logoutFirst)
        QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);

    StopService();
    StartService();
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);

    QCOMPARE(AwaitPayload<bool>([](auto done) { GetAutoLogin(done); }).data, switchOn);
    QCOMPARE(int(AwaitPayload<LastLoginType>([](auto done) { GetLogoutFlag(done); }).data), lastRun);
    QCOMPARE(GetDispatcherHost().data, std::string("https://account.corvane.local"));

    const std::vector<AccountHistoryParam> history = CommonHistory();
    QCOMPARE(int(history.size()), 1);
    QCOMPARE(history.front().username, std::string(kLinPhone));
    QCOMPARE(history.front().tokenAlgorithm, std::string("device-token"));
    QVERIFY(!history.front().password.empty());
    QVERIFY(history.front().password != std::string(kLinPassword));

    const auto autoLogin = AwaitPayload<bool>([](auto done) { CheckAndDoAutoLogin(done); });
    QCOMPARE(autoLogin.code, kSuccessCode);
    QCOMPARE(autoLogin.data, started);
    if (started) {
        QTRY_COMPARE(loggedIn.count(), 1);
        QCOMPARE(GetCurrentLoginInfo().data.accountId, std::string("acc-lin"));
    } else {
        QTest::qWait(20);
        QCOMPARE(loggedIn.count(), 0);
        QCOMPARE(GetCurrentLoginInfo().code, kNotSignedIn);
    }
}

void tst_LocalAccountService::savedSignInRetiredByPasswordChange()
{
    QString code;
    QMutex mutex;
    m_pService->SetCodeSink([&](const QString&, const QString& sent) {
        QMutexLocker lock(&mutex);
        code = sent;
    });

    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    AccountHistoryParam record = CommonHistory().front();
    QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);

    AccountHistoryParam forged = record;
    forged.password = "made-up-token";
    QCOMPARE(AwaitResult([&forged](ResultCallback done) { LoginByHistory(forged, done); }).code, kCredentialInvalid);
    // Someone else's saved sign-in does not open this account.
    AccountHistoryParam moved = record;
    moved.username = kChenPhone;
    QCOMPARE(AwaitResult([&moved](ResultCallback done) { LoginByHistory(moved, done); }).code, kCredentialInvalid);

    QCOMPARE(AwaitPayload<int32_t>([](auto done) {
                 SendMobileVerifyCode("", kLinPhone, SMS_BUSINESS_SET_PASSWORD, "robot-check", done);
             }).code,
             kSuccessCode);
    QString sent;
    {
        QMutexLocker lock(&mutex);
        sent = code;
    }
    const auto credential = AwaitPayload<std::string>([&sent](auto done) {
        CheckMobileVerifyCode("", kLinPhone, SMS_BUSINESS_SET_PASSWORD, sent.toStdString(), done);
    });
    QCOMPARE(credential.code, kSuccessCode);
    QVERIFY(!credential.data.empty());
    QCOMPARE(AwaitResult([&credential](ResultCallback done) {
                 SetNewPassword(kLinPhone, "Fresh-Pass-77", credential.data, PASSWORD_CHECK_SMS_CREDENTIAL, done);
             }).code,
             kSuccessCode);

    QCOMPARE(AwaitResult([&record](ResultCallback done) { LoginByHistory(record, done); }).code, kCredentialInvalid);
    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kWrongPassword);
    QCOMPARE(PhoneLogin(kLinPhone, QStringLiteral("Fresh-Pass-77")).code, kSuccessCode);

    StopService();
    StartService();
    QCOMPARE(PhoneLogin(kLinPhone, QStringLiteral("Fresh-Pass-77")).code, kSuccessCode);
}

void tst_LocalAccountService::corruptStoreIsSetAside()
{
    QCOMPARE(AwaitResult([](ResultCallback done) { SetAutoLogin(true, done); }).code, kSuccessCode);
    StopService();

    const QString store = QDir(m_pDir->path()).filePath(QStringLiteral("local_account_service.sqlite"));
    const QByteArray garbage = QByteArray("this is not a database, just damage. ").repeated(200);
    {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
    }
    StartService();

    const QStringList aside = QDir(m_pDir->path()).entryList({QStringLiteral("local_account_service.sqlite.bad-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(ReadAll(QDir(m_pDir->path()).filePath(aside.first())), garbage);
    bool logged = false;
    for (const QString& line : LogLines())
        logged = logged || (line.contains(QLatin1String("set aside")) && line.contains(aside.first()));
    QVERIFY(logged);

    // A fresh store: defaults, and it keeps what it is told.
    QCOMPARE(AwaitPayload<bool>([](auto done) { GetAutoLogin(done); }).data, false);
    QCOMPARE(AwaitResult([](ResultCallback done) { SetAutoLogin(true, done); }).code, kSuccessCode);
    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    StopService();
    StartService();
    QCOMPARE(AwaitPayload<bool>([](auto done) { GetAutoLogin(done); }).data, true);
    QCOMPARE(int(CommonHistory().size()), 1);
    QCOMPARE(QDir(m_pDir->path()).entryList({QStringLiteral("local_account_service.sqlite.bad-*")}).size(), 1);
}

void tst_LocalAccountService::damagedKeySetsSealedHistoryAside()
{
    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    QCOMPARE(int(CommonHistory().size()), 1);
    StopService();

    const QString key = QDir(m_pDir->path()).filePath(QStringLiteral(".keys/sdk.key"));
    {
        QFile file(key);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("short");
    }
    StartService();

    QCOMPARE(QDir(m_pDir->path() + QStringLiteral("/.keys")).entryList({QStringLiteral("sdk.key.bad-*")},
                                                                         QDir::Files | QDir::Hidden).size(),
             1);
    QCOMPARE(QFileInfo(key).size(), qint64(32));
    QCOMPARE(int(CommonHistory().size()), 0);
    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    QCOMPARE(int(CommonHistory().size()), 1);
}

void tst_LocalAccountService::newStoreReachesTheDisk_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("once the service is idle") << QStringLiteral("idle");
    QTest::newRow("when the service stops") << QStringLiteral("stop");
    QTest::newRow("before a change is answered") << QStringLiteral("change");
    QTest::newRow("before a sign-in is answered") << QStringLiteral("sign-in");
}

void tst_LocalAccountService::newStoreReachesTheDisk()
{
    QFETCH(QString, when);
    StopService();
    m_pDir = std::make_unique<QTemporaryDir>();
    // A first start the way the client makes it: requests at once, nobody waiting for the store.
    m_pService = std::make_shared<LocalAccountService>(m_pDir->path(), QStringLiteral(DEMO_ACCOUNTS_FILE));
    m_pService->SetAnswerDelay(0);
    SetBackend(m_pService);
    QCOMPARE(SetLanguage("fr").code, kSuccessCode);
    const QString store = m_pService->StorePath();
    const QString language = QStringLiteral("SELECT value FROM settings WHERE key = 'language'");

    if (when == QLatin1String("idle")) {
        QTRY_COMPARE(OnDisk(store, language), QStringLiteral("fr"));
    } else if (when == QLatin1String("stop")) {
        StopService();
        QCOMPARE(OnDisk(store, language), QStringLiteral("fr"));
    } else if (when == QLatin1String("change")) {
        QCOMPARE(AwaitResult([](ResultCallback done) { SetAutoLogin(true, done); }).code, kSuccessCode);
        QCOMPARE(OnDisk(store, QStringLiteral("SELECT value FROM settings WHERE key = 'auto_login'")),
                 QStringLiteral("1"));
        QCOMPARE(OnDisk(store, language), QStringLiteral("fr"));
    } else {
        QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
        QCOMPARE(OnDisk(store, QStringLiteral("SELECT count(*) FROM account_history")), QStringLiteral("1"));
    }
    QCOMPARE(OnDisk(store, QStringLiteral("SELECT value FROM profile WHERE key = 'account.credential_expired_time'")),
             QStringLiteral("1209600"));
    // The key is read beside the service and reaches the disk once it is there: before any row sealed with it
    // (a sign-in is answered after both), possibly after a store that holds no such row yet.
    const QFileInfo key(QDir(m_pDir->path()).filePath(QStringLiteral(".keys/sdk.key")));
    if (when == QLatin1String("sign-in"))
        QCOMPARE(key.size(), qint64(32));
    else
        QTRY_COMPARE(QFileInfo(key.filePath()).size(), qint64(32));

    // What the next start finds.
    StopService();
    StartService();
    QCOMPARE(profile::GetIntProfile("account.credential_expired_time").data, 1209600);
    if (when == QLatin1String("sign-in"))
        QCOMPARE(int(CommonHistory().size()), 1);
}

void tst_LocalAccountService::badDemoFileLeavesServiceWorking_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("neighbourCode");

    QTest::newRow("missing") << QByteArray() << kNotFound;
    QTest::newRow("not JSON") << QByteArray("{ users: [") << kNotFound;
    QTest::newRow("other format") << QByteArray(R"({"format": 7, "users": []})") << kNotFound;
    // A clear password is refused; the valid neighbour (an SMS-only account) stays known.
    QTest::newRow("clear password") << QByteArray(R"({"format": 1, "users": [
        {"id": "u1", "mobile": "13800000000", "password": "Lumen-4821", "identities": [{"accountId": "a1"}]},
        {"id": "u2", "mobile": "13600000000", "identities": [{"accountId": "a2"}]}]})")
                                    << kNoPasswordSet;
}

void tst_LocalAccountService::badDemoFileLeavesServiceWorking()
{
    QFETCH(QByteArray, content);
    QFETCH(int, neighbourCode);
    StopService();
    const QString demo = QDir(m_pDir->path()).filePath(QStringLiteral("demo.json"));
    if (!content.isEmpty()) {
        QFile file(demo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    StartService(demo);

    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kNotFound);
    QCOMPARE(PhoneLogin(QStringLiteral("13600000000"), kLinPassword).code, neighbourCode);
    QCOMPARE(AwaitPayload<bool>([](auto done) { GetAgreePrivacyPolicy(done); }).code, kSuccessCode);
    bool logged = false;
    for (const QString& line : LogLines())
        logged = logged || line.startsWith(QLatin1String("DemoAccountDirectory: "));
    QVERIFY(logged);
}

void tst_LocalAccountService::noSecretInStoreFilesOrLog()
{
    QCOMPARE(AwaitResult([](ResultCallback done) { SetAutoLogin(true, done); }).code, kSuccessCode);
    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    const std::string sessionToken = GetCurrentLoginInfo().data.token;
    QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);
    QCOMPARE(LoginAs(kMailUser, kMailPassword, ACCOUNT_TYPE_EMAIL_PASSWORD).code, kSuccessCode);
    const std::string mailSession = GetCurrentLoginInfo().data.token;

    std::vector<AccountHistoryParam> history = CommonHistory();
    QCOMPARE(int(history.size()), 2);
    // The saved sign-in works, so it is worth protecting.
    QCOMPARE(AwaitResult([&history](ResultCallback done) { LoginByHistory(history.back(), done); }).code,
             kSuccessCode);
    QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);

    QList<QByteArray> secrets{QByteArray(kLinPassword), QByteArray(kMailPassword), QByteArray(sessionToken.c_str()),
                              QByteArray(mailSession.c_str())};
    for (const AccountHistoryParam& record : history) {
        QVERIFY(!record.password.empty());
        secrets << QByteArray(record.password.c_str());
    }
    VerifySecretsKeptOut(secrets);

    const QString key = QDir(m_pDir->path()).filePath(QStringLiteral(".keys/sdk.key"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QCOMPARE(QFileInfo(key).permissions() & others, QFileDevice::Permissions());
}

void tst_LocalAccountService::proxyValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("name") << "proxy.example.com" << true;
    QTest::newRow("name and port") << "proxy.example.com:3128" << true;
    QTest::newRow("IPv4 and port") << "10.0.0.7:8080" << true;
    QTest::newRow("IPv6 and port") << "[2001:db8::7]:1080" << true;
    QTest::newRow("bare IPv6") << "2001:db8::7" << true;
    QTest::newRow("http scheme") << "http://proxy.example.com:3128" << true;
    QTest::newRow("socks5 scheme") << "SOCKS5://proxy.example.com:1080" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("user and password") << "user:s3cretPw@proxy:3128" << false;
    QTest::newRow("user and password, scheme") << "http://user:s3cretPw@proxy:3128" << false;
    QTest::newRow("password only") << ":s3cretPw@proxy" << false;
    QTest::newRow("at sign in a path") << "proxy:3128/s3cretPw@x" << false;
    QTest::newRow("query") << "proxy:3128?nonce=s3cretPw" << false;
    QTest::newRow("fragment") << "proxy#s3cretPw" << false;
    QTest::newRow("port zero") << "proxy:0" << false;
    QTest::newRow("port too big") << "proxy:65536" << false;
    QTest::newRow("port not a number") << "proxy:http" << false;
    QTest::newRow("empty port") << "proxy:" << false;
    QTest::newRow("other scheme") << "ftp://proxy:21" << false;
    QTest::newRow("space") << "proxy example" << false;
    QTest::newRow("broken IPv6") << "[2001:db8::7:1080" << false;
    QTest::newRow("bad IPv4") << "300.1.1.1:80" << false;
    // Where address readers part ways: the resolver's reading of zero-padded quads is kept; a scope, a sign
    // or a "0x" inside an address is not an address.
    QTest::newRow("IPv4 with leading zeros") << "192.168.001.010:8080" << true;
    QTest::newRow("IPv4 in IPv6") << "[::ffff:10.0.0.7]:1080" << true;
    QTest::newRow("IPv6 scope") << "[fe80::7%eth0]:1080" << false;
    QTest::newRow("bare IPv6 scope") << "fe80::7%25eth0" << false;
    QTest::newRow("signed IPv4 part") << "10.0.0.+7:80" << false;
    QTest::newRow("0x in an IPv6 group") << "[2001:db8::0x7]:1080" << false;
}

// The proxy as the acceleration dialog hands it on: a host and port is kept; anything else is refused
// with a log line, and no password reaches the store or the log.
void tst_LocalAccountService::proxyValues()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    const QString select = QStringLiteral("SELECT value FROM settings WHERE key = 'proxy_host'");
    QCOMPARE(SetProxyServer("kept.example.com:8080").code, kSuccessCode);
    const Response<EmptyData> answer = SetProxyServer(value.toStdString());
    if (accepted) {
        QCOMPARE(answer.code, kSuccessCode);
        QTRY_COMPARE(OnDisk(m_pService->StorePath(), select), value);
        return;
    }
    QVERIFY(answer.code != kSuccessCode);
    int refusals = 0;
    for (const QString& line : LogLines())
        refusals += line.contains(QLatin1String("Setting proxy_host refused: not a proxy host and port")) ? 1 : 0;
    QCOMPARE(refusals, 1);
    // The value before stays, and a sign-in with it keeps it in the history record.
    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    QCOMPARE(OnDisk(m_pService->StorePath(), select), QStringLiteral("kept.example.com:8080"));
    VerifySecretsKeptOut({QByteArray("s3cretPw")});
}

// A user name and password in a server or proxy address reach neither the store nor the log: an acceleration
// address or dispatcher host holding one is refused, and a saved account (a record migrated from an older
// client) is kept with the address alone.
void tst_LocalAccountService::addressesWithCredentialsAreNotKept()
{
    QCOMPARE(SetCloudServer("https://ops:pw-77@accel.example").code, kInvalidArgument);
    QCOMPARE(GetCloudServer().data, std::string());
    QCOMPARE(SetDispatcherHost("https://ops:pw-77@account.corvane.local").code, kInvalidArgument);
    QCOMPARE(SetCloudServer("https://accel.example:8443").code, kSuccessCode);
    QCOMPARE(GetCloudServer().data, std::string("https://accel.example:8443"));

    AccountHistoryParam record;
    record.username = "13800000000";
    record.accountType = ACCOUNT_TYPE_MOBILE_PASSWORD;
    record.dispatcherHost = "https://ops:pw-77@account.corvane.local";
    record.proxyHost = "http://ops:pw-77@proxy.example";
    record.proxyPort = 3128;
    QCOMPARE(AwaitResult([&record](ResultCallback done) { SetAccountHistory({record}, done); }).code, kSuccessCode);
    const std::vector<AccountHistoryParam> history = CommonHistory();
    QCOMPARE(int(history.size()), 1);
    QCOMPARE(history.front().dispatcherHost, std::string("https://account.corvane.local"));
    QCOMPARE(history.front().proxyHost, std::string("http://proxy.example"));
    QCOMPARE(history.front().proxyPort, 3128);
    VerifySecretsKeptOut({QByteArray("pw-77")});
}

void tst_LocalAccountService::VerifySecretsKeptOut(const QList<QByteArray>& secrets)
{
    StopService();
    int files = 0;
    QDirIterator it(m_pDir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = ReadAll(path);
        ++files;
        for (const QByteArray& secret : secrets) {
            QVERIFY(!secret.isEmpty());
            QVERIFY2(!bytes.contains(secret), qPrintable(path));
        }
    }
    QVERIFY(files >= 2);
    for (const QString& line : LogLines()) {
        for (const QByteArray& secret : secrets)
            QVERIFY2(!line.toUtf8().contains(secret), qPrintable(line));
    }
}

void tst_LocalAccountService::privacyPolicyAgreement()
{
    QSignalSpy changed(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnPrivacyPolicyChanged);

    QCOMPARE(AwaitPayload<bool>([](auto done) { GetAgreePrivacyPolicy(done); }).data, false);
    QCOMPARE(IsPrivacyPolicyNeedAlert().data, true);
    QCOMPARE(SetPrivacyPolicyClosed().code, kSuccessCode);
    QCOMPARE(AwaitResult([](ResultCallback done) { SetAgreePrivacyPolicy(true, done); }).code, kSuccessCode);
    QCOMPARE(IsPrivacyPolicyNeedAlert().data, false);

    StopService();
    StartService();
    QCOMPARE(AwaitPayload<bool>([](auto done) { GetAgreePrivacyPolicy(done); }).data, true);

    m_pService->ChangePrivacyPolicy();
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<PrivacyPolicyText>().version, std::string("v2"));
    QCOMPARE(AwaitPayload<bool>([](auto done) { GetAgreePrivacyPolicy(done); }).data, false);
    QCOMPARE(IsPrivacyPolicyNeedAlert().data, true);
}

void tst_LocalAccountService::developerControls()
{
    QSignalSpy kicked(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnKickedOffline);
    QSignalSpy loggedOut(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedOut);
    QSignalSpy relogin(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnReLoginFailed);
    QSignalSpy userInfo(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnUserInfo);
    QSignalSpy infoChange(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoginUserInfoChange);

    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    const std::string name = GetCurrentLoginInfo().data.displayName;
    m_pService->ChangeUserInfo(901123);
    QTRY_COMPARE(infoChange.count(), 1);
    QCOMPARE(userInfo.count(), 1);
    QCOMPARE(infoChange.at(0).at(0).toInt(), 901123);
    QVERIFY(GetCurrentLoginInfo().data.displayName != name);

    m_pService->FailRelogin(901009);
    QTRY_COMPARE(relogin.count(), 1);
    QCOMPARE(relogin.at(0).at(0).toInt(), 901009);
    QCOMPARE(GetCurrentLoginInfo().code, kSuccessCode);

    m_pService->KickOffline(902109);
    QTRY_COMPARE(loggedOut.count(), 1);
    QCOMPARE(kicked.count(), 1);
    QCOMPARE(kicked.at(0).at(0).toInt(), 902109);
    QCOMPARE(GetCurrentLoginInfo().code, kNotSignedIn);
    QCOMPARE(int(AwaitPayload<LastLoginType>([](auto done) { GetLogoutFlag(done); }).data), int(LAST_LOGIN_NONE));

    // Without a session there is nobody to kick.
    m_pService->KickOffline(902109);
    QTest::qWait(20);
    QCOMPARE(kicked.count(), 1);
}

void tst_LocalAccountService::abilitiesFollowTheSession()
{
    const auto meta = AwaitPayload<common_info::SchedulerMetaInfo>(
        [](auto done) { common_info::QueryMetaInfo(done); });
    QCOMPARE(meta.code, kSuccessCode);
    QVERIFY(!meta.data.videoCustomerServiceAccount.empty());
    QCOMPARE(AwaitPayload<std::vector<common_info::ServiceTicketInfo>>(
                 [](auto done) { common_info::QueryServiceTicket(done); })
                 .code,
             kNotSignedIn);
    QCOMPARE(profile::GetIntProfile("account.credential_expired_time").data, 1209600);
    QVERIFY(profile::GetIntProfile("account.no_such_key").code != kSuccessCode);

    QCOMPARE(PhoneLogin(kLinPhone, kLinPassword).code, kSuccessCode);
    const auto tickets = AwaitPayload<std::vector<common_info::ServiceTicketInfo>>(
        [](auto done) { common_info::QueryServiceTicket(done); });
    QCOMPARE(tickets.code, kSuccessCode);
    QVERIFY(!tickets.data.empty());
    const auto available = AwaitPayload<common_info::ServiceTicketAvailableList>(
        [](auto done) { common_info::QueryServiceTicketAvailable({7, 8, 16}, done); });
    QCOMPARE(int(available.data.tickets.size()), 3);
}

void tst_LocalAccountService::answersAreAsynchronousAndDelayed()
{
    m_pService->SetAnswerDelay(150);
    struct Seen
    {
        QMutex mutex;
        bool answered = false;
        QThread* thread = nullptr;
        qint64 elapsed = 0;
    };
    auto seen = std::make_shared<Seen>();
    QElapsedTimer clock;
    clock.start();
    GetAutoLogin([seen, clock](int32_t, std::string, bool) {
        QMutexLocker lock(&seen->mutex);
        seen->answered = true;
        seen->thread = QThread::currentThread();
        seen->elapsed = clock.elapsed();
    });
    {
        QMutexLocker lock(&seen->mutex);
        QVERIFY(!seen->answered);
    }
    QTRY_VERIFY([&seen]() {
        QMutexLocker lock(&seen->mutex);
        return seen->answered;
    }());
    QMutexLocker lock(&seen->mutex);
    QVERIFY(seen->elapsed >= 140);
    QVERIFY(seen->thread != QThread::currentThread());
}

void tst_LocalAccountService::passwordSetAfterSmsLogin()
{
    CodeInbox inbox(*m_pService);
    QSignalSpy needSet(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnPasswordNeedSet);
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);
    const QString target = QStringLiteral("+86 132****0000");

    QCOMPARE(PhoneLogin(kUnsetPhone, QStringLiteral("Any-Pass-123")).code, kNoPasswordSet);
    QCOMPARE(AwaitPayload<int32_t>([](auto done) {
                 SendMobileVerifyCode("86", kUnsetPhone, SMS_BUSINESS_LOGIN, "robot-check", done);
             }).code,
             kSuccessCode);
    QCOMPARE(LoginAs(kUnsetPhone, inbox.CodeFor(target), ACCOUNT_TYPE_SMS_CODE).code, kSuccessCode);
    QTRY_COMPARE(needSet.count(), 1);
    QTest::qWait(20);
    QCOMPARE(loggedIn.count(), 0);
    QCOMPARE(GetCurrentLoginInfo().code, kNotSignedIn);

    QCOMPARE(AwaitPayload<int32_t>([](auto done) {
                 SendMobileVerifyCode("86", kUnsetPhone, SMS_BUSINESS_SET_PASSWORD, "robot-check", done);
             }).code,
             kSuccessCode);
    const QString code = inbox.CodeFor(target);
    // A code is good for its purpose only.
    QCOMPARE(AwaitPayload<std::string>([&code](auto done) {
                 CheckMobileVerifyCode("86", kUnsetPhone, SMS_BUSINESS_LOGIN, code.toStdString(), done);
             }).code,
             901012);
    const auto credential = AwaitPayload<std::string>([&code](auto done) {
        CheckMobileVerifyCode("86", kUnsetPhone, SMS_BUSINESS_SET_PASSWORD, code.toStdString(), done);
    });
    QCOMPARE(credential.code, kSuccessCode);
    QCOMPARE(AwaitResult([&credential](ResultCallback done) {
                 SetNewPassword(kUnsetPhone, "short", credential.data, PASSWORD_CHECK_SMS_CREDENTIAL, done);
             }).code,
             901030);
    // The credential was spent on the refused attempt.
    QCOMPARE(AwaitResult([&credential](ResultCallback done) {
                 SetNewPassword(kUnsetPhone, "Tidal-4470", credential.data, PASSWORD_CHECK_SMS_CREDENTIAL, done);
             }).code,
             901012);

    QCOMPARE(AwaitPayload<int32_t>([](auto done) {
                 SendMobileVerifyCode("86", kUnsetPhone, SMS_BUSINESS_SET_PASSWORD, "robot-check", done);
             }).code,
             kSuccessCode);
    const QString second = inbox.CodeFor(target);
    const auto fresh = AwaitPayload<std::string>([&second](auto done) {
        CheckMobileVerifyCode("86", kUnsetPhone, SMS_BUSINESS_SET_PASSWORD, second.toStdString(), done);
    });
    QCOMPARE(AwaitResult([&fresh](ResultCallback done) {
                 SetNewPassword(kUnsetPhone, "Tidal-4470", fresh.data, PASSWORD_CHECK_SMS_CREDENTIAL, done);
             }).code,
             kSuccessCode);

    QCOMPARE(PhoneLogin(kUnsetPhone, QStringLiteral("Tidal-4470")).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, std::string("acc-tao"));
    QVERIFY(GetCurrentLoginInfo().data.isPasswordSet);
    QCOMPARE(needSet.count(), 1);

    VerifySecretsKeptOut({QByteArray("Tidal-4470"), code.toUtf8(), second.toUtf8(), QByteArray(fresh.data.c_str())});
}

void tst_LocalAccountService::twoFactorLogin_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("factorType");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("secondPassword");     // empty: a code is sent
    QTest::addColumn<QString>("accountId");

    QTest::newRow("mobile") << "13500000000" << "Beacon-3184" << int(FACTOR_TYPE_MOBILE) << "+86 135****0000"
                            << QString() << "acc-meng";
    QTest::newRow("e-mail") << "dora@corvane.local" << "Willow-5528" << int(FACTOR_TYPE_EMAIL)
                            << "d***@corvane.local" << QString() << "acc-dora";
    QTest::newRow("password") << "pavel@corvane.local" << "Quartz-6402" << int(FACTOR_TYPE_PASSWORD)
                              << "p***@corvane.local" << "Ember-7730" << "acc-pavel";
}

void tst_LocalAccountService::twoFactorLogin()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(int, factorType);
    QFETCH(QString, destination);
    QFETCH(QString, secondPassword);
    QFETCH(QString, accountId);
    CodeInbox inbox(*m_pService);
    QSignalSpy needFactor(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnNeedTwoFactorAuth);
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);
    const auto type = static_cast<FactorType>(factorType);
    const auto otherType = type == FACTOR_TYPE_EMAIL ? FACTOR_TYPE_MOBILE : FACTOR_TYPE_EMAIL;
    const auto send = [](FactorType t) {
        return AwaitPayload<int32_t>(
            [t](auto done) { SendTwoFactorVerifyCodeByHumanMachineVerify(t, "robot-check", done); });
    };
    const auto check = [](FactorType t, const QString& code) {
        return AwaitResult([t, code](ResultCallback done) { CheckTwoFactorVerifyCode2(t, code.toStdString(), done); });
    };

    QCOMPARE(check(type, QStringLiteral("123456")).code, kNoSecondFactor);
    QCOMPARE(LoginAs(userName, password, userName.contains('@') ? ACCOUNT_TYPE_EMAIL_PASSWORD
                                                                : ACCOUNT_TYPE_MOBILE_PASSWORD)
                 .code,
             kSuccessCode);
    QTRY_COMPARE(needFactor.count(), 1);
    const auto factors = needFactor.at(0).at(0).value<std::vector<AuthFactor>>();
    QCOMPARE(int(factors.size()), 1);
    QCOMPARE(int(factors.front().type), factorType);
    QCOMPARE(QString::fromStdString(factors.front().destination), destination);
    QCOMPARE(GetCurrentLoginInfo().code, kNotSignedIn);

    // A factor the account does not have asks the client to switch the code type.
    QCOMPARE(send(otherType).code, kFactorTypeChanged);
    QCOMPARE(check(otherType, QStringLiteral("123456")).code, kFactorTypeChanged);

    QString secret = secondPassword;
    if (secondPassword.isEmpty()) {
        const auto sent = send(type);
        QCOMPARE(sent.code, kSuccessCode);
        QCOMPARE(sent.data, 1);
        secret = inbox.CodeFor(destination);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(secret).hasMatch());
        QCOMPARE(check(type, OtherCode(secret)).code, kWrongCode);
    } else {
        QCOMPARE(send(type).code, kFactorTypeChanged);
        QCOMPARE(check(type, password).code, kWrongPassword);
    }
    QTest::qWait(20);
    QCOMPARE(loggedIn.count(), 0);

    QCOMPARE(check(type, secret).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(QString::fromStdString(GetCurrentLoginInfo().data.accountId), accountId);
    QCOMPARE(check(type, secret).code, kNoSecondFactor);

    // A cancelled login leaves no second factor waiting.
    QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);
    QCOMPARE(LoginAs(userName, password, userName.contains('@') ? ACCOUNT_TYPE_EMAIL_PASSWORD
                                                                : ACCOUNT_TYPE_MOBILE_PASSWORD)
                 .code,
             kSuccessCode);
    QTRY_COMPARE(needFactor.count(), 2);
    QCOMPARE(Cancel().code, kSuccessCode);
    QCOMPARE(send(type).code, kNoSecondFactor);

    VerifySecretsKeptOut({password.toUtf8(), secret.toUtf8()});
}

void tst_LocalAccountService::scanLogin_data()
{
    QTest::addColumn<int>("identities");
    QTest::addColumn<QString>("accountId");

    QTest::newRow("not bound, bind a mobile") << 0 << "acc-lin";
    QTest::newRow("one identity") << 1 << "acc-lin";
    QTest::newRow("two identities") << 2 << "acc-chen-bluefin";
}

void tst_LocalAccountService::scanLogin()
{
    QFETCH(int, identities);
    QFETCH(QString, accountId);
    CodeInbox inbox(*m_pService);
    const auto scanObserver = scan::LoginScanControllerObserverWerr::SingleInstance();
    QSignalSpy statuses(scanObserver.get(), &scan::LoginScanControllerObserverWerr::SignalOnScanStatusChange2);
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);
    m_pService->SetScanSchedule(20, 20, 0);
    m_pService->SetScanIdentities(identities);

    QCOMPARE(scan::GetWeChatLoginConfirmedInfo().code, kNoConfirmedScan);
    QCOMPARE(scan::OpenWeChatLoginUrl().code, kSuccessCode);
    const auto url = scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT);
    QCOMPARE(url.code, kSuccessCode);
    QVERIFY2(QString::fromStdString(url.data.url).startsWith(QLatin1String("https://account.corvane.local/scan?ticket=")),
             url.data.url.c_str());
    QTRY_COMPARE(statuses.count(), 3);
    QList<int> seen;
    for (const QList<QVariant>& notice : qAsConst(statuses)) {
        QCOMPARE(notice.at(0).value<scan::ScanType>(), scan::SCAN_TYPE_WECHAT);
        QCOMPARE(notice.at(2).toInt(), kSuccessCode);
        seen << int(notice.at(1).value<scan::ScanStatus>());
    }
    QCOMPARE(seen, (QList<int>{scan::SCAN_STATUS_READY, scan::SCAN_STATUS_SCANNED, scan::SCAN_STATUS_CONFIRMED}));

    auto confirmed = scan::GetWeChatLoginConfirmedInfo();
    QCOMPARE(confirmed.code, kSuccessCode);
    QCOMPARE(int(confirmed.data.accountInfos.size()), identities);
    QVERIFY(!confirmed.data.loginTicket.empty());
    std::vector<std::string> secrets{confirmed.data.loginTicket};

    LoginUserInfos infos = confirmed.data;
    if (identities == 0) {
        QCOMPARE(AwaitResult([&infos](ResultCallback done) { LoginByLoginUserInfos(infos, "acc-lin", false, done); })
                     .code,
                 901069);
        QCOMPARE(AwaitPayload<int32_t>([](auto done) {
                     SendMobileVerifyCode("86", kLinPhone, SMS_BUSINESS_BIND_MOBILE, "robot-check", done);
                 }).code,
                 kSuccessCode);
        const QString code = inbox.CodeFor(QStringLiteral("+86 138****0000"));
        const auto bind = [&code](const QString& typed) {
            return AwaitPayload<LoginUserInfos>([&typed](auto done) {
                scan::BindWeChatMobile(kLinPhone, "86", typed.toStdString(), done);
            });
        };
        QCOMPARE(bind(OtherCode(code)).code, kWrongCode);
        const auto bound = bind(code);
        QCOMPARE(bound.code, kSuccessCode);
        QCOMPARE(int(bound.data.accountInfos.size()), 1);
        QVERIFY(bound.data.loginTicket != confirmed.data.loginTicket);
        infos = bound.data;
        secrets.push_back(code.toStdString());
        secrets.push_back(bound.data.loginTicket);
    }

    LoginUserInfos forged = infos;
    forged.loginTicket = "made-up";
    QCOMPARE(AwaitResult([&forged, &accountId](ResultCallback done) {
                 LoginByLoginUserInfos(forged, accountId.toStdString(), false, done);
             }).code,
             kNoConfirmedScan);
    QCOMPARE(AwaitResult([&infos](ResultCallback done) { LoginByLoginUserInfos(infos, "acc-zhang-acme", false, done); })
                 .code,
             901061);
    QCOMPARE(AwaitResult([&infos, &accountId](ResultCallback done) {
                 LoginByLoginUserInfos(infos, accountId.toStdString(), true, done);
             }).code,
             kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(QString::fromStdString(GetCurrentLoginInfo().data.accountId), accountId);
    // The result and its code are spent.
    QCOMPARE(AwaitResult([&infos, &accountId](ResultCallback done) {
                 LoginByLoginUserInfos(infos, accountId.toStdString(), true, done);
             }).code,
             kNoConfirmedScan);
    QVERIFY(scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT).code != kSuccessCode);

    QList<QByteArray> kept;
    for (const std::string& secret : secrets)
        kept << QByteArray(secret.c_str());
    VerifySecretsKeptOut(kept);
}

void tst_LocalAccountService::scanCodeExpiresAndRefreshes()
{
    const auto scanObserver = scan::LoginScanControllerObserverWerr::SingleInstance();
    QSignalSpy statuses(scanObserver.get(), &scan::LoginScanControllerObserverWerr::SignalOnScanStatusChange2);
    m_pService->SetScanSchedule(0, 0, 30);

    QCOMPARE(scan::OpenWeChatLoginUrl().code, kSuccessCode);
    const std::string first = scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT).data.url;
    QTRY_COMPARE(statuses.count(), 2);
    QCOMPARE(statuses.at(1).at(1).value<scan::ScanStatus>(), scan::SCAN_STATUS_EXPIRED);
    QCOMPARE(scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT).code, kNoConfirmedScan);
    QCOMPARE(scan::GetWeChatLoginConfirmedInfo().code, kNoConfirmedScan);

    // Never scanned, never expiring: the refreshed code stays ready.
    m_pService->SetScanSchedule(0, 0, 0);
    QCOMPARE(scan::RefreshLoginUrl(scan::SCAN_TYPE_WECHAT).code, kSuccessCode);
    QTRY_COMPARE(statuses.count(), 3);
    QCOMPARE(statuses.at(2).at(1).value<scan::ScanStatus>(), scan::SCAN_STATUS_READY);
    const auto refreshed = scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT);
    QCOMPARE(refreshed.code, kSuccessCode);
    QVERIFY(refreshed.data.url != first);
    QCOMPARE(refreshed.data.expireTime, int64_t(0));
    QTest::qWait(60);
    QCOMPARE(statuses.count(), 3);

    QCOMPARE(scan::CloseLoginUrl(scan::SCAN_TYPE_WECHAT).code, kSuccessCode);
    QCOMPARE(scan::GetLoginUrl(scan::SCAN_TYPE_WECHAT).code, kNoConfirmedScan);
}

void tst_LocalAccountService::singleSignOn()
{
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);
    const auto getTicket = []() {
        const auto info = AwaitPayload<ThirdPartyInfo>([](auto done) { QueryThirdPartyAuthInfoV3("", "cobalt", done); });
        const Response<std::string> page = GetSsoUrl(info.data, "cobalt");
        return QUrl(QString::fromStdString(page.data));
    };
    const auto query = [](const QString& ticket, const QString& account, const QString& domain) {
        const std::vector<Node> nodes{{"ticket", ticket.toStdString()},
                                      {"account", account.toStdString()},
                                      {"domain", domain.toStdString()}};
        return AwaitPayload<SsoAuthInfo>([&nodes](auto done) { QuerySsoAuthInfoV4(nodes, done); });
    };

    const auto acme = AwaitPayload<ThirdPartyInfo>([](auto done) { QueryThirdPartyAuthInfoV3("", kAcmeDomain, done); });
    QVERIFY(GetSsoUrl(acme.data, "acme").code != kSuccessCode);

    const QUrl page = getTicket();
    // Served to the browser on the loopback address, nothing written into the data folder.
    QCOMPARE(page.scheme(), QStringLiteral("http"));
    QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
    QVERIFY(!QFileInfo::exists(QDir(m_pDir->path()).filePath(QStringLiteral("pages/sso.html"))));
    // The address holds a one-time code only; the ticket and the rest are in the page it opens.
    QCOMPARE(QUrlQuery(page).queryItems().size(), 1);
    const QUrlQuery items(testsupport::SignOnReturnLink(page));
    const QString ticket = items.queryItemValue(QStringLiteral("ticket"));
    QVERIFY(!ticket.isEmpty());
    QCOMPARE(items.queryItemValue(QStringLiteral("domain")), QStringLiteral("cobalt"));
    QCOMPARE(items.queryItemValue(QStringLiteral("account")), QStringLiteral("li.na"));

    QCOMPARE(query(QStringLiteral("forged"), QStringLiteral("li.na"), QStringLiteral("cobalt")).code,
             kSsoTicketInvalid);
    const auto answer = query(ticket, QStringLiteral("li.na"), QStringLiteral("cobalt"));
    QCOMPARE(answer.code, kSuccessCode);
    QCOMPARE(answer.data.username, std::string(kCobaltDomain));
    QVERIFY(!answer.data.credential.empty());
    // Single use, also when the first answer was never used.
    QCOMPARE(query(ticket, QStringLiteral("li.na"), QStringLiteral("cobalt")).code, kSsoTicketInvalid);
    // A link whose domain is not the ticket's enterprise is refused.
    const QString other = QUrlQuery(testsupport::SignOnReturnLink(getTicket())).queryItemValue(QStringLiteral("ticket"));
    QCOMPARE(query(other, QStringLiteral("li.na"), QStringLiteral("acme")).code, kSsoTicketInvalid);

    LoginParams params;
    params.username = answer.data.username;
    params.password = answer.data.credential;
    params.tokenAlgorithm = answer.data.tokenAlgorithm;
    params.thirdPartyDomain = "cobalt";
    params.accountType = ACCOUNT_TYPE_SSO;
    QCOMPARE(AwaitResult([&params](ResultCallback done) { Login(params, done); }).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, std::string("acc-li-cobalt"));
    QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);
    QCOMPARE(AwaitResult([&params](ResultCallback done) { Login(params, done); }).code, kCredentialInvalid);

    // The saved sign-on record signs in again with its device token.
    std::vector<AccountHistoryParam> history = CommonHistory();
    QCOMPARE(int(history.size()), 1);
    QCOMPARE(history.front().accountType, int32_t(ACCOUNT_TYPE_SSO));
    QCOMPARE(history.front().username, std::string(kCobaltDomain));
    QCOMPARE(history.front().thirdPartyDomain, std::string("cobalt"));
    QCOMPARE(AwaitResult([&history](ResultCallback done) { LoginByHistory(history.front(), done); }).code,
             kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 2);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, std::string("acc-li-cobalt"));

    VerifySecretsKeptOut({ticket.toUtf8(), other.toUtf8(), QByteArray(answer.data.credential.c_str()),
                          QByteArray(history.front().password.c_str())});
}

void tst_LocalAccountService::nonceLink()
{
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);
    const auto nonceLogin = [](const QString& nonce) {
        return AwaitResult([&nonce](ResultCallback done) { LoginByNonceId(nonce.toStdString(), done); });
    };

    const QString link = m_pService->MakeNonceLink(QStringLiteral("123456789"));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^corvane://account\\.corvane\\.local/joinmeeting\\?nonceId=([A-Za-z0-9_-]+)&number=123456789$"))
            .match(link);
    QVERIFY2(match.hasMatch(), qPrintable(link));
    const QString nonce = match.captured(1);

    // The plugin hands the link's text on as a dispatcher host; it is refused and not kept.
    const std::string host = "https://" + link.section(QStringLiteral("://"), 1).toStdString();
    QCOMPARE(SetDispatcherHost(host).code, kInvalidArgument);
    QCOMPARE(GetDispatcherHost().data, std::string());

    QCOMPARE(nonceLogin(QStringLiteral("made-up")).code, kNonceInvalid);
    QCOMPARE(nonceLogin(nonce).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(GetCurrentLoginInfo().data.accountId, std::string("acc-lin"));
    QCOMPARE(AwaitResult([](ResultCallback done) { Logout(done); }).code, kSuccessCode);
    QCOMPARE(nonceLogin(nonce).code, kNonceInvalid);

    // A link outlives the client that made it (the scheme may start a new one).
    const QString later = QUrlQuery(QUrl(m_pService->MakeNonceLink(QStringLiteral("42")))).queryItemValue(
        QStringLiteral("nonceId"));
    StopService();
    StartService();
    QCOMPARE(nonceLogin(later).code, kSuccessCode);
    QTRY_COMPARE(loggedIn.count(), 2);

    VerifySecretsKeptOut({nonce.toUtf8(), later.toUtf8()});
}

// A link the client refused or ignored has its nonce used up: a later replay of it signs nobody in.
void tst_LocalAccountService::discardedNonceIsSpent()
{
    QSignalSpy loggedIn(m_pObserver.get(), &GrandAccountObserverWerr::SignalOnLoggedIn);
    const auto call = [](auto op, const QString& nonce) {
        return AwaitResult([&op, &nonce](ResultCallback done) { op(nonce.toStdString(), done); }).code;
    };
    const QString nonce = QUrlQuery(QUrl(m_pService->MakeNonceLink(QStringLiteral("42"))))
                              .queryItemValue(QStringLiteral("nonceId"));
    QVERIFY(!nonce.isEmpty());

    QCOMPARE(call(DiscardNonceId, QStringLiteral("made-up")), kNonceInvalid);
    QCOMPARE(call(DiscardNonceId, QString()), kNonceInvalid);
    QCOMPARE(call(DiscardNonceId, nonce), kSuccessCode);
    QCOMPARE(call(DiscardNonceId, nonce), kNonceInvalid);
    QCOMPARE(call(LoginByNonceId, nonce), kNonceInvalid);
    QTest::qWait(50);
    QCOMPARE(loggedIn.count(), 0);

    VerifySecretsKeptOut({nonce.toUtf8()});
}

QTEST_GUILESS_MAIN(tst_LocalAccountService)
#include "tst_localaccountservice.moc"
