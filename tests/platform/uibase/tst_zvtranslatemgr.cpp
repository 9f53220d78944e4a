#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Counts what a window sees of a language switch.
class LanguageProbe : public QWidget
{
public:
    int languageChanges = 0;
    int managerEvents = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++languageChanges;
        QWidget::changeEvent(event);
    }
    void customEvent(QEvent* event) override
    {
        if (event->type() == zvTranslateMgr::GetLangChangdEvent())
            ++managerEvents;
    }
};

} // namespace

class tst_ZvTranslateMgr : public QObject
{
    Q_OBJECT
private slots:
    void init() { zvTranslateMgr::GetInstance()->Reset(); }

    void translate_data();
    void translate();
    void isTranslateKey_data();
    void isTranslateKey();
    void switchLanguageReachesWindowsAndListeners();
    void switchLanguageRefusesBadCodesAndRepeats();
    void addedCatalogFollowsLanguage();
};

void tst_ZvTranslateMgr::translate_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en catalogue") << "en" << "ui_base.Go to set" << "Go to Settings";
    QTest::newRow("zh catalogue") << "zh_CN" << "ui_base.Cancel" << QString::fromUtf8("取消");
    QTest::newRow("missing key gives its text") << "en" << "account.Nothing Like This" << "Nothing Like This";
    QTest::newRow("missing key in zh") << "zh_CN" << "account.Nothing Like This" << "Nothing Like This";
    QTest::newRow("split at first dot") << "en" << "ui_base.Loading..." << "Loading...";
    QTest::newRow("unknown dotted text") << "en" << "nosuch.Wait. Then go" << "Wait. Then go";
    QTest::newRow("no context") << "en" << "Plain text" << "Plain text";
    QTest::newRow("leading dot") << "en" << ".hidden" << ".hidden";
    QTest::newRow("language without catalogue") << "fr" << "ui_base.Cancel" << "Cancel";
}

void tst_ZvTranslateMgr::translate()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang));
    QCOMPARE(zvTranslateMgr::Tr(key), expected);
}

void tst_ZvTranslateMgr::isTranslateKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isKey");
    QTest::newRow("shared context") << "common.Sign In" << true;
    QTest::newRow("own context, missing entry") << "ui_base.Not There" << true;
    QTest::newRow("translated English with a dot") << "Unable to connect. Try again" << false;
    QTest::newRow("unknown lower-case context") << "foo.Bar" << false;
    QTest::newRow("plain") << "Signing In" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ZvTranslateMgr::isTranslateKey()
{
    QFETCH(QString, text);
    QFETCH(bool, isKey);
    QCOMPARE(zvTranslateMgr::IsTranslateKey(text), isKey);
}

void tst_ZvTranslateMgr::switchLanguageReachesWindowsAndListeners()
{
    LanguageProbe window;
    auto* label = new zvLabel(&window, QStringLiteral("TitleLbl"));
    label->setText(QStringLiteral("ui_base.Cancel"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->text(), QStringLiteral("Cancel"));

    QSignalSpy spy(zvTranslateMgr::GetInstance(), &zvTranslateMgr::SignalLangChange);
    QVERIFY(zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("zh_CN"));
    QCOMPARE(zvTranslateMgr::GetCurLangCfg(), QStringLiteral("zh_CN"));

    // Qt posts LanguageChange to the open windows once the translators are swapped.
    QTRY_VERIFY(window.languageChanges >= 1);
    QTRY_COMPARE(window.managerEvents, 1);
    QTRY_COMPARE(label->text(), QString::fromUtf8("取消"));
}

void tst_ZvTranslateMgr::switchLanguageRefusesBadCodesAndRepeats()
{
    QSignalSpy spy(zvTranslateMgr::GetInstance(), &zvTranslateMgr::SignalLangChange);
    QVERIFY(!zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("../../etc/passwd")));
    QVERIFY(!zvTranslateMgr::GetInstance()->SetCurLang(QString()));
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en")));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(zvTranslateMgr::GetCurLangCfg(), QStringLiteral("en"));
}

void tst_ZvTranslateMgr::addedCatalogFollowsLanguage()
{
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("tstcat.Greeting")), QStringLiteral("Greeting"));
    QVERIFY(!zvTranslateMgr::IsTranslateKey(QStringLiteral("tstcat.Unlisted")));

    zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/tstcat"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("tstcat.Greeting")), QStringLiteral("Hello there"));
    QVERIFY(zvTranslateMgr::IsTranslateKey(QStringLiteral("tstcat.Unlisted")));

    zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("zh_CN"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("tstcat.Greeting")), QString::fromUtf8("你好"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("ui_base.Cancel")), QString::fromUtf8("取消"));
}

QTEST_MAIN(tst_ZvTranslateMgr)
#include "tst_zvtranslatemgr.moc"
