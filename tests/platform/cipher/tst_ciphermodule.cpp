// The cipher module is opened on first use: once, whichever thread asks first; without it nothing is sealed,
// opened or made, with one log line per library that asked, and what earlier runs sealed stays for a run
// that has it. Sealed forms are those of every earlier version (fixtures sealed by another implementation).

#include "SdkLogin.h"
#include "ChildStep.h"
#include "LogCapture.h"

#include "cipher/Cipher.h"
#include "host/HostHelpers.h"
#include "loader/ModuleLoader.h"
#include "vorn/LocalAccountService.h"
#include "vorn/MetaTypes.h"
#include "vorn/grand_account.h"

#include "LocalSecretBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace vorn::grand_account;

namespace {

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns empty when the file cannot be opened, so a missing file compares equal to an empty one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every byte written under `folder`, in one buffer.
QByteArray AllBytes(const QString& folder)
{
    QByteArray all;
    // Hidden files and subfolders are included, so key files under .keys are searched too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        all += ReadFile(it.next());
    return all;
}

// Saved phone accounts; -1 when the service gives no list.
int SavedAccounts()
{
    // The promise is shared with the callback, so it outlives this function if the answer comes
    // after the wait. The result is the record count for code 900200, -1 for any other code, and
    // -2 when nothing answers within 20 s.
    auto promise = std::make_shared<std::promise<int>>();
    auto future = promise->get_future();
    GetAccountHistoryByType({ACCOUNT_TYPE_MOBILE_PASSWORD},
                            [promise](int32_t code, std::string, std::vector<AccountHistoryParam> records) {
                                promise->set_value(code == 900200 ? int(records.size()) : -1);
                            });
    return future.wait_for(std::chrono::seconds(20)) == std::future_status::ready ? future.get() : -2;
}

// For its lifetime a LocalAccountService over the given folder, with the demo accounts file, is
// the backend; destruction clears it.
class ServiceRun
{
public:
    explicit ServiceRun(const QString& folder)
        : m_pService(std::make_shared<vorn::LocalAccountService>(folder, QStringLiteral(DEMO_ACCOUNTS_FILE)))
    {
        m_pService->SetAnswerDelay(0);
        // The service is ready before it becomes the backend, so calls made right after
        // construction find it working.
        m_pService->WaitUntilReady();
        vorn::SetBackend(m_pService);
    }
    ~ServiceRun() { vorn::SetBackend(nullptr); }

private:
    std::shared_ptr<vorn::LocalAccountService> m_pService;
};

} // namespace

// Step() is empty in the parent process and names the step in a child started by ChildStep::Run.
// The last two slots use it to pick which side they run on.
class tst_CipherModule : public QObject
{
    Q_OBJECT

    static QString Step() { return ChildStep::Current(); }

private slots:
    // Registered once, before any slot passes account types through queued calls.
    void initTestCase() { vorn::RegisterMetaTypes(); }

    // Published vectors: a swapped argument or a lost byte of the additional data shows here.
    void knownAnswers_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("nonce");
        QTest::addColumn<QByteArray>("aad");
        QTest::addColumn<QByteArray>("clear");
        QTest::addColumn<QByteArray>("sealed");
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("nothing") << QByteArray(32, '\0') << QByteArray(12, '\0') << QByteArray() << QByteArray()
                                 << QByteArray() << Hex("530f8afbc74536b9a963b4f1c4cb738b");
        QTest::newRow("one block") << QByteArray(32, '\0') << QByteArray(12, '\0') << QByteArray()
                                   << QByteArray(16, '\0') << Hex("cea7403d4d606b6e074ec5d3baf39d18")
                                   << Hex("d0d1c8a799996bf0265b98b5d48ab919");
        QTest::newRow("with additional data")
            << Hex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308")
            << Hex("cafebabefacedbaddecaf888") << Hex("feedfacedeadbeeffeedfacedeadbeefabaddad2")
            << Hex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b52"
                   "5b16aedf5aa0de657ba637b39")
            << Hex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828"
                   "838c5f61e6393ba7a0abcc9f662")
            << Hex("76fc6ece0f4e1768cddf8853bb2d551b");
    }

    void knownAnswers()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, nonce);
        QFETCH(QByteArray, aad);
        QFETCH(QByteArray, clear);
        QFETCH(QByteArray, sealed);
        QFETCH(QByteArray, tag);
        // Every row uses a new Cipher over the module path, so it also opens the module on first
        // use.
        cipher::Cipher box(QStringLiteral(ZVCIPHER_MODULE_PATH));
        QByteArray outSealed;
        QByteArray outTag;
        QVERIFY(box.Seal(key, nonce, aad, clear, &outSealed, &outTag));
        // The comparison is done in hex so that a mismatch prints readable bytes.
        QCOMPARE(outSealed.toHex(), sealed.toHex());
        QCOMPARE(outTag.toHex(), tag.toHex());
        // The output starts as "left over", so the check proves Open replaces the buffer rather
        // than appending. For the "nothing" row the result must be empty.
        QByteArray opened("left over");
        QVERIFY(box.Open(key, nonce, aad, sealed, tag, &opened));
        QCOMPARE(opened, clear);
    }

    void damagedOrForeignDoesNotOpen_data()
    {
        QTest::addColumn<int>("damaged");
        QTest::newRow("tag") << 0;
        QTest::newRow("sealed bytes") << 1;
        QTest::newRow("additional data") << 2;
        QTest::newRow("key") << 3;
        QTest::newRow("nonce") << 4;
    }

    void damagedOrForeignDoesNotOpen()
    {
        QFETCH(int, damaged);
        cipher::Cipher box(QStringLiteral(ZVCIPHER_MODULE_PATH));
        // The key and nonce are drawn from the module. The second 32-byte draw must differ from
        // the first.
        QByteArray key = box.RandomBytes(32);
        QByteArray nonce = box.RandomBytes(12);
        QByteArray aad("history/phone");
        QCOMPARE(key.size(), 32);
        QVERIFY(key != box.RandomBytes(32));
        QByteArray sealed;
        QByteArray tag;
        QVERIFY(box.Seal(key, nonce, aad, QByteArrayLiteral("{\"user\":\"13800000000\"}"), &sealed, &tag));
        // The array order matches the row numbers: 0 tag, 1 sealed, 2 aad, 3 key, 4 nonce.
        // Flipping the low bit of the first byte of one part must make Open fail.
        QByteArray* parts[] = {&tag, &sealed, &aad, &key, &nonce};
        (*parts[damaged])[0] = char((*parts[damaged])[0] ^ 0x01);
        QByteArray clear("left over");
        QVERIFY(!box.Open(key, nonce, aad, sealed, tag, &clear));
        // A failed Open must clear the output instead of leaving "left over".
        QVERIFY(clear.isEmpty());
    }

    void passwordHashes()
    {
        cipher::Cipher box(QStringLiteral(ZVCIPHER_MODULE_PATH));
        // One iteration with 64 bytes of output must equal the fixed value. Equal must be false
        // for a one-byte difference and for different lengths.
        QCOMPARE(box.Pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b3"
                            "9d77ef317c71b845b1e30bd509112041d3a19783"));
        QVERIFY(box.Equal("same bytes", "same bytes"));
        QVERIFY(!box.Equal("same bytes", "same bytez"));
        QVERIFY(!box.Equal("same", "same bytes"));
    }

    // Both threads ask before the module is open; it is opened once and both get working calls.
    void loadsOnceUnderConcurrentFirstUse()
    {
        testsupport::LogCapture log;
        constexpr int kRounds = 20;
        for (int round = 0; round < kRounds; ++round) {
            // Each round has a new Cipher, so its module is still unopened when both threads make
            // their first calls.
            cipher::Cipher box(QStringLiteral(ZVCIPHER_MODULE_PATH));
            std::atomic<int> ready{0};
            std::atomic<bool> go{false};
            bool ok[2] = {false, false};
            // Each thread counts itself ready and spins on go. The main thread sets go only when
            // both are waiting, so their first calls race to open the module.
            auto work = [&](int i) {
                ++ready;
                while (!go.load())
                    std::this_thread::yield();
                const QByteArray key(32, char('a' + i));
                const QByteArray nonce = box.RandomBytes(12);
                QByteArray sealed;
                QByteArray tag;
                QByteArray clear;
                // ok[i] is written only by thread i and read after both joins.
                ok[i] = nonce.size() == 12 && box.Seal(key, nonce, "aad", "thread's secret", &sealed, &tag)
                    && box.Open(key, nonce, "aad", sealed, tag, &clear) && clear == "thread's secret";
            };
            std::thread first(work, 0);
            std::thread second(work, 1);
            while (ready.load() < 2)
                std::this_thread::yield();
            go = true;
            first.join();
            second.join();
            QVERIFY2(ok[0] && ok[1], qPrintable(QStringLiteral("round %1").arg(round)));
            // However the race goes, this box opened its module exactly once.
            QCOMPARE(box.Module().Opened(), 1);
        }
        // The 20 rounds must give 20 "Loaded" lines and no load failure.
        QCOMPARE(log.Count(QStringLiteral("ModuleLoader: Loaded ")), kRounds);
        QCOMPARE(log.Count(QStringLiteral("can not be loaded")), 0);
    }

    // A module that is not there, or a library that is not the module: every call fails from both threads,
    // nothing comes out, and the log says so once.
    void unusableModuleFailsAndLogsOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing") << QDir::temp().filePath(QStringLiteral("no-such-folder/libzvcipher.so"))
                                 << "can not be loaded";
        QTest::newRow("not the module") << QStringLiteral(ZVLOG_LIBRARY_PATH) << "lacks zvcipher_random";
    }

    void unusableModuleFailsAndLogsOnce()
    {
        QFETCH(QString, path);
        QFETCH(QString, logged);
        testsupport::LogCapture log;
        cipher::Cipher box(path);
        std::atomic<int> succeeded{0};
        auto work = [&]() {
            // The outputs start as "x", so a failed call must empty them. Any call that succeeds,
            // or leaves output behind, raises succeeded.
            QByteArray sealed("x");
            QByteArray tag("x");
            QByteArray clear("x");
            if (box.Seal(QByteArray(32, 'k'), QByteArray(12, 'n'), {}, "secret", &sealed, &tag))
                ++succeeded;
            if (!sealed.isEmpty() || !tag.isEmpty())
                ++succeeded;
            if (box.Open(QByteArray(32, 'k'), QByteArray(12, 'n'), {}, "secret", QByteArray(16, 't'), &clear)
                || !clear.isEmpty())
                ++succeeded;
            if (!box.RandomBytes(16).isEmpty() || !box.Pbkdf2Sha256("p", "s", 1, 32).isEmpty()
                || box.Equal("a", "a"))
                ++succeeded;
        };
        std::thread first(work);
        std::thread second(work);
        first.join();
        second.join();
        QCOMPARE(succeeded.load(), 0);
        QVERIFY(!box.Available());
        QVERIFY(box.Module().Failed());
        // Two threads make many failing calls, yet the reason is logged once, and that line names
        // the path.
        QCOMPARE(log.Count(logged), 1);
        QVERIFY2(log.Lines().join('\n').contains(path), qPrintable(log.Lines().join('\n')));
    }

    // Values sealed before the module existed (made here by another implementation of the same cipher) open.
    void earlierSealedFormsOpen()
    {
        QTemporaryDir dir;
        const QByteArray key = Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
        // The key file goes where fromEncrypt looks once SetRootPath points at this folder.
        WriteFile(QDir(dir.path()).filePath(QStringLiteral(".keys/config.key")), key);
        SetRootPath(dir.path());
        QCOMPARE(fromEncrypt(QStringLiteral("enc1:oKGio6SlpqeoqaqrlmoTVTzrcdoBF+Kn8lrpx0+f9Qm5gn2iiS4ZyA==")),
                 QStringLiteral("proxy secret"));

        WriteFile(QDir(dir.path()).filePath(QStringLiteral("service/.keys/sdk.key")), key);
        // LocalSecretBox reads .keys/sdk.key under the service folder when Load runs.
        vorn::local::LocalSecretBox box(QDir(dir.path()).filePath(QStringLiteral("service")));
        QVERIFY(box.Load());
        QByteArray clear;
        QVERIFY(box.Open(Hex("01b0b1b2b3b4b5b6b7b8b9babbe2772fd889bf996565c9a49afd6db8f2b40c79e23753ce072ca9064f10d7"
                             "aaa261fe460834fc"),
                         "history/phone", &clear));
        QCOMPARE(clear, QByteArray("{\"user\":\"13800000000\"}"));
        // A stored password hash in the earlier form must still verify.
        QVERIFY(box.VerifyPassword(QStringLiteral("Lumen-4821"),
                                   QStringLiteral("pbkdf2-sha256$1000$c2FsdHNhbHRzYWx0c2FsdA==$"
                                                  "z8GpZ+r/frAX7Td7I41N/v75Np0uVbXsOO9/TECRqLY=")));
    }

    // The libraries as installed without the module: a process of its own that finds every library in a
    // folder that lacks it.
    void withoutModuleNothingIsSealedNorLost()
    {
        // Runs only in the parent; the child side of this check is withoutModuleStep.
        if (!Step().isEmpty())
            QSKIP("runs in the parent process");
        QTemporaryDir libraries;
        const QDir bin(QCoreApplication::applicationDirPath());
        const QString moduleName = QFileInfo(QStringLiteral(ZVCIPHER_MODULE_PATH)).fileName();
        // Every library beside the test binary is linked into a temporary folder, except the
        // cipher module itself.
        for (const QString& name : bin.entryList({QStringLiteral("lib*.so*")}, QDir::Files)) {
            if (name != moduleName)
                QVERIFY(QFile::link(bin.filePath(name), QDir(libraries.path()).filePath(name)));
        }

        // An earlier run with the module sealed a value and saved an account.
        QTemporaryDir data;
        SetRootPath(data.path());
        const QString sealed = toEncrypt(QStringLiteral("proxy secret"));
        QVERIFY(sealed.startsWith(QLatin1String("enc1:")));
        const QString service = QDir(data.path()).filePath(QStringLiteral("service"));
        {
            ServiceRun run(service);
            QCOMPARE(testsupport::SdkPhoneLogin(), 900200);
            QCOMPARE(SavedAccounts(), 1);
        }
        const QByteArray configKey = ReadFile(QDir(data.path()).filePath(QStringLiteral(".keys/config.key")));
        const QByteArray serviceKey = ReadFile(QDir(service).filePath(QStringLiteral(".keys/sdk.key")));
        QCOMPARE(configKey.size(), 32);
        QCOMPARE(serviceKey.size(), 32);

        // The child's environment is built from these three entries. LD_LIBRARY_PATH points at the
        // folder without the module.
        QProcessEnvironment env;
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
        env.insert(QStringLiteral("CORVANE_TEST_DATA"), data.path());
        env.insert(QStringLiteral("CORVANE_TEST_SEALED"), sealed);
        const QByteArray failure = ChildStep::Run("tst_CipherModule", QStringLiteral("withoutModuleStep"), env);
        // An empty failure text means the child's checks all passed.
        QVERIFY2(failure.isEmpty(), failure.constData());

        // The next run with the module finds everything as it was.
        QCOMPARE(ReadFile(QDir(data.path()).filePath(QStringLiteral(".keys/config.key"))), configKey);
        QCOMPARE(ReadFile(QDir(service).filePath(QStringLiteral(".keys/sdk.key"))), serviceKey);
        QCOMPARE(fromEncrypt(sealed), QStringLiteral("proxy secret"));
        ServiceRun run(service);
        QCOMPARE(SavedAccounts(), 1);
    }

    void withoutModuleStep()
    {
        if (Step() != QLatin1String("withoutModuleStep"))
            QSKIP("a child process of withoutModuleNothingIsSealedNorLost");
        testsupport::LogCapture log;
        const QString data = qEnvironmentVariable("CORVANE_TEST_DATA");
        const QString libraries = qEnvironmentVariable("LD_LIBRARY_PATH");
        SetRootPath(data);
        // Without the module the earlier value does not open, and sealing gives an empty string.
        // The second toEncrypt must fail the same way, and the log counts below show it adds no
        // further line.
        QCOMPARE(fromEncrypt(qEnvironmentVariable("CORVANE_TEST_SEALED")), QString());
        QCOMPARE(toEncrypt(QStringLiteral("second secret")), QString());
        QCOMPARE(toEncrypt(QStringLiteral("second secret")), QString());
        {
            ServiceRun run(QDir(data).filePath(QStringLiteral("service")));
            // Login must fail, and the account list is either empty or not given at all.
            QVERIFY(testsupport::SdkPhoneLogin() != 900200);
            const int saved = SavedAccounts();
            QVERIFY2(saved == 0 || saved == -1, qPrintable(QString::number(saved)));
        }
        // One line for each library that asked (the host's helpers, the account service), naming the folder.
        const QString missing = QStringLiteral("ModuleLoader: Library %1/").arg(libraries);
        // There must be exactly two lines naming the library folder, one for each library that
        // asked, and two load failures.
        QCOMPARE(log.Count(missing), 2);
        QCOMPARE(log.Count(QStringLiteral("can not be loaded")), 2);
        // Neither secret may appear in clear anywhere under the data folder, including hidden key
        // folders.
        QVERIFY(!AllBytes(data).contains("second secret"));
        QVERIFY(!AllBytes(data).contains("proxy secret"));
    }
};

QTEST_GUILESS_MAIN(tst_CipherModule)
#include "tst_ciphermodule.moc"
