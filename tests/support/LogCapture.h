#pragma once

// Keeps every log line written while it lives (levels fatal to info), each as "tag: line". Header-only so
// that tests of the lower layers can use it without linking the plugin.

#include "ui_base/log/LogWrapperManager.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace testsupport {

class LogCapture
{
public:
    explicit LogCapture(bool start = true)
    {
        if (start)
            Start();
    }
    ~LogCapture() { Stop(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Start()
    {
        auto& log = ui_base::log::LogWrapperManager::Instance();
        log.SetLevelMask(ui_base::log::Fatal | ui_base::log::Error | ui_base::log::Warning | ui_base::log::Info);
        log.SetSink([this](int level, const QString& tag, int, const QString& line) {
            QMutexLocker lock(&m_mutex);
            m_entries.append({level, tag + QLatin1String(": ") + line});
        });
    }
    static void Stop() { ui_base::log::LogWrapperManager::Instance().SetSink({}); }

    void Clear()
    {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
    }

    QStringList Lines() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList lines;
        for (const Entry& entry : m_entries)
            lines << entry.text;
        return lines;
    }

    int Count(const QString& text) const
    {
        int count = 0;
        for (const QString& line : Lines())
            count += line.contains(text) ? 1 : 0;
        return count;
    }
    bool Logged(const QString& text) const { return Count(text) > 0; }

    // A line at this level containing the text.
    bool LoggedAt(int level, const QString& text) const
    {
        QMutexLocker lock(&m_mutex);
        for (const Entry& entry : m_entries) {
            if (entry.level == level && entry.text.contains(text))
                return true;
        }
        return false;
    }

    // Exactly this "tag: line".
    bool HasLine(const QString& tagAndLine) const { return Lines().contains(tagAndLine); }

private:
    struct Entry
    {
        int level;
        QString text;
    };
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
};

} // namespace testsupport
