// The desktop's font as the client meets it: installed families and fontconfig's generic names pass; a family
// that is not installed is named in one line together with the one that draws instead.
#include "DesktopFontCheck.h"

#include <QFontInfo>
#include <QtTest>

class tst_DesktopFontCheck : public QObject
{
    Q_OBJECT

private slots:
    void mismatch_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("reported");
        QTest::newRow("installed") << "DejaVu Sans" << false;
        QTest::newRow("installed, other case") << "dejavu sans" << false;
        QTest::newRow("generic sans") << "Sans" << false;
        QTest::newRow("generic Sans Serif") << "Sans Serif" << false;
        QTest::newRow("generic monospace") << "Monospace" << false;
        QTest::newRow("not installed") << "Cantarell Nonexistent" << true;
    }

    void mismatch()
    {
        QFETCH(QString, family);
        QFETCH(bool, reported);
        const QFont font(family, 11);
        const QString line = DesktopFontCheck::Mismatch(font);
        QCOMPARE(!line.isEmpty(), reported);
        if (reported) {
            QVERIFY2(line.contains(QStringLiteral("[%1, 11 pt]").arg(family)), qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral("[%1]").arg(QFontInfo(font).family())), qPrintable(line));
        }
    }
};

QTEST_MAIN(tst_DesktopFontCheck)
#include "tst_desktopfontcheck.moc"
