/*
 * Tests the PublicEnv settings store together with the host helpers for sealing text and checking
 * email addresses. A value is looked up first among the stored settings, then in the shipped
 * defaults file, then falls back to the caller's default. Before each test the temporary folder is
 * wiped and rebuilt with a fresh defaults file, the singleton is reset, and the root path is
 * pointed at that folder, which also decides where the encryption key file is written. The tests
 * cover persistence, skipping writes of unchanged values, setting aside an unreadable
 * configuration, encryption round trips and email checks.
 */
#include "host/HostHelpers.h"
#include "host/PublicEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class tst_PublicEnv : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString DefaultsFile() const { return m_dir.filePath("defaults.json"); }
    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // QtTest calls this before every test function and every data row, so no test sees files or
    // settings left by another one.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // removeRecursively deletes the folder itself, so mkpath has to create it again at the
        // same path.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // The version is shipped as the string "3"; the test then expects GetInt to return 3.
        WriteFile(DefaultsFile(), R"({"general.enable_oem": true, "general.zms_version_app": "3", "a.s": "x"})");
        // The singleton keeps its state across tests, so it has to be reset before each Load.
        PublicEnv::Instance()->Reset();
        SetRootPath(m_dir.path());
    }

    void readsStoredThenShippedThenCallerDefault()
    {
        PublicEnv* env = PublicEnv::Instance();
        env->Load(m_dir.path(), DefaultsFile());
        QCOMPARE(env->GetBool("general.enable_oem", false), true);
        QCOMPARE(env->GetInt("general.zms_version_app", 0), 3);
        QCOMPARE(env->GetBool("missing.key", true), true);
        QCOMPARE(env->GetString("missing.key", "d"), QStringLiteral("d"));
        // A stored value wins over the shipped one; once Remove drops it, the shipped true shows
        // through again.
        env->SetValue("general.enable_oem", false);
        QCOMPARE(env->GetBool("general.enable_oem", true), false);
        env->Remove("general.enable_oem");
        QCOMPARE(env->GetBool("general.enable_oem", false), true);
    }

    void persistsAcrossLoads()
    {
        PublicEnv* env = PublicEnv::Instance();
        env->Load(m_dir.path(), DefaultsFile());
        env->SetValue("general.scheme_uri", "corvane://meetingnow");
        env->SetValue("general.data_version", 1);
        // Reset throws away what is in memory, so the second Load can only find these values if
        // SetValue wrote them to disk.
        env->Reset();
        env->Load(m_dir.path(), DefaultsFile());
        QCOMPARE(env->GetString("general.scheme_uri"), QStringLiteral("corvane://meetingnow"));
        QCOMPARE(env->GetInt("general.data_version", 0), 1);
    }

    // Each save replaces the file, so its inode tells whether a value set again was written again.
    void unchangedValueIsNotWrittenAgain()
    {
        PublicEnv* env = PublicEnv::Instance();
        env->Load(m_dir.path(), DefaultsFile());
        const QByteArray path = QFile::encodeName(env->ConfigFile());
        auto inode = [&path]() {
            struct stat st {};
            return stat(path.constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        QSignalSpy changed(env, &PublicEnv::SignalValueChanged);
        env->SetValue("general.service_cloud_service_number", "9000000");
        const ino_t first = inode();
        QVERIFY(first != 0);
        env->SetValue("general.service_cloud_service_number", "9000000");
        QCOMPARE(inode(), first);
        // Two signals after two identical sets: the signal fires on each call, while the file
        // above was written only once.
        QCOMPARE(changed.count(), 2);
        env->SetValue("general.service_cloud_service_number", "9000001");
        // A different value replaces the file, so it gets a new inode.
        QVERIFY(inode() != first);
        env->Reset();
        env->Load(m_dir.path(), DefaultsFile());
        QCOMPARE(env->GetString("general.service_cloud_service_number"), QStringLiteral("9000001"));
    }

    void badConfigurationIsSetAsideAndDefaultsUsed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not json") << QByteArray("{not json");
        QTest::newRow("array") << QByteArray("[1,2]");
        // The length is given explicitly because the bytes start with a NUL.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02", 3);
    }
    void badConfigurationIsSetAsideAndDefaultsUsed()
    {
        QFETCH(QByteArray, content);
        WriteFile(m_dir.filePath("config.json"), content);
        PublicEnv* env = PublicEnv::Instance();
        env->Load(m_dir.path(), DefaultsFile());
        QCOMPARE(env->GetString("a.s"), QStringLiteral("x"));
        // The unreadable file is renamed aside under exactly one name starting with
        // config.json.bad-, and its bytes are kept unchanged.
        const QStringList aside = QDir(m_dir.path()).entryList({"config.json.bad-*"});
        QCOMPARE(aside.size(), 1);
        QFile kept(m_dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        // After setting it aside, the next write creates a new config.json.
        env->SetValue("k", 1);
        QVERIFY(QFile::exists(m_dir.filePath("config.json")));
    }

    void missingDefaultsFileIsEmpty()
    {
        PublicEnv::Instance()->Load(m_dir.path(), m_dir.filePath("nope.json"));
        // With no defaults file there are no shipped values, so the caller's 7 comes back.
        QCOMPARE(PublicEnv::Instance()->GetInt("general.zms_version_app", 7), 7);
    }

    void encryptionRoundTripAndNoClearText()
    {
        const QString secret = QStringLiteral("token-\u00e9-123");
        const QString cipher = toEncrypt(secret);
        // The sealed form is "enc1:" followed by base64, which is why the tamper test below strips
        // 5 characters.
        QVERIFY(cipher.startsWith("enc1:"));
        QVERIFY(!cipher.contains("token"));
        QVERIFY(toEncrypt(secret) != cipher); // fresh nonce each time
        QCOMPARE(fromEncrypt(cipher), secret);
        QCOMPARE(toEncrypt(QString()), QString());
        // Sealing an empty text gives an empty text, and input too short to open gives an empty
        // result rather than an error.
        QCOMPARE(fromEncrypt("enc1:AAAA"), QString());
        // Flip one bit of the sealed bytes (not of the text: a base64 padding bit would decode the same).
        QByteArray raw = QByteArray::fromBase64(cipher.mid(5).toLatin1());
        // Flips the lowest bit of the middle byte; the test expects the changed bytes to be
        // rejected and to come back empty.
        raw[raw.size() / 2] = char(raw.at(raw.size() / 2) ^ 0x01);
        QCOMPARE(fromEncrypt(QStringLiteral("enc1:") + QString::fromLatin1(raw.toBase64())), QString());
        // The key file is created under the root path set in init and must not be readable by
        // other users.
        const QFile::Permissions perms = QFile::permissions(m_dir.filePath(".keys/config.key"));
        QVERIFY(!(perms & QFile::ReadOther));
    }

    void emailCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isEmail");
        QTest::newRow("plain") << "anna@example.com" << true;
        QTest::newRow("subdomain") << "a.b+c@mail.example.org" << true;
        QTest::newRow("no at") << "anna.example.com" << false;
        QTest::newRow("no tld") << "anna@example" << false;
        // A phone number with a leading plus and no at sign is not an email address.
        QTest::newRow("phone") << "+86 13800000000" << false;
    }
    void emailCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, isEmail);
        QCOMPARE(IsEmail(text), isEmail);
    }
};

QTEST_GUILESS_MAIN(tst_PublicEnv)
#include "tst_publicenv.moc"
