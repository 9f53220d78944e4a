/*
 * Checks that the two observer bridges are each a single shared object that lives on the GUI
 * thread, even when a worker thread first asks for them. Signals emitted from a worker must reach
 * lambdas on the GUI thread through queued connections, in the order they were emitted, with their
 * SDK-typed arguments intact. After vorn::RegisterMetaTypes, every listed type name must resolve
 * in the meta-type system. That lets slots that take SDK types be called by name with a queued
 * connection. initTestCase runs before the other tests, so only it can see which thread first
 * touches the singletons.
 */
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/LoginScanControllerObserverWerr.h"
#include "vorn/MetaTypes.h"

#include "StdStringText.h"

#include <QThread>
#include <QtTest>

#include <memory>

namespace ga = vorn::grand_account;
namespace lsc = vorn::login_scan_controller;

namespace {

// Receives answers the way the plugin's call adapter delivers them: by slot name, queued.
class NamedSlotReceiver : public QObject
{
    Q_OBJECT

public:
    // Each slot overwrites this, and its zero start value lets a test see that a queued call has
    // not run yet.
    int32_t m_code = 0;
    std::string m_message;
    std::vector<ga::AccountHistoryParam> m_history;
    // These defaults differ from the values the tests send, so QTRY_COMPARE can see the change
    // once delivery happens.
    lsc::ScanStatus m_status = lsc::SCAN_STATUS_CLOSED;
    ga::LastLoginType m_lastLogin = ga::LAST_LOGIN_NONE;

public slots:
    // Parameter types are written with their full namespaces so the slot's normalized signature
    // matches the type names that Q_ARG passes to invokeMethod.
    void OnHistory(int32_t code, std::string message, std::vector<vorn::grand_account::AccountHistoryParam> data)
    {
        m_code = code;
        m_message = message;
        m_history = data;
    }
    // The scan type and message are left unnamed because only the status and code are checked.
    void OnScan(vorn::login_scan_controller::ScanType, vorn::login_scan_controller::ScanStatus status, int32_t code,
                std::string)
    {
        m_status = status;
        m_code = code;
    }
    void OnLogoutFlag(int32_t code, std::string, vorn::grand_account::LastLoginType type)
    {
        m_code = code;
        m_lastLogin = type;
    }
};

} // namespace

// Qt Test runs these private slots as test functions in order, with the event loop running only
// inside QTRY_* waits.
class tst_ObserverBridges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void singleInstanceIsShared();
    void noticesFromWorkerArriveOnGuiThread();
    void registeredTypeNamesResolve_data();
    void registeredTypeNamesResolve();
    void queuedCallByNameCarriesSdkTypes();
};

void tst_ObserverBridges::initTestCase()
{
    // A backend thread may be the first to touch the bridges; they must still live on the GUI thread.
    QObject* grand = nullptr;
    QObject* scan = nullptr;
    // Both pointers are captured by reference; the wait below joins the thread before they are
    // read.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        grand = ga::GrandAccountObserverWerr::SingleInstance().get();
        scan = lsc::LoginScanControllerObserverWerr::SingleInstance().get();
    }));
    worker->start();
    // The wait gives up after 5000 ms, so a hang fails here and does not block the run.
    QVERIFY(worker->wait(5000));
    QVERIFY(grand && scan);
    // This only passes if the singleton ends up with the application thread's affinity, whichever
    // thread first created it.
    QCOMPARE(grand->thread(), qApp->thread());
    QCOMPARE(scan->thread(), qApp->thread());
}

void tst_ObserverBridges::singleInstanceIsShared()
{
    // Two calls must return equal handles, so every caller shares one bridge object.
    QCOMPARE(ga::GrandAccountObserverWerr::SingleInstance(), ga::GrandAccountObserverWerr::SingleInstance());
    QCOMPARE(lsc::LoginScanControllerObserverWerr::SingleInstance(),
             lsc::LoginScanControllerObserverWerr::SingleInstance());
}

void tst_ObserverBridges::noticesFromWorkerArriveOnGuiThread()
{
    auto grand = ga::GrandAccountObserverWerr::SingleInstance();
    auto scan = lsc::LoginScanControllerObserverWerr::SingleInstance();
    // The receiver lives on the test thread and is the connection context, so signals emitted on
    // another thread are queued to it, not run in the emitter.
    QObject receiver;
    QStringList order;
    QList<QThread*> threads;
    auto note = [&](const QString& what) {
        order << what;
        threads << QThread::currentThread();
    };

    int32_t kickCode = 0;
    std::string kickDescription;
    ga::LoginUserInfos selecting;
    std::vector<ga::AuthFactor> factors;
    lsc::ScanType scanType = lsc::SCAN_TYPE_NONE;
    lsc::ScanStatus scanStatus = lsc::SCAN_STATUS_CLOSED;
    // Each lambda stores its arguments and records its name and current thread through note.
    connect(grand.get(), &ga::GrandAccountObserverWerr::SignalOnLoggedIn, &receiver, [&] { note("loggedIn"); });
    connect(grand.get(), &ga::GrandAccountObserverWerr::SignalOnKickedOffline, &receiver,
            [&](int32_t code, std::string description, std::string) {
                kickCode = code;
                kickDescription = description;
                note("kicked");
            });
    connect(grand.get(), &ga::GrandAccountObserverWerr::SignalOnSelectingEnterprise, &receiver,
            [&](ga::LoginUserInfos infos) {
                selecting = infos;
                note("selecting");
            });
    connect(grand.get(), &ga::GrandAccountObserverWerr::SignalOnNeedTwoFactorAuth, &receiver,
            [&](std::vector<ga::AuthFactor> list) {
                factors = list;
                note("twoFactor");
            });
    connect(scan.get(), &lsc::LoginScanControllerObserverWerr::SignalOnScanStatusChange2, &receiver,
            [&](lsc::ScanType type, lsc::ScanStatus status, int32_t, std::string) {
                scanType = type;
                scanStatus = status;
                note("scan");
            });

    // The worker emits directly on the bridges while the test thread is blocked in wait, so no
    // queued call can be delivered yet.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        emit grand->SignalOnLoggedIn();
        // The slot ignores the third string; only the code and description are compared later.
        emit grand->SignalOnKickedOffline(901009, "other device", "bye");
        ga::LoginUserInfos infos;
        // Two entries with only the second one named check that the element order and contents
        // survive the queued copy.
        infos.accountInfos.resize(2);
        infos.accountInfos[1].partyName = "Second Co";
        emit grand->SignalOnSelectingEnterprise(infos);
        emit grand->SignalOnNeedTwoFactorAuth({{ga::FACTOR_TYPE_EMAIL, "a***@example.com"}});
        emit scan->SignalOnScanStatusChange2(lsc::SCAN_TYPE_WECHAT, lsc::SCAN_STATUS_CONFIRMED, 900200, "ok");
    }));
    worker->start();
    QVERIFY(worker->wait(5000));
    // Nothing ran on the worker: every notice waits in the GUI thread's queue.
    QVERIFY(order.isEmpty());

    // QTRY_COMPARE spins the event loop until all five emits have been delivered or the default
    // timeout passes.
    QTRY_COMPARE(order.size(), 5);
    // Events posted from one thread to one receiver are delivered in posting order, so the list
    // mirrors the emit order.
    QCOMPARE(order, (QStringList{"loggedIn", "kicked", "selecting", "twoFactor", "scan"}));
    for (QThread* thread : qAsConst(threads))
        QCOMPARE(thread, qApp->thread());
    // A queued connection copies the arguments, so these checks show each SDK type was carried
    // across threads intact.
    QCOMPARE(kickCode, 901009);
    QCOMPARE(kickDescription, std::string("other device"));
    QCOMPARE(selecting.accountInfos.size(), size_t(2));
    QCOMPARE(selecting.accountInfos[1].partyName, std::string("Second Co"));
    QCOMPARE(factors.size(), size_t(1));
    QCOMPARE(factors[0].type, ga::FACTOR_TYPE_EMAIL);
    QCOMPARE(scanType, lsc::SCAN_TYPE_WECHAT);
    QCOMPARE(scanStatus, lsc::SCAN_STATUS_CONFIRMED);
}

// The row name is the type name itself, so a failing row reports the exact spelling that did not
// resolve.
void tst_ObserverBridges::registeredTypeNamesResolve_data()
{
    QTest::addColumn<QByteArray>("name");
    const char* const names[] = {
        "int32_t",
        "std::string",
        "std::vector<vorn::grand_account::AccountHistoryParam>",
        "vorn::grand_account::ThirdPartyInfo",
        "std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>",
        "vorn::grand_account::LastLoginType",
        "vorn::grand_account::FactorBindType",
        "vorn::grand_account::SsoAuthInfo",
        "vorn::grand_account::LoginUserInfo",
        "vorn::grand_account::LoginUserInfos",
        "vorn::grand_account::OperationFrequentInfo",
        "vorn::grand_account::PrivacyPolicyText",
        "std::vector<vorn::grand_account::AuthFactor>",
        "vorn::login_scan_controller::ScanType",
        "vorn::login_scan_controller::ScanStatus",
        "std::vector<vorn::common_info::ServiceTicketInfo>",
        "vorn::common_info::FreeConferenceAbilityInfo",
        "vorn::common_info::PartyInviteInfo",
        "vorn::common_info::PersonalConferenceConfig",
        "vorn::common_info::ServiceTicketAvailableList",
        "vorn::common_info::EnterpriseConferenceConfig",
        "vorn::common_info::ServiceFeature",
        "std::vector<vorn::common_info::InterpretationLanguages>",
        "vorn::common_info::SchedulerMetaInfo",
        "vorn::common_info::PartyPackageConfig",
    };
    for (const char* name : names)
        QTest::newRow(name) << QByteArray(name);
}

void tst_ObserverBridges::registeredTypeNamesResolve()
{
    QFETCH(QByteArray, name);
    // Registration is called once per row, so calling it again must be harmless.
    vorn::RegisterMetaTypes();
    // The lookup is by the exact spelled name; a type registered under another spelling returns
    // UnknownType here.
    const int id = QMetaType::type(name.constData());
    QVERIFY2(id != QMetaType::UnknownType, name.constData());
    QVERIFY(QMetaType(id).isValid());
}

// A queued call by slot name needs every argument type registered under the name given in Q_ARG;
// otherwise invokeMethod returns false.
void tst_ObserverBridges::queuedCallByNameCarriesSdkTypes()
{
    vorn::RegisterMetaTypes();
    NamedSlotReceiver receiver;
    ga::AccountHistoryParam record;
    record.username = "13800000000";
    record.dispatcherHost = "https://cloud.example";
    std::vector<ga::AccountHistoryParam> history{record};

    QVERIFY(QMetaObject::invokeMethod(&receiver, "OnHistory", Qt::QueuedConnection, Q_ARG(int32_t, 900200),
                                      Q_ARG(std::string, "done"),
                                      Q_ARG(std::vector<vorn::grand_account::AccountHistoryParam>, history)));
    // Still zero because the call is only queued until the event loop runs.
    QCOMPARE(receiver.m_code, 0);
    QTRY_COMPARE(receiver.m_code, 900200);
    QCOMPARE(receiver.m_message, std::string("done"));
    QCOMPARE(receiver.m_history.size(), size_t(1));
    // Comparing a string field of the record shows that the vector element was copied across with
    // its data.
    QCOMPARE(receiver.m_history[0].dispatcherHost, record.dispatcherHost);

    QVERIFY(QMetaObject::invokeMethod(&receiver, "OnScan", Qt::QueuedConnection,
                                      Q_ARG(vorn::login_scan_controller::ScanType, lsc::SCAN_TYPE_WECHAT),
                                      Q_ARG(vorn::login_scan_controller::ScanStatus, lsc::SCAN_STATUS_SCANNED),
                                      Q_ARG(int32_t, 901055), Q_ARG(std::string, "")));
    // Waiting on the status works because it starts as closed; the code then shows 901055 replaced
    // the earlier 900200.
    QTRY_COMPARE(receiver.m_status, lsc::SCAN_STATUS_SCANNED);
    QCOMPARE(receiver.m_code, 901055);

    // LAST_LOGIN_COMMON differs from the default NONE, so the wait below can see delivery.
    QVERIFY(QMetaObject::invokeMethod(&receiver, "OnLogoutFlag", Qt::QueuedConnection, Q_ARG(int32_t, 900200),
                                      Q_ARG(std::string, ""),
                                      Q_ARG(vorn::grand_account::LastLoginType, ga::LAST_LOGIN_COMMON)));
    QTRY_COMPARE(receiver.m_lastLogin, ga::LAST_LOGIN_COMMON);
}

// The GUI-less main creates a QCoreApplication, so qApp->thread() is the thread that runs these
// tests.
QTEST_GUILESS_MAIN(tst_ObserverBridges)
#include "tst_observerbridges.moc"
