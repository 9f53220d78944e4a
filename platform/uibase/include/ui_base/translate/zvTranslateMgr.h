#pragma once

#include "ui_base/translate/TrKey.h"

#include <QEvent>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QTranslator;


// The client's translation manager. Texts are keys "context.text" (split at the first '.') looked up with
// QCoreApplication::translate in the compiled catalogues of the current language. Every library adds its
// catalogue once (AddCatalog); switching the language reloads all of them, which makes Qt deliver
// QEvent::LanguageChange to every widget, and then posts GetLangChangdEvent() to every widget and emits
// SignalLangChange. GUI thread only.
class zvTranslateMgr : public QObject
{
    Q_OBJECT
public:
    static zvTranslateMgr* GetInstance();

    // Translation of a key; a key without a translation gives its text part ("ui_base.Cancel" -> "Cancel"),
    // a text that is no key at all comes back unchanged.
    static QString Tr(const QString& key);
    static QString GetTranslateSource(const QString& key) { return Tr(key); }
    // Finishing touch on a translated text: escaped line breaks ("\n" written as two characters) become real ones.
    static QString GetTranslateResult(const QString& text);
    // Whether the text is a key of a known catalogue context ("common", "ui_base", "account", ...).
    static bool IsTranslateKey(const QString& text);
    // The translation when the text is a key, otherwise the text itself. Widgets use it for their setters.
    static QString ResolveText(const QString& textOrKey);

    // Current language: "en" (default) or another of SupportedLangs().
    static QString GetCurLangCfg();
    static bool SetCurLangCfg(const QString& lang) { return GetInstance()->SetCurLang(lang); }
    // Custom event type posted to every widget after a language switch.
    static QEvent::Type GetLangChangdEvent();

    // The offered languages, in menu order, and each one's name in its own language ("Français").
    static QStringList SupportedLangs();
    static QString LangDisplayName(const QString& lang);
    // The offered language a code stands for ("zh_cn" -> "zh_CN", "fr_FR" -> "fr"); empty when none.
    static QString MatchSupportedLang(const QString& lang);

    QString CurLang() const { return m_strLang; }
    // Switches the language (an offered one, see MatchSupportedLang). A malformed code is refused: false and
    // nothing changes. A well-formed code of a language that is not offered is logged and English is used
    // instead (false as well). Switching to the current language does nothing and emits nothing.
    bool SetCurLang(const QString& lang);

    // Keys looked up since the last ClearMissingKeys() that no loaded catalogue of the current language
    // translates ("context.text"); the tests fail on any.
    QStringList MissingKeys() const;
    void ClearMissingKeys() { m_missingKeys.clear(); }

    // Adds a catalogue by its base name (":/i18n/account" loads ":/i18n/account_<lang>.qm") for the current
    // and every later language. Its file name ("account") becomes a known key context. A catalogue is added
    // before the widgets that show its texts, so existing widgets get no LanguageChange from it.
    void AddCatalog(const QString& qmBaseName);
    QStringList Catalogs() const { return m_catalogs; }

    // Back to English with only the built-in catalogue (tests).
    void Reset();

signals:
    void SignalLangChange(const QString& lang);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zvTranslateMgr();
    ~zvTranslateMgr() override;
    void InstallTranslators();
    void RemoveTranslators();
    QTranslator* LoadCatalog(const QString& baseName) const;
    // Installs without the application-wide LanguageChange.
    void InstallQuietly(QTranslator* translator);

    QString m_strLang;
    QStringList m_catalogs;
    QList<QTranslator*> m_translators;
    QSet<QString> m_contexts;
    QSet<QString> m_missingKeys;
    bool m_bQuiet = false;
};

// The interface language code the environment runs with ("en", "zh_CN", ...).
inline QString mod_PublicEnvLanguage()
{
    return zvTranslateMgr::GetCurLangCfg();
}
