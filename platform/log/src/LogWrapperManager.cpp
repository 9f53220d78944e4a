/*
 * Filters, formats and delivers the process's log lines through one singleton. Write drops a line
 * whose level bit is not in the mask, and FormatLine fills its "{}" placeholders. The line then
 * goes, under the mutex, to the sink given to SetSink or, when none is set, to DefaultSink.
 * DefaultSink appends a timestamped line to the file opened by SetLogFile and forwards it to one
 * Qt category per tag. SetSink and SetLogFile take the same mutex, so replacing the sink or file
 * waits for a line in progress.
 */
#include "ui_base/log/LogWrapperManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QThread>

#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ui_base {
namespace log {

namespace {

// Categories live as long as the process; QLoggingCategory keeps a pointer to the name.
QLoggingCategory& CategoryFor(const QString& tag)
{
    // These tables are touched only from DefaultSink, which Write calls under the mutex, so they
    // need no lock of their own; no entry is ever removed.
    static QHash<QString, std::shared_ptr<QByteArray>> names;
    static QHash<QString, std::shared_ptr<QLoggingCategory>> categories;
    auto it = categories.find(tag);
    if (it == categories.end()) {
        auto name = std::make_shared<QByteArray>("corvane." + tag.toUtf8());
        names.insert(tag, name);
        it = categories.insert(tag, std::make_shared<QLoggingCategory>(name->constData()));
    }
    return *it.value();
}

// Any value that is not exactly one of the four named bits prints "D", including Debug (16) and a
// combined mask such as 6.
const char* LevelName(int level)
{
    switch (level) {
    case Fatal: return "F";
    case Error: return "E";
    case Warning: return "W";
    case Info: return "I";
    default: return "D";
    }
}

} // namespace

LogWrapperManager& LogWrapperManager::Instance()
{
    static LogWrapperManager instance;
    return instance;
}

LogWrapperManager::LogWrapperManager() = default;

bool LogWrapperManager::FormatLine(QString format, const QStringList& args, QString* line)
{
    // The '%' characters are dropped from the format before arguments are inserted, so argument
    // text keeps its own '%'. For example, "a {} b {}" with ["1","2","3"] gives "a 1 b 2", and the
    // extra argument is ignored.
    format.remove(QLatin1Char('%'));
    QString out;
    out.reserve(format.size() + 32);
    int argIndex = 0;
    int from = 0;
    for (;;) {
        const int at = format.indexOf(QLatin1String("{}"), from);
        if (at < 0)
            break;
        if (argIndex >= args.size())
            return false;
        out += format.midRef(from, at - from);
        out += args.at(argIndex++);
        from = at + 2;
    }
    out += format.midRef(from);
    *line = out;
    return true;
}

void LogWrapperManager::SetSink(Sink sink)
{
    QMutexLocker lock(&m_mutex);
    m_sink = std::move(sink);
}

bool LogWrapperManager::SetLogFile(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_file.close();
    if (path.isEmpty())
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    // A folder that already exists keeps its permissions; only one created here is set to owner
    // read, write and search.
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    m_file.setFileName(path);
#ifdef Q_OS_UNIX
    // The log holds phone numbers and e-mail addresses: owner-only from the moment it exists, and never
    // through a link put in its place.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // On success QFile takes the descriptor and closes it with the file; on failure it is still
    // ours, hence the close.
    if (!m_file.open(fd, QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    return m_file.open(QIODevice::Append | QIODevice::Text);
#endif
}

QString LogWrapperManager::LogFile() const
{
    return m_file.isOpen() ? m_file.fileName() : QString();
}

void LogWrapperManager::Write(int level, const char* tag, const char* format, const QStringList& args)
{
    // Write is public, so the mask is checked here too for callers that bypass Log.
    if (!(m_nLevelMask & level))
        return;
    QString line;
    if (!FormatLine(QString::fromUtf8(format), args, &line))
        return;
    const QString tagText = QString::fromUtf8(tag);
    QMutexLocker lock(&m_mutex);
    if (m_sink)
        m_sink(level, tagText, m_nChannel, line);
    else
        DefaultSink(level, tagText, m_nChannel, line);
}

void LogWrapperManager::DefaultSink(int level, const QString& tag, int channel, const QString& line)
{
    if (m_file.isOpen()) {
        const QByteArray text = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' '
            + LevelName(level) + " [" + tag.toUtf8() + "] " + line.toUtf8() + '\n';
        m_file.write(text);
        m_file.flush();
    }
    const QLoggingCategory& category = CategoryFor(tag);
    // Fatal (1) and Error (2) both go to critical, while Info, Debug and any other value fall
    // through to info.
    if (level <= Error) {
        if (category.isCriticalEnabled())
            QMessageLogger(nullptr, 0, nullptr, category.categoryName()).critical("%s", qUtf8Printable(line));
    } else if (level == Warning) {
        if (category.isWarningEnabled())
            QMessageLogger(nullptr, 0, nullptr, category.categoryName()).warning("%s", qUtf8Printable(line));
    } else if (category.isInfoEnabled()) {
        QMessageLogger(nullptr, 0, nullptr, category.categoryName()).info("%s", qUtf8Printable(line));
    }
    Q_UNUSED(channel)
}

} // namespace log
} // namespace ui_base
