#pragma once

// Counts every signal an object's own class declares, to compare what happened before and after a step.

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

namespace testsupport {

class SignalCounts
{
public:
    SignalCounts() = default;
    explicit SignalCounts(QObject* object) { Watch(object); }

    void Watch(QObject* object)
    {
        m_spies.clear();
        m_names.clear();
        const QMetaObject* meta = object->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() != QMetaMethod::Signal)
                continue;
            m_spies.push_back(std::make_unique<QSignalSpy>(object, meta->method(i)));
            m_names << QString::fromLatin1(meta->method(i).name());
        }
    }
    void Clear()
    {
        m_spies.clear();
        m_names.clear();
    }

    // One line per signal: "name xN".
    QStringList Lines() const
    {
        QStringList lines;
        for (size_t i = 0; i < m_spies.size(); ++i)
            lines << QStringLiteral("%1 x%2").arg(m_names.at(int(i))).arg(m_spies[i]->count());
        return lines;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
    QStringList m_names;
};

} // namespace testsupport
