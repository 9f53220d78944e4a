/*
 * Tests the translation manager singleton: Tr splits a key at its first dot into context and text
 * and falls back to the text, only known contexts count as keys, a language switch reaches open
 * windows and SignalLangChange listeners, and bad or unoffered codes are handled. It also covers
 * joining a catalogue added at run time and recording keys that no catalogue has. LanguageProbe
 * counts both Qt's LanguageChange events and the manager's own custom event type. init resets the
 * singleton before each test, and tests set a language first where a row needs a known start.
 */
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Counts what a window sees of a language switch.
class LanguageProbe : public QWidget
{
public:
    // Incremented once for each QEvent::LanguageChange delivered to this window.
    int languageChanges = 0;
    // Incremented for each event of the type the manager hands out through GetLangChangdEvent.
    int managerEvents = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++languageChanges;
        // Passes every change event on, so QWidget's own handling still runs.
        QWidget::changeEvent(event);
    }
    void customEvent(QEvent* event) override
    {
        // Only the manager's event type is counted; other custom events are ignored and not passed
        // to the base class.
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
    void unofferedLanguageFallsBackToEnglish_data();
    void unofferedLanguageFallsBackToEnglish();
    void missingKeysAreRecorded();
};

void tst_ZvTranslateMgr::translate_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en catalogue") << "en" << "ui_base.Too many failed attempts, please try again in %1"
                                  << "Too many failed attempts. Please try again in %1.";
    QTest::newRow("zh catalogue") << "zh_CN" << "ui_base.Cancel" << QString::fromUtf8("取消");
    // A key missing from the catalogue yields the part after the context, whatever the language.
    QTest::newRow("missing key gives its text") << "en" << "account.Nothing Like This" << "Nothing Like This";
    QTest::newRow("missing key in zh") << "zh_CN" << "account.Nothing Like This" << "Nothing Like This";
    // Only the first dot splits, so "ui_base.Loading..." keeps all three trailing dots.
    QTest::newRow("split at first dot") << "en" << "ui_base.Loading..." << "Loading...";
    QTest::newRow("unknown dotted text") << "en" << "nosuch.Wait. Then go" << "Wait. Then go";
    QTest::newRow("no context") << "en" << "Plain text" << "Plain text";
    // With a leading dot the context is empty, and the text comes back unchanged, dot included.
    QTest::newRow("leading dot") << "en" << ".hidden" << ".hidden";
    QTest::newRow("fr catalogue") << "fr" << "ui_base.Show password" << QString::fromUtf8("Afficher le mot de passe");
    QTest::newRow("pt catalogue") << "pt" << "ui_base.Show password" << "Mostrar palavra-passe";
    QTest::newRow("it catalogue") << "it" << "ui_base.Close" << "Chiudi";
    // A region code of an offered language uses that language's catalogue: fr_CA reads the fr
    // entries.
    QTest::newRow("region code of an offered language") << "fr_CA" << "ui_base.Close" << "Fermer";
}

void tst_ZvTranslateMgr::translate()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // SetCurLang must accept each row's code, so the lookup below runs in that language.
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(lang));
    QCOMPARE(zvTranslateMgr::Tr(key), expected);
}

void tst_ZvTranslateMgr::isTranslateKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isKey");
    // A text is a key only when its part before the first dot is a known context; a missing entry
    // under a known context is still a key, while an unknown context, a sentence with a dot, plain
    // text or an empty string is not.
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
    // The label is given the key, not the shown text, so it can translate again when the language
    // changes.
    auto* label = new zvLabel(&window, QStringLiteral("TitleLbl"));
    label->setText(QStringLiteral("ui_base.Cancel"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->text(), QStringLiteral("Cancel"));

    QSignalSpy spy(zvTranslateMgr::GetInstance(), &zvTranslateMgr::SignalLangChange);
    // SetCurLangCfg switches and emits SignalLangChange once with the new code, which
    // GetCurLangCfg then reports.
    QVERIFY(zvTranslateMgr::SetCurLangCfg(QStringLiteral("zh_CN")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("zh_CN"));
    QCOMPARE(zvTranslateMgr::GetCurLangCfg(), QStringLiteral("zh_CN"));

    // Qt posts LanguageChange to the open windows once the translators are swapped.
    QTRY_VERIFY(window.languageChanges >= 1);
    // The manager's own event arrives exactly once per switch, while LanguageChange may arrive
    // more than once.
    QTRY_COMPARE(window.managerEvents, 1);
    // The label reads its key again in the new language.
    QTRY_COMPARE(label->text(), QString::fromUtf8("取消"));
}

void tst_ZvTranslateMgr::switchLanguageRefusesBadCodesAndRepeats()
{
    QSignalSpy spy(zvTranslateMgr::GetInstance(), &zvTranslateMgr::SignalLangChange);
    // Malformed codes, such as one with path separators, and an empty code are refused; setting
    // "en", already current after Reset, returns true but emits nothing.
    QVERIFY(!zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("../../etc/passwd")));
    QVERIFY(!zvTranslateMgr::GetInstance()->SetCurLang(QString()));
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("en")));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(zvTranslateMgr::GetCurLangCfg(), QStringLiteral("en"));
}

// A catalogue comes before the widgets that show its texts: adding one sends open windows no LanguageChange
// (each would make every widget translate and measure its texts again); switching the language still does.
void tst_ZvTranslateMgr::addedCatalogFollowsLanguage()
{
    LanguageProbe window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Before the catalogue is added its context is unknown: Tr falls back to the text and the key
    // test fails.
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("tstcat.Greeting")), QStringLiteral("Greeting"));
    QVERIFY(!zvTranslateMgr::IsTranslateKey(QStringLiteral("tstcat.Unlisted")));

    // Once the catalogue is loaded from the resource path its context is known at once, even for
    // keys it has no entry for.
    zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/tstcat"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("tstcat.Greeting")), QStringLiteral("Hello there"));
    QVERIFY(zvTranslateMgr::IsTranslateKey(QStringLiteral("tstcat.Unlisted")));
    // Gives any posted LanguageChange time to arrive; none may.
    QTest::qWait(20);
    QCOMPARE(window.languageChanges, 0);

    // Switching the language reloads the added catalogue in the new language next to the built-in
    // ones.
    zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("zh_CN"));
    QTRY_VERIFY(window.languageChanges >= 1);
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("tstcat.Greeting")), QString::fromUtf8("你好"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("ui_base.Cancel")), QString::fromUtf8("取消"));
}

void tst_ZvTranslateMgr::unofferedLanguageFallsBackToEnglish_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("current");
    // offered is what SetCurLang returns and current is the code then stored; a well-formed code
    // that is not offered switches to en and returns false, while a malformed one returns false
    // and keeps zh_CN.
    QTest::newRow("not offered") << "de" << false << "en";
    QTest::newRow("traditional Chinese is not the simplified catalogue") << "zh_TW" << false << "en";
    // Codes match offered ones regardless of case.
    QTest::newRow("case of an offered code") << "ZH_cn" << true << "zh_CN";
    // A region is dropped when only its language is offered: pt_BR becomes pt.
    QTest::newRow("language of an offered code") << "pt_BR" << true << "pt";
    QTest::newRow("malformed") << "fr;rm -rf" << false << "zh_CN";
}

void tst_ZvTranslateMgr::unofferedLanguageFallsBackToEnglish()
{
    QFETCH(QString, lang);
    QFETCH(bool, offered);
    QFETCH(QString, current);
    // Starts from Chinese, so that a fallback to English is a visible change.
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("zh_CN")));
    QCOMPARE(zvTranslateMgr::GetInstance()->SetCurLang(lang), offered);
    QCOMPARE(zvTranslateMgr::GetCurLangCfg(), current);
    // The offered list is fixed, in the order en, zh_CN, fr, pt, it, whatever the current
    // language.
    QCOMPARE(zvTranslateMgr::SupportedLangs(),
             QStringList({QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("fr"), QStringLiteral("pt"),
                          QStringLiteral("it")}));
    // The display name is given in the language itself.
    QCOMPARE(zvTranslateMgr::LangDisplayName(QStringLiteral("fr")), QString::fromUtf8("Français"));
}

void tst_ZvTranslateMgr::missingKeysAreRecorded()
{
    QVERIFY(zvTranslateMgr::GetInstance()->SetCurLang(QStringLiteral("it")));
    // Clears the record first, so only the lookups below count.
    zvTranslateMgr::GetInstance()->ClearMissingKeys();
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("ui_base.OK")), QStringLiteral("OK"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("ui_base.Close")), QStringLiteral("Chiudi"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("ui_base.Not in any catalogue")), QStringLiteral("Not in any catalogue"));
    QCOMPARE(zvTranslateMgr::Tr(QStringLiteral("plain text")), QStringLiteral("plain text"));
    // Only a known-context key that no catalogue has is recorded; a key found in the it catalogue,
    // even with the same text ("OK"), and plain text are not.
    QCOMPARE(zvTranslateMgr::GetInstance()->MissingKeys(), QStringList{QStringLiteral("ui_base.Not in any catalogue")});
}

QTEST_MAIN(tst_ZvTranslateMgr)
#include "tst_zvtranslatemgr.moc"
