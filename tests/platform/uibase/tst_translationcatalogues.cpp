// Every key the code uses is translated in every offered language, and every catalogue is finished.
// The shipped .ts files are copied and brought up to date from the sources by lupdate, exactly as the
// "update_translations" target would; a key the code uses but a catalogue lacks then shows up as unfinished.
#include "TranslationCatalogues.h"
#include "ui_base/translate/zvTranslateMgr.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message read from a .ts file; context is the name of its enclosing context element and
// bUnfinished comes from the translation's type attribute.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool bUnfinished = false;
};

// A registered catalogue: its .ts files in registration order, and the source roots handed to
// lupdate; empty sources mark a catalogue whose keys are built at run time.
struct Catalogue
{
    QString name;
    QStringList tsFiles;
    QStringList sources;
};

// Entries are separated by ';' and fields by '|': "ui_base|ui_base_en.ts,ui_base_fr.ts|" gives two
// .ts files and no sources; an entry without exactly three fields is dropped.
QList<Catalogue> ShippedCatalogues()
{
    QList<Catalogue> list;
    for (const QString& entry : QString::fromUtf8(kTranslationCatalogues).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() == 3)
            list.append({parts.at(0), parts.at(1).split(QLatin1Char(',')),
                         parts.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts)});
    }
    return list;
}

// completeBaseName drops only the last suffix, then the catalogue name and one separator are cut
// off: "ui_base_en.ts" for "ui_base" gives "en".
QString LangOfFile(const QString& catalogue, const QString& tsFile)
{
    const QString base = QFileInfo(tsFile).completeBaseName();
    return base.mid(catalogue.size() + 1);
}

// Reads one .ts file into language and messages; a message is stored at its translation element,
// so it holds the source read before it. Obsolete and vanished entries are skipped, and on an open
// or parse failure it returns false with error set.
bool ReadTs(const QString& file, QString* language, QList<Message>* messages, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(file);
        return false;
    }
    QXmlStreamReader xml(&f);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            *language = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (name == QLatin1String("name")) {
            // The current context's name, stamped onto every following message until the next
            // context.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            current = Message{context, {}, {}, false};
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            current.bUnfinished = type == QLatin1String("unfinished");
            const bool bGone = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
            // Child elements are included so that translations built from nested elements still
            // yield their text.
            current.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!bGone)
                messages->append(current);
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2").arg(file, xml.errorString());
        return false;
    }
    return true;
}

// Collects "%digit" markers, sorted and deduplicated, so order and repetition don't matter: "%2 of
// %1 (%1)" gives ["%1", "%2"]. Only one digit is matched, so "%10" counts as "%1".
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%\\d"));
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

} // namespace

class tst_TranslationCatalogues : public QObject
{
    Q_OBJECT
private slots:
    void everyOfferedLanguageShips();
    void cataloguesCoverEveryKey_data();
    void cataloguesCoverEveryKey();
    void translationsKeepPlaceholders_data();
    void translationsKeepPlaceholders();
    void keysAreMarkedForLupdate();
    void englishIsInSentenceCase_data();
    void englishIsInSentenceCase();
};

void tst_TranslationCatalogues::everyOfferedLanguageShips()
{
    const QList<Catalogue> catalogues = ShippedCatalogues();
    QVERIFY2(catalogues.size() >= 2, "the plugin and the UI base catalogues are registered");
    for (const Catalogue& catalogue : catalogues) {
        QStringList langs;
        for (const QString& ts : catalogue.tsFiles)
            langs << LangOfFile(catalogue.name, ts);
        // Each catalogue's files must name the supported languages in the same order, since
        // QStringList comparison is ordered.
        QCOMPARE(langs, zvTranslateMgr::SupportedLangs());
    }
}

void tst_TranslationCatalogues::cataloguesCoverEveryKey_data()
{
    QTest::addColumn<int>("index");
    const QList<Catalogue> catalogues = ShippedCatalogues();
    // One row per catalogue, passed as an index; the other two data functions reuse these rows.
    for (int i = 0; i < catalogues.size(); ++i)
        QTest::newRow(qPrintable(catalogues.at(i).name)) << i;
}

void tst_TranslationCatalogues::cataloguesCoverEveryKey()
{
    QFETCH(int, index);
    const Catalogue catalogue = ShippedCatalogues().at(index);
    // Without sources lupdate has nothing to scan, so the first file must be English and its keys
    // are compared both ways as sets against every other language.
    if (catalogue.sources.isEmpty()) {
        // Keys built at run time: lupdate cannot collect them, so the English catalogue is the list of keys.
        QStringList problems;
        QSet<QString> englishKeys;
        for (int i = 0; i < catalogue.tsFiles.size(); ++i) {
            const QString lang = LangOfFile(catalogue.name, catalogue.tsFiles.at(i));
            QString language;
            QList<Message> shipped;
            QString error;
            QVERIFY2(ReadTs(catalogue.tsFiles.at(i), &language, &shipped, &error), qPrintable(error));
            if (language != lang)
                problems << QStringLiteral("%1 declares language \"%2\"").arg(catalogue.tsFiles.at(i), language);
            QSet<QString> keys;
            for (const Message& message : qAsConst(shipped)) {
                // Keys are formed as "context.source"; this form is compared across languages and
                // reported.
                const QString key = message.context + QLatin1Char('.') + message.source;
                keys.insert(key);
                if (message.bUnfinished || message.translation.trimmed().isEmpty())
                    problems << QStringLiteral("%1: %2 is not translated").arg(lang, key);
            }
            if (i == 0) {
                QCOMPARE(lang, QStringLiteral("en"));
                englishKeys = keys;
                continue;
            }
            for (const QString& key : englishKeys - keys)
                problems << QStringLiteral("%1: %2 is missing").arg(lang, key);
            for (const QString& key : keys - englishKeys)
                problems << QStringLiteral("%1: %2 is not in the English catalogue").arg(lang, key);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n  "))));
        return;
    }
    // lupdate runs on copies in a temporary directory so the shipped files are never rewritten;
    // the owner permissions make the copies writable even if the originals are read-only.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList copies;
    for (const QString& ts : catalogue.tsFiles) {
        const QString copy = dir.filePath(QFileInfo(ts).fileName());
        QVERIFY2(QFile::copy(ts, copy), qPrintable(ts));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        copies << copy;
    }
    QStringList args = QString::fromUtf8(kLupdateOptions).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Arguments are the configured options, then the source roots, then -ts and every copy, all in
    // one run.
    args << catalogue.sources << QStringLiteral("-ts") << copies;
    QProcess lupdate;
    lupdate.start(QString::fromUtf8(kLupdatePath), args);
    // lupdate gets up to two minutes; a nonzero exit shows its standard error as the failure
    // message.
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate finished");
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAllStandardError().constData());

    QStringList problems;
    int englishCount = -1;
    for (int i = 0; i < copies.size(); ++i) {
        const QString lang = LangOfFile(catalogue.name, copies.at(i));
        QString language;
        QList<Message> shipped;
        QList<Message> updated;
        QString error;
        // The shipped file is read only for its language attribute and its key count; translation
        // gaps are judged on the updated copy, where new keys show up as unfinished.
        QVERIFY2(ReadTs(catalogue.tsFiles.at(i), &language, &shipped, &error), qPrintable(error));
        if (language != lang)
            problems << QStringLiteral("%1 declares language \"%2\"").arg(catalogue.tsFiles.at(i), language);
        QVERIFY2(ReadTs(copies.at(i), &language, &updated, &error), qPrintable(error));
        for (const Message& message : qAsConst(updated)) {
            if (message.bUnfinished || message.translation.trimmed().isEmpty())
                problems << QStringLiteral("%1: %2.%3 is not translated").arg(lang, message.context, message.source);
        }
        // Keys lupdate marked as vanished are skipped by ReadTs, so a shipped file with more keys
        // only warns, never fails.
        if (shipped.size() > updated.size())
            qWarning("%s_%s holds %d keys the code no longer uses; run the update_translations target.",
                     qPrintable(catalogue.name), qPrintable(lang), int(shipped.size() - updated.size()));
        // The first file's key count is the reference, and every other language must match it.
        if (englishCount < 0)
            englishCount = updated.size();
        QCOMPARE(updated.size(), englishCount);
    }
    // Problems are gathered over all languages so one failure lists every gap at once.
    if (!problems.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Missing or unfinished translations (add them to the .ts files; "
                                        "\"cmake --build build --target update_translations\" adds new keys):\n  ")
                         + problems.join(QStringLiteral("\n  "))));
}

void tst_TranslationCatalogues::translationsKeepPlaceholders_data()
{
    cataloguesCoverEveryKey_data();
}

void tst_TranslationCatalogues::translationsKeepPlaceholders()
{
    QFETCH(int, index);
    const Catalogue catalogue = ShippedCatalogues().at(index);
    QStringList problems;
    for (const QString& ts : catalogue.tsFiles) {
        QString language;
        QList<Message> messages;
        QString error;
        QVERIFY2(ReadTs(ts, &language, &messages, &error), qPrintable(error));
        for (const Message& message : qAsConst(messages)) {
            // "%1" in the key stands for a value the code fills in; every translation needs it.
            if (Placeholders(message.source) != Placeholders(message.translation))
                problems << QStringLiteral("%1: %2.%3 -> \"%4\"").arg(language, message.context, message.source,
                                                                     message.translation);
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void tst_TranslationCatalogues::keysAreMarkedForLupdate()
{
    // A key written as a plain literal ("account.Some Text") works at run time but lupdate never sees it.
    static const QRegularExpression bareKey(
        QStringLiteral("\"(account|common|ui_base|ui_business_unit)\\.[^\"]*[ A-Z][^\"]*\""));
    QStringList problems;
    for (const Catalogue& catalogue : ShippedCatalogues()) {
        for (const QString& root : catalogue.sources) {
            QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
                int lineNo = 0;
                while (!file.atEnd()) {
                    const QString line = QString::fromUtf8(file.readLine());
                    ++lineNo;
                    const QString code = line.trimmed();
                    // Whole-line comments and block-comment lines starting with '*' are skipped.
                    if (code.startsWith(QLatin1String("//")) || code.startsWith(QLatin1Char('*'))
                        || code.startsWith(QLatin1String("/*")))
                        continue;
                    const int comment = line.indexOf(QLatin1String("//"));
                    const QRegularExpressionMatch match = bareKey.match(line);
                    // A match counts only if it starts before a trailing // comment on the same
                    // line.
                    if (match.hasMatch() && (comment < 0 || match.capturedStart() < comment))
                        problems << QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(code);
                }
            }
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("Write these keys as ZV_TRKEY(\"context\", \"text\"):\n")
                                            + problems.join(QLatin1Char('\n'))));
}

void tst_TranslationCatalogues::englishIsInSentenceCase_data()
{
    cataloguesCoverEveryKey_data();
}

// Buttons, titles and labels read "Set password", not "Set Password": within a sentence only the first word,
// acronyms (SMS, QR, ID) and names start with a capital. The keys stay as they are; this reads what is shown.
void tst_TranslationCatalogues::englishIsInSentenceCase()
{
    QFETCH(int, index);
    const Catalogue catalogue = ShippedCatalogues().at(index);
    // Names of documents and of the product.
    static const QStringList kNamedPhrases{QStringLiteral("Privacy Policy"), QStringLiteral("User Agreement")};
    static const QStringList kNames{QStringLiteral("Corvane"), QStringLiteral("WeChat")};
    // Strips leading and trailing non-word characters such as quotes or brackets before a word's
    // first letter is checked.
    static const QRegularExpression edges(QStringLiteral("^\\W+|\\W+$"));
    QStringList problems;
    for (const QString& ts : catalogue.tsFiles) {
        // Only the English file is checked, since capitalisation rules differ by language.
        if (LangOfFile(catalogue.name, ts) != QLatin1String("en"))
            continue;
        QString language;
        QList<Message> messages;
        QString error;
        QVERIFY2(ReadTs(ts, &language, &messages, &error), qPrintable(error));
        for (const Message& message : qAsConst(messages)) {
            QString text = message.translation;
            for (const QString& phrase : kNamedPhrases)
                text.remove(phrase);
            const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Starting at the second word lets the first word keep its capital.
            for (int i = 1; i < words.size(); ++i) {
                // A new sentence may start after a full stop, a question or a colon.
                if (QStringLiteral(".?!:").contains(words.at(i - 1).back()))
                    continue;
                const QString word = QString(words.at(i)).remove(edges);
                // Words not starting upper-case, all-capital acronyms and listed names pass; "Set
                // Password" fails on "Password", while "Scan the QR code" passes since "QR" equals
                // its upper case.
                if (word.isEmpty() || !word.front().isUpper() || word == word.toUpper() || kNames.contains(word))
                    continue;
                problems << QStringLiteral("%1.%2 -> \"%3\"").arg(message.context, message.source, message.translation);
                // One report per message is enough, so the scan stops at the first offending word.
                break;
            }
        }
    }
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("Title Case in the English catalogue:\n") + problems.join(QLatin1Char('\n'))));
}

// These tests only read files and run lupdate, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_TranslationCatalogues)
#include "tst_translationcatalogues.moc"
