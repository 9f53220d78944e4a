/*
 * Tests the SDK's free functions in grand_account, login_scan_controller, common_info, profile and
 * sip_account against a ScriptedBackend installed with SetBackend. A table of Operation rows calls
 * each function with placeholder arguments and a Probe, so two data-driven tests can check every
 * call's recorded name, argument count, immediacy and single answer, with and without a backend.
 * The other tests check that structs, enums and strings survive the QVariant trip both ways, that
 * failures keep code and message, that mismatched payloads default and log one warning each, and
 * that deferred answers run on the releasing thread. init installs a fresh backend and warning
 * sink per test, and cleanup removes both.
 */
#include "vorn/Backend.h"
#include "vorn/ScriptedBackend.h"
#include "vorn/common_info.h"
#include "vorn/grand_account.h"
#include "vorn/login_scan_controller.h"
#include "vorn/profile.h"
#include "vorn/sip_account.h"

#include "ui_base/log/LogWrapperManager.h"

#include "StdStringText.h"

#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace vorn;
namespace ga = vorn::grand_account;
namespace lsc = vorn::login_scan_controller;
namespace ci = vorn::common_info;

namespace {

// Counts the answers one API call delivers, whichever form it has.
struct Probe
{
    // Raised by every answer, whatever its form; the table-driven tests expect exactly 1, so both
    // a missing and a doubled answer show up here.
    int answers = 0;
    // Holds the code of the latest answer only, so with two answers the first one's code is lost;
    // answers is what catches that case.
    int32_t code = 0;

    // The lambda captures this, so the Probe must still exist when the answer comes; the tests
    // read it right after the call, which relies on the backend answering before the call returns
    // in its default mode.
    ResultCallback Result()
    {
        return [this](int32_t c, std::string) { Note(c); };
    }
    template <class T>
    PayloadCallback<T> With()
    {
        return [this](int32_t c, std::string, T) { Note(c); };
    }
    template <class T>
    void Take(const Response<T>& response)
    {
        Note(response.code);
    }
    // Only place that changes the probe, so all three answer forms are counted identically.
    void Note(int32_t c)
    {
        ++answers;
        code = c;
    }
};

// One row per SDK function: op is both the QTest row name and the name the backend must record,
// argCount is the number of recorded arguments not counting the completion, immediate tells
// whether the call returns a Response (true) or answers through a callback (false), and call makes
// the call into a Probe.
struct Operation
{
    const char* op;
    int argCount;
    bool immediate;
    std::function<void(Probe&)> call;
};

// Both data-driven tests refer to rows by their position in this vector, so each row's index must
// mean the same operation every time it is read.
const std::vector<Operation>& AllOperations()
{
    // A function-local static is built once, on first use; that happens inside a data function,
    // before any test row runs.
    static const std::vector<Operation> operations = {
        {"Login", 1, false, [](Probe& p) { ga::Login({}, p.Result()); }},
        {"LoginThirdParty", 1, false, [](Probe& p) { ga::LoginThirdParty({}, p.Result()); }},
        {"LoginByHistory", 1, false, [](Probe& p) { ga::LoginByHistory({}, p.Result()); }},
        {"LoginThirdPartyByHistory", 1, false, [](Probe& p) { ga::LoginThirdPartyByHistory({}, p.Result()); }},
        {"LoginByLoginUserInfos", 3, false, [](Probe& p) { ga::LoginByLoginUserInfos({}, "a", false, p.Result()); }},
        {"LoginByNonceId", 1, false, [](Probe& p) { ga::LoginByNonceId("n", p.Result()); }},
        {"DiscardNonceId", 1, false, [](Probe& p) { ga::DiscardNonceId("n", p.Result()); }},
        {"SetEnterprise", 2, false, [](Probe& p) { ga::SetEnterprise("a", true, p.Result()); }},
        {"CancelLogin", 0, false, [](Probe& p) { ga::CancelLogin(p.Result()); }},
        {"Logout", 0, false, [](Probe& p) { ga::Logout(p.Result()); }},
        {"GetAccountHistoryByType", 1, false,
         [](Probe& p) { ga::GetAccountHistoryByType({0, 1}, p.With<std::vector<ga::AccountHistoryParam>>()); }},
        {"GetThirdPartyAccountHistory", 0, false,
         [](Probe& p) { ga::GetThirdPartyAccountHistory(p.With<std::vector<ga::ThirdPartyAccountHistoryParam>>()); }},
        {"SetAccountHistory", 1, false, [](Probe& p) { ga::SetAccountHistory({}, p.Result()); }},
        {"SetThirdPartyAccountHistory", 1, false, [](Probe& p) { ga::SetThirdPartyAccountHistory({}, p.Result()); }},
        {"DelAccountHistory", 1, false, [](Probe& p) { ga::DelAccountHistory({}, p.Result()); }},
        {"ClearAllThirdPartyAccountHistory", 0, false,
         [](Probe& p) { ga::ClearAllThirdPartyAccountHistory(p.Result()); }},
        {"GetAutoLogin", 0, false, [](Probe& p) { ga::GetAutoLogin(p.With<bool>()); }},
        {"SetAutoLogin", 1, false, [](Probe& p) { ga::SetAutoLogin(true, p.Result()); }},
        {"CheckAndDoAutoLogin", 0, false, [](Probe& p) { ga::CheckAndDoAutoLogin(p.With<bool>()); }},
        {"GetLogoutFlag", 0, false, [](Probe& p) { ga::GetLogoutFlag(p.With<ga::LastLoginType>()); }},
        {"SendMobileVerifyCode", 4, false,
         [](Probe& p) {
             // Four arguments are recorded here: country code, number, business type and the last
             // string; the completion is not one of them, matching argCount 4.
             ga::SendMobileVerifyCode("86", "1", ga::SMS_BUSINESS_LOGIN, "d", p.With<int32_t>());
         }},
        {"CheckMobileVerifyCode", 4, false,
         [](Probe& p) {
             // The completion of this call carries a std::string payload, unlike
             // SendMobileVerifyCode, which carries int32_t.
             ga::CheckMobileVerifyCode("86", "1", ga::SMS_BUSINESS_SET_PASSWORD, "c", p.With<std::string>());
         }},
        {"SendTwoFactorVerifyCodeByHumanMachineVerify", 2, false,
         [](Probe& p) {
             // The factor type and one string make the two recorded arguments.
             ga::SendTwoFactorVerifyCodeByHumanMachineVerify(ga::FACTOR_TYPE_EMAIL, "d", p.With<int32_t>());
         }},
        {"CheckTwoFactorVerifyCode2", 2, false,
         [](Probe& p) { ga::CheckTwoFactorVerifyCode2(ga::FACTOR_TYPE_MOBILE, "c", p.Result()); }},
        {"SetNewPassword", 4, false,
         [](Probe& p) { ga::SetNewPassword("a", "p", "c", ga::PASSWORD_CHECK_SMS_CREDENTIAL, p.Result()); }},
        {"QueryThirdPartyAuthInfoV3", 2, false,
         [](Probe& p) { ga::QueryThirdPartyAuthInfoV3("e", "d", p.With<ga::ThirdPartyInfo>()); }},
        {"QueryThirdPartyAuthInfoByMailSuffix", 1, false,
         [](Probe& p) { ga::QueryThirdPartyAuthInfoByMailSuffix("m", p.With<ga::ThirdPartyInfo>()); }},
        {"QuerySsoAuthInfoV4", 1, false, [](Probe& p) { ga::QuerySsoAuthInfoV4({}, p.With<ga::SsoAuthInfo>()); }},
        {"GetAgreePrivacyPolicy", 0, false, [](Probe& p) { ga::GetAgreePrivacyPolicy(p.With<bool>()); }},
        {"SetAgreePrivacyPolicy", 1, false, [](Probe& p) { ga::SetAgreePrivacyPolicy(true, p.Result()); }},
        {"GetLoginUserInfos", 0, true, [](Probe& p) { p.Take(ga::GetLoginUserInfos()); }},
        {"GetCurrentLoginInfo", 0, true, [](Probe& p) { p.Take(ga::GetCurrentLoginInfo()); }},
        {"GetAdditionalInfo", 0, true, [](Probe& p) { p.Take(ga::GetAdditionalInfo()); }},
        {"GetDispatcherHost", 0, true, [](Probe& p) { p.Take(ga::GetDispatcherHost()); }},
        {"SetDispatcherHost", 1, true, [](Probe& p) { p.Take(ga::SetDispatcherHost("h")); }},
        {"SetProxyServer", 1, true, [](Probe& p) { p.Take(ga::SetProxyServer("h")); }},
        {"SetProxyPort", 1, true, [](Probe& p) { p.Take(ga::SetProxyPort(8080)); }},
        {"SetPasswordRecord", 1, true, [](Probe& p) { p.Take(ga::SetPasswordRecord(true)); }},
        {"GetSsoUrl", 2, true, [](Probe& p) { p.Take(ga::GetSsoUrl({}, "d")); }},
        {"SetLanguage", 1, true, [](Probe& p) { p.Take(ga::SetLanguage("en")); }},
        {"SetEnterpriseDomain", 1, true, [](Probe& p) { p.Take(ga::SetEnterpriseDomain("d")); }},
        {"GetCloudServer", 0, true, [](Probe& p) { p.Take(ga::GetCloudServer()); }},
        {"SetCloudServer", 1, true, [](Probe& p) { p.Take(ga::SetCloudServer("s")); }},
        {"GetCloudSpeedup", 0, true, [](Probe& p) { p.Take(ga::GetCloudSpeedup()); }},
        {"SetCloudSpeedup", 1, true, [](Probe& p) { p.Take(ga::SetCloudSpeedup(true)); }},
        {"IsPrivacyPolicyNeedAlert", 0, true, [](Probe& p) { p.Take(ga::IsPrivacyPolicyNeedAlert()); }},
        {"SetPrivacyPolicyClosed", 0, true, [](Probe& p) { p.Take(ga::SetPrivacyPolicyClosed()); }},
        {"login_scan_controller::GetLoginUrl", 1, true,
         [](Probe& p) { p.Take(lsc::GetLoginUrl(lsc::SCAN_TYPE_WECHAT)); }},
        {"login_scan_controller::RefreshLoginUrl", 1, true,
         [](Probe& p) { p.Take(lsc::RefreshLoginUrl(lsc::SCAN_TYPE_WECHAT)); }},
        {"login_scan_controller::CloseLoginUrl", 1, true,
         [](Probe& p) { p.Take(lsc::CloseLoginUrl(lsc::SCAN_TYPE_WECHAT)); }},
        {"login_scan_controller::OpenWeChatLoginUrl", 0, true, [](Probe& p) { p.Take(lsc::OpenWeChatLoginUrl()); }},
        {"login_scan_controller::GetWeChatLoginConfirmedInfo", 0, true,
         [](Probe& p) { p.Take(lsc::GetWeChatLoginConfirmedInfo()); }},
        {"login_scan_controller::BindWeChatMobile", 3, false,
         [](Probe& p) { lsc::BindWeChatMobile("1", "86", "c", p.With<ga::LoginUserInfos>()); }},
        {"common_info::QueryServiceTicket", 0, false,
         [](Probe& p) { ci::QueryServiceTicket(p.With<std::vector<ci::ServiceTicketInfo>>()); }},
        {"common_info::QueryFreeConferenceAbility", 0, false,
         [](Probe& p) { ci::QueryFreeConferenceAbility(p.With<ci::FreeConferenceAbilityInfo>()); }},
        {"common_info::QueryPartyInviteInfo", 0, false,
         [](Probe& p) { ci::QueryPartyInviteInfo(p.With<ci::PartyInviteInfo>()); }},
        {"common_info::QueryPersonalConferenceConfig", 0, false,
         [](Probe& p) { ci::QueryPersonalConferenceConfig(p.With<ci::PersonalConferenceConfig>()); }},
        {"common_info::QueryServiceTicketAvailable", 1, false,
         [](Probe& p) { ci::QueryServiceTicketAvailable({7, 8, 16}, p.With<ci::ServiceTicketAvailableList>()); }},
        {"common_info::QueryEnterpriseConferenceConfig", 0, false,
         [](Probe& p) { ci::QueryEnterpriseConferenceConfig(p.With<ci::EnterpriseConferenceConfig>()); }},
        {"common_info::QueryServiceFeature", 0, false,
         [](Probe& p) { ci::QueryServiceFeature(p.With<ci::ServiceFeature>()); }},
        {"common_info::QueryInterpretationLanguages", 0, false,
         [](Probe& p) { ci::QueryInterpretationLanguages(p.With<std::vector<ci::InterpretationLanguages>>()); }},
        {"common_info::QueryMetaInfo", 0, false, [](Probe& p) { ci::QueryMetaInfo(p.With<ci::SchedulerMetaInfo>()); }},
        {"common_info::QueryPartyPackageConfig", 0, false,
         [](Probe& p) { ci::QueryPartyPackageConfig(p.With<ci::PartyPackageConfig>()); }},
        {"profile::GetIntProfile", 1, true, [](Probe& p) { p.Take(profile::GetIntProfile("k")); }},
        {"sip_account::SetCallBitRate", 2, true,
         [](Probe& p) { p.Take(sip_account::SetCallBitRate(1310720, 1310720)); }},
    };
    // Returns a reference to the static, so the indices handed out by AddOperationRows stay valid
    // for the whole run.
    return operations;
}

// Shared by both data-driven tests: a single int column whose value is the row's index into
// AllOperations, with the row named after the operation so failures print the SDK name.
void AddOperationRows()
{
    QTest::addColumn<int>("index");
    const auto& operations = AllOperations();
    // The int cast matches the int column; size() is unsigned.
    for (int i = 0; i < int(operations.size()); ++i)
        QTest::newRow(operations[i].op) << i;
}

} // namespace

// QtTest runs init before and cleanup after every test function and every data row, so each of
// them starts with an empty ScriptedBackend and no captured warnings.
class tst_VornApi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyOperationReachesTheBackendUnderItsName_data();
    void everyOperationReachesTheBackendUnderItsName();
    void withoutBackendEveryOperationAnswersFailure_data();
    void withoutBackendEveryOperationAnswersFailure();
    void typedArgumentsArriveWhole();
    void payloadsArriveTyped();
    void failureKeepsCodeAndMessage();
    void payloadOfWrongTypeGivesDefaultValue();
    void completionRunsWhereTheBackendAnswers();

private:
    // Kept here as well as handed to SetBackend so tests can script answers and read the recorded
    // calls, including after the backend has been detached.
    std::shared_ptr<ScriptedBackend> m_backend;
    // Lines logged at Warning level with the VornSdk tag during the current test; several tests
    // require it to be empty or to hold an exact count.
    QStringList m_warnings;
};

// A new backend per run keeps the calls recorded by one row from showing up in the next row's
// Calls().
void tst_VornApi::init()
{
    m_backend = std::make_shared<ScriptedBackend>();
    SetBackend(m_backend);
    m_warnings.clear();
    // The sink captures this; cleanup replaces it with an empty one, so no later log line reaches
    // a finished test.
    ui_base::log::LogWrapperManager::Instance().SetSink(
        [this](int level, const QString& tag, int, const QString& line) {
            // Only SDK warnings are kept, so other logging cannot break the isEmpty and size
            // checks.
            if (level == ui_base::log::Warning && tag == QLatin1String("VornSdk"))
                m_warnings << line;
        });
}

// The sink is cleared first, then the SDK drops its reference, then the fixture drops its own,
// which lets the backend be destroyed.
void tst_VornApi::cleanup()
{
    ui_base::log::LogWrapperManager::Instance().SetSink({});
    SetBackend(nullptr);
    m_backend.reset();
}

void tst_VornApi::everyOperationReachesTheBackendUnderItsName_data()
{
    AddOperationRows();
}

// For each row: exactly one recorded call under the row's name, with the row's immediacy and
// argument count, every argument a valid QVariant, one answer carrying kSuccessCode, and no
// warning.
void tst_VornApi::everyOperationReachesTheBackendUnderItsName()
{
    QFETCH(int, index);
    const Operation& operation = AllOperations()[index];
    Probe probe;
    operation.call(probe);

    const auto calls = m_backend->Calls();
    // One call, not more: a function that reached the backend twice or not at all fails here.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().op, QString::fromLatin1(operation.op));
    QCOMPARE(calls.first().immediate, operation.immediate);
    QCOMPARE(calls.first().args.size(), operation.argCount);
    // An invalid QVariant would mean an argument was not converted when it was recorded.
    for (const QVariant& arg : calls.first().args)
        QVERIFY(arg.isValid());
    QCOMPARE(probe.answers, 1);
    // A ScriptedBackend with nothing scripted answers with kSuccessCode.
    QCOMPARE(probe.code, kSuccessCode);
    QVERIFY(m_warnings.isEmpty());
}

void tst_VornApi::withoutBackendEveryOperationAnswersFailure_data()
{
    AddOperationRows();
}

// Every function must still answer exactly once when no backend is set, with kNoBackendCode,
// whether it answers through a callback or a Response.
void tst_VornApi::withoutBackendEveryOperationAnswersFailure()
{
    QFETCH(int, index);
    SetBackend(nullptr);
    Probe probe;
    AllOperations()[index].call(probe);

    QCOMPARE(probe.answers, 1);
    QCOMPARE(probe.code, kNoBackendCode);
    // Nothing was recorded, so the no-backend answer is produced before any backend would be
    // reached.
    QVERIFY(m_backend->Calls().isEmpty());
    // A caller that does not want the answer is fine too.
    ga::Logout(nullptr);
}

// Reads each recorded argument back through ArgAt<T>(args, index, label) and compares it with what
// was sent, covering structs, nested vectors, strings, enums, int vectors, node lists and ints.
void tst_VornApi::typedArgumentsArriveWhole()
{
    ga::LoginParams params;
    params.username = "+86 13800000000";
    params.password = "secret";
    params.tokenAlgorithm = "a1_hash";
    params.thirdPartyDomain = "corp.example";
    params.accountType = ga::ACCOUNT_TYPE_SSO;
    params.forceLogin = true;
    // A null completion is allowed; this test looks only at the arguments.
    ga::Login(params, nullptr);
    // LastArgs gives the arguments of the latest call recorded under that name.
    const auto sent = ArgAt<ga::LoginParams>(m_backend->LastArgs("Login"), 0, "Login");
    QCOMPARE(sent.username, params.username);
    QCOMPARE(sent.password, params.password);
    QCOMPARE(sent.tokenAlgorithm, params.tokenAlgorithm);
    QCOMPARE(sent.thirdPartyDomain, params.thirdPartyDomain);
    QCOMPARE(sent.accountType, int32_t(ga::ACCOUNT_TYPE_SSO));
    QCOMPARE(sent.forceLogin, true);

    ga::LoginUserInfos infos;
    infos.name = "scanner";
    // Two entries are made but only the second is filled, so a conversion that kept only the first
    // entry, or only default entries, would fail the checks below.
    infos.accountInfos.resize(2);
    infos.accountInfos[1].accountId = "acc-2";
    infos.accountInfos[1].groupInfos = {{"g1", "Sales"}};
    ga::LoginByLoginUserInfos(infos, "acc-2", true, nullptr);
    QVariantList args = m_backend->LastArgs("LoginByLoginUserInfos");
    const auto sentInfos = ArgAt<ga::LoginUserInfos>(args, 0, "LoginByLoginUserInfos");
    QCOMPARE(sentInfos.name, std::string("scanner"));
    QCOMPARE(sentInfos.accountInfos.size(), size_t(2));
    QCOMPARE(sentInfos.accountInfos[1].groupInfos.at(0).name, std::string("Sales"));
    // Index 1 is the account id string and index 2 the bool, in the order of the call's
    // parameters.
    QCOMPARE(ArgAt<std::string>(args, 1, "LoginByLoginUserInfos"), std::string("acc-2"));
    QCOMPARE(ArgAt<bool>(args, 2, "LoginByLoginUserInfos"), true);
    // Backends may read text arguments as QString as well.
    QCOMPARE(args.at(1).toString(), QStringLiteral("acc-2"));

    ga::SendMobileVerifyCode("86", "13800000000", ga::SMS_BUSINESS_BIND_MOBILE, "robot-ok", nullptr);
    args = m_backend->LastArgs("SendMobileVerifyCode");
    QCOMPARE(ArgAt<ga::SmsBusinessType>(args, 2, "SendMobileVerifyCode"), ga::SMS_BUSINESS_BIND_MOBILE);
    // The same enum argument also reads as a plain int; the test expects SMS_BUSINESS_BIND_MOBILE
    // to read as 3.
    QCOMPARE(ArgAt<int>(args, 2, "SendMobileVerifyCode"), 3);
    QCOMPARE(ArgAt<std::string>(args, 3, "SendMobileVerifyCode"), std::string("robot-ok"));

    ga::GetAccountHistoryByType({0, 1, 2, 6}, nullptr);
    QCOMPARE(ArgAt<std::vector<int32_t>>(m_backend->LastArgs("GetAccountHistoryByType"), 0, "GetAccountHistoryByType"),
             (std::vector<int32_t>{0, 1, 2, 6}));

    // Two nodes built from brace pairs; the check below reads the second one so that order and
    // count are both covered.
    ga::QuerySsoAuthInfoV4({{"domain", "corp"}, {"ticket", "t-1"}}, nullptr);
    const auto nodes = ArgAt<std::vector<ga::Node>>(m_backend->LastArgs("QuerySsoAuthInfoV4"), 0, "QuerySsoAuthInfoV4");
    QCOMPARE(nodes.size(), size_t(2));
    QCOMPARE(nodes[1].value, std::string("t-1"));

    lsc::CloseLoginUrl(lsc::SCAN_TYPE_WECHAT);
    QCOMPARE(ArgAt<lsc::ScanType>(m_backend->LastArgs("login_scan_controller::CloseLoginUrl"), 0, "close"),
             lsc::SCAN_TYPE_WECHAT);

    sip_account::SetCallBitRate(1310720, 640);
    args = m_backend->LastArgs("sip_account::SetCallBitRate");
    QCOMPARE(ArgAt<int32_t>(args, 0, "rate"), 1310720);
    QCOMPARE(ArgAt<int32_t>(args, 1, "rate"), 640);

    // Reading past the end is logged and defaulted.
    QCOMPARE(ArgAt<int32_t>(args, 2, "sip_account::SetCallBitRate"), 0);
    // The only warning comes from the index-2 read; all the earlier reads were in range.
    QCOMPARE(m_warnings.size(), 1);
}

// SetPayload(op, value) scripts the payload the backend answers with, and each check shows the SDK
// turning that QVariant back into the caller's type.
void tst_VornApi::payloadsArriveTyped()
{
    ga::AccountHistoryParam first;
    first.username = "a@example.com";
    first.accountType = ga::ACCOUNT_TYPE_EMAIL_PASSWORD;
    first.lastLoginTime = 7;
    ga::AccountHistoryParam second;
    second.username = "13800000000";
    m_backend->SetPayload("GetAccountHistoryByType",
                          QVariant::fromValue(std::vector<ga::AccountHistoryParam>{first, second}));
    std::vector<ga::AccountHistoryParam> history;
    int32_t code = 0;
    ga::GetAccountHistoryByType({1}, [&](int32_t c, std::string, std::vector<ga::AccountHistoryParam> records) {
        code = c;
        history = records;
    });
    QCOMPARE(code, kSuccessCode);
    QCOMPARE(history.size(), size_t(2));
    QCOMPARE(history[0].username, first.username);
    QCOMPARE(history[0].lastLoginTime, int64_t(7));
    QCOMPARE(history[1].lastLoginTime, int64_t(-1));

    ga::LoginUserInfo current;
    current.accountId = "acc-1";
    current.account = "8001*0001";
    current.server = "cloud.example";
    current.token = "tok";
    current.groupInfos = {{"g", "R&D"}};
    m_backend->SetPayload("GetCurrentLoginInfo", QVariant::fromValue(current));
    // An immediate call: the Response carries code and data straight back, with no callback.
    const auto info = ga::GetCurrentLoginInfo();
    QCOMPARE(info.code, kSuccessCode);
    QCOMPARE(info.data.token, std::string("tok"));
    QCOMPARE(info.data.account, current.account);
    QCOMPARE(info.data.groupInfos.at(0).name, std::string("R&D"));

    // Plain values stand in for enumerations and std::string.
    m_backend->SetPayload("GetLogoutFlag", 2);
    // Starts at LAST_LOGIN_NONE so the check shows the callback changed it; the plain int 2 is
    // expected to become LAST_LOGIN_THIRD_PARTY.
    ga::LastLoginType lastLogin = ga::LAST_LOGIN_NONE;
    ga::GetLogoutFlag([&](int32_t, std::string, ga::LastLoginType type) { lastLogin = type; });
    QCOMPARE(lastLogin, ga::LAST_LOGIN_THIRD_PARTY);

    // A QString payload arrives as std::string.
    m_backend->SetPayload("GetDispatcherHost", QStringLiteral("https://cloud.example"));
    QCOMPARE(ga::GetDispatcherHost().data, std::string("https://cloud.example"));

    // A std::string wrapped directly in a QVariant works as well.
    m_backend->SetPayload("CheckMobileVerifyCode", QVariant::fromValue(std::string("cred-1")));
    std::string credential;
    ga::CheckMobileVerifyCode("86", "1", ga::SMS_BUSINESS_SET_PASSWORD, "1234",
                              [&](int32_t, std::string, std::string value) { credential = value; });
    QCOMPARE(credential, std::string("cred-1"));

    // A plain int payload for a Response<int> call.
    m_backend->SetPayload("profile::GetIntProfile", 3600);
    QCOMPARE(profile::GetIntProfile("account.credential_expired_time").data, 3600);

    // None of these conversions may warn; warnings are for payloads of the wrong type.
    QVERIFY(m_warnings.isEmpty());
}

// SetAnswer(op, code, message) scripts a failing answer; both callback and Response forms must
// pass the code and message on unchanged.
void tst_VornApi::failureKeepsCodeAndMessage()
{
    m_backend->SetAnswer("GetAutoLogin", 901000, "denied");
    int32_t code = 0;
    std::string message;
    bool enabled = true;
    ga::GetAutoLogin([&](int32_t c, std::string m, bool value) {
        code = c;
        message = m;
        enabled = value;
    });
    QCOMPARE(code, 901000);
    QCOMPARE(message, std::string("denied"));
    QCOMPARE(enabled, false);

    m_backend->SetAnswer("GetCloudServer", 902001, "offline");
    const auto server = ga::GetCloudServer();
    QCOMPARE(server.code, 902001);
    QCOMPARE(server.message, std::string("offline"));
    // No payload was set, so data is an empty std::string.
    QVERIFY(server.data.empty());
    QVERIFY(m_warnings.isEmpty());
}

// Payloads that cannot become the expected type still give one answer, with a default value, the
// original code, and a warning.
void tst_VornApi::payloadOfWrongTypeGivesDefaultValue()
{
    m_backend->SetPayload("GetAccountHistoryByType", QVariant::fromValue(ga::LoginUserInfo()));
    // 99 is a sentinel: reading 0 proves the callback ran and was given an empty vector.
    size_t count = 99;
    int answers = 0;
    ga::GetAccountHistoryByType({0}, [&](int32_t, std::string, std::vector<ga::AccountHistoryParam> records) {
        ++answers;
        count = records.size();
    });
    // A payload of the wrong type does not cost the caller its single answer.
    QCOMPARE(answers, 1);
    QCOMPARE(count, size_t(0));

    m_backend->SetPayload("profile::GetIntProfile", QStringLiteral("fourteen days"));
    // Text that is not a number gives 0.
    QCOMPARE(profile::GetIntProfile("account.credential_expired_time").data, 0);

    m_backend->SetPayload("GetCurrentLoginInfo", QVariant::fromValue(std::vector<ga::Node>{{"a", "b"}}));
    const auto info = ga::GetCurrentLoginInfo();
    // Only data falls back to its default; the code remains kSuccessCode.
    QCOMPARE(info.code, kSuccessCode);
    QVERIFY(info.data.accountId.empty());

    // One warning per mismatched payload, in call order, each starting with the operation's name.
    QCOMPARE(m_warnings.size(), 3);
    QVERIFY(m_warnings.at(0).startsWith("GetAccountHistoryByType"));
    QVERIFY(m_warnings.at(1).startsWith("profile::GetIntProfile"));
    QVERIFY(m_warnings.at(2).startsWith("GetCurrentLoginInfo"));
}

// AnswerMode::Later holds the answer to Logout until ReleaseAll, so the test can choose which
// thread delivers it.
void tst_VornApi::completionRunsWhereTheBackendAnswers()
{
    m_backend->SetMode("Logout", ScriptedBackend::AnswerMode::Later);
    QThread* answeredOn = nullptr;
    int answers = 0;
    ga::Logout([&](int32_t, std::string) {
        answeredOn = QThread::currentThread();
        ++answers;
    });
    // Nothing may be delivered before the release.
    QCOMPARE(answers, 0);

    // ReleaseAll runs on a separate QThread; the completion must run there rather than be moved to
    // the calling thread.
    std::unique_ptr<QThread> worker(QThread::create([this] { m_backend->ReleaseAll(); }));
    worker->start();
    // Waits up to 5000 ms; after wait() returns, the worker's writes to answers and answeredOn can
    // be read here.
    QVERIFY(worker->wait(5000));
    QCOMPARE(answers, 1);
    QCOMPARE(answeredOn, worker.get());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication; none of these tests needs widgets.
QTEST_GUILESS_MAIN(tst_VornApi)
#include "tst_vornapi.moc"
