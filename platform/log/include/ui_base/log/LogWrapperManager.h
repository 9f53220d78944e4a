#pragma once

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <string>
#include <type_traits>

namespace ui_base {
namespace log {

// Log levels are bits of the level mask: a line is written only when its level's bit is set.
enum LogLevel { Fatal = 1, Error = 2, Warning = 4, Info = 8, Debug = 16 };

// Text form of one log argument.
inline QString LogArgText(const QString& v) { return v; }
inline QString LogArgText(const std::string& v) { return QString::fromStdString(v); }
inline QString LogArgText(const char* v) { return QString::fromUtf8(v ? v : ""); }
inline QString LogArgText(const QByteArray& v) { return QString::fromUtf8(v); }
inline QString LogArgText(const QUrl& v) { return v.toString(); }
inline QString LogArgText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString LogArgText(QChar v) { return QString(v); }
template <typename T>
inline std::enable_if_t<std::is_arithmetic<T>::value || std::is_enum<T>::value, QString> LogArgText(T v)
{
    if constexpr (std::is_enum<T>::value)
        return QString::number(static_cast<long long>(v));
    else
        return QString::number(v);
}

// The host's log wrapper. Lines are built from a format text with "{}" placeholders and handed to
// one sink; the default sink appends to the log file (when one is set) and forwards to Qt's logging
// with one category per module tag ("corvane.<tag>"), so QT_LOGGING_RULES can filter by module.
class LogWrapperManager
{
public:
    using Sink = std::function<void(int level, const QString& tag, int channel, const QString& line)>;

    static LogWrapperManager& Instance();

    // Builds the line: drops every '%' from the format, then replaces each "{}" from the left with the
    // next argument. Returns false (no line) when the format has more "{}" than arguments.
    static bool FormatLine(QString format, const QStringList& args, QString* line);

    void SetLevelMask(int mask) { m_nLevelMask = mask; }
    int LevelMask() const { return m_nLevelMask; }
    void SetChannel(int channel) { m_nChannel = channel; }
    int Channel() const { return m_nChannel; }

    // Replaces the sink; an empty sink restores the default one.
    void SetSink(Sink sink);
    // Log file of the default sink; an empty path closes it.
    bool SetLogFile(const QString& path);
    QString LogFile() const;

    void Write(int level, const char* tag, const char* format, const QStringList& args);

    template <typename... Args>
    void Log(int level, const char* tag, const char* format, const Args&... args)
    {
        if (!(m_nLevelMask & level))
            return;
        Write(level, tag, format, QStringList{LogArgText(args)...});
    }

private:
    LogWrapperManager();
    void DefaultSink(int level, const QString& tag, int channel, const QString& line);

    int m_nLevelMask = Fatal | Error | Warning | Info;
    int m_nChannel = 0;
    Sink m_sink;
    QFile m_file;
    QMutex m_mutex; // lines may come from SDK worker threads
};

} // namespace log
} // namespace ui_base

#define ZV_LOG(level, tag, ...) ::ui_base::log::LogWrapperManager::Instance().Log(level, tag, __VA_ARGS__)
