/*
 * Checks the one-time move of the account history stored in settings into the SDK. Start is
 * expected to encrypt the old record in place, raise the data version to 1 and drop the auto-login
 * flag before anything is sent. SetHistoryToSdk then sends common and third-party entries as two
 * separate calls and returns true only when nothing remains to send. DataMigrationDone must fire
 * exactly once after both answers, whatever their codes, and the record is removed then. The raw
 * config file is read directly to prove tokens and passwords never sit there in plain text.
 */
#include "services/AccountHistoryMigrationHelper.h"
#include "vorn/Operations.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "vorn/ScriptedBackend.h"
#include "vorn/grand_account.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using vorn::grand_account::AccountHistoryParam;
using vorn::grand_account::ThirdPartyAccountHistoryParam;
using Mode = vorn::ScriptedBackend::AnswerMode;

namespace {

// Settings key holding the old account history.
const QString kRecordKey = QStringLiteral("account.record");
const QString kSetCommon = QString(vorn::op::grand_account::SetAccountHistory);
const QString kSetThirdParty = QString(vorn::op::grand_account::SetThirdPartyAccountHistory);

// Two common entries (one with a token, one e-mail without) and one enterprise entry.
QString OldRecord()
{
    // The fractional time of the first entry must be truncated to 1700000000123, and hosts without
    // a scheme must gain https.
    const QJsonArray accounts{
        QJsonObject{{"strUserName", "13800000001"}, {"strToken", "tok-secret-aaa"}, {"strHost", "meet.example.com"},
                    {"strProxyHost", "proxy.example.com"}, {"strAccountId", "acc-1"}, {"uPort", 8443},
                    {"bThirdParty", false}, {"timeLastLogin", 1700000000123.9}, {"schemeAuth", 1},
                    {"listDir", QJsonArray{"a", "b"}}},
        QJsonObject{{"strUserName", "someone@example.com"}, {"strToken", ""},
                    {"strHost", "http://meet.example.com"}, {"uPort", 0}, {"timeLastLogin", 5}},
        QJsonObject{{"bThirdParty", true}, {"strHost", "sso.example.com"}, {"uPort", 443},
                    {"strThirdPartyDomain", "corp.example.com"}, {"strThirdPartyUserName", "jdoe"},
                    {"strThirdPartyPwd", "pwd-secret-bbb"}, {"timeLastLogin", 7}},
    };
    // Stored as the text of a JSON object whose "accounts" member is the entry array.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"accounts", accounts}}).toJson());
}

// Converts the SDK parameters' std::string fields for QCOMPARE against QString values.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

class tst_AccountHistoryMigrationHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void migratesCommonAndThirdPartyEntries();
    void completesOnceWhatever_data();
    void completesOnceWhatever();
    void normalizesHost_data();
    void normalizesHost();
    void badRecordMigratesOnlyWellFormedEntries_data();
    void badRecordMigratesOnlyWellFormedEntries();
    void encryptedRecordIsResumedNotReencrypted();
    void lateAnswerAfterReleaseIsDropped();

private:
    // Reads the raw file rather than PublicEnv, so checks see exactly what is on disk; returns an
    // empty array when the file cannot be opened.
    QByteArray ConfigFileText() const
    {
        QFile file(PublicEnv::Instance()->ConfigFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<vorn::ScriptedBackend> m_backend;
};

void tst_AccountHistoryMigrationHelper::initTestCase()
{
    // Keeps QStandardPaths away from the user's real directories.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_AccountHistoryMigrationHelper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    SetRootPath(m_dir->path());
    PublicEnv::Instance()->Reset();
    PublicEnv::Instance()->Load(m_dir->path(), QString());
    m_backend = std::make_shared<vorn::ScriptedBackend>();
    // No account modules are created here; the helper's calls reach this backend through
    // vorn::SetBackend.
    vorn::SetBackend(m_backend);
}

void tst_AccountHistoryMigrationHelper::cleanup()
{
    vorn::SetBackend(nullptr);
    m_backend.reset();
    PublicEnv::Instance()->Reset();
    m_dir.reset();
}

void tst_AccountHistoryMigrationHelper::migratesCommonAndThirdPartyEntries()
{
    PublicEnv* env = PublicEnv::Instance();
    env->SetValue(kRecordKey, OldRecord());
    env->SetValue(QStringLiteral("account.auto_login_checked"), true);
    // Both calls are held so the state between hand-over and answers can be checked.
    m_backend->SetMode(kSetCommon, Mode::Later);
    m_backend->SetMode(kSetThirdParty, Mode::Later);

    AccountHistoryMigrationHelper helper;
    QSignalSpy done(&helper, &AccountHistoryMigrationHelper::DataMigrationDone);
    helper.Start();

    // Encrypted at once, before the SDK has the data.
    QVERIFY(env->GetString(kRecordKey).startsWith(QLatin1String("enc1:")));
    // Checked in the raw file, not through PublicEnv, so a decrypted read cannot hide plain text
    // on disk.
    QVERIFY(!ConfigFileText().contains("tok-secret-aaa"));
    QVERIFY(!ConfigFileText().contains("pwd-secret-bbb"));
    QCOMPARE(env->GetInt(QStringLiteral("general.data_version"), 0), 1);
    // The auto-login flag is removed as part of Start, before any SDK call.
    QVERIFY(!env->Contains(QStringLiteral("account.auto_login_checked")));

    // false while calls are outstanding; each list goes out in one call.
    QVERIFY(!helper.SetHistoryToSdk());
    QCOMPARE(m_backend->CallCount(kSetCommon), 1);
    QCOMPARE(m_backend->CallCount(kSetThirdParty), 1);

    const auto common = m_backend->LastArgs(kSetCommon).value(0).value<std::vector<AccountHistoryParam>>();
    QCOMPARE(int(common.size()), 2);
    // A bare host gains https, while the second entry's explicit http is kept.
    QCOMPARE(Q(common[0].dispatcherHost), QStringLiteral("https://meet.example.com"));
    QCOMPARE(Q(common[0].proxyHost), QStringLiteral("proxy.example.com"));
    QCOMPARE(common[0].proxyPort, 8443);
    QCOMPARE(Q(common[0].username), QStringLiteral("13800000001"));
    QCOMPARE(Q(common[0].password), QStringLiteral("tok-secret-aaa"));
    // An entry with a token gets a token algorithm; the entry with an empty token gets an empty
    // password and no algorithm.
    QCOMPARE(Q(common[0].tokenAlgorithm), QStringLiteral("a1_hash"));
    QCOMPARE(Q(common[0].accountId), QStringLiteral("acc-1"));
    // A numeric user name maps to the mobile type and an e-mail to the e-mail type in these
    // entries.
    QCOMPARE(common[0].accountType, int32_t(vorn::grand_account::ACCOUNT_TYPE_MOBILE_PASSWORD));
    QCOMPARE(common[0].recordVersion, 1);
    QCOMPARE(common[0].remember, true);
    QCOMPARE(common[0].lastLoginTime, qint64(1700000000123));

    QCOMPARE(Q(common[1].dispatcherHost), QStringLiteral("http://meet.example.com"));
    QVERIFY(common[1].password.empty());
    QVERIFY(common[1].tokenAlgorithm.empty());
    QCOMPARE(common[1].accountType, int32_t(vorn::grand_account::ACCOUNT_TYPE_EMAIL_PASSWORD));
    QCOMPARE(common[1].remember, false);

    const auto third =
        m_backend->LastArgs(kSetThirdParty).value(0).value<std::vector<ThirdPartyAccountHistoryParam>>();
    QCOMPARE(int(third.size()), 1);
    // Third-party entries follow the same host rule and keep port 443, domain, user name and
    // password.
    QCOMPARE(Q(third[0].dispatcherHost), QStringLiteral("https://sso.example.com"));
    QCOMPARE(third[0].proxyPort, 443);
    QCOMPARE(Q(third[0].domain), QStringLiteral("corp.example.com"));
    QCOMPARE(Q(third[0].username), QStringLiteral("jdoe"));
    QCOMPARE(Q(third[0].password), QStringLiteral("pwd-secret-bbb"));
    QCOMPARE(third[0].lastLoginTime, qint64(7));
    QVERIFY(third[0].tokenAlgorithm.empty());

    // A second hand-over while the first is out is refused.
    QVERIFY(!helper.SetHistoryToSdk());
    QCOMPARE(m_backend->CallCount(kSetCommon), 1);

    // Releasing only the common call must not finish the migration or delete the record.
    QCOMPARE(m_backend->ReleasePending(kSetCommon), 1);
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 0);
    QVERIFY(env->Contains(kRecordKey));

    QCOMPARE(m_backend->ReleasePending(kSetThirdParty), 1);
    // After both answers the signal fires and the record is gone from the file.
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(!env->Contains(kRecordKey));
    QVERIFY(!ConfigFileText().contains("secret"));

    // Nothing is handed over twice.
    QVERIFY(helper.SetHistoryToSdk());
    QCOMPARE(m_backend->CallCount(kSetCommon), 1);
    QCOMPARE(m_backend->CallCount(kSetThirdParty), 1);
}

void tst_AccountHistoryMigrationHelper::completesOnceWhatever_data()
{
    QTest::addColumn<int>("commonCode");
    QTest::addColumn<int>("thirdPartyCode");
    QTest::newRow("both succeed") << int(vorn::kSuccessCode) << int(vorn::kSuccessCode);
    QTest::newRow("common fails") << 901000 << int(vorn::kSuccessCode);
    QTest::newRow("both fail") << 902001 << 902002;
}

// The backend answers inside the call here, which must not end the migration before both calls are out.
void tst_AccountHistoryMigrationHelper::completesOnceWhatever()
{
    // Even failing codes must finish the migration exactly once and delete the record.
    QFETCH(int, commonCode);
    QFETCH(int, thirdPartyCode);
    PublicEnv::Instance()->SetValue(kRecordKey, OldRecord());
    m_backend->SetAnswer(kSetCommon, commonCode, "refused");
    m_backend->SetAnswer(kSetThirdParty, thirdPartyCode, "refused");

    AccountHistoryMigrationHelper helper;
    QSignalSpy done(&helper, &AccountHistoryMigrationHelper::DataMigrationDone);
    helper.Start();
    // false even though both answers arrive inside their calls.
    QVERIFY(!helper.SetHistoryToSdk());
    QCOMPARE(m_backend->CallCount(kSetThirdParty), 1);

    QTRY_COMPARE(done.count(), 1);
    // An extra event pass confirms no second signal follows.
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);
    QVERIFY(!PublicEnv::Instance()->Contains(kRecordKey));
}

void tst_AccountHistoryMigrationHelper::normalizesHost_data()
{
    // A scheme is added only when none is present; paths and ports are kept and an empty host
    // stays empty.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name") << "meet.example.com" << "https://meet.example.com";
    QTest::newRow("name and port") << "meet.example.com:8443" << "https://meet.example.com:8443";
    QTest::newRow("address") << "10.1.2.3" << "https://10.1.2.3";
    QTest::newRow("http kept") << "http://meet.example.com" << "http://meet.example.com";
    QTest::newRow("https with path kept") << "https://meet.example.com/x/" << "https://meet.example.com/x/";
    QTest::newRow("empty") << "" << "";
}

void tst_AccountHistoryMigrationHelper::normalizesHost()
{
    QFETCH(QString, host);
    QFETCH(QString, expected);
    // Static, so it runs without Start or a backend.
    QCOMPARE(AccountHistoryMigrationHelper::NormalizeHost(host), expected);
}

void tst_AccountHistoryMigrationHelper::badRecordMigratesOnlyWellFormedEntries_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("commonCount");
    QTest::addColumn<int>("thirdPartyCount");

    // Each malformed shape must produce no call; in the last row only one entry of each kind is
    // expected to survive.
    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("not json") << "strToken=tok-secret-ccc" << 0 << 0;
    QTest::newRow("truncated json") << R"({"accounts":[{"strToken":"tok-secret-ccc")" << 0 << 0;
    QTest::newRow("array document") << R"([{"strToken":"tok-secret-ccc"}])" << 0 << 0;
    QTest::newRow("no accounts") << R"({"account":[{"strToken":"tok-secret-ccc"}]})" << 0 << 0;
    QTest::newRow("accounts not a list") << R"({"accounts":{"strToken":"tok-secret-ccc"}})" << 0 << 0;
    QTest::newRow("no accounts at all") << R"({"accounts":[]})" << 0 << 0;
    QTest::newRow("entries not objects") << R"({"accounts":[1,"tok-secret-ccc",null,[]]})" << 0 << 0;
    QTest::newRow("text as number") << R"({"accounts":[{"strUserName":138,"strToken":"tok-secret-ccc"}]})" << 0 << 0;
    QTest::newRow("port as text") << R"({"accounts":[{"uPort":"443","strToken":"tok-secret-ccc"}]})" << 0 << 0;
    QTest::newRow("port out of range") << R"({"accounts":[{"uPort":70000,"strToken":"tok-secret-ccc"}]})" << 0 << 0;
    QTest::newRow("flag as text") << R"({"accounts":[{"bThirdParty":"yes","strToken":"tok-secret-ccc"}]})" << 0 << 0;
    QTest::newRow("huge time") << R"({"accounts":[{"timeLastLogin":1e300,"strToken":"tok-secret-ccc"}]})" << 0 << 0;
    QTest::newRow("dirs not texts") << R"({"accounts":[{"listDir":[1],"strToken":"tok-secret-ccc"}]})" << 0 << 0;
    QTest::newRow("undecryptable") << "enc1:AAAA" << 0 << 0;
    QTest::newRow("good beside bad")
        << R"({"accounts":[{"strUserName":"a","strToken":7},{"strUserName":"b","strToken":"tok-secret-ccc",
              "strHost":null},{"bThirdParty":true,"uPort":-1},{"bThirdParty":true,"strThirdPartyPwd":"x"},
              "junk"]})"
        << 1 << 1;
}

void tst_AccountHistoryMigrationHelper::badRecordMigratesOnlyWellFormedEntries()
{
    QFETCH(QString, record);
    QFETCH(int, commonCount);
    QFETCH(int, thirdPartyCount);
    PublicEnv* env = PublicEnv::Instance();
    // The "empty" row leaves the key unset altogether.
    if (!record.isEmpty())
        env->SetValue(kRecordKey, record);

    AccountHistoryMigrationHelper helper;
    QSignalSpy done(&helper, &AccountHistoryMigrationHelper::DataMigrationDone);
    helper.Start();

    const QString stored = env->GetString(kRecordKey);
    // Even unusable content is stored encrypted, while an absent key stays absent.
    if (record.isEmpty())
        QVERIFY(!env->Contains(kRecordKey));
    else
        QVERIFY(stored.startsWith(QLatin1String("enc1:")));
    QVERIFY(!ConfigFileText().contains("tok-secret-ccc"));

    // SetHistoryToSdk reports true exactly when no entry is left to send.
    const bool nothingPending = commonCount == 0 && thirdPartyCount == 0;
    QCOMPARE(helper.SetHistoryToSdk(), nothingPending);
    QCOMPARE(m_backend->CallCount(kSetCommon), commonCount ? 1 : 0);
    QCOMPARE(m_backend->CallCount(kSetThirdParty), thirdPartyCount ? 1 : 0);
    if (commonCount)
        QCOMPARE(int(m_backend->LastArgs(kSetCommon).value(0).value<std::vector<AccountHistoryParam>>().size()),
                 commonCount);
    if (thirdPartyCount)
        QCOMPARE(int(m_backend->LastArgs(kSetThirdParty)
                          .value(0)
                          .value<std::vector<ThirdPartyAccountHistoryParam>>()
                          .size()),
                 thirdPartyCount);

    if (nothingPending) {
        // The engine loads its history at once instead; the signal never comes.
        QCoreApplication::processEvents();
        QCOMPARE(done.count(), 0);
    } else {
        QTRY_COMPARE(done.count(), 1);
        // Once both answers arrive the record is deleted.
        QVERIFY(!env->Contains(kRecordKey));
    }
}

// A run that stopped before the SDK answered left the value encrypted; the next start migrates it.
void tst_AccountHistoryMigrationHelper::encryptedRecordIsResumedNotReencrypted()
{
    // An already-encrypted value, as a stopped earlier run would leave it.
    const QString encrypted = toEncrypt(OldRecord());
    QVERIFY(encrypted.startsWith(QLatin1String("enc1:")));
    PublicEnv::Instance()->SetValue(kRecordKey, encrypted);
    // Never mode keeps both answers from arriving, so only the start and hand-over are observed.
    m_backend->SetMode(kSetCommon, Mode::Never);
    m_backend->SetMode(kSetThirdParty, Mode::Never);

    AccountHistoryMigrationHelper helper;
    helper.Start();
    // Start must leave the value unchanged rather than encrypt it again, yet still decode both
    // common entries.
    QCOMPARE(PublicEnv::Instance()->GetString(kRecordKey), encrypted);
    QVERIFY(!helper.SetHistoryToSdk());
    QCOMPARE(int(m_backend->LastArgs(kSetCommon).value(0).value<std::vector<AccountHistoryParam>>().size()), 2);
    QCOMPARE(m_backend->CallCount(kSetThirdParty), 1);
}

// Deleting the helper while both calls are held must stop any late answer from signalling or
// removing the record.
void tst_AccountHistoryMigrationHelper::lateAnswerAfterReleaseIsDropped()
{
    PublicEnv::Instance()->SetValue(kRecordKey, OldRecord());
    m_backend->SetMode(kSetCommon, Mode::Later);
    m_backend->SetMode(kSetThirdParty, Mode::Later);

    // QPointer turns null when the helper is destroyed, which the test checks.
    QPointer<AccountHistoryMigrationHelper> helper = new AccountHistoryMigrationHelper;
    QSignalSpy done(helper.data(), &AccountHistoryMigrationHelper::DataMigrationDone);
    helper->Start();
    QVERIFY(!helper->SetHistoryToSdk());

    helper->deleteLater();
    // Delivers the DeferredDelete event at once so the helper is gone before answers are released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(helper.isNull());

    // Both held calls are released with the helper already deleted.
    QCOMPARE(m_backend->ReleaseAll(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 0);
    // Interrupted: the value stays, but only encrypted.
    QVERIFY(PublicEnv::Instance()->GetString(kRecordKey).startsWith(QLatin1String("enc1:")));
    QVERIFY(!ConfigFileText().contains("secret"));
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication.
QTEST_GUILESS_MAIN(tst_AccountHistoryMigrationHelper)
#include "tst_accounthistorymigrationhelper.moc"
