#pragma once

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

    // Current language: "en" (default), "zh_CN", or another code for which catalogues may exist.
    static QString GetCurLangCfg();
    static bool SetCurLangCfg(const QString& lang) { return GetInstance()->SetCurLang(lang); }
    // Custom event type posted to every widget after a language switch.
    static QEvent::Type GetLangChangdEvent();

    QString CurLang() const { return m_strLang; }
    // Switches the language; false (and nothing changes) for a malformed code. Switching to the current
    // language does nothing and emits nothing.
    bool SetCurLang(const QString& lang);

    // Adds a catalogue by its base name (":/i18n/account" loads ":/i18n/account_<lang>.qm") for the current
    // and every later language. Its file name ("account") becomes a known key context.
    void AddCatalog(const QString& qmBaseName);
    QStringList Catalogs() const { return m_catalogs; }

    // Back to English with only the built-in catalogue (tests).
    void Reset();

signals:
    void SignalLangChange(const QString& lang);

private:
    zvTranslateMgr();
    ~zvTranslateMgr() override;
    void InstallTranslators();
    void RemoveTranslators();
    QTranslator* LoadCatalog(const QString& baseName) const;

    QString m_strLang;
    QStringList m_catalogs;
    QList<QTranslator*> m_translators;
    QSet<QString> m_contexts;
};

// The interface language code the environment runs with ("en", "zh_CN", ...).
inline QString mod_PublicEnvLanguage()
{
    return zvTranslateMgr::GetCurLangCfg();
}
