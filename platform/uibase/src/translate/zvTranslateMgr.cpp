/*
 * Owns the process-wide translators and the current language, and answers key lookups for every
 * library. A key is "context.text": Tr splits it, asks QCoreApplication::translate, and logs a key
 * once when a known context has no translation in any loaded catalogue. SetCurLang maps the
 * request to an offered language, reloads every registered catalogue as base_lang.qm, posts a
 * custom event to all widgets and emits SignalLangChange. AddCatalog installs a further catalogue
 * without a LanguageChange to the application; Reset returns to the built-in catalogue in "en".
 */
#include "ui_base/translate/zvTranslateMgr.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <QWidget>

namespace {

const char* const kBuiltInCatalog = ":/i18n/uibase";
const char* const kDefaultLang = "en";

struct OfferedLang
{
    const char* code;
    const char* nativeName;
};
// Menu order; each name is written in its own language, so that a user finds it whatever is shown now.
const OfferedLang kOfferedLangs[] = {
    {"en", "English"},
    {"zh_CN", "简体中文"},
    {"fr", "Français"},
    {"pt", "Português"},
    {"it", "Italiano"},
};

// Contexts whose keys are shared by every library of the client.
const char* const kCommonContexts[] = {"common", "ui_base", "ui_business_unit"};

// Splits at the first dot; no dot, or a dot first or last, means not a key. Example:
// "ui_base.Network error" gives context "ui_base" and text "Network error", "a.b.c" gives "a" and
// "b.c", and ".x" or "x." is rejected.
bool SplitKey(const QString& key, QString* context, QString* text)
{
    const int dot = key.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == key.size() - 1)
        return false;
    *context = key.left(dot);
    *text = key.mid(dot + 1);
    return true;
}

bool IsValidLang(const QString& lang)
{
    // Two or three letters, then optionally an underscore and two to four letters: "en", "zh_CN"
    // and "pt_BR" pass, "en-US" and "english" do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2,4})?$"));
    return pattern.match(lang).hasMatch();
}

} // namespace

zvTranslateMgr* zvTranslateMgr::GetInstance()
{
    // Parented to nothing and never deleted: widgets may translate while the application shuts down.
    static zvTranslateMgr* instance = new zvTranslateMgr();
    return instance;
}

// The shared contexts plus the built-in catalogue's file name, "uibase", count as known, so their
// missing keys get logged.
zvTranslateMgr::zvTranslateMgr() : m_strLang(QString::fromLatin1(kDefaultLang))
{
    for (const char* context : kCommonContexts)
        m_contexts.insert(QString::fromLatin1(context));
    m_catalogs << QString::fromLatin1(kBuiltInCatalog);
    m_contexts.insert(QFileInfo(QString::fromLatin1(kBuiltInCatalog)).fileName());
    InstallTranslators();
}

zvTranslateMgr::~zvTranslateMgr()
{
    RemoveTranslators();
}

QString zvTranslateMgr::Tr(const QString& key)
{
    zvTranslateMgr* self = GetInstance();
    QString context;
    QString text;
    if (!SplitKey(key, &context, &text))
        return key;
    const QByteArray ctx = context.toUtf8();
    const QByteArray src = text.toUtf8();
    // Qt asks installed translators, the latest installed first, and returns the source text when
    // none has the key.
    const QString result = QCoreApplication::translate(ctx.constData(), src.constData());
    // Qt hands back the source text when no catalogue has the key; a translation may equal it ("OK").
    if (result == text && self->m_contexts.contains(context)) {
        bool found = false;
        for (const QTranslator* translator : qAsConst(self->m_translators)) {
            if (!translator->translate(ctx.constData(), src.constData()).isNull()) {
                found = true;
                break;
            }
        }
        // m_missingKeys keeps each key to one log line until Reset clears the set, even across
        // language changes.
        if (!found && !self->m_missingKeys.contains(key)) {
            self->m_missingKeys.insert(key);
            ZV_LOG(4, "zvTranslateMgr", "No {} translation for key[{}].", self->m_strLang, key);
        }
    }
    return result;
}

QString zvTranslateMgr::GetTranslateResult(const QString& text)
{
    QString result = text;
    // Turns the two characters backslash and n into a real line break.
    result.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return result;
}

bool zvTranslateMgr::IsTranslateKey(const QString& text)
{
    // The context must start with a lowercase letter and hold only lowercase letters, digits and
    // underscores, so a sentence such as "Done. Next" is not taken for a key.
    static const QRegularExpression contextPattern(QStringLiteral("^[a-z][a-z0-9_]*$"));
    QString context;
    QString source;
    if (!SplitKey(text, &context, &source) || !contextPattern.match(context).hasMatch())
        return false;
    const zvTranslateMgr* self = GetInstance();
    // A known context is enough; otherwise the text counts as a key only if some loaded catalogue
    // translates it.
    if (self->m_contexts.contains(context))
        return true;
    const QByteArray ctx = context.toUtf8();
    const QByteArray src = source.toUtf8();
    for (const QTranslator* translator : self->m_translators) {
        if (!translator->translate(ctx.constData(), src.constData()).isEmpty())
            return true;
    }
    return false;
}

QString zvTranslateMgr::ResolveText(const QString& textOrKey)
{
    return IsTranslateKey(textOrKey) ? Tr(textOrKey) : textOrKey;
}

QString zvTranslateMgr::GetCurLangCfg()
{
    return GetInstance()->m_strLang;
}

QEvent::Type zvTranslateMgr::GetLangChangdEvent()
{
    // Registered on the first call; each later call returns the same type for widgets to compare
    // against.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QStringList zvTranslateMgr::SupportedLangs()
{
    QStringList langs;
    for (const OfferedLang& lang : kOfferedLangs)
        langs << QString::fromLatin1(lang.code);
    return langs;
}

QString zvTranslateMgr::LangDisplayName(const QString& lang)
{
    const QString code = MatchSupportedLang(lang);
    for (const OfferedLang& offered : kOfferedLangs) {
        if (code == QLatin1String(offered.code))
            return QString::fromUtf8(offered.nativeName);
    }
    // A code with no offered match is shown as given.
    return lang;
}

QString zvTranslateMgr::MatchSupportedLang(const QString& lang)
{
    // Example: "FR_ca" matches no code exactly, but its language part "FR" matches "fr" ignoring
    // case, so "fr" is returned; "zh_TW" matches nothing and gives an empty string.
    if (!IsValidLang(lang))
        return {};
    const QString language = lang.section(QLatin1Char('_'), 0, 0);
    QString byLanguage;
    for (const OfferedLang& offered : kOfferedLangs) {
        const QString code = QString::fromLatin1(offered.code);
        // An exact match returns at once, so "zh_CN" wins over any language-only match.
        if (lang.compare(code, Qt::CaseInsensitive) == 0)
            return code;
        // "fr_CA" means French; "zh_TW" does not mean the simplified script, so only one-part codes match.
        if (!code.contains(QLatin1Char('_')) && language.compare(code, Qt::CaseInsensitive) == 0)
            byLanguage = code;
    }
    return byLanguage;
}

QStringList zvTranslateMgr::MissingKeys() const
{
    QStringList keys = m_missingKeys.values();
    keys.sort();
    return keys;
}

bool zvTranslateMgr::SetCurLang(const QString& requested)
{
    if (!IsValidLang(requested)) {
        ZV_LOG(4, "zvTranslateMgr", "SetCurLang refused malformed language[{}].", requested);
        return false;
    }
    // A well-formed but unoffered code such as "de" switches to "en", and the call still returns
    // false.
    QString lang = MatchSupportedLang(requested);
    const bool bOffered = !lang.isEmpty();
    if (!bOffered) {
        ZV_LOG(4, "zvTranslateMgr", "Language[{}] is not offered, falling back to {}.", requested, kDefaultLang);
        lang = QString::fromLatin1(kDefaultLang);
    }
    // Nothing changes: translators stay and no event is sent; the result still reports whether the
    // request was offered.
    if (lang == m_strLang)
        return bOffered;
    ZV_LOG(8, "zvTranslateMgr", "SetCurLang[{} -> {}].", m_strLang, lang);
    m_strLang = lang;
    // Translators are rebuilt because each catalogue's file name includes the language.
    RemoveTranslators();
    InstallTranslators();
    // Widgets that rebuild texts outside changeEvent listen for the manager's own event.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // postEvent queues one event per widget; they arrive after this call returns, with the new
        // translators already in place.
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget* widget : widgets)
            QCoreApplication::postEvent(widget, new QEvent(GetLangChangdEvent()));
    }
    emit SignalLangChange(m_strLang);
    return bOffered;
}

void zvTranslateMgr::AddCatalog(const QString& qmBaseName)
{
    // Empty or repeated names are ignored, so each catalogue is registered once.
    if (qmBaseName.isEmpty() || m_catalogs.contains(qmBaseName))
        return;
    m_catalogs << qmBaseName;
    // The base name's last path part becomes a known context, so its missing keys are logged too.
    m_contexts.insert(QFileInfo(qmBaseName).fileName());
    if (QTranslator* translator = LoadCatalog(qmBaseName)) {
        m_translators << translator;
        // Widgets made before the catalogue could not show its texts; a LanguageChange would only make every
        // widget translate and measure its texts once more.
        InstallQuietly(translator);
    }
}

void zvTranslateMgr::InstallQuietly(QTranslator* translator)
{
    QCoreApplication* app = QCoreApplication::instance();
    // The filter is on only around the install: installTranslator sends LanguageChange to the
    // application object at once, and eventFilter swallows it while m_bQuiet is set.
    if (app)
        app->installEventFilter(this);
    m_bQuiet = true;
    QCoreApplication::installTranslator(translator);
    m_bQuiet = false;
    if (app)
        app->removeEventFilter(this);
}

bool zvTranslateMgr::eventFilter(QObject* watched, QEvent* event)
{
    // Blocks only the application's own LanguageChange, and only during InstallQuietly.
    if (m_bQuiet && event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        return true;
    return QObject::eventFilter(watched, event);
}

void zvTranslateMgr::Reset()
{
    RemoveTranslators();
    // Catalogues added with AddCatalog are forgotten and the language returns to the default; no
    // widget event or signal follows.
    m_catalogs = QStringList{QString::fromLatin1(kBuiltInCatalog)};
    m_contexts.clear();
    for (const char* context : kCommonContexts)
        m_contexts.insert(QString::fromLatin1(context));
    m_contexts.insert(QFileInfo(QString::fromLatin1(kBuiltInCatalog)).fileName());
    m_strLang = QString::fromLatin1(kDefaultLang);
    m_missingKeys.clear();
    InstallTranslators();
}

void zvTranslateMgr::InstallTranslators()
{
    for (const QString& catalog : qAsConst(m_catalogs)) {
        if (QTranslator* translator = LoadCatalog(catalog)) {
            m_translators << translator;
            // Unlike InstallQuietly, each install here lets Qt send the running application a
            // LanguageChange.
            QCoreApplication::installTranslator(translator);
        }
    }
}

void zvTranslateMgr::RemoveTranslators()
{
    for (QTranslator* translator : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        // The manager owns the translators: each is removed from Qt before deletion, so Qt never
        // holds a deleted one.
        delete translator;
    }
    m_translators.clear();
}

QTranslator* zvTranslateMgr::LoadCatalog(const QString& baseName) const
{
    // Example: base ":/i18n/uibase" with language "fr" loads ":/i18n/uibase_fr.qm".
    const QString file = baseName + QLatin1Char('_') + m_strLang + QStringLiteral(".qm");
    auto* translator = new QTranslator();
    if (!translator->load(file)) {
        // Languages without a catalogue fall back to the readable text part of each key.
        ZV_LOG(8, "zvTranslateMgr", "No catalogue {}.", file);
        delete translator;
        return nullptr;
    }
    return translator;
}
