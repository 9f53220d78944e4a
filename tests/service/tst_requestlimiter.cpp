// corvane-accountd's request limits: what is counted and by which key, the robot check past the first
// threshold, refusal past the second, the window sliding on, and memory that a flood can not grow.

#include "RequestLimiter.h"

#include "vorn/MetaTypes.h"
#include "vorn/Operations.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using corvane::accountd::RequestLimiter;
namespace ga = vorn::grand_account;
namespace op = vorn::op::grand_account;

namespace {

// Admit takes times in milliseconds, so the windowSeconds of 600 in Small() is 10 * kMinute.
constexpr qint64 kMinute = 60 * 1000;

// A result as the robot-check page makes it.
std::string RobotResult(int serial, int dragMs = 900, int moves = 12)
{
    // Builds compact JSON and then base64. The nonce "n" is the serial written as 32 zero-padded
    // hex digits, so each serial gives a distinct nonce of the length IsRobotCheckResult hands
    // back. dragMs and moves let rows build results that the checker rejects.
    QJsonObject token{{"v", 1},
                      {"p", "google"},
                      {"n", QStringLiteral("%1").arg(serial, 32, 16, QLatin1Char('0'))},
                      {"d", dragMs},
                      {"m", moves}};
    return QJsonDocument(token).toJson(QJsonDocument::Compact).toBase64().toStdString();
}

// Argument list for SendMobileVerifyCode: an empty string, the phone number,
// ga::SMS_BUSINESS_LOGIN and the machine data that may carry a robot-check result. AccountOf takes
// the account key from the phone number.
QVariantList CodeRequest(const std::string& phone, const std::string& machineData)
{
    return {QVariant::fromValue(std::string()), QVariant::fromValue(phone), QVariant::fromValue(ga::SMS_BUSINESS_LOGIN),
            QVariant::fromValue(machineData)};
}

// A Login call with one LoginParams. The username becomes the account key (see keys()), and the
// password never matches.
QVariantList PasswordLogin(const std::string& user)
{
    ga::LoginParams params;
    params.username = user;
    params.password = "wrong";
    return {QVariant::fromValue(params)};
}

// Low thresholds, so a few calls reach them. Per account, codes need the check after 2 and are
// refused after 4; sign-in attempts use 3 and 5. Per address the thresholds are higher (6/8 for
// codes, 7/9 for attempts), so account limits trip first unless the account changes with each
// call.
RequestLimiter::Limits Small()
{
    RequestLimiter::Limits limits;
    limits.windowSeconds = 600;
    limits.codesBeforeCheck = 2;
    limits.codesBeforeRefusal = 4;
    limits.attemptsBeforeCheck = 3;
    limits.attemptsBeforeRefusal = 5;
    limits.addressCodesBeforeCheck = 6;
    limits.addressCodesBeforeRefusal = 8;
    limits.addressAttemptsBeforeCheck = 7;
    limits.addressAttemptsBeforeRefusal = 9;
    return limits;
}

// Returns 0 when the verdict has no refusal and the refusal's code otherwise, so one comparison
// covers both outcomes.
int32_t CodeOf(const RequestLimiter::Verdict& verdict)
{
    return verdict.refusal ? verdict.refusal->code : 0;
}

} // namespace

class tst_requestlimiter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { vorn::RegisterMetaTypes(); }

    void codesNeedTheRobotCheckThenAreRefused();
    void attemptsAreRefusedPerAccountAndPerAddress_data();
    void attemptsAreRefusedPerAccountAndPerAddress();
    void attemptsMakeCodesNeedTheRobotCheck();
    void robotCheckResults_data();
    void robotCheckResults();
    void windowSlides();
    void floodStaysBounded();
    void keys_data();
    void keys();
    void otherOperationsAreNotCounted();
};

void tst_requestlimiter::codesNeedTheRobotCheckThenAreRefused()
{
    RequestLimiter limiter(Small());
    const std::string peer = "ipv4:10.0.0.1:5000";
    for (int i = 0; i < 2; ++i)
        QCOMPARE(CodeOf(limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13800000000", "robot-check"), peer, 0)),
                 0);
    // Past the first threshold the result must be a real one, and fresh.
    const RequestLimiter::Verdict unchecked =
        limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13800000000", "robot-check"), peer, 1);
    // This is the third code request. codesBeforeCheck is 2, and the machine data "robot-check" is
    // not a result the checker accepts.
    QCOMPARE(CodeOf(unchecked), RequestLimiter::kCodeRobotCheckNeeded);
    // A robot-check refusal carries 0 as its payload and no wait notice, because it asks for a
    // check, not a wait.
    QCOMPARE(unchecked.refusal->payload.value<int32_t>(), 0);
    QVERIFY(!unchecked.notice);
    // A valid result lets the third code through.
    QCOMPARE(CodeOf(limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13800000000", RobotResult(1)), peer, 2)), 0);
    // Serial 1's nonce is sent again and gets the robot check again, so each result serves one
    // request only.
    QCOMPARE(CodeOf(limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13800000000", RobotResult(1)), peer, 3)),
             RequestLimiter::kCodeRobotCheckNeeded);
    // A new nonce admits the fourth code, which reaches codesBeforeRefusal.
    QCOMPARE(CodeOf(limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13800000000", RobotResult(2)), peer, 4)), 0);
    // The same number written another way is the same account.
    const RequestLimiter::Verdict refused =
        limiter.Admit(op::SendMobileVerifyCode, CodeRequest("138 0000 0000", RobotResult(3)), peer, 5 * kMinute);
    // Even with a fresh result, a fifth code inside the window is refused as too frequent. Unlike
    // the robot check, this refusal carries a notice.
    QCOMPARE(CodeOf(refused), RequestLimiter::kCodeTooFrequent);
    QVERIFY(refused.notice);
    // The first request leaves the window at 10 minutes: 5 minutes to wait.
    QCOMPARE(refused.notice->lockTime, 5);
    // lockTime counts in the unit that timeUnit names, here minutes.
    QCOMPARE(refused.notice->timeUnit, ga::TIME_UNIT_MINUTE);
    // Another number from the same address is still served.
    QCOMPARE(CodeOf(limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13900000000", "x"), peer, 6)), 0);
}

// Each row drives 40 Login calls at 0 to 39 ms, all inside one window. The expected pass count is
// the per-account limit of 5, the per-address limit of 9, or all 40 when neither the account nor
// the address repeats.
void tst_requestlimiter::attemptsAreRefusedPerAccountAndPerAddress_data()
{
    QTest::addColumn<bool>("sameAccount");
    QTest::addColumn<bool>("sameAddress");
    QTest::addColumn<int>("admitted");
    QTest::newRow("one account from many addresses") << true << false << 5;
    QTest::newRow("many accounts from one address") << false << true << 9;
    QTest::newRow("many accounts from many addresses") << false << false << 40;
}

void tst_requestlimiter::attemptsAreRefusedPerAccountAndPerAddress()
{
    QFETCH(bool, sameAccount);
    QFETCH(bool, sameAddress);
    QFETCH(int, admitted);
    RequestLimiter limiter(Small());
    int passed = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string user = sameAccount ? "dora@corvane.local" : "user" + std::to_string(i) + "@corvane.local";
        const std::string peer = sameAddress ? "ipv4:10.0.0.1:5000" : "ipv4:10.0.1." + std::to_string(i) + ":5000";
        const RequestLimiter::Verdict verdict = limiter.Admit(op::Login, PasswordLogin(user), peer, i);
        if (!verdict.refusal) {
            ++passed;
            continue;
        }
        // Attempts carry no robot check: they are refused, with the wait for the sign-in page.
        QCOMPARE(verdict.refusal->code, RequestLimiter::kCodeTooFrequent);
        QVERIFY(verdict.notice);
    }
    // The first row expects 5, not 3: attemptsBeforeCheck does not hold back sign-in attempts, and
    // only attemptsBeforeRefusal does.
    QCOMPARE(passed, admitted);
}

// Three code checks on 13800000000 reach attemptsBeforeCheck (3). After that, the next code
// request for that number needs the robot check, even though no code request has been counted
// toward codesBeforeCheck yet.
void tst_requestlimiter::attemptsMakeCodesNeedTheRobotCheck()
{
    RequestLimiter limiter(Small());
    const std::string peer = "ipv4:10.0.0.1:5000";
    const QVariantList check{QVariant::fromValue(std::string()), QVariant::fromValue(std::string("13800000000")),
                             QVariant::fromValue(ga::SMS_BUSINESS_LOGIN), QVariant::fromValue(std::string("0000"))};
    for (int i = 0; i < 3; ++i)
        QVERIFY(!limiter.Admit(op::CheckMobileVerifyCode, check, peer, i).refusal);
    QCOMPARE(CodeOf(limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13800000000", "robot-check"), peer, 4)),
             RequestLimiter::kCodeRobotCheckNeeded);
    // A fresh result still admits the code.
    QCOMPARE(CodeOf(limiter.Admit(op::SendMobileVerifyCode, CodeRequest("13800000000", RobotResult(7)), peer, 5)), 0);
}

// Rows for the static checker alone. Only the page's own result passes. Each of these is rejected:
// an empty string, text that is not base64, base64 that is not JSON, a 50 ms drag, a single move,
// a three-character nonce and 5000 characters of input.
void tst_requestlimiter::robotCheckResults_data()
{
    QTest::addColumn<QString>("machineData");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the page's result") << QString::fromStdString(RobotResult(1)) << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("not base64") << "robot-check!" << false;
    QTest::newRow("not JSON") << QString::fromLatin1(QByteArray("robot").toBase64()) << false;
    QTest::newRow("too fast a drag") << QString::fromStdString(RobotResult(1, 50)) << false;
    QTest::newRow("too few moves") << QString::fromStdString(RobotResult(1, 900, 1)) << false;
    QTest::newRow("short nonce") << QString::fromLatin1(QByteArray(R"({"v":1,"n":"abc","d":900,"m":9})").toBase64())
                                 << false;
    QTest::newRow("oversized") << QString(5000, QLatin1Char('A')) << false;
}

void tst_requestlimiter::robotCheckResults()
{
    QFETCH(QString, machineData);
    QFETCH(bool, accepted);
    QString nonce;
    QCOMPARE(RequestLimiter::IsRobotCheckResult(machineData, &nonce), accepted);
    // The nonce is filled in only when the result is accepted. It then has 32 characters, the
    // length RobotResult gives "n", and it stays empty otherwise.
    QCOMPARE(nonce.size(), accepted ? 32 : 0);
}

// Logins for dora at 0, 1, 2, 3 and 4 minutes use up attemptsBeforeRefusal (5). At 9 minutes all
// five are still inside the 10-minute window, so the sixth is refused.
void tst_requestlimiter::windowSlides()
{
    RequestLimiter limiter(Small());
    const std::string peer = "ipv4:10.0.0.1:5000";
    for (int i = 0; i < 5; ++i)
        QVERIFY(!limiter.Admit(op::Login, PasswordLogin("dora"), peer, i * kMinute).refusal);
    QVERIFY(limiter.Admit(op::Login, PasswordLogin("dora"), peer, 9 * kMinute).refusal);
    // The first attempt left the window: one more may come, then the next has to wait again.
    QVERIFY(!limiter.Admit(op::Login, PasswordLogin("dora"), peer, 10 * kMinute + 1).refusal);
    // At 10 min + 2 ms, the attempts from 1 to 4 minutes plus the one just admitted make five
    // again, so this one is refused.
    QVERIFY(limiter.Admit(op::Login, PasswordLogin("dora"), peer, 10 * kMinute + 2).refusal);
}

// The account limit still holds, and then 20000 one-off accounts must not grow the table past
// trackedKeys.
void tst_requestlimiter::floodStaysBounded()
{
    RequestLimiter::Limits limits = Small();
    limits.trackedKeys = 100;
    // Five logins from one address pass below, so thresholds of 0 set no address limit here. The
    // flood reaches only the account counters.
    limits.addressAttemptsBeforeCheck = 0;
    limits.addressAttemptsBeforeRefusal = 0;
    RequestLimiter limiter(limits);
    const std::string peer = "ipv4:10.0.0.1:5000";
    for (int i = 0; i < 5; ++i)
        QVERIFY(!limiter.Admit(op::Login, PasswordLogin("dora"), peer, i).refusal);
    // The sixth attempt for dora inside the window is refused by the account limit.
    QVERIFY(limiter.Admit(op::Login, PasswordLogin("dora"), peer, 5).refusal);
    for (int i = 0; i < 20000; ++i)
        limiter.Admit(op::Login, PasswordLogin("flood" + std::to_string(i)), peer, 10 + i);
    QVERIFY(limiter.TrackedKeys() <= 100);
    // Stale counters go even without a flood.
    RequestLimiter quiet(Small());
    quiet.Admit(op::Login, PasswordLogin("dora"), peer, 0);
    // One login makes two counters: one for the account and one for the address.
    QCOMPARE(quiet.TrackedKeys(), size_t(2));
    quiet.Admit(op::Login, PasswordLogin("erin"), "ipv4:10.0.0.2:5000", 11 * kMinute);
    // At 11 minutes the first two counters are older than the 10-minute window and are dropped as
    // erin's two are added, so two remain.
    QCOMPARE(quiet.TrackedKeys(), size_t(2));
}

// Each row gives an operation, its arguments, the account key AccountOf should derive and the
// masked form of that key.
void tst_requestlimiter::keys_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("masked");

    ga::LoginThirdPartyParams enterprise;
    // The spaces around the e-mail and its capitals are expected to be trimmed and lowercased in
    // the key.
    enterprise.username = " Dora@Corvane.Local ";
    ga::AccountHistoryParam history;
    history.username = "852 61234567";
    // A bare number gets "+86 ". Masking keeps the first three and last two digits, here 138 and
    // 00, and stars the six between them.
    QTest::newRow("bare number") << QString(op::Login) << PasswordLogin("13800000000") << "+86 13800000000"
                                 << "+86 138******00";
    QTest::newRow("number with its calling code")
        << QString(op::Login) << PasswordLogin("+86 13800000000") << "+86 13800000000"
        << "+86 138******00";
    QTest::newRow("e-mail address") << QString(op::LoginThirdParty) << QVariantList{QVariant::fromValue(enterprise)}
                                    << "dora@corvane.local"
                                    << "d***@corvane.local";
    QTest::newRow("saved account") << QString(op::LoginByHistory) << QVariantList{QVariant::fromValue(history)}
                                   << "+852 61234567"
                                   << "+852 612***67";
    // The dashes are dropped before the calling code is added.
    QTest::newRow("code request") << QString(op::SendMobileVerifyCode) << CodeRequest("138-0000-0000", "")
                                  << "+86 13800000000"
                                  << "+86 138******00";
    // For the binding call, the number is the first argument and the calling code is the second.
    QTest::newRow("binding") << QString(vorn::op::login_scan_controller::BindWeChatMobile)
                             << QVariantList{QVariant::fromValue(std::string("61234567")),
                                             QVariant::fromValue(std::string("+852")),
                                             QVariant::fromValue(std::string("123456"))}
                             << "+852 61234567"
                             << "+852 612***67";
    // Without arguments, or for a nonce login that names no account, both the key and its mask are
    // empty.
    QTest::newRow("missing arguments") << QString(op::Login) << QVariantList() << QString() << QString();
    QTest::newRow("nonce: no account") << QString(op::LoginByNonceId)
                                       << QVariantList{QVariant::fromValue(std::string("n"))} << QString() << QString();
}

void tst_requestlimiter::keys()
{
    QFETCH(QString, operation);
    QFETCH(QVariantList, args);
    QFETCH(QString, account);
    QFETCH(QString, masked);
    QCOMPARE(RequestLimiter::AccountOf(operation, args), account);
    // Masked is given the expected key rather than AccountOf's result, so each row checks the two
    // functions apart.
    QCOMPARE(RequestLimiter::Masked(account), masked);
}

void tst_requestlimiter::otherOperationsAreNotCounted()
{
    QCOMPARE(RequestLimiter::AddressOf("ipv4:192.0.2.7:41000"), QStringLiteral("192.0.2.7"));
    QCOMPARE(RequestLimiter::AddressOf("ipv6:[::ffff:192.0.2.7]:41000"), QStringLiteral("192.0.2.7"));
    // One /64 is one source.
    QCOMPARE(RequestLimiter::AddressOf("ipv6:[2001:db8:1:2:aaaa::1]:41000"),
             RequestLimiter::AddressOf("ipv6:[2001:db8:1:2:bbbb::9]:41000"));
    QVERIFY(RequestLimiter::AddressOf("ipv6:[2001:db8:1:2::1]:1")
            != RequestLimiter::AddressOf("ipv6:[2001:db8:1:3::1]:1"));

    RequestLimiter limiter(Small());
    for (int i = 0; i < 50; ++i)
        QVERIFY(!limiter.Admit(op::GetAccountHistoryByType, {}, "ipv4:10.0.0.1:5000", i).refusal);
    // Fifty GetAccountHistoryByType calls with no arguments all pass and leave no counter, neither
    // for an account nor for the address.
    QCOMPARE(limiter.TrackedKeys(), size_t(0));
}

QTEST_GUILESS_MAIN(tst_requestlimiter)
#include "tst_requestlimiter.moc"
