// The colour tokens: both tables complete and readable, the sheets and the painting code written with
// names only, and a change of look reaching the palette, the default sheet and the widgets' own sheets.

#include "ui_base/style/ColorScheme.h"
#include "ui_base/style/ColorTokenTable.h"
#include "ui_base/style/ColorTokens.h"
#include "ui_base/style/DefaultStyleSheet.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Paths are relative to CORVANE_SOURCE_DIR, so the sheets are read from the source tree, not from
// compiled resources.
const QStringList kSheets = {
    QStringLiteral("platform/uibase/resources/ui_base.qss"), QStringLiteral("apps/host/resources/style/client.qss"),
    QStringLiteral("account/resources/style/setting.qss"), QStringLiteral("account/resources/style/loginways.qss")};

// Returns an empty string when the file cannot be opened; sheetsUseNamesOnly treats empty text as
// a failure.
QString SourceText(const QString& relative)
{
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// text is taken by value, so the caller's string keeps its comments; every match is removed.
QString Without(QString text, const QRegularExpression& comments)
{
    return text.remove(comments);
}

} // namespace

class tst_ColorTokens : public QObject
{
    Q_OBJECT

private slots:
    // ColorScheme is a singleton, so a test that switches to Dark would otherwise leave the next
    // test in the dark look.
    void cleanup() { ColorScheme::Instance()->Set(ColorTokens::Light); }

    // kColorTokens names must be unique, with light and dark values that parse as QColor, every
    // contrast pair must name existing tokens, and an unknown name must give an invalid colour.
    void tablesAreComplete()
    {
        QSet<QString> names;
        QSet<QString> iconLights;
        for (const ColorTokenEntry& entry : kColorTokens) {
            const QString name = QLatin1String(entry.name);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            QVERIFY2(QColor(QLatin1String(entry.light)).isValid(), entry.name);
            QVERIFY2(QColor(QLatin1String(entry.dark)).isValid(), entry.name);
            if (entry.iconRole) {
                // One dark value per icon colour, or the dark icons would be ambiguous.
                QVERIFY2(!iconLights.contains(QLatin1String(entry.light)), entry.name);
                iconLights.insert(QLatin1String(entry.light));
            }
        }
        for (const ColorTokens::ContrastPair& pair : ColorTokens::ContrastPairs()) {
            QVERIFY2(ColorTokens::Has(QLatin1String(pair.fg)), pair.fg);
            QVERIFY2(ColorTokens::Has(QLatin1String(pair.bg)), pair.bg);
        }
        QVERIFY(!ColorTokens::Color(QStringLiteral("no-such-token"), ColorTokens::Dark).isValid());
    }

    // One row per contrast pair for each scheme, named like "dark <fg> on <bg>", carrying the
    // pair's own minimum ratio.
    void contrast_data()
    {
        QTest::addColumn<QString>("fg");
        QTest::addColumn<QString>("bg");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<double>("minRatio");
        for (int scheme : {int(ColorTokens::Light), int(ColorTokens::Dark)}) {
            for (const ColorTokens::ContrastPair& pair : ColorTokens::ContrastPairs()) {
                const QByteArray row = QByteArray(scheme == ColorTokens::Dark ? "dark " : "light ") + pair.fg + " on "
                    + pair.bg;
                QTest::newRow(row.constData()) << QString::fromLatin1(pair.fg) << QString::fromLatin1(pair.bg)
                                               << scheme << pair.minRatio;
            }
        }
    }

    void contrast()
    {
        QFETCH(QString, fg);
        QFETCH(QString, bg);
        QFETCH(int, scheme);
        QFETCH(double, minRatio);
        // The int column is turned back into the enum for the lookups.
        const auto s = ColorTokens::Scheme(scheme);
        // A see-through background is seen over the window's surface.
        const double ratio = ColorTokens::Contrast(ColorTokens::Color(fg, s), ColorTokens::Color(bg, s),
                                                   ColorTokens::Color(QStringLiteral("surface"), s));
        // Prints each ratio so the log shows how much margin every pair has, not just whether it
        // passed.
        qInfo("%s %s on %s: %.2f", scheme ? "dark" : "light", qPrintable(fg), qPrintable(bg), ratio);
        QVERIFY2(ratio >= minRatio, qPrintable(QStringLiteral("%1 < %2").arg(ratio).arg(minRatio)));
    }

    void contrastArithmetic()
    {
        // The usual relative-luminance contrast gives 21 for black on white and 1 for two equal
        // colours; scaling by 100 before rounding checks the first to two decimals.
        QCOMPARE(qRound(ColorTokens::Contrast(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(ColorTokens::Contrast(Qt::white, Qt::white), 1.0);
        // Half-transparent black over white is a mid grey, not black.
        QVERIFY(ColorTokens::Contrast(Qt::white, QColor(0, 0, 0, 128), Qt::white) < 5.0);
    }

    void sheetsUseNamesOnly_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : kSheets)
            QTest::newRow(qPrintable(path)) << path;
    }

    // After comments are removed, no value after a colon may be a hex, rgb/rgba or named colour;
    // then resolving the raw sheet in both schemes must report no unknown names and leave no "@"
    // followed by a lowercase letter.
    void sheetsUseNamesOnly()
    {
        QFETCH(QString, path);
        const QString raw = SourceText(path);
        QVERIFY2(!raw.isEmpty(), qPrintable(path));
        // The lazy .*? with DotMatchesEverything removes each comment separately, including those
        // spanning lines, without swallowing the rules between two comments.
        static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        const QString rules = Without(raw, comments);
        // A value after a colon: ids in selectors also start with '#'.
        static const QRegularExpression literal(
            QStringLiteral(":[^;{}]*(#[0-9A-Fa-f]{3,8}\\b|rgba?\\(|\\b(white|black|red|gray|grey)\\b)"));
        // Matching stops at ';', '{' or '}', so "color: #FFF;" is caught while an id selector such
        // as "#Close {" is not, because no colon comes before it in the same rule.
        const QRegularExpressionMatch match = literal.match(rules);
        QVERIFY2(!match.hasMatch(), qPrintable(match.captured(0)));
        for (int scheme : {int(ColorTokens::Light), int(ColorTokens::Dark)}) {
            QStringList unknown;
            // The raw text is resolved, comments included, so names written in comments must also
            // be known tokens.
            const QString resolved = ColorTokens::Resolve(raw, ColorTokens::Scheme(scheme), &unknown);
            QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
            QVERIFY(!resolved.contains(QRegularExpression(QStringLiteral("@[a-z]"))));
        }
    }

    // Every .cpp and .h under platform, account and apps is searched for QColor built from
    // numbers, Qt colour constants, or six-digit hex.
    void paintingCodeUsesNamesOnly()
    {
        static const QRegularExpression literal(QStringLiteral(
            "QColor\\(\\s*(0x|\\d)|Qt::(white|black|red|green|blue|gray|darkGray|lightGray)\\b|#[0-9A-Fa-f]{6}\\b"));
        QStringList offenders;
        for (const QString& root : {QStringLiteral("platform"), QStringLiteral("account"), QStringLiteral("apps")}) {
            QDirIterator it(QStringLiteral(CORVANE_SOURCE_DIR "/") + root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                // The table itself, and the SDK stand-in, which paints nothing.
                if (file.endsWith(QLatin1String("ColorTokenTable.h")) || file.contains(QLatin1String("/platform/sdk/")))
                    continue;
                QFile source(file);
                QVERIFY(source.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(source.readAll());
                const QRegularExpressionMatch match = literal.match(text);
                if (match.hasMatch())
                    offenders << file.mid(int(qstrlen(CORVANE_SOURCE_DIR)) + 1) + QStringLiteral(": ") + match.captured(0);
            }
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }

    // Known names become the scheme's values, unknown names stay as written and are reported, and
    // icon urls stay the same in light but point into the dark/ folder in dark.
    void resolveNamesAndIcons()
    {
        const QString sheet = QStringLiteral("#A { color: @text; background: @mask; image: url(:/ui_base/icons/close.png); }"
                                             " #B { color: @nope; }");
        QStringList unknown;
        const QString light = ColorTokens::Resolve(sheet, ColorTokens::Light, &unknown);
        QCOMPARE(light, QStringLiteral("#A { color: #1D2129; background: rgba(0, 0, 0, 102); "
                                       "image: url(:/ui_base/icons/close.png); } #B { color: @nope; }"));
        // Unknown names are reported without their "@".
        QCOMPARE(unknown, QStringList{QStringLiteral("nope")});
        const QString dark = ColorTokens::Resolve(sheet, ColorTokens::Dark);
        QVERIFY(dark.contains(QLatin1String("color: #E5E6EB;")));
        QVERIFY(dark.contains(QLatin1String("url(:/ui_base/icons/dark/close.png)")));
    }

    // Where a name starts and ends: "@" and [a-z][a-z0-9-]*[a-z0-9]; anything else stays as written.
    void resolveTokenEdges_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("name before ;") << "a:@text;" << "a:#1D2129;" << QStringList();
        QTest::newRow("name at the end") << "a:@text" << "a:#1D2129" << QStringList();
        // A name must end in a letter or digit, so "@text" is replaced and the dashes stay.
        QTest::newRow("trailing dashes dropped") << "a:@text--;" << "a:#1D2129--;" << QStringList();
        QTest::newRow("one letter is no name") << "a:@t;" << "a:@t;" << QStringList();
        QTest::newRow("letter and dash is no name") << "a:@t-;" << "a:@t-;" << QStringList();
        QTest::newRow("digit first is no name") << "a:@9ab;" << "a:@9ab;" << QStringList();
        QTest::newRow("capital first is no name") << "a:@Text;" << "a:@Text;" << QStringList();
        QTest::newRow("lone @ at the end") << "a:@" << "a:@" << QStringList();
        // The first "@" is followed by "@", not a letter, so it stays; the second starts the name
        // "text".
        QTest::newRow("double @") << "a:@@text;" << "a:@#1D2129;" << QStringList();
        QTest::newRow("two names") << "@text @text" << "#1D2129 #1D2129" << QStringList();
        QTest::newRow("unknown names kept") << "@no-such-1 x @zz" << "@no-such-1 x @zz"
                                           << QStringList{QStringLiteral("no-such-1"), QStringLiteral("zz")};
    }

    // Compares the resolved light sheet and the reported unknown names against each row.
    void resolveTokenEdges()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, light);
        QFETCH(QStringList, unknown);
        QStringList found;
        QCOMPARE(ColorTokens::Resolve(sheet, ColorTokens::Light, &found), light);
        QCOMPARE(found, unknown);
    }

    // Each png directly under :/ui_base/icons needs a same-named file under dark/; without the
    // Subdirectories flag, dark/ itself is not searched.
    void everyIconHasADarkCopy()
    {
        QDirIterator it(QStringLiteral(":/ui_base/icons"), {QStringLiteral("*.png")}, QDir::Files);
        int count = 0;
        while (it.hasNext()) {
            const QString light = it.next();
            const QString dark = QStringLiteral(":/ui_base/icons/dark/") + it.fileName();
            QVERIFY2(QFile::exists(dark), qPrintable(dark));
            ++count;
        }
        // At least one icon, so a missing resource folder cannot pass with no checks run.
        QVERIFY(count > 0);
        // Lines drawn in the secondary text colour come out light on the dark look.
        const QImage lightClose(QStringLiteral(":/ui_base/icons/close.png"));
        const QImage darkClose(QStringLiteral(":/ui_base/icons/dark/close.png"));
        QVERIFY(!lightClose.isNull() && !darkClose.isNull());
        QVERIFY(lightClose != darkClose);
    }

    // Switching to Dark has to update the palette, the application sheet built by
    // DefaultStyleSheet and sheets set through ApplySheet, leave the host's own rules alone, and
    // signal once per real change.
    void lookChangeReachesEveryone()
    {
        QVERIFY(DefaultStyleSheet::Apply(*qApp));
        qApp->setStyleSheet(qApp->styleSheet() + QStringLiteral("\n#HostRule { color: @text; }"));
        QLabel label;
        label.setObjectName(QStringLiteral("ToastText"));
        QWidget own;
        QVERIFY(ColorScheme::Instance()->ApplySheet(&own, QStringLiteral(":/ui_base/ui_base.qss")));
        QVERIFY(own.styleSheet().contains(QLatin1String("#FFFFFF")));
        QSignalSpy changed(ColorScheme::Instance(), &ColorScheme::SignalChanged);

        ColorScheme::Instance()->Set(ColorTokens::Dark);
        QCOMPARE(changed.count(), 1);
        QVERIFY(ColorScheme::Instance()->IsDark());
        QCOMPARE(QApplication::palette().color(QPalette::Window), ColorTokens::Color(QStringLiteral("surface"), ColorTokens::Dark));
        QVERIFY(qApp->styleSheet().contains(QLatin1String("icons/dark/")));
        // The host's own rules after the default sheet stay as they were.
        QVERIFY(qApp->styleSheet().endsWith(QLatin1String("#HostRule { color: @text; }")));
        // The default sheet's end marker appears once, so switching replaces that part of the
        // sheet instead of adding a second copy.
        QCOMPARE(qApp->styleSheet().count(QLatin1String("zvuibase default sheet */")), 1);
        QVERIFY(own.styleSheet().contains(QLatin1String("#1F2126")));
        QCOMPARE(ColorScheme::Color("text"), QColor(QStringLiteral("#E5E6EB")));

        // Setting the scheme that is already active emits no SignalChanged.
        ColorScheme::Instance()->Set(ColorTokens::Dark);
        QCOMPARE(changed.count(), 1);
        ColorScheme::Instance()->Set(ColorTokens::Light);
        QCOMPARE(changed.count(), 2);
        // Going back to Light removes the dark icon paths and restores the widget's light values.
        QVERIFY(!qApp->styleSheet().contains(QLatin1String("icons/dark/")));
        QVERIFY(own.styleSheet().contains(QLatin1String("#FFFFFF")));
    }
};

QTEST_MAIN(tst_ColorTokens)
#include "tst_colortokens.moc"
