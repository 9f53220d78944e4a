/*
 * Loads the country calling-code table lazily: InitModule only records the file path and waits for
 * the first paint of a top-level window, after which loading runs from the event loop. Callers
 * that need data earlier force the load. GetCountryCallingCodes loads the whole table, while
 * DefaultCallingCode first tries to read just the first entry from the file's head. Load clears
 * the pending path, ends the wait and emits SignalLoaded after each attempt, except after a failed
 * open when IsLoaded() was already true.
 */
#include "services/CountryCallingCodeHelper.h"

#include "services/CallingCodeTable.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {
// The first entry is a few hundred bytes; a head that does not hold it is read whole.
const qint64 kHeadBytes = 4096;
} // namespace

void CountryCallingCodeHelper::InitModule()
{
    ZV_LOG(8, "CountryCallingCodeHelper", "CountryCallingCodeHelper::InitModule");
    // With the embedded-SDK switch on, no path is recorded and no event filter is installed.
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_sdk_imbed"), false))
        return;
    LoadLater(DataFilePath());
}

void CountryCallingCodeHelper::UninitModule()
{
    ZV_LOG(8, "CountryCallingCodeHelper", "CountryCallingCodeHelper::UninitModule");
    StopWaitingForPaint();
}

QString CountryCallingCodeHelper::DataFilePath()
{
    QDir dir(QCoreApplication::applicationDirPath());
    // The data folder is looked up one level above the application folder, under Resources/data.
    dir.cdUp();
    return dir.filePath(QStringLiteral("Resources/data/country_calling_code.json"));
}

QList<CountryCallingCodeHelper::CountryCallingCode> CountryCallingCodeHelper::GetCountryCallingCodes()
{
    LoadPending();
    return m_listCallingCodes;
}

bool CountryCallingCodeHelper::DefaultCallingCode(CountryCallingCode* entry)
{
    // The head is read at most once per pending path, because LoadLater resets the flag. If the
    // file cannot be opened, or the first element is not whole within 4096 bytes, the full table
    // is loaded instead and the answer comes from the list.
    if (!IsLoaded() && !m_bDefaultRead) {
        QFile file(m_strPendingPath);
        m_bDefaultRead = file.open(QIODevice::ReadOnly) && CallingCodeTable::ParseFirst(file.read(kHeadBytes), &m_default);
        if (!m_bDefaultRead)
            LoadPending();
    }
    if (!IsLoaded()) {
        *entry = m_default;
        return true;
    }
    // An empty table, including one whose file failed to parse, has no default.
    if (m_listCallingCodes.isEmpty())
        return false;
    *entry = m_listCallingCodes.first();
    return true;
}

void CountryCallingCodeHelper::LoadLater(const QString& filePath)
{
    m_strPendingPath = filePath;
    m_bDefaultRead = false;
    // The filter is installed once, however many times LoadLater runs. Without an application
    // object, loading waits for an explicit call.
    if (!m_bWaitingForPaint && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_bWaitingForPaint = true;
    }
}

bool CountryCallingCodeHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_bWaitingForPaint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow()) {
            StopWaitingForPaint();
            // Queued with a zero delay, so the file is read after this paint has been handled
            // rather than inside it.
            QTimer::singleShot(0, this, &CountryCallingCodeHelper::LoadPending);
        }
    }
    // The event is always passed on; the filter only watches.
    return CUILogicModuleBase::eventFilter(watched, event);
}

void CountryCallingCodeHelper::StopWaitingForPaint()
{
    if (m_bWaitingForPaint && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_bWaitingForPaint = false;
}

void CountryCallingCodeHelper::LoadPending()
{
    if (IsLoaded())
        return;
    // Copied because Load takes a reference and clears m_strPendingPath before it opens the file.
    const QString path = m_strPendingPath;
    Load(path);
}

void CountryCallingCodeHelper::Load(const QString& filePath)
{
    // Taken before the pending path is cleared below.
    const bool bWaited = !IsLoaded();
    m_strPendingPath.clear();
    StopWaitingForPaint();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, "CountryCallingCodeHelper", "Can not open calling code table {}: {}.", filePath,
               file.errorString());
        if (bWaited)
            emit SignalLoaded();
        return;
    }
    // The old list is dropped only once the file has opened, so a failed open keeps the earlier
    // entries.
    m_listCallingCodes.clear();
    const QByteArray content = file.readAll();
    file.close();

    QString error;
    // Parse clears the list first, so an unusable file leaves it empty; SignalLoaded is emitted
    // either way.
    if (!CallingCodeTable::Parse(content, &m_listCallingCodes, &error)) {
        ZV_LOG(4, "CountryCallingCodeHelper", "Calling code table {} is not usable: {}.", filePath, error);
    } else {
        ZV_LOG(8, "CountryCallingCodeHelper", "Loaded {} calling codes.", m_listCallingCodes.size());
    }
    emit SignalLoaded();
}

QString CountryCallingCodeHelper::NameForLanguage(const CountryCallingCode& entry, const QString& lang)
{
    const auto is = [&lang](const char* code) { return lang.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; };
    // Only exact, case-insensitive matches count: "zh_CN" gives the Chinese name, but "zh_TW" or
    // "en_US" fall back to English.
    if (is("zh_CN"))
        return entry.nameCn;
    if (is("ja"))
        return entry.nameJa;
    if (is("fr"))
        return entry.nameFr;
    if (is("es"))
        return entry.nameES;
    if (is("pt"))
        return entry.namePt;
    if (is("nl"))
        return entry.nameNl;
    if (is("it"))
        return entry.nameIt;
    return entry.nameEn;
}

QString CountryCallingCodeHelper::ItemText(const CountryCallingCode& entry, const QString& lang)
{
    // For nameFr "France", no "33" and lang "fr", the text is "France(+33)".
    return NameForLanguage(entry, lang) + QStringLiteral("(+") + entry.no + QLatin1Char(')');
}
