/*
 * Tests the handler that writes the login state as UTF-8 text, followed by NUL, into a
 * shared-memory segment named by a key file path. Start sets the native key before InitModule.
 * Segment attaches read-only, the way another process would, and copies every byte. Login and
 * logout notifications from the test environment make the handler write "{AccountState: …,
 * Account: …}". Failed logins zero the segment. The tests also cover the off switch, the size
 * limit, a segment that already exists, and an external reader program.
 */
#include "AccountTestEnv.h"
#include "vorn/Operations.h"
#include "SignedIn.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CheckLoginInfoExpireHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "services/OemShmHandler.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/async/CWerrCallRetBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "vorn/grand_account.h"
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSharedMemory>
#include <QStringList>
#include <QtTest>

namespace {

const QString kLogoutText = QStringLiteral("{AccountState: \"logout\", Account: \"\"}");

// Only the account name varies between tests. The scripted SDK returns this as the current login
// info that the handler reads after login.
vorn::grand_account::LoginUserInfo Identity(const std::string& account)
{
    vorn::grand_account::LoginUserInfo info;
    info.accountId = "id-1";
    info.partyName = "party";
    info.account = account;
    info.server = "cloud.example";
    info.status = 1;
    return info;
}

} // namespace

class tst_OemShmHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_env.TearDown(); }

    void disabledSwitchCreatesNothing();
    void stateFollowsLoginEngine();
    void failedLoginLeavesZeros_data();
    void failedLoginLeavesZeros();
    void accountLengthBoundary_data();
    void accountLengthBoundary();
    void existingSegmentKeepsItsSize_data();
    void existingSegmentKeepsItsSize();
    void readerProgramPrintsState();

private:
    OemShmHandler* Start();
    // The segment as another process sees it; empty when it cannot be attached.
    QByteArray Segment() const;
    // TextOf takes the bytes before the first NUL. When there is no NUL, indexOf gives -1 and
    // left(-1) returns the whole array.
    static QByteArray TextOf(const QByteArray& segment) { return segment.left(segment.indexOf('\0')); }
    // AllZero is also true for an empty array, so tests check the size before relying on it.
    static bool AllZero(const QByteArray& segment) { return segment.count('\0') == segment.size(); }
    void LogInAs(const std::string& account);

    // The privacy policy stays unanswered.
    testsupport::AccountTestEnv m_env{testsupport::AccountTestEnv::Options{false}};
    QString m_strKey;
};

void tst_OemShmHandler::init()
{
    m_env.SetUp();
    // Every test starts with general.enable_oem_shm on and its own key file path in the data
    // directory.
    m_strKey = QDir(m_env.DataDir()).filePath(QStringLiteral("oem-shm.key"));
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_oem_shm"), true);
}

OemShmHandler* tst_OemShmHandler::Start()
{
    auto* handler = OemShmHandler::CreateInstance();
    handler->SetNativeKey(m_strKey);
    handler->InitModule();
    return handler;
}

QByteArray tst_OemShmHandler::Segment() const
{
    QSharedMemory reader;
    reader.setNativeKey(m_strKey);
    if (!reader.attach(QSharedMemory::ReadOnly))
        return QByteArray();
    return QByteArray(static_cast<const char*>(reader.constData()), reader.size());
}

void tst_OemShmHandler::LogInAs(const std::string& account)
{
    m_env.Sdk().SetPayload(QString(vorn::op::grand_account::GetCurrentLoginInfo), QVariant::fromValue(Identity(account)));
    testsupport::NotifyLoggedIn();
}

// With the switch off, neither a login nor a direct WriteState creates a segment or the key file.
void tst_OemShmHandler::disabledSwitchCreatesNothing()
{
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_oem_shm"), false);
    auto* handler = Start();
    LogInAs("13800000000");
    handler->WriteState(OemShmHandler::LogoutStateText());
    QVERIFY(Segment().isEmpty());
    QVERIFY(!QFileInfo::exists(m_strKey));
}

// Right after InitModule the segment exists at kSegmentSize and holds only zeros. Login writes the
// login text. Logout writes the shorter logout text and zeroes everything after it. UninitModule
// detaches the handler, the last user, so no segment can be attached afterwards.
void tst_OemShmHandler::stateFollowsLoginEngine()
{
    auto* handler = Start();
    QByteArray segment = Segment();
    QCOMPARE(segment.size(), OemShmHandler::kSegmentSize);
    QVERIFY(AllZero(segment));

    LogInAs("13800000000");
    QCOMPARE(TextOf(Segment()), QByteArray("{AccountState: \"login\", Account: \"13800000000\"}"));

    testsupport::NotifyLoggedOut();
    segment = Segment();
    QCOMPARE(TextOf(segment), kLogoutText.toUtf8());
    // Nothing of the longer login text is left behind the terminator.
    QVERIFY(AllZero(segment.mid(kLogoutText.size())));

    // The last process to detach takes the segment with it.
    handler->UninitModule();
    QVERIFY(Segment().isEmpty());
}

void tst_OemShmHandler::failedLoginLeavesZeros_data()
{
    QTest::addColumn<bool>("enterpriseChoice");
    QTest::newRow("login failed") << false;
    QTest::newRow("enterprise choice pending") << true;
}

// Logout text is present first, so the zeros that follow must come from the failure or the pending
// enterprise choice. In both cases the segment keeps its size but becomes all zeros.
void tst_OemShmHandler::failedLoginLeavesZeros()
{
    QFETCH(bool, enterpriseChoice);
    Start();
    LogInAs("13800000000");
    testsupport::NotifyLoggedOut();
    QVERIFY(!TextOf(Segment()).isEmpty());

    if (enterpriseChoice)
        emit testsupport::AccountTestEnv::Engine()->SignalNeedSelecteEnterprise();
    else
        emit testsupport::AccountTestEnv::Engine()->SignalLoginFailed(901000);
    const QByteArray segment = Segment();
    QCOMPARE(segment.size(), OemShmHandler::kSegmentSize);
    QVERIFY(AllZero(segment));
}

// With an empty account the text is 36 bytes. 36 + 987 = 1023 bytes are written, while 36 + 988 =
// 1024 are refused. Negative values mean that many "é" characters, each 2 UTF-8 bytes, so 493 of
// them are 986 bytes.
void tst_OemShmHandler::accountLengthBoundary_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("written");
    QTest::newRow("987 bytes fit") << 987 << true;
    QTest::newRow("988 bytes do not") << 988 << false;
    // Two bytes per character after conversion: 494 characters are 988 bytes.
    QTest::newRow("493 two-byte characters") << -493 << true;
    QTest::newRow("494 two-byte characters") << -494 << false;
}

void tst_OemShmHandler::accountLengthBoundary()
{
    QFETCH(int, length);
    QFETCH(bool, written);
    QCOMPARE(OemShmHandler::LoginStateText(QString()).toUtf8().size(), 36);
    // toStdString yields UTF-8, so account.size() counts bytes, the same measure as the "need"
    // number in the log.
    const std::string account = length > 0 ? std::string(size_t(length), 'a')
                                           : QString(-length, QChar(0x00E9)).toStdString();
    Start();
    LogInAs(account);
    const QByteArray segment = Segment();
    QCOMPARE(segment.size(), OemShmHandler::kSegmentSize);
    if (written) {
        QCOMPARE(TextOf(segment), OemShmHandler::LoginStateText(QString::fromStdString(account)).toUtf8());
        QCOMPARE(segment.at(segment.size() - 1), '\0');
    } else {
        // A refused account leaves the whole segment zero and logs the needed size, for example
        // "need 1024" for 988 bytes.
        QVERIFY(AllZero(segment));
        QVERIFY(m_env.Logged(QStringLiteral("IPC data no space need %1.").arg(36 + account.size())));
    }
}

void tst_OemShmHandler::existingSegmentKeepsItsSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    QTest::newRow("larger") << 4096 << true;
    QTest::newRow("smaller, text fits") << 64 << true;
    QTest::newRow("smaller, one byte short") << kLogoutText.size() << false;
}

void tst_OemShmHandler::existingSegmentKeepsItsSize()
{
    QFETCH(int, size);
    QFETCH(bool, fits);
    // The key file exists before the other segment is created under the same native key. That
    // segment is filled with 'x' so any bytes the handler does not zero remain visible.
    QFile(m_strKey).open(QIODevice::WriteOnly);
    QSharedMemory other;
    other.setNativeKey(m_strKey);
    QVERIFY2(other.create(size), qPrintable(other.errorString()));
    memset(other.data(), 'x', size_t(other.size()));

    auto* handler = Start();
    // The handler uses the existing segment instead of replacing it, and zeroes at least its first
    // size bytes.
    QVERIFY(AllZero(Segment().left(size)));
    handler->WriteState(kLogoutText);
    // Read through the other process's mapping to see the handler's write. The size may be larger
    // than requested, hence >= size.
    const QByteArray seen(static_cast<const char*>(other.constData()), other.size());
    QVERIFY(seen.size() >= size);
    // A segment exactly as long as the logout text has no room for its NUL. The text is then not
    // written and the segment stays zero.
    QCOMPARE(TextOf(seen), fits ? kLogoutText.toUtf8() : QByteArray());
    if (!fits)
        QVERIFY(AllZero(seen));
}

void tst_OemShmHandler::readerProgramPrintsState()
{
    // Runs the OEM_SHM_READER program with the key path and returns its standard output. After a
    // ten-second timeout it returns a marker text and leaves exitCode unchanged, so the
    // comparisons fail visibly.
    const auto read = [this](int* exitCode) {
        QProcess reader;
        reader.start(QStringLiteral(OEM_SHM_READER), {m_strKey});
        if (!reader.waitForFinished(10000))
            return QByteArray("<reader did not finish>");
        *exitCode = reader.exitCode();
        return reader.readAllStandardOutput();
    };
    int exitCode = -1;
    // Before Start there is no segment, and the reader exits with 1.
    read(&exitCode);
    QCOMPARE(exitCode, 1);

    Start();
    // An all-zero segment reads as empty text, printed as a lone newline with exit code 0.
    QCOMPARE(read(&exitCode), QByteArray("\n"));
    QCOMPARE(exitCode, 0);
    LogInAs("13800000000");
    QCOMPARE(read(&exitCode), QByteArray("{AccountState: \"login\", Account: \"13800000000\"}\n"));
    testsupport::NotifyLoggedOut();
    QCOMPARE(read(&exitCode), kLogoutText.toUtf8() + '\n');
    // The segment outlives the reader's visits.
    QCOMPARE(TextOf(Segment()), kLogoutText.toUtf8());
}

QTEST_MAIN(tst_OemShmHandler)
#include "tst_oemshmhandler.moc"
