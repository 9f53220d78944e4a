/*
 * Tests the calling-code helper, which reads a JSON array file into a list of entries. Files are
 * written into the environment's data directory and passed to Load, or to LoadLater for deferred
 * reading. The tests cover field mapping, malformed and unreadable files, the embedded-mode
 * switch, where the data file is found, and choosing a name by language. They also check the
 * shipped table and deferred loading, which happens on the first request or after the first window
 * paint. DefaultCallingCode can answer from the start of the file without reading the whole table.
 * Each test makes a fresh instance with CreateInstance.
 */
#include "AccountTestEnv.h"
#include "LogCapture.h"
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
#include "vorn/GrandAccountObserverWerr.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace {

using Entry = zv_router::account::CountryCallingCode;

// Every language field holds a different text, so each language row shows exactly which field was
// chosen. Only no is set among the non-name fields, giving the "(+86)" suffix.
Entry Sample()
{
    Entry e;
    e.no = QStringLiteral("86");
    e.nameCn = QStringLiteral("中国");
    e.nameEn = QStringLiteral("China");
    e.nameJa = QStringLiteral("中国(ja)");
    e.nameFr = QStringLiteral("Chine");
    e.nameES = QStringLiteral("China(es)");
    e.namePt = QStringLiteral("China(pt)");
    e.nameNl = QStringLiteral("China(nl)");
    e.nameIt = QStringLiteral("Cina");
    return e;
}

} // namespace

class tst_CountryCallingCodeHelper : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env.SetUp(); }
    void cleanup() { m_env.TearDown(); }

    void readsEntriesInFileOrder();
    void nonStringValuesStayEmpty();
    void badFileGivesEmptyList_data();
    void badFileGivesEmptyList();
    void unopenableFileKeepsList();
    void embeddedModeLoadsNothing();
    void dataFileBesideClient();
    void nameByLanguage_data();
    void nameByLanguage();
    void shippedTableIsComplete();
    void waitingTableIsReadOnFirstRequest();
    void waitingTableIsReadAfterFirstPaint();
    void defaultWithoutTheTable_data();
    void defaultWithoutTheTable();

private:
    // Opening with WriteOnly truncates an existing file, so writing the same name again replaces
    // its content. On failure an empty path is returned and handed to Load.
    QString Write(const QByteArray& content, const QString& name = QStringLiteral("codes.json"))
    {
        const QString path = QDir(m_env.DataDir()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return path;
    }

    // The privacy policy stays unanswered.
    testsupport::AccountTestEnv m_env{testsupport::AccountTestEnv::Options{false}};
};

// Entries keep file order. Keys the entry has no field for, such as "extra", are ignored. Keys
// that are absent, such as the second entry's nameFr, leave the field empty.
void tst_CountryCallingCodeHelper::readsEntriesInFileOrder()
{
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    helper->Load(Write(R"([
        {"code":"CN","no":"86","nameCn":"中国","nameEn":"China","nameJa":"中国","nameFr":"Chine",
         "nameES":"China","namePt":"China","nameNl":"China","nameIt":"Cina","extra":"ignored"},
        {"code":"US","no":"1","nameEn":"United States"}])"));
    const auto list = helper->GetCountryCallingCodes();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].code, QStringLiteral("CN"));
    QCOMPARE(list[0].nameCn, QStringLiteral("中国"));
    QCOMPARE(list[0].nameIt, QStringLiteral("Cina"));
    QCOMPARE(list[1].no, QStringLiteral("1"));
    QCOMPARE(list[1].nameEn, QStringLiteral("United States"));
    QVERIFY(list[1].nameFr.isEmpty());
}

// Non-string values, here the number 86, null and an array, leave their field empty instead of
// being converted. The list has one entry per array element, three here, even when an element is
// not an object.
void tst_CountryCallingCodeHelper::nonStringValuesStayEmpty()
{
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    helper->Load(Write(R"([{"code":"CN","no":86,"nameEn":null,"nameCn":["x"]}, 42, "text"])"));
    const auto list = helper->GetCountryCallingCodes();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].code, QStringLiteral("CN"));
    QVERIFY(list[0].no.isEmpty());
    QVERIFY(list[0].nameEn.isEmpty());
    QVERIFY(list[0].nameCn.isEmpty());
    // Elements that are not objects still take their place, with every field empty.
    QVERIFY(list[1].code.isEmpty() && list[1].no.isEmpty());
    QVERIFY(list[2].code.isEmpty() && list[2].nameEn.isEmpty());
}

void tst_CountryCallingCodeHelper::badFileGivesEmptyList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("object instead of array") << QByteArray(R"({"code":"CN","no":"86"})");
    QTest::newRow("not JSON") << QByteArray("code,no\nCN,86\n");
    QTest::newRow("truncated") << QByteArray(R"([{"code":"CN","no":"86"},)");
    QTest::newRow("empty file") << QByteArray();
}

// A good one-entry file is loaded first. A file that opens but does not parse as a JSON array then
// replaces that list with an empty one, which differs from a file that cannot be opened.
void tst_CountryCallingCodeHelper::badFileGivesEmptyList()
{
    QFETCH(QByteArray, content);
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    helper->Load(Write(R"([{"code":"CN","no":"86"}])", QStringLiteral("good.json")));
    QCOMPARE(helper->GetCountryCallingCodes().size(), 1);
    helper->Load(Write(content));
    QVERIFY(helper->GetCountryCallingCodes().isEmpty());
}

// A missing file on an empty helper yields nothing. After a good load, neither a missing file nor
// a directory path changes the one-entry list.
void tst_CountryCallingCodeHelper::unopenableFileKeepsList()
{
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    helper->Load(QDir(m_env.DataDir()).filePath(QStringLiteral("missing.json")));
    QVERIFY(helper->GetCountryCallingCodes().isEmpty());

    helper->Load(Write(R"([{"code":"CN","no":"86"}])"));
    helper->Load(QDir(m_env.DataDir()).filePath(QStringLiteral("missing.json")));
    QCOMPARE(helper->GetCountryCallingCodes().size(), 1);
    // A folder in place of the file cannot be read either.
    helper->Load(m_env.DataDir());
    QCOMPARE(helper->GetCountryCallingCodes().size(), 1);
}

// With general.enable_sdk_imbed set, InitModule leaves the list empty.
void tst_CountryCallingCodeHelper::embeddedModeLoadsNothing()
{
    PublicEnv::Instance()->SetValue(QStringLiteral("general.enable_sdk_imbed"), true);
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    helper->InitModule();
    QVERIFY(helper->GetCountryCallingCodes().isEmpty());
}

// The expected path is the application directory's parent plus
// Resources/data/country_calling_code.json. Both sides go through absoluteFilePath so that ".."
// and relative forms compare equal.
void tst_CountryCallingCodeHelper::dataFileBesideClient()
{
    QDir expected(QCoreApplication::applicationDirPath());
    expected.cdUp();
    QCOMPARE(QFileInfo(CountryCallingCodeHelper::DataFilePath()).absoluteFilePath(),
             QFileInfo(expected.filePath(QStringLiteral("Resources/data/country_calling_code.json"))).absoluteFilePath());
}

// Matching ignores case, so "ZH_cn" and "FR" work. Only the full zh_CN picks nameCn; "zh" and
// unknown codes such as "de" fall back to nameEn.
void tst_CountryCallingCodeHelper::nameByLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("name");
    QTest::newRow("zh_CN") << "zh_CN" << "中国";
    QTest::newRow("ZH_cn") << "ZH_cn" << "中国";
    QTest::newRow("lower case zh_cn") << "zh_cn" << "中国";
    QTest::newRow("ja") << "ja" << "中国(ja)";
    QTest::newRow("FR") << "FR" << "Chine";
    QTest::newRow("es") << "es" << "China(es)";
    QTest::newRow("pt") << "pt" << "China(pt)";
    QTest::newRow("nl") << "nl" << "China(nl)";
    QTest::newRow("it") << "it" << "Cina";
    QTest::newRow("en") << "en" << "China";
    QTest::newRow("zh alone is not zh_CN") << "zh" << "China";
    QTest::newRow("unknown") << "de" << "China";
}

// ItemText is the chosen name followed by "(+" and the number and ")", for example "Chine(+86)"
// for FR.
void tst_CountryCallingCodeHelper::nameByLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, name);
    QCOMPARE(CountryCallingCodeHelper::NameForLanguage(Sample(), lang), name);
    QCOMPARE(CountryCallingCodeHelper::ItemText(Sample(), lang), name + QStringLiteral("(+86)"));
}

// Checks the table built from SHIPPED_CALLING_CODES: more than 200 entries, CN/86 first, unique
// codes, all eight names present for every entry, and a few well-known numbers.
void tst_CountryCallingCodeHelper::shippedTableIsComplete()
{
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    helper->Load(QStringLiteral(SHIPPED_CALLING_CODES));
    const auto list = helper->GetCountryCallingCodes();
    QVERIFY2(list.size() > 200, qPrintable(QString::number(list.size())));
    QCOMPARE(list.first().code, QStringLiteral("CN"));
    QCOMPARE(list.first().no, QStringLiteral("86"));

    // The pattern allows 1 to 3 digits without a leading zero: "1", "44" and "852" match, while
    // "0", "086" and "1000" do not.
    const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,2}$"));
    QSet<QString> codes;
    for (const Entry& e : list) {
        QVERIFY2(digits.match(e.no).hasMatch(), qPrintable(e.code + QLatin1Char(' ') + e.no));
        QVERIFY2(!codes.contains(e.code), qPrintable(e.code));
        codes.insert(e.code);
        for (const QString& name : {e.nameCn, e.nameEn, e.nameJa, e.nameFr, e.nameES, e.namePt, e.nameNl, e.nameIt})
            QVERIFY2(!name.isEmpty(), qPrintable(e.code));
    }
    // Returns an empty string for an absent code, so the QCOMPARE shows an empty value instead of
    // passing by accident.
    const auto numberOf = [&list](const char* code) {
        for (const Entry& e : list) {
            if (e.code == QLatin1String(code))
                return e.no;
        }
        return QString();
    };
    QCOMPARE(numberOf("US"), QStringLiteral("1"));
    QCOMPARE(numberOf("GB"), QStringLiteral("44"));
    QCOMPARE(numberOf("HK"), QStringLiteral("852"));
    QCOMPARE(numberOf("JP"), QStringLiteral("81"));
}

// Nothing before the first paint reads the table; a request for it reads it then and there, once.
void tst_CountryCallingCodeHelper::waitingTableIsReadOnFirstRequest()
{
    // After processEvents, with no window painted, nothing is loaded and no log line mentions
    // calling codes. The count of that phrase also covers the "Loaded %1 calling codes." line.
    testsupport::LogCapture log;
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    QSignalSpy loaded(helper, &CountryCallingCodeHelper::SignalLoaded);
    helper->LoadLater(QStringLiteral(SHIPPED_CALLING_CODES));
    QCoreApplication::processEvents();
    QVERIFY(!helper->IsLoaded());
    QCOMPARE(log.Count(QStringLiteral("calling codes")), 0);

    // The first GetCountryCallingCodes reads the table synchronously. The second call returns the
    // same count without a second SignalLoaded or log line.
    const int count = helper->GetCountryCallingCodes().size();
    QVERIFY2(count > 200, qPrintable(QString::number(count)));
    QVERIFY(helper->IsLoaded());
    QCOMPARE(helper->GetCountryCallingCodes().size(), count);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(log.Count(QStringLiteral("Loaded %1 calling codes.").arg(count)), 1);

    // A window painting afterwards reads nothing again.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(log.Count(QStringLiteral("calling codes")), 1);
}

// Here the window's first exposure triggers the deferred read. QTRY waits for SignalLoaded, which
// fires exactly once, and the logged count equals the list size.
void tst_CountryCallingCodeHelper::waitingTableIsReadAfterFirstPaint()
{
    testsupport::LogCapture log;
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    QSignalSpy loaded(helper, &CountryCallingCodeHelper::SignalLoaded);
    helper->LoadLater(QStringLiteral(SHIPPED_CALLING_CODES));
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(loaded.count(), 1);
    QVERIFY(helper->IsLoaded());
    QCOMPARE(log.Count(QStringLiteral("Loaded %1 calling codes.").arg(helper->GetCountryCallingCodes().size())), 1);
    QCOMPARE(loaded.count(), 1);
}

void tst_CountryCallingCodeHelper::defaultWithoutTheTable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("no");
    // Whether giving the default needed the whole table.
    QTest::addColumn<bool>("read");
    // entries is the table size once fully read. A file that breaks after the first entry gives a
    // default from the head but an empty table.
    QTest::addColumn<int>("entries");
    QTest::newRow("first entry") << QByteArray(" \n[\n {\"code\":\"CN\",\"no\":\"86\"},\n {\"code\":\"US\",\"no\":\"1\"}]")
                                 << true << "86" << false << 2;
    // Brackets, braces and escaped quotes inside strings and nested values must not end the first
    // entry early.
    QTest::newRow("brackets and quotes inside the first entry")
        << QByteArray(R"([{"code":"C}N","no":"86","x":{"a":[1,"]\"}"]}},{"no":"1"}])") << true << "86" << false << 2;
    // A first element that is not an object forces a full read. The default is then the table's
    // first entry, with an empty number.
    QTest::newRow("first element no object") << QByteArray(R"([42,{"no":"1"}])") << true << "" << true << 2;
    // A first entry padded past 5000 bytes does not fit in the head that is scanned, so the full
    // table is read to give "44".
    QTest::newRow("first entry longer than the head")
        << QByteArray(R"([{"no":"44","pad":")") + QByteArray(5000, 'x') + QByteArray(R"("}])") << true << "44" << true << 1;
    QTest::newRow("broken after the first entry") << QByteArray(R"([{"no":"86"},{)") << true << "86" << false << 0;
    // With an empty array or text that is not JSON there is no default, and the helper reads the
    // whole table trying to find one.
    QTest::newRow("empty array") << QByteArray("[]") << false << "" << true << 0;
    QTest::newRow("not JSON") << QByteArray("CN,86") << false << "" << true << 0;
}

void tst_CountryCallingCodeHelper::defaultWithoutTheTable()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, found);
    QFETCH(QString, no);
    QFETCH(bool, read);
    QFETCH(int, entries);
    // LoadLater only records the path, so DefaultCallingCode runs before any full read. IsLoaded
    // then tells whether it needed one.
    auto* helper = CountryCallingCodeHelper::CreateInstance();
    helper->LoadLater(Write(content));
    Entry first;
    QCOMPARE(helper->DefaultCallingCode(&first), found);
    QCOMPARE(first.no, no);
    QCOMPARE(helper->IsLoaded(), read);
    // GetCountryCallingCodes forces the full read if DefaultCallingCode did not already do it.
    QCOMPARE(helper->GetCountryCallingCodes().size(), entries);
    // Once read, the default is the table's first entry, or none.
    Entry after;
    QCOMPARE(helper->DefaultCallingCode(&after), entries > 0);
    if (entries > 0)
        QCOMPARE(after.no, helper->GetCountryCallingCodes().first().no);
}

QTEST_MAIN(tst_CountryCallingCodeHelper)
#include "tst_countrycallingcodehelper.moc"
